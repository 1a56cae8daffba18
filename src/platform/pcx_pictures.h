// PCX pictures from a library handed to the graphics kit.
#pragma once

#include <string_view>

#include "formats/image_library.h"
#include "platform/graphics_kit.h"

namespace gk {

// Decodes a picture of the library into a memory image of the kind asked for; negative when it
// is missing, damaged or the memory kind cannot take it. Names are found whatever their case.
[[nodiscard]] int LoadPcxImage(formats::ImageLibrary* library, std::string_view name, Image* image,
                               int memoryKind);
// Decodes a picture straight onto page 0 at (x, y), clipped to the screen.
[[nodiscard]] int ShowPcx(formats::ImageLibrary* library, std::string_view name, int x, int y,
                          int last);

}  // namespace gk
