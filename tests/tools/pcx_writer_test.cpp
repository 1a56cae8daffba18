// The PCX writer's files, read back by the program's PCX reader and checked for the layout
// other readers expect.
#include "common/pcx_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/pcx.h"

namespace {

int Le16(const std::vector<uint8_t>& d, size_t at) { return d[at] | (d[at + 1] << 8); }

tools::IndexedPicture RandomPicture(int width, int height, int colours, unsigned seed) {
  std::mt19937 random(seed);
  tools::IndexedPicture picture{width, height, {}};
  picture.pixels.resize(static_cast<size_t>(width) * height);
  for (uint8_t& p : picture.pixels) p = static_cast<uint8_t>(random() % colours);
  return picture;
}

tools::ToolPalette TestPalette() {
  tools::ToolPalette palette;
  for (int i = 0; i < 16; ++i) {
    palette.rgb[i][0] = static_cast<uint8_t>(i * 16 + 1);
    palette.rgb[i][1] = static_cast<uint8_t>(255 - i * 7);
    palette.rgb[i][2] = static_cast<uint8_t>(i * 13);
  }
  return palette;
}

// Decodes the run-length data one plane row at a time and fails when a run or a literal would
// reach into the next plane row.
bool RunsStayInPlaneRows(const std::vector<uint8_t>& file, int planeRows, int bytesPerLine) {
  size_t in = 128;
  for (int row = 0; row < planeRows; ++row) {
    int done = 0;
    while (done < bytesPerLine) {
      if (in >= file.size()) return false;
      int run = 1;
      if ((file[in] & 0xC0) == 0xC0) {
        run = file[in] & 0x3F;
        ++in;
        if (run == 0 || in >= file.size()) return false;
      }
      ++in;
      done += run;
    }
    if (done != bytesPerLine) return false;
  }
  return in == file.size();
}

struct RoundTripCase {
  const char* label;
  tools::IndexedPicture picture;
};

class PcxRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PcxRoundTrip, ReaderGetsBackEveryPixelAndThePalette) {
  const tools::IndexedPicture& picture = GetParam().picture;
  const tools::ToolPalette palette = TestPalette();
  const std::vector<uint8_t> file = tools::EncodePcx(picture, palette);
  ASSERT_GE(file.size(), 128u);

  formats::PcxPicture decoded;
  ASSERT_GE(formats::DecodePcx(file.data(), file.size(), &decoded), 0);
  EXPECT_EQ(decoded.width, picture.width);
  EXPECT_EQ(decoded.height, picture.height);
  EXPECT_EQ(decoded.pixels, picture.pixels);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(decoded.palette.colour[i].r, palette.rgb[i][0]) << "colour " << i;
    EXPECT_EQ(decoded.palette.colour[i].g, palette.rgb[i][1]) << "colour " << i;
    EXPECT_EQ(decoded.palette.colour[i].b, palette.rgb[i][2]) << "colour " << i;
  }

  // The header other PCX readers rely on.
  EXPECT_EQ(file[0], 10);
  EXPECT_EQ(file[1], 5);
  EXPECT_EQ(file[2], 1);
  EXPECT_EQ(file[3], 1);
  EXPECT_EQ(Le16(file, 4), 0);
  EXPECT_EQ(Le16(file, 6), 0);
  EXPECT_EQ(Le16(file, 8), picture.width - 1);
  EXPECT_EQ(Le16(file, 10), picture.height - 1);
  EXPECT_EQ(Le16(file, 12), 75);
  EXPECT_EQ(Le16(file, 14), 75);
  EXPECT_EQ(file[64], 0);
  EXPECT_EQ(file[65], 4);
  const int bytesPerLine = Le16(file, 66);
  EXPECT_EQ(bytesPerLine % 2, 0);
  EXPECT_GE(bytesPerLine * 8, picture.width);
  EXPECT_LT(bytesPerLine * 8, picture.width + 16);
  EXPECT_EQ(Le16(file, 68), 1);
  EXPECT_TRUE(RunsStayInPlaneRows(file, picture.height * 4, bytesPerLine));
}

tools::IndexedPicture Filled(int width, int height, uint8_t colour) {
  return tools::IndexedPicture{width, height,
                               std::vector<uint8_t>(static_cast<size_t>(width) * height, colour)};
}

tools::IndexedPicture Stripes(int width, int height) {
  tools::IndexedPicture picture = Filled(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((x / 100) % 16);
  return picture;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PcxRoundTrip,
    testing::Values(RoundTripCase{"OnePixel", Filled(1, 1, 9)},
                    RoundTripCase{"OddWidthRandom", RandomPicture(37, 11, 16, 1)},
                    RoundTripCase{"WidthOfOneByte", RandomPicture(8, 5, 16, 2)},
                    RoundTripCase{"WidthJustPastAWord", RandomPicture(17, 3, 16, 3)},
                    RoundTripCase{"ScreenRandom", RandomPicture(640, 350, 16, 4)},
                    RoundTripCase{"TwoColourRandom", RandomPicture(101, 40, 2, 5)},
                    // 0xFF bytes in runs far longer than 63 and as lone bytes
                    RoundTripCase{"WhiteScreen", Filled(640, 350, 15)},
                    RoundTripCase{"WideBlack", Filled(1201, 2, 0)},
                    RoundTripCase{"LongRunsOfManyColours", Stripes(1000, 3)}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.label; });

TEST(PcxWriter, LongRunsAreCompressed) {
  const std::vector<uint8_t> file = tools::EncodePcx(Filled(640, 350, 15), TestPalette());
  // 80 bytes per plane row take two runs of 63 and 17: 4 bytes per plane row.
  EXPECT_EQ(file.size(), 128u + 350u * 4u * 4u);
}

TEST(PcxWriter, RefusesWhatPcxCannotHold) {
  const tools::ToolPalette palette = TestPalette();
  EXPECT_TRUE(tools::EncodePcx(tools::IndexedPicture{}, palette).empty());
  EXPECT_TRUE(tools::EncodePcx(Filled(4, 4, 16), palette).empty());
  EXPECT_TRUE(tools::EncodePcx(Filled(70000, 1, 0), palette).empty());
  tools::IndexedPicture inconsistent = Filled(4, 4, 0);
  inconsistent.pixels.pop_back();
  EXPECT_TRUE(tools::EncodePcx(inconsistent, palette).empty());
}

}  // namespace
