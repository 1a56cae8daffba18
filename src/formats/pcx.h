// 16-colour PCX pictures: decoding into plain pixels and the header palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/image_library.h"
#include "formats/media.h"

namespace formats {

struct PcxPicture {
  int version = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height indices 0..15
  Palette palette{};            // from the 16-colour header palette
};

// Decodes a whole PCX file held in memory; negative for a bad or unsupported file (more than
// 16 colours included).
[[nodiscard]] int DecodePcx(const uint8_t* data, size_t size, PcxPicture* picture);
[[nodiscard]] int ReadPcxPaletteBytes(const uint8_t* data, size_t size, Palette* palette);

// The palette of a picture in a library; names are found whatever the case of their letters.
[[nodiscard]] int ReadPcxPalette(ImageLibrary* library, std::string_view name, Palette* palette);

}  // namespace formats
