// pcx_convert --palette PALETTE.txt [--font FONT.gft --text LIST] IN.png OUT.pcx
//
// Turns a rendered picture into a 16-colour PCX. Every pixel must be exactly one of the palette
// colours and fully opaque: the program finds places on its pictures by colour, so a blended
// edge is an error here rather than a wrong index later. LIST lines "x y fg bg text" are drawn
// with FONT before writing.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/file_io.h"
#include "common/gem_font_writer.h"
#include "common/palette.h"
#include "common/pcx_writer.h"
#include "common/png_io.h"
#include "common/text_overlay.h"

static int Usage() {
  std::fprintf(stderr,
               "usage: pcx_convert --palette PALETTE.txt [--font FONT.gft --text LIST] IN.png "
               "OUT.pcx\n");
  return 2;
}

static int Fail(const std::string& message) {
  std::fprintf(stderr, "pcx_convert: %s\n", message.c_str());
  return 1;
}

int main(int argc, char** argv) {
  std::string palettePath, fontPath, textPath, inPath, outPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--palette" || arg == "--font" || arg == "--text") && i + 1 < argc) {
      (arg == "--palette" ? palettePath : arg == "--font" ? fontPath : textPath) = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else if (inPath.empty()) {
      inPath = arg;
    } else if (outPath.empty()) {
      outPath = arg;
    } else {
      return Usage();
    }
  }
  if (palettePath.empty() || inPath.empty() || outPath.empty() ||
      textPath.empty() != fontPath.empty())
    return Usage();

  std::string error;
  tools::ToolPalette palette;
  if (!tools::ReadPaletteFile(palettePath, &palette, &error)) return Fail(error);
  tools::RgbaPicture rgba;
  if (!tools::ReadPngRgba(inPath, &rgba, &error)) return Fail(error);
  tools::IndexedPicture picture;
  if (!tools::MapToPalette(rgba, palette, &picture, &error)) return Fail(inPath + ": " + error);

  if (!textPath.empty()) {
    std::vector<uint8_t> fontData, listData;
    tools::BitmapFont font;
    if (!tools::ReadWholeFile(fontPath, &fontData)) return Fail("cannot read " + fontPath);
    if (!tools::DecodeGemFont(fontData.data(), fontData.size(), &font, &error))
      return Fail(fontPath + ": " + error);
    if (!tools::ReadWholeFile(textPath, &listData)) return Fail("cannot read " + textPath);
    std::vector<tools::TextItem> items;
    if (!tools::ParseTextList(std::string(listData.begin(), listData.end()), &items, &error))
      return Fail(textPath + ": " + error);
    for (const tools::TextItem& item : items) tools::DrawTextItem(font, item, &picture);
  }

  const std::vector<uint8_t> pcx = tools::EncodePcx(picture, palette);
  if (pcx.empty()) return Fail(inPath + ": picture too large for PCX");
  if (!tools::WriteFileReplacing(outPath, pcx)) return Fail("cannot write " + outPath);
  return 0;
}
