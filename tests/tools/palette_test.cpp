// Reading the palette file and mapping rendered pixels onto it exactly.
#include "common/palette.h"

#include <gtest/gtest.h>

namespace {

std::string EgaText(const std::string& extra = "") {
  return "# the standard colours\n"
         "0 #000000 black\n1 #0000AA\n2 #00AA00\n3 #00AAAA\n4 #AA0000\n5 #AA00AA\n"
         "6 #AA5500\n7 #AAAAAA\n8 #555555\n9 #5555FF\n10 #55FF55\n11 #55FFFF\n"
         "\n12 #FF5555\r\n13 #ff55ff lower case\n14 #FFFF55\n15 #FFFFFF white\n" +
         extra;
}

TEST(PaletteFile, ReadsAllSixteenColours) {
  tools::ToolPalette palette;
  std::string error;
  ASSERT_TRUE(tools::ParsePalette(EgaText(), &palette, &error)) << error;
  const tools::ToolPalette ega = tools::EgaToolPalette();
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(palette.rgb[i][c], ega.rgb[i][c]) << i << "/" << c;
}

TEST(PaletteFile, TheProjectPaletteIsValid) {
  tools::ToolPalette palette;
  std::string error;
  const std::string path = std::string(BROVIK_SOURCE_DIR) + "/assets/palette.txt";
  EXPECT_TRUE(tools::ReadPaletteFile(path, &palette, &error)) << error;
}

struct BadPalette {
  const char* label;
  std::string text;
  const char* errorPart;
};

class PaletteFileRefuses : public testing::TestWithParam<BadPalette> {};

TEST_P(PaletteFileRefuses, WithAMessage) {
  tools::ToolPalette palette;
  std::string error;
  EXPECT_FALSE(tools::ParsePalette(GetParam().text, &palette, &error));
  EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

std::string WithoutLine(const std::string& text, const std::string& line) {
  std::string out = text;
  out.erase(out.find(line), line.size());
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteFileRefuses,
    testing::Values(BadPalette{"MissingIndex", WithoutLine(EgaText(), "7 #AAAAAA\n"), "index 7"},
                    BadPalette{"IndexTwice", EgaText("3 #123456\n"), "index 3 given twice"},
                    BadPalette{"IndexTooLarge", EgaText("16 #123456\n"), "line 19"},
                    BadPalette{"ShortColour", EgaText("1 #12345\n"), "line 19"},
                    BadPalette{"NotHex", EgaText("1 #12345G\n"), "line 19"},
                    BadPalette{"NoHash", EgaText("1 123456\n"), "line 19"},
                    BadPalette{"SameColourTwice",
                               WithoutLine(EgaText(), "9 #5555FF\n") + "9 #555555\n",
                               "indices 8 and 9"}),
    [](const testing::TestParamInfo<BadPalette>& info) { return info.param.label; });

tools::RgbaPicture PictureOf(int width, int height, const tools::ToolPalette& palette,
                             const std::vector<int>& indices) {
  tools::RgbaPicture picture{width, height, {}};
  for (int index : indices) {
    picture.rgba.insert(picture.rgba.end(),
                        {palette.rgb[index][0], palette.rgb[index][1], palette.rgb[index][2], 255});
  }
  return picture;
}

TEST(MapToPalette, GivesEachPixelTheIndexOfItsColour) {
  const tools::ToolPalette ega = tools::EgaToolPalette();
  std::vector<int> indices;
  for (int i = 0; i < 32; ++i) indices.push_back((i * 7) % 16);
  tools::IndexedPicture mapped;
  std::string error;
  ASSERT_TRUE(tools::MapToPalette(PictureOf(8, 4, ega, indices), ega, &mapped, &error)) << error;
  EXPECT_EQ(mapped.width, 8);
  EXPECT_EQ(mapped.height, 4);
  ASSERT_EQ(mapped.pixels.size(), indices.size());
  for (size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(mapped.pixels[i], indices[i]) << i;
}

TEST(MapToPalette, NamesTheFirstBadPixelAndCountsThem) {
  const tools::ToolPalette ega = tools::EgaToolPalette();
  tools::RgbaPicture picture = PictureOf(5, 3, ega, std::vector<int>(15, 1));
  // (3, 1) is one step off a palette colour, (1, 2) is half transparent, (4, 2) is off too.
  picture.rgba[(1 * 5 + 3) * 4 + 0] = 0x01;
  picture.rgba[(2 * 5 + 1) * 4 + 3] = 128;
  picture.rgba[(2 * 5 + 4) * 4 + 1] = 0x12;
  tools::IndexedPicture mapped;
  std::string error;
  EXPECT_FALSE(tools::MapToPalette(picture, ega, &mapped, &error));
  EXPECT_NE(error.find("3 pixel"), std::string::npos) << error;
  EXPECT_NE(error.find("(3, 1)"), std::string::npos) << error;
  EXPECT_NE(error.find("#0100AA"), std::string::npos) << error;
}

TEST(MapToPalette, RefusesAnOpaqueColourOnlyTransparencyWouldExplain) {
  const tools::ToolPalette ega = tools::EgaToolPalette();
  tools::RgbaPicture picture = PictureOf(1, 1, ega, {15});
  picture.rgba[3] = 0;
  tools::IndexedPicture mapped;
  std::string error;
  EXPECT_FALSE(tools::MapToPalette(picture, ega, &mapped, &error));
  EXPECT_NE(error.find("alpha 0"), std::string::npos) << error;
}

}  // namespace
