/*
 * Turns a buffer of one-byte palette indices into a 4-bit PNG on disk. SaveScreenshot picks a free
 * name, has the picture written to a temporary file beside it and renames that into place, so the
 * final name appears only once the PNG is complete.
 */
#include "platform/screenshot.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace host {

namespace {

// Kept free of objects with destructors: libpng leaves it by longjmp on errors.
bool WritePngRows(png_structp png, png_infop info, FILE* file, const uint8_t* pixels, int width,
                  int height, const png_color* colours, uint8_t* row) {
  // An error in a libpng call below jumps back here; the caller then frees the structs and closes
  // the file.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; x += 2) {
      const uint8_t hi = src[x] & 15;
      // Two pixels share a byte, the left one in the high half: indices 3 and 10 give 0x3A. With
      // an odd width the last low half is 0.
      const uint8_t lo = x + 1 < width ? (src[x + 1] & 15) : 0;
      row[x / 2] = static_cast<uint8_t>(hi << 4 | lo);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     const Rgb* palette, std::string* error) {
  if (width <= 0 || height <= 0 || pixels == nullptr || palette == nullptr) {
    *error = "nothing to write";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  png_color colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  // Rounded up so that an odd width has room for its last pixel: 5 pixels take 3 bytes.
  std::vector<uint8_t> row((width + 1) / 2);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = png != nullptr && info != nullptr &&
            WritePngRows(png, info, file, pixels, width, height, colours, row.data());
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only now, so a failed close counts as a failed write.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    *error = path + ": could not write the PNG";
    std::remove(path.c_str());
  }
  return ok;
}

std::string NextScreenshotName(const std::string& directory) {
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "brovik-%04d.png", n);
    const std::string path = directory.empty() ? name : directory + "/" + name;
    struct stat info;
    // Only ENOENT makes a name free; after any other stat error the name counts as taken and the
    // search goes on.
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return path;
  }
  return {};
}

std::string SaveScreenshot(const std::string& directory, const uint8_t* pixels,
                           const Rgb* palette) {
  if (pixels == nullptr || palette == nullptr) return {};
  const std::string name = NextScreenshotName(directory);
  if (name.empty()) {
    std::fprintf(stderr, "brovik: no free screenshot name left\n");
    return {};
  }
  // Written under another name first, so that the picture never shows up half-written.
  const std::string temp = name + ".tmp";
  std::string error;
  if (!WriteIndexedPng(temp, pixels, kScreenWidth, kScreenHeight, palette, &error)) {
    std::fprintf(stderr, "brovik: screenshot not saved: %s\n", error.c_str());
    return {};
  }
  // Both names lie in the same directory, so the finished file only changes its name and no data
  // is copied.
  if (std::rename(temp.c_str(), name.c_str()) != 0) {
    std::fprintf(stderr, "brovik: screenshot not saved: %s: %s\n", name.c_str(),
                 std::strerror(errno));
    std::remove(temp.c_str());
    return {};
  }
  return name;
}

}  // namespace host
