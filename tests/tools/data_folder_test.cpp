// The built data folder: the image library holds every picture source and the three fonts, the
// machine picture first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/image_library.h"
#include "language/language.h"

namespace {

class DataFolder : public testing::Test {
 protected:
  void SetUp() override {
    const std::string path = std::string(BROVIK_DATA_DIR) + "/zorb.gxl";
    ASSERT_EQ(formats::OpenLibrary(&library_, path.c_str()), 0)
        << path << " (build the data target)";
    open_ = true;
  }
  void TearDown() override {
    if (open_) formats::CloseLibrary(&library_);
  }
  bool Has(std::string_view name) {
    formats::LibraryEntry entry;
    return formats::FindEntry(&library_, name, &entry) >= 0;
  }
  formats::ImageLibrary library_{};
  bool open_ = false;
};

TEST_F(DataFolder, LibraryHoldsTheFonts) {
  for (const char* font : {"ttl14_46.gft", "bit8x14.gft", "bit5x7.gft"})
    EXPECT_TRUE(Has(font)) << font;
}

TEST_F(DataFolder, LibraryHoldsEveryPictureSourceAndTheMachineFirst) {
  const std::filesystem::path pictures =
      std::filesystem::path(BROVIK_SOURCE_DIR) / "assets/pictures";
  int count = 0;
  if (std::filesystem::is_directory(pictures)) {
    for (const auto& item : std::filesystem::recursive_directory_iterator(pictures)) {
      if (item.path().extension() != ".svg") continue;
      ++count;
      EXPECT_TRUE(Has(item.path().stem().string() + ".pcx")) << item.path();
    }
  }
  // A picture with words has one more copy for each language that gives its own words
  // (languages/<code>/NAME.text), named within the library's 8 letters: zorbptbr.pcx, zbstptbr.pcx.
  for (const lang::Language* language : lang::Languages()) {
    if (language->code == "en" || !std::filesystem::is_directory(pictures)) continue;
    const std::filesystem::path folder =
        std::filesystem::path(BROVIK_SOURCE_DIR) / "languages" / std::string(language->code);
    for (const auto& item : std::filesystem::recursive_directory_iterator(pictures)) {
      if (item.path().extension() != ".svg") continue;
      const std::string stem = item.path().stem().string();
      if (!std::filesystem::exists(folder / (stem + ".text"))) continue;
      ++count;
      EXPECT_TRUE(Has(lang::PictureName(*language, stem + ".pcx"))) << folder / (stem + ".text");
    }
  }
  EXPECT_EQ(library_.count, count + 3);
  if (std::filesystem::exists(pictures / "zorb.svg")) {
    formats::LibraryEntry first;
    ASSERT_GE(formats::FindEntry(&library_, "*.*", &first), 0);
    EXPECT_EQ(std::string(first.key, 12), "ZORB    .PCX");
  }
}

}  // namespace
