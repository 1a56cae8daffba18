// Screenshots of the SDL host: 16-colour indexed PNG files, read back with libpng, and the
// choice of the next free file name.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screenshot.h"

namespace {

// Writes small and full-size images through the host's PNG writer, decodes them again with libpng
// and compares size, format, palette and pixels. Read owns the file and the libpng structures,
// while ReadRows does the decoding and reports errors as false. Tests that need files work in a
// TempDir of their own, which is removed when the test ends, so no test sees another's files.
struct ReadPng {
  // Stays false if the file cannot be opened or decoding stops early; the other fields may then be
  // only partly filled.
  bool ok = false;
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> indices;  // one byte per pixel
};

// libpng reports errors by jumping back to the setjmp point. The buffers therefore live in the
// caller's ReadPng and cleanup is left to Read, so a jump skips no destructor here.
bool ReadRows(png_structp png, png_infop info, FILE* file, ReadPng* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  out->width = static_cast<int>(png_get_image_width(png, info));
  out->height = static_cast<int>(png_get_image_height(png, info));
  // Taken before unpacking is requested, so it is the depth stored in the file, 4, and not the 8
  // of the unpacked rows.
  out->bitDepth = png_get_bit_depth(png, info);
  out->colourType = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  // The returned pointer refers to memory owned by info, so the colours are copied out before Read
  // destroys it.
  if (png_get_PLTE(png, info, &colours, &count) != 0) {
    out->palette.assign(colours, colours + count);
  }
  // Spreads packed pixels to one byte each without scaling their values, so they stay palette
  // indices.
  if (out->bitDepth < 8) png_set_packing(png);
  // Must come after the unpacking request and before the first row, or the request would not take
  // effect in time.
  png_read_update_info(png, info);
  out->indices.resize(static_cast<size_t>(out->width) * out->height);
  for (int y = 0; y < out->height; ++y) {
    png_read_row(png, out->indices.data() + static_cast<size_t>(y) * out->width, nullptr);
  }
  png_read_end(png, nullptr);
  return true;
}

ReadPng Read(const std::string& path) {
  ReadPng out;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Kept in a field rather than returned at once, because the cleanup below has to run after a
  // failure too.
  out.ok = ReadRows(png, info, file, &out);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return out;
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "sdl_png_test_XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    // A constructor cannot use ASSERT, so failure is kept as an empty path, which the tests check
    // first.
    path_ = made != nullptr ? made : "";
  }
  ~TempDir() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// ASSERT_NE leaves only this function, not the calling test, and requires it to return void.
void Touch(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fclose(f);
}

// For i from 0 to 15 red climbs from 0 to 255 while green falls from 255 to 60, and blue wraps:
// entry 3 is 51, 216, 35. Swapped entries or channels therefore show up.
host::Rgb TestPalette(int i) {
  return {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 13),
          static_cast<uint8_t>((i * 97) & 255)};
}

TEST(SdlScreenshotTest, WritesIndexedPngsThatReadBackExactly) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  host::Rgb palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = TestPalette(i);
  struct Size {
    int w, h;
  };
  // The screen, and an odd width whose last pixel shares its byte with nothing.
  for (const Size size : {Size{640, 350}, Size{5, 3}, Size{1, 1}}) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    std::vector<uint8_t> pixels(static_cast<size_t>(size.w) * size.h);
    // The i / 3 term makes neighbouring rows differ. Since 640 * 7 is a multiple of 16, all rows
    // of the large image would otherwise be equal and a mix-up of rows would go unnoticed.
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<uint8_t>((i * 7 + i / 3) % 16);
    const std::string path = dir.path() + "/shot.png";
    std::string error;
    ASSERT_TRUE(host::WriteIndexedPng(path, pixels.data(), size.w, size.h, palette, &error))
        << error;
    const ReadPng png = Read(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, size.w);
    EXPECT_EQ(png.height, size.h);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png.bitDepth, 4);
    // ASSERT, because the loop below indexes 16 entries.
    ASSERT_EQ(png.palette.size(), 16u);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(png.palette[i].red, palette[i].r) << i;
      EXPECT_EQ(png.palette[i].green, palette[i].g) << i;
      EXPECT_EQ(png.palette[i].blue, palette[i].b) << i;
    }
    EXPECT_EQ(png.indices, pixels);
  }
}

TEST(SdlScreenshotTest, UnwritablePathFailsWithAReason) {
  uint8_t pixels[4] = {0, 1, 2, 3};
  host::Rgb palette[16] = {};
  std::string error;
  // The image itself is valid, so the missing directory is the only reason to fail, and the
  // message must name the path.
  EXPECT_FALSE(host::WriteIndexedPng("/nonexistent-dir/shot.png", pixels, 2, 2, palette, &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

TEST(SdlScreenshotTest, NextNameIsTheFirstFreeNumberFromOne) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string d = dir.path() + "/";
  EXPECT_EQ(host::NextScreenshotName(dir.path()), d + "brovik-0001.png");
  Touch(d + "brovik-0001.png");
  Touch(d + "brovik-0002.png");
  EXPECT_EQ(host::NextScreenshotName(dir.path()), d + "brovik-0003.png");
  // A gap is filled first.
  ASSERT_EQ(unlink((d + "brovik-0001.png").c_str()), 0);
  EXPECT_EQ(host::NextScreenshotName(dir.path()), d + "brovik-0001.png");
  // Other files do not count.
  Touch(d + "brovik-1.png");
  // The same answer as before also shows that asking for a name does not reserve it; only an
  // existing file does.
  EXPECT_EQ(host::NextScreenshotName(dir.path()), d + "brovik-0001.png");
}

}  // namespace
