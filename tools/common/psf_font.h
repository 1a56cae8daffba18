// PSF1 console fonts (plain or gzip-compressed), read with their Unicode table so that a
// Latin-1 code finds its glyph. Header-only: the build's first tool, make_rom_font, uses it
// before the builders' library exists.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct PsfFont {
  int height = 0;
  std::vector<uint8_t> data;
  std::vector<int> glyphOf = std::vector<int>(256, -1);  // Latin-1 code -> glyph, -1 for none

  // The `height` rows of a code's glyph (8 pixels a row, leftmost in the high bit), or null.
  const uint8_t* Rows(int code) const {
    if (code < 0 || code > 255 || glyphOf[code] < 0) return nullptr;
    return data.data() + 4 + static_cast<size_t>(glyphOf[code]) * height;
  }
};

inline bool ReadPsfFont(const std::string& path, int height, PsfFont* font, std::string* error) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  uint8_t chunk[65536];
  int n;
  while ((n = gzread(in, chunk, sizeof chunk)) > 0) {
    font->data.insert(font->data.end(), chunk, chunk + n);
  }
  gzclose(in);
  const std::vector<uint8_t>& data = font->data;
  if (n < 0 || data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
    *error = path + " is not a PSF1 font";
    return false;
  }
  const int mode = data[2];
  font->height = data[3];
  const size_t glyphCount = (mode & 1) ? 512 : 256;
  if (font->height != height || data.size() < 4 + glyphCount * font->height) {
    *error = path + " is not an 8 x " + std::to_string(height) + " font";
    return false;
  }
  if (!(mode & 2)) {
    for (int c = 0; c < 256; ++c) font->glyphOf[c] = c;
    return true;
  }
  // Each glyph lists its code points, ended by 0xFFFF; 0xFFFE starts combining sequences,
  // which say nothing about single codes.
  size_t pos = 4 + glyphCount * font->height;
  for (size_t g = 0; g < glyphCount && pos + 1 < data.size(); ++g) {
    bool inSequence = false;
    while (pos + 1 < data.size()) {
      const unsigned u = data[pos] | (data[pos + 1] << 8);
      pos += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) inSequence = true;
      if (!inSequence && u < 256 && font->glyphOf[u] < 0) font->glyphOf[u] = static_cast<int>(g);
    }
  }
  return true;
}

}  // namespace tools
