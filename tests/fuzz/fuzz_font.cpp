// Bitmap font loading of arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "formats/gem_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  formats::Font font;
  if (formats::ParseFont(data, size, &font) == 0) {
    // Every glyph lies inside the glyph image.
    if (font.imageWidth % 8 != 0) __builtin_trap();
    if (font.glyphs.size() != static_cast<size_t>(font.imageWidth / 8) * font.height)
      __builtin_trap();
    for (int c = 0; c < 256; ++c) {
      if (font.start[c] + font.width[c] > font.imageWidth) __builtin_trap();
    }
  }
  return 0;
}
