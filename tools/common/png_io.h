// PNG pictures as 8-bit RGBA, read and written with libpng.
#pragma once

#include <string>

#include "common/palette.h"

namespace tools {

// Any PNG colour type and depth is expanded to 8-bit RGBA (opaque when it has no alpha).
bool ReadPngRgba(const std::string& path, RgbaPicture* picture, std::string* error);
bool WritePngRgba(const std::string& path, const RgbaPicture& picture);

}  // namespace tools
