// pcx_convert from a rendered PNG to a PCX the program can read, refusing colours outside the
// palette, with labels drawn from the text list.
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/gem_font_writer.h"
#include "common/palette.h"
#include "common/png_io.h"
#include "formats/pcx.h"
#include "tool_test_support.h"

namespace {

constexpr int kWidth = 21;
constexpr int kHeight = 9;

std::string EgaPaletteFile(const tooltest::ScratchDir& scratch) {
  const tools::ToolPalette ega = tools::EgaToolPalette();
  std::string text;
  char line[32];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(line, sizeof line, "%d #%02X%02X%02X\n", i, ega.rgb[i][0], ega.rgb[i][1],
                  ega.rgb[i][2]);
    text += line;
  }
  const std::string path = scratch.File("palette.txt");
  EXPECT_TRUE(tools::WriteFileReplacing(path, std::vector<uint8_t>(text.begin(), text.end())));
  return path;
}

int IndexAt(int x, int y) { return (x * 3 + y * 5) % 16; }

tools::RgbaPicture EgaPicture() {
  const tools::ToolPalette ega = tools::EgaToolPalette();
  tools::RgbaPicture picture{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* rgb = ega.rgb[IndexAt(x, y)];
      picture.rgba.insert(picture.rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
    }
  }
  return picture;
}

bool Decode(const std::string& path, formats::PcxPicture* picture) {
  std::vector<uint8_t> data;
  return tools::ReadWholeFile(path, &data) &&
         formats::DecodePcx(data.data(), data.size(), picture) >= 0;
}

TEST(PcxConvert, MapsEveryPixelToItsPaletteIndex) {
  tooltest::ScratchDir scratch("pcx_convert");
  ASSERT_TRUE(tools::WritePngRgba(scratch.File("in.png"), EgaPicture()));
  const tooltest::ToolRun run = tooltest::RunTool(
      "pcx_convert",
      {"--palette", EgaPaletteFile(scratch), scratch.File("in.png"), scratch.File("out.pcx")},
      scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  formats::PcxPicture decoded;
  ASSERT_TRUE(Decode(scratch.File("out.pcx"), &decoded));
  ASSERT_EQ(decoded.width, kWidth);
  ASSERT_EQ(decoded.height, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      EXPECT_EQ(decoded.pixels[static_cast<size_t>(y) * kWidth + x], IndexAt(x, y))
          << x << "," << y;
  EXPECT_EQ(decoded.palette.colour[6].g, 0x55);  // EGA brown
}

TEST(PcxConvert, RefusesAPixelOutsideThePalette) {
  tooltest::ScratchDir scratch("pcx_convert_bad");
  tools::RgbaPicture picture = EgaPicture();
  // An anti-aliased edge pixel: a blend of two palette colours.
  uint8_t* bad = &picture.rgba[(4 * kWidth + 7) * 4];
  bad[0] = 0x80;
  bad[1] = 0x80;
  bad[2] = 0x80;
  ASSERT_TRUE(tools::WritePngRgba(scratch.File("in.png"), picture));
  const tooltest::ToolRun run = tooltest::RunTool(
      "pcx_convert",
      {"--palette", EgaPaletteFile(scratch), scratch.File("in.png"), scratch.File("out.pcx")},
      scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("(7, 4)"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("#808080"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("1 pixel"), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(scratch.File("out.pcx")));
}

TEST(PcxConvert, DrawsTheTextListWithTheFont) {
  tooltest::ScratchDir scratch("pcx_convert_text");
  // A 2 x 2 font whose 'x' has ink on its diagonal.
  tools::BitmapFont font;
  font.first = 'x';
  font.last = 'x';
  font.height = 2;
  font.ascent = 2;
  font.glyphs = {tools::Glyph{2, {1, 0, 0, 1}}};
  ASSERT_TRUE(tools::WriteFileReplacing(scratch.File("font.gft"), tools::EncodeGemFont(font)));
  const std::string list = "# two labels\n3 2 14 1 xx\n10 6 12 -1 x\n";
  ASSERT_TRUE(tools::WriteFileReplacing(scratch.File("labels.text"),
                                        std::vector<uint8_t>(list.begin(), list.end())));
  ASSERT_TRUE(tools::WritePngRgba(scratch.File("in.png"), EgaPicture()));
  const tooltest::ToolRun run = tooltest::RunTool(
      "pcx_convert",
      {"--palette", EgaPaletteFile(scratch), "--font", scratch.File("font.gft"), "--text",
       scratch.File("labels.text"), scratch.File("in.png"), scratch.File("out.pcx")},
      scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  formats::PcxPicture decoded;
  ASSERT_TRUE(Decode(scratch.File("out.pcx"), &decoded));
  auto at = [&](int x, int y) { return decoded.pixels[static_cast<size_t>(y) * kWidth + x]; };
  const int expected[][3] = {{3, 2, 14},
                             {4, 2, 1},
                             {5, 2, 14},
                             {6, 2, 1},
                             {3, 3, 1},
                             {4, 3, 14},
                             {5, 3, 1},
                             {6, 3, 14},
                             {10, 6, 12},
                             {11, 7, 12},
                             {11, 6, IndexAt(11, 6)},
                             {10, 7, IndexAt(10, 7)},
                             {7, 2, IndexAt(7, 2)}};
  for (const auto& e : expected) EXPECT_EQ(at(e[0], e[1]), e[2]) << e[0] << "," << e[1];
}

TEST(PcxConvert, NeedsFontAndTextTogether) {
  tooltest::ScratchDir scratch("pcx_convert_usage");
  ASSERT_TRUE(tools::WritePngRgba(scratch.File("in.png"), EgaPicture()));
  const tooltest::ToolRun run =
      tooltest::RunTool("pcx_convert",
                        {"--palette", EgaPaletteFile(scratch), "--text", scratch.File("x.text"),
                         scratch.File("in.png"), scratch.File("out.pcx")},
                        scratch);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(scratch.File("out.pcx")));
}

}  // namespace
