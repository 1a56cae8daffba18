/*
 * Encodes an indexed picture as a PCX file in memory. After the input checks it fills the 128-byte
 * header, then splits each row into four bit planes and compresses them one after another.
 * EncodeRow appends to the same vector, so the output order is row by row, and plane 0 to 3 within
 * a row.
 */
#include "common/pcx_writer.h"

#include <algorithm>

namespace tools {

static void Put16(std::vector<uint8_t>* out, size_t at, int value) {
  (*out)[at] = static_cast<uint8_t>(value & 0xFF);
  (*out)[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Runs stop at the end of each plane's row: some readers decode plane rows separately.
static void EncodeRow(const uint8_t* row, int length, std::vector<uint8_t>* out) {
  int i = 0;
  while (i < length) {
    const uint8_t value = row[i];
    int run = 1;
    while (i + run < length && run < 63 && row[i + run] == value) ++run;
    // Two set top bits mark a count byte, leaving six bits for runs up to 63. Five zeros become C5
    // 00; a single 0xFF must be written as C1 FF, or it would be read as a count.
    if (run > 1 || value >= 0xC0) out->push_back(static_cast<uint8_t>(0xC0 | run));
    out->push_back(value);
    i += run;
  }
}

std::vector<uint8_t> EncodePcx(const IndexedPicture& picture, const ToolPalette& palette) {
  const int width = picture.width;
  const int height = picture.height;
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535 ||
      picture.pixels.size() != static_cast<size_t>(width) * height)
    return {};
  for (uint8_t p : picture.pixels)
    if (p > 15) return {};

  const int bytesPerLine = ((width + 15) / 16) * 2;  // even, as the format asks
  std::vector<uint8_t> out(128, 0);
  out[0] = 10;  // ZSoft
  out[1] = 5;   // version 3.0 and later
  out[2] = 1;   // run-length encoding
  out[3] = 1;   // bits per pixel per plane
  Put16(&out, 8, width - 1);
  // The header holds the last column and row, not the size: 320 columns give 319.
  Put16(&out, 10, height - 1);
  Put16(&out, 12, 75);
  Put16(&out, 14, 75);
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) out[16 + 3 * i + c] = palette.rgb[i][c];
  out[65] = 4;  // planes
  Put16(&out, 66, bytesPerLine);
  Put16(&out, 68, 1);  // colour palette

  std::vector<uint8_t> plane(bytesPerLine);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = &picture.pixels[static_cast<size_t>(y) * width];
    for (int bit = 0; bit < 4; ++bit) {
      // The buffer is reused, and clearing it also zeroes the padding bits.
      std::fill(plane.begin(), plane.end(), 0);
      for (int x = 0; x < width; ++x)
        if (row[x] & (1 << bit)) plane[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      EncodeRow(plane.data(), bytesPerLine, &out);
    }
  }
  return out;
}

}  // namespace tools
