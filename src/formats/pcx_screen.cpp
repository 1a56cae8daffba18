// The PCX operations that hand pictures to the graphics kit. Kept apart from the decoder so
// that the decoder links without the kit.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "formats/pcx.h"

namespace formats {
namespace {

int DecodeEntry(ImageLibrary* library, std::string_view name, PcxPicture* picture) {
  std::vector<uint8_t> data;
  const int result = ReadNamedEntry(library, name, &data);
  if (result < 0) return result;
  return DecodePcx(data.data(), data.size(), picture);
}

}  // namespace

int LoadPcxImage(ImageLibrary* library, std::string_view name, gk::Image* image, int memoryKind) {
  PcxPicture picture;
  int result = DecodeEntry(library, name, &picture);
  if (result < 0) return result;
  result = gk::ImageAllocate(image, picture.width, picture.height, memoryKind);
  if (result < 0) return result;
  image->pixels = std::move(picture.pixels);
  return 0;
}

int ShowPcx(ImageLibrary* library, std::string_view name, int x, int y, int /*last*/) {
  PcxPicture picture;
  const int result = DecodeEntry(library, name, &picture);
  if (result < 0) return result;
  uint8_t* page = gk::PagePixels(0);
  if (page == nullptr) return gk::kErrNotLoaded;
  const int left = std::max(x, 0);
  const int right = std::min(x + picture.width, gk::kScreenWidth);
  const int top = std::max(y, 0);
  const int bottom = std::min(y + picture.height, gk::kScreenHeight);
  if (left < right) {
    for (int row = top; row < bottom; ++row) {
      const uint8_t* source =
          picture.pixels.data() + static_cast<size_t>(row - y) * picture.width + (left - x);
      std::memcpy(page + static_cast<size_t>(row) * gk::kScreenWidth + left, source,
                  static_cast<size_t>(right - left));
    }
  }
  gk::Touch();
  return 0;
}

}  // namespace formats
