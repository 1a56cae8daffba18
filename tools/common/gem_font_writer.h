// Bitmap fonts in the GEM font file layout (Intel byte order): an 88-byte header padded to 134
// bytes, the character offset table, then all glyphs side by side in one bitmap strip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Glyph {
  int width = 0;             // 0: no glyph for this code
  std::vector<uint8_t> ink;  // width * font height, row-major, 1 = ink
};

struct BitmapFont {
  std::string name;  // up to 31 characters kept
  int id = 0;
  int pointSize = 0;
  int first = 32;
  int last = 32;
  int height = 0;
  int ascent = 0;             // rows from the top of a cell to the base line
  int descent = 0;            // rows below the base line
  std::vector<Glyph> glyphs;  // last - first + 1, code order

  bool Ink(int code, int x, int y) const;  // false outside the glyph
  int Width(int code) const;               // 0 outside first..last
  int TextWidth(const std::string& text) const;
};

constexpr size_t kGemHeaderSize = 88;
constexpr size_t kGemTablesStart = 134;  // readers read this much before telling the font kind

// Empty result when the font breaks the header rules: height 0, first > last, last > 255,
// ascent + descent > height, a glyph table of the wrong size or no glyph with ink width.
std::vector<uint8_t> EncodeGemFont(const BitmapFont& font);

// Reads a file EncodeGemFont wrote (or any GEM font in Intel byte order), checking every offset
// against the data size.
bool DecodeGemFont(const uint8_t* data, size_t size, BitmapFont* font, std::string* error);

}  // namespace tools
