// The built data folder: the image library holds every picture source and the three fonts, the
// machine picture first.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "formats/image_library.h"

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
  // Each language's words on the machine make one more picture of it: zorb<tag>.pcx, the tag
  // being the folder's code in lower case without '-' (pt-BR: zorbptbr.pcx).
  const std::filesystem::path languages = std::filesystem::path(BROVIK_SOURCE_DIR) / "languages";
  if (std::filesystem::is_directory(languages)) {
    for (const auto& item : std::filesystem::directory_iterator(languages)) {
      if (!std::filesystem::exists(item.path() / "zorb.text")) continue;
      ++count;
      std::string tag;
      for (const char c : item.path().filename().string()) {
        if (c != '-') tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      EXPECT_TRUE(Has("zorb" + tag + ".pcx")) << item.path();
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
