// The 16-colour palette the pictures are drawn in, and the exact mapping of RGBA pixels onto it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ToolPalette {
  uint8_t rgb[16][3] = {};
};

// The standard EGA colours, in index order.
ToolPalette EgaToolPalette();

// Reads lines "N #RRGGBB optional comment" (N = 0..15, each exactly once; blank lines and lines
// starting with '#' are skipped). Two indices of the same colour are refused: a pixel colour
// must name exactly one index.
bool ParsePalette(const std::string& text, ToolPalette* palette, std::string* error);
bool ReadPaletteFile(const std::string& path, ToolPalette* palette, std::string* error);

// Index of the colour, or -1 when the palette does not hold it.
int PaletteIndexOf(const ToolPalette& palette, uint8_t r, uint8_t g, uint8_t b);

struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, row-major
};

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height indices 0..15, row-major
};

// Maps every pixel to the index of exactly its colour, without dithering. A pixel that is not
// fully opaque or whose colour the palette lacks fails the whole picture; the error names the
// first such pixel (in row order) and how many there are.
bool MapToPalette(const RgbaPicture& picture, const ToolPalette& palette, IndexedPicture* out,
                  std::string* error);

}  // namespace tools
