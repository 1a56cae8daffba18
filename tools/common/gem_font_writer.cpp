/*
 * Converts between glyphs held with one byte per pixel and the packed GEM file, where they share a
 * strip with one bit per pixel. The character offset table ties the two together: an entry is the
 * strip column where a glyph starts and the following entry is where it ends, so a width is the
 * difference of neighbours. The encoder checks the whole font before it allocates and reports a
 * refusal by an empty vector. The decoder reads the same header positions back, checks the tables
 * against the file size before it unpacks pixels, and reports by message.
 */
#include "common/gem_font_writer.h"

#include <algorithm>

namespace tools {

// A code without a glyph has width 0, so the test on x turns it away before `glyphs` is indexed.
bool BitmapFont::Ink(int code, int x, int y) const {
  const int w = Width(code);
  if (x < 0 || x >= w || y < 0 || y >= height) return false;
  return glyphs[code - first].ink[static_cast<size_t>(y) * w + x] != 0;
}

int BitmapFont::Width(int code) const {
  // The size test covers a font whose glyph vector is shorter than first..last promises.
  if (code < first || code > last || static_cast<size_t>(code - first) >= glyphs.size()) return 0;
  return glyphs[code - first].width;
}

int BitmapFont::TextWidth(const std::string& text) const {
  int total = 0;
  // Reading the text as unsigned char keeps codes 128 to 255 from becoming negative where char is
  // signed.
  for (unsigned char c : text) total += Width(c);
  return total;
}

static void Put16(std::vector<uint8_t>* out, size_t at, int value) {
  (*out)[at] = static_cast<uint8_t>(value & 0xFF);
  (*out)[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

static void Put32(std::vector<uint8_t>* out, size_t at, uint32_t value) {
  Put16(out, at, static_cast<int>(value & 0xFFFF));
  Put16(out, at + 2, static_cast<int>(value >> 16));
}

static int Get16(const uint8_t* data, size_t at) { return data[at] | (data[at + 1] << 8); }

std::vector<uint8_t> EncodeGemFont(const BitmapFont& font) {
  const int count = font.last - font.first + 1;
  if (font.height <= 0 || font.first < 0 || count <= 0 || font.last > 255 || font.ascent < 0 ||
      font.descent < 0 || font.ascent + font.descent > font.height ||
      font.glyphs.size() != static_cast<size_t>(count))
    return {};
  int totalWidth = 0;
  int widest = 0;
  for (const Glyph& g : font.glyphs) {
    if (g.width < 0 || g.ink.size() != static_cast<size_t>(g.width) * font.height) return {};
    totalWidth += g.width;
    widest = std::max(widest, g.width);
  }
  if (widest == 0) return {};
  // A total width of 17 gives (17 + 15) / 16 * 2 = 4 bytes per row.
  const int bytesPerRow = (totalWidth + 15) / 16 * 2;  // whole 16-bit words, as GEM forms are
  const size_t offsetTable = kGemTablesStart;
  // The table has one entry more than there are glyphs, to close the last one. Codes 32..126 make
  // 95 glyphs and 96 entries, so the bitmap starts at 134 + 192 = 326.
  const size_t bitmap = offsetTable + 2 * static_cast<size_t>(count + 1);
  const size_t size = bitmap + static_cast<size_t>(bytesPerRow) * font.height;
  if (size > 0xFFFF) return {};  // the reader takes the table offsets as 16-bit values

  std::vector<uint8_t> out(size, 0);
  Put16(&out, 0, font.id);
  Put16(&out, 2, font.pointSize);
  // The name field is bytes 4 to 35; stopping at 31 characters leaves its last byte zero.
  for (size_t i = 0; i < font.name.size() && i < 31; ++i) out[4 + i] = font.name[i];
  Put16(&out, 36, font.first);
  Put16(&out, 38, font.last);
  Put16(&out, 40, font.ascent);  // top line
  Put16(&out, 42, font.ascent);
  Put16(&out, 44, font.ascent / 2);  // half line
  Put16(&out, 46, font.descent);
  Put16(&out, 48, font.descent);  // bottom line
  Put16(&out, 50, widest);        // widest character
  Put16(&out, 52, widest);        // widest cell
  Put16(&out, 60, 1);             // underline thickness
  Put16(&out, 62, 0x5555);        // lightening mask
  Put16(&out, 64, 0x5555);        // skewing mask
  Put16(&out, 66, 0x0004);        // Intel byte order; no horizontal table; proportional
  Put32(&out, 68, 0);             // no horizontal offset table
  Put32(&out, 72, static_cast<uint32_t>(offsetTable));
  Put32(&out, 76, static_cast<uint32_t>(bitmap));
  Put16(&out, 80, bytesPerRow);
  Put16(&out, 82, font.height);
  Put32(&out, 84, 0);  // no next font

  int column = 0;
  for (int i = 0; i < count; ++i) {
    Put16(&out, offsetTable + 2 * i, column);
    const Glyph& g = font.glyphs[i];
    for (int y = 0; y < font.height; ++y) {
      // The leftmost pixel is the high bit. Strip column 10 falls in byte 1, at 0x80 >> 2 = 0x20.
      uint8_t* row = &out[bitmap + static_cast<size_t>(y) * bytesPerRow];
      for (int x = 0; x < g.width; ++x)
        if (g.ink[static_cast<size_t>(y) * g.width + x])
          row[(column + x) >> 3] |= static_cast<uint8_t>(0x80 >> ((column + x) & 7));
    }
    column += g.width;
  }
  Put16(&out, offsetTable + 2 * count, column);
  return out;
}

// Fields of `font` are filled in before they are checked, so after a false result its contents
// must not be used.
bool DecodeGemFont(const uint8_t* data, size_t size, BitmapFont* font, std::string* error) {
  if (size < kGemTablesStart) {
    *error = "font file shorter than its header";
    return false;
  }
  font->id = Get16(data, 0);
  font->pointSize = Get16(data, 2);
  // The search ends with the 32-byte field, so a name with no zero byte is still bounded.
  font->name.assign(reinterpret_cast<const char*>(data + 4),
                    std::find(data + 4, data + 36, 0) - (data + 4));
  font->first = Get16(data, 36);
  font->last = Get16(data, 38);
  font->ascent = Get16(data, 42);
  font->descent = Get16(data, 46);
  font->height = Get16(data, 82);
  // Just the low halves of the 32-bit offsets are read, which suffices for EncodeGemFont's files
  // because it refuses sizes above 0xFFFF.
  const size_t offsetTable = Get16(data, 72);
  const size_t bitmap = Get16(data, 76);
  const size_t bytesPerRow = Get16(data, 80);
  if (font->height == 0 || font->first > font->last || font->last > 255 ||
      font->ascent + font->descent > font->height) {
    *error = "font header out of range";
    return false;
  }
  const int count = font->last - font->first + 1;
  if (offsetTable + 2 * static_cast<size_t>(count + 1) > size ||
      bitmap + bytesPerRow * font->height > size) {
    *error = "font tables run past the end of the file";
    return false;
  }
  font->glyphs.assign(count, Glyph{});
  for (int i = 0; i < count; ++i) {
    const int start = Get16(data, offsetTable + 2 * i);
    const int end = Get16(data, offsetTable + 2 * i + 2);
    // Keeping `end` within the row's bits bounds the pixel reads below. Equal offsets are accepted
    // and give an empty glyph of width 0.
    if (end < start || static_cast<size_t>(end) > bytesPerRow * 8) {
      *error = "bad character offset for code " + std::to_string(font->first + i);
      return false;
    }
    Glyph& g = font->glyphs[i];
    g.width = end - start;
    g.ink.assign(static_cast<size_t>(g.width) * font->height, 0);
    for (int y = 0; y < font->height; ++y) {
      const uint8_t* row = data + bitmap + y * bytesPerRow;
      for (int x = 0; x < g.width; ++x)
        g.ink[static_cast<size_t>(y) * g.width + x] =
            (row[(start + x) >> 3] >> (7 - ((start + x) & 7))) & 1;
    }
  }
  return true;
}

}  // namespace tools
