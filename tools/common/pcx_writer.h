// 16-colour PCX files: version 5, one bit per pixel in four planes, run-length encoded, the
// palette in the header.
#pragma once

#include <cstdint>
#include <vector>

#include "common/palette.h"

namespace tools {

// Empty result for a picture with no pixels, more than 65535 columns or rows, or an index above
// 15.
std::vector<uint8_t> EncodePcx(const IndexedPicture& picture, const ToolPalette& palette);

}  // namespace tools
