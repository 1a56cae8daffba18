// Bitmap fonts in the GEM font file layout, loaded into the graphics kit's font record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/image_library.h"
#include "platform/graphics_kit.h"

namespace formats {

[[nodiscard]] int ParseFont(const uint8_t* data, size_t size, gk::Font* font);  // 0 or negative
[[nodiscard]] int LoadFont(ImageLibrary* library, std::string_view name, gk::Font* font);

}  // namespace formats
