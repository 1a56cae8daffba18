/*
 * Reads and writes PNG files through libpng's simplified interface, with RgbaPicture as the common
 * form. Reading takes two steps: the first call fills in the dimensions, and the second decodes
 * into a buffer sized from them. Just the reader passes on libpng's message.
 */
#include "common/png_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace tools {

bool ReadPngRgba(const std::string& path, RgbaPicture* picture, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = path + ": " + image.message;
    return false;
  }
  // Linear-light conversions would alter colours; keep the stored sRGB values.
  image.format = PNG_FORMAT_RGBA;
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  // PNG_IMAGE_SIZE depends on the format, so that has to be set before this line.
  picture->rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr)) {
    *error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool WritePngRgba(const std::string& path, const RgbaPicture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  // Row stride 0 means tightly packed rows, so `rgba` must hold width * height * 4 bytes.
  return png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
}

}  // namespace tools
