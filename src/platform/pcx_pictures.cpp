// PCX pictures from a library handed to the graphics kit: into a memory image or straight
// onto the screen. The decoding is the reader's; this is the kit's side of it.
#include "platform/pcx_pictures.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "formats/pcx.h"

namespace gk {
namespace {

int DecodeEntry(formats::ImageLibrary* library, std::string_view name,
                formats::PcxPicture* picture) {
  std::vector<uint8_t> data;
  const int result = formats::ReadNamedEntry(library, name, &data);
  if (result < 0) return result;
  return formats::DecodePcx(data.data(), data.size(), picture);
}

}  // namespace

int LoadPcxImage(formats::ImageLibrary* library, std::string_view name, Image* image,
                 int memoryKind) {
  formats::PcxPicture picture;
  int result = DecodeEntry(library, name, &picture);
  if (result < 0) return result;
  result = ImageAllocate(image, picture.width, picture.height, memoryKind);
  if (result < 0) return result;
  image->pixels = std::move(picture.pixels);
  return 0;
}

int ShowPcx(formats::ImageLibrary* library, std::string_view name, int x, int y, int /*last*/) {
  formats::PcxPicture picture;
  const int result = DecodeEntry(library, name, &picture);
  if (result < 0) return result;
  uint8_t* page = PagePixels(0);
  if (page == nullptr) return kErrNotLoaded;
  const int left = std::max(x, 0);
  const int right = std::min(x + picture.width, kScreenWidth);
  const int top = std::max(y, 0);
  const int bottom = std::min(y + picture.height, kScreenHeight);
  if (left < right) {
    for (int row = top; row < bottom; ++row) {
      const uint8_t* source =
          picture.pixels.data() + static_cast<size_t>(row - y) * picture.width + (left - x);
      std::memcpy(page + static_cast<size_t>(row) * kScreenWidth + left, source,
                  static_cast<size_t>(right - left));
    }
  }
  Touch();
  return 0;
}

}  // namespace gk
