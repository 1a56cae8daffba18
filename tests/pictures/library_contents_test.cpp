// Every picture and font the program asks the image library for is there and readable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_pictures.h"
#include "formats/gem_font.h"
#include "language/language.h"
#include "platform/graphics_kit.h"

namespace {

// The fact pictures ZB0.PCX.. listed in assets/pictures/facts.txt.
constexpr int kFactPictures = 47;

std::vector<std::string> NamedPictures() {
  std::vector<std::string> names = {"zbstop.pcx", "zbleave.pcx"};
  for (const lang::Language* language : lang::Languages()) {
    names.emplace_back(language->machinePicture);
  }
  const struct {
    const char* stem;
    int count;
  } kSeries[] = {{"handle", 3}, {"dial", 4}, {"switch", 4},
                 {"gauge", 3},  {"puff", 3}, {"zbbear", 4}};
  for (const auto& series : kSeries) {
    for (int k = 1; k <= series.count; ++k)
      names.push_back(series.stem + std::to_string(k) + ".pcx");
  }
  for (int k = 0; k < kFactPictures; ++k) names.push_back("ZB" + std::to_string(k) + ".PCX");
  return names;
}

class NamedPicture : public testing::TestWithParam<std::string> {};

TEST_P(NamedPicture, IsInTheLibraryAndDecodes) {
  const pictures::Picture* picture = pictures::Need(GetParam());
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(picture->width, 0);
  EXPECT_GT(picture->height, 0);
  EXPECT_LE(picture->width, 640);
  EXPECT_LE(picture->height, 350);
}

INSTANTIATE_TEST_SUITE_P(Program, NamedPicture, testing::ValuesIn(NamedPictures()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

TEST(MachinePicture, FillsTheScreen) {
  const pictures::Picture* zorb = pictures::Need("zorb.pcx");
  ASSERT_NE(zorb, nullptr);
  EXPECT_EQ(zorb->width, 640);
  EXPECT_EQ(zorb->height, 350);
}

TEST(Fonts, AllThreeLoad) {
  formats::ImageLibrary library;
  ASSERT_GE(formats::OpenLibrary(&library, pictures::LibraryPath().c_str()), 0);
  for (const char* name : {"ttl14_46.gft", "bit8x14.gft", "bit5x7.gft"}) {
    formats::Font font;
    EXPECT_GE(formats::LoadFont(&library, name, &font), 0) << name;
    EXPECT_TRUE(gk::FontLoaded(font)) << name;
  }
  formats::CloseLibrary(&library);
}

// A fact picture is shown at (283, 181) inside a frame whose far edges are x 357 and y 237.
TEST(FactPictures, FitTheirFrame) {
  for (int k = 0; k < kFactPictures; ++k) {
    const std::string name = "ZB" + std::to_string(k) + ".PCX";
    const pictures::Picture* picture = pictures::Need(name);
    ASSERT_NE(picture, nullptr);
    EXPECT_LE(283 + picture->width - 1, 357) << name;
    EXPECT_LE(181 + picture->height - 1, 237) << name;
  }
}

}  // namespace
