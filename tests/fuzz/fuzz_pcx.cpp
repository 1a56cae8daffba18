// PCX decoding and palette reading of arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "formats/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  formats::PcxPicture picture;
  if (formats::DecodePcx(data, size, &picture) == 0) {
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
      __builtin_trap();
    for (uint8_t index : picture.pixels) {
      if (index > 15) __builtin_trap();
    }
  }
  formats::Palette palette;
  (void)formats::ReadPcxPaletteBytes(data, size, &palette);
  return 0;
}
