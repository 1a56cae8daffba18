// Bitmap fonts in the GEM font file layout, loaded into a font record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/image_library.h"
#include "formats/media.h"

namespace formats {

[[nodiscard]] int ParseFont(const uint8_t* data, size_t size, Font* font);  // 0 or negative
[[nodiscard]] int LoadFont(ImageLibrary* library, std::string_view name, Font* font);

}  // namespace formats
