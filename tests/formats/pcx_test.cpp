/*
 * Checks PCX decoding, palette reading and the calls that bring a stored picture into an image or
 * onto the screen. The decoder tests feed DecodePcx either fixtures or files from MakePcx and
 * compare the colour indices, one byte per pixel. ReadPcxPaletteBytes is tested apart from it,
 * because it also accepts pictures the decoder refuses and has its own rule about versions.
 * PcxLibraryTest then stores fixtures in an image library and goes through the graphics kit, which
 * must be initialised with a host first; the picture decoded directly from the fixture serves as
 * the expected result.
 */
#include "formats/pcx.h"
#include "platform/pcx_pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/format_files.h"
#include "platform/graphics_kit.h"
#include "platform/headless_host.h"

namespace {

using formats_test::Bytes;
using formats_test::Fixture;
using formats_test::Put16;

// A PCX header for the given layout; `body` is appended as the encoded picture data.
Bytes MakePcx(int version, int bitsPerPixel, int planes, int width, int height, int bytesPerLine,
              const Bytes& body, int xmin = 0) {
  // Fields not set below stay 0, among them the top edge at byte 6, so the height is the bottom
  // edge plus 1.
  Bytes out(128, 0);
  out[0] = 10;
  out[1] = static_cast<uint8_t>(version);
  out[2] = 1;
  out[3] = static_cast<uint8_t>(bitsPerPixel);
  Put16(&out, 4, static_cast<uint32_t>(xmin));
  // The edges are inclusive: xmin 7 and width 3 give xmax 9.
  Put16(&out, 8, static_cast<uint32_t>(xmin + width - 1));
  Put16(&out, 10, static_cast<uint32_t>(height - 1));
  // Sixteen colours of three bytes each, rising by 5, so colour i is (15i, 15i + 5, 15i + 10) and
  // a palette read from a shifted position shows at once.
  for (int i = 0; i < 48; ++i) out[16 + i] = static_cast<uint8_t>(i * 5);
  out[65] = static_cast<uint8_t>(planes);
  Put16(&out, 66, static_cast<uint32_t>(bytesPerLine));
  formats_test::Append(&out, body);
  return out;
}

// Colours as ImageMagick shows them: a one-plane one-bit picture in black (bit set) and white,
// whatever its header palette says; any other takes its colours from the header palette.
Bytes ToRgb(const formats::PcxPicture& picture, bool blackAndWhite) {
  Bytes rgb;
  for (uint8_t index : picture.pixels) {
    if (blackAndWhite) {
      // Index 0 is white and index 1 black, the reverse of what the index order suggests.
      const uint8_t level = index ? 0x00 : 0xFF;
      rgb.insert(rgb.end(), {level, level, level});
    } else {
      // Indexes the palette without a check, so callers must first make sure that the indices are
      // below 16.
      const gk::Rgb colour = picture.palette.colour[index];
      rgb.insert(rgb.end(), {colour.r, colour.g, colour.b});
    }
  }
  return rgb;
}

// One fixture under pcx/ with its header values and the checksum of its colours as another decoder
// shows them.
struct RealPicture {
  const char* file;
  int version;
  int width;
  int height;
  // Chooses the fixed black and white colours in ToRgb instead of the picture's palette.
  bool blackAndWhite;
  uint64_t rgbHash;  // FNV-1a of `convert file -depth 8 rgb:-` (ImageMagick 6.9)
};

const RealPicture kRealPictures[] = {
    {"kde_16color_ega_v5_1x4.pcx", 5, 200, 168, false, 0xd07ab8eac5e65fe6ull},
    {"kde_ICONDOC_v4_1x3.pcx", 4, 640, 350, false, 0xf1f4e84c3bf8d7a4ull},
    {"kde_indexed4_4bpp_1plane.pcx", 5, 32, 32, false, 0x81054ed9e41c09f2ull},
    {"geos_dump_ega_v2_1x4.pcx", 2, 640, 480, false, 0x7e12a0955b8f7b70ull},
    {"geos_FOLDER_ega_v2_1x4_w100.pcx", 2, 100, 16, false, 0x5b4fbb692544ccb7ull},
    {"geos_bell_ega_v5_1x4_w22.pcx", 5, 22, 30, false, 0x143cc99fe18c79c6ull},
    {"geos_gcrdbck3_ega_v5_1x4.pcx", 5, 640, 480, false, 0xd0d14ed453b488e8ull},
    {"geos_TCHardDrive_4bpp_w15.pcx", 5, 15, 15, false, 0xdd12f1046d2c58eeull},
    {"pillow_pil184_1bpp_xmin1.pcx", 5, 447, 144, true, 0x1077893a995ffa32ull},
    {"pillow_p_4_planes_1x1.pcx", 5, 1, 1, false, 0xf921091be4163e9eull},
};

// Colours are compared and not indices, since the other tool's output is RGB. The checksum thus
// covers the unpacking of the pixels and the palette together.
TEST(DecodePcx, RealPicturesMatchAnIndependentDecoder) {
  for (const RealPicture& real : kRealPictures) {
    SCOPED_TRACE(real.file);
    const Bytes file = Fixture(std::string("pcx/") + real.file);
    ASSERT_FALSE(file.empty());
    formats::PcxPicture picture;
    ASSERT_EQ(formats::DecodePcx(file.data(), file.size(), &picture), 0);
    EXPECT_EQ(picture.version, real.version);
    EXPECT_EQ(picture.width, real.width);
    EXPECT_EQ(picture.height, real.height);
    // The size has to be right and the indices below 16 before ToRgb looks them up in the palette,
    // so these checks stop the test at once.
    ASSERT_EQ(picture.pixels.size(), static_cast<size_t>(real.width) * real.height);
    for (uint8_t index : picture.pixels) ASSERT_LT(index, 16);
    EXPECT_EQ(formats_test::Fnv1a(ToRgb(picture, real.blackAndWhite)), real.rgbHash);
  }
}

// Plane p adds the value 1 << p, so index 3 means that the bit is set in the first two planes and
// clear in the other two.
TEST(DecodePcx, FourPlanesOfOnePixelGiveIndexThree) {
  const Bytes file = Fixture("pcx/pillow_p_4_planes_1x1.pcx");
  formats::PcxPicture picture;
  ASSERT_EQ(formats::DecodePcx(file.data(), file.size(), &picture), 0);
  EXPECT_EQ(picture.pixels, (Bytes{3}));
}

// Three planes of one bit can give only the indices 0 to 7; anything higher would mean that a
// fourth plane was read.
TEST(DecodePcx, ThreePlanePictureUsesEightIndices) {
  const Bytes file = Fixture("pcx/kde_ICONDOC_v4_1x3.pcx");
  formats::PcxPicture picture;
  ASSERT_EQ(formats::DecodePcx(file.data(), file.size(), &picture), 0);
  bool seen[16] = {};
  for (uint8_t index : picture.pixels) seen[index] = true;
  for (int i = 8; i < 16; ++i) EXPECT_FALSE(seen[i]) << i;
}

TEST(DecodePcx, MoreThanSixteenColoursAndTheMalformedFileAreRefused) {
  const char* files[] = {"pcx/geos_PIC001_8bpp_w85.pcx", "pcx/allegro_planet_8bpp_w49.pcx",
                         "pcx/pillow_odd_stride_8bpp_bpl371.pcx",
                         "pcx/malformed/pillow_01r_00_runs_cross_lines.pcx"};
  for (const char* name : files) {
    const Bytes file = Fixture(name);
    // Needed because a missing fixture would be refused too and hide what is being tested.
    ASSERT_FALSE(file.empty()) << name;
    formats::PcxPicture picture;
    EXPECT_LT(formats::DecodePcx(file.data(), file.size(), &picture), 0) << name;
  }
}

// A byte with its top two bits set is a run count in the low six bits; anything else stands for
// itself. Each row takes 4 planes * 2 bytes = 8 decoded bytes. The run 0xC9 0x00 writes nine
// zeros, the final padding byte of row 0 and the eight bytes of row 1, so the decoder must not
// restart runs at a plane or a line.
TEST(DecodePcx, RunsCrossPlanesAndLinesAndStopAtTheLastLine) {
  // 3 x 3, one bit in four planes, two bytes per plane line. Rows 5 10 15 / 0 0 0 / 15 15 15.
  const Bytes body = {0xA0, 0xC1, 0x00, 0x60, 0xC1, 0x00, 0xA0, 0xC1, 0x00, 0x60, 0xC9,
                      0x00,  // row 0's last
                             // padding byte and
                             // all of row 1
                      0xC1, 0xE0, 0xC1, 0x00, 0xC1, 0xE0, 0xC1, 0x00, 0xC1, 0xE0, 0xC1, 0x00, 0xC1,
                      0xE0, 0xC3, 0x00};  // the last run is longer than the picture
  const Bytes file = MakePcx(5, 1, 4, 3, 3, 2, body);
  formats::PcxPicture picture;
  ASSERT_EQ(formats::DecodePcx(file.data(), file.size(), &picture), 0);
  // The first plane line of row 0, 0xA0, has pixels 1 0 1 and the second, 0x60, has 0 1 1. The
  // third and fourth repeat them, giving 1 + 4 = 5, 2 + 8 = 10 and 15.
  EXPECT_EQ(picture.pixels, (Bytes{5, 10, 15, 0, 0, 0, 15, 15, 15}));

  // Takes away the last run, leaving 23 of the 24 decoded bytes. Only padding is missing, yet the
  // file must be refused.
  const Bytes cut(file.begin(), file.end() - 2);
  EXPECT_LT(formats::DecodePcx(cut.data(), cut.size(), &picture), 0);
}

// Padding is filled with set bits in several cases so that it would show up as extra or wrong
// pixels. Data bytes from 0xC0 up are written as runs of one: 0xC1 0xF0 stands for a single 0xF0.
TEST(DecodePcx, PixelLayoutsAndLinePadding) {
  struct Case {
    const char* what;
    int bitsPerPixel;
    int planes;
    int width;
    int height;
    // Decoded bytes for one line of one plane, padding included; it can exceed what the width
    // needs.
    int bytesPerLine;
    Bytes body;
    Bytes pixels;
  };
  const Case cases[] = {
      {"4 bits x 1 plane, padding nibble set",
       4,
       1,
       3,
       2,
       2,
       {0x12, 0x3F, 0xC1, 0xF0, 0x9F},
       {1, 2, 3, 15, 0, 9}},
      {"1 bit x 1 plane, padding bits set",
       1,
       1,
       10,
       1,
       2,
       {0xB3, 0xBF},
       {1, 0, 1, 1, 0, 0, 1, 1, 1, 0}},
      {"1 bit x 3 planes", 1, 3, 2, 1, 1, {0x80, 0xC1, 0xC0, 0x80}, {7, 2}},
      {"2 bits x 1 plane", 2, 1, 3, 1, 1, {0xC1, 0xC8}, {3, 0, 2}},
      {"padding byte beyond the width", 4, 1, 1, 2, 2, {0xC2, 0x70, 0x80, 0x00}, {7, 8}},
  };
  // Each layout is built with xmin 7, so a decoder that took xmax + 1 for the width would give
  // pictures seven pixels too wide.
  for (const Case& c : cases) {
    const Bytes file =
        MakePcx(5, c.bitsPerPixel, c.planes, c.width, c.height, c.bytesPerLine, c.body, /*xmin=*/7);
    formats::PcxPicture picture;
    ASSERT_EQ(formats::DecodePcx(file.data(), file.size(), &picture), 0) << c.what;
    EXPECT_EQ(picture.width, c.width) << c.what;
    EXPECT_EQ(picture.pixels, c.pixels) << c.what;
  }
}

TEST(DecodePcx, BadHeadersAreRefused) {
  // Enough literal zeros for the layouts below, which need at most 8 rows * 4 planes * 2 bytes =
  // 64, so a refusal is not merely due to running out of data.
  const Bytes body(64, 0);
  struct Case {
    const char* what;
    Bytes file;
  };
  Bytes notPcx = MakePcx(5, 1, 4, 8, 8, 2, body);
  notPcx[0] = 11;
  Bytes backwards = MakePcx(5, 1, 4, 8, 8, 2, body);
  // xmax is 7 here, so the width would come out negative.
  Put16(&backwards, 4, 20);  // xmin after xmax
  Bytes unknownEncoding = MakePcx(5, 1, 4, 8, 8, 2, body);
  unknownEncoding[2] = 2;
  const Case cases[] = {
      {"first byte not 10", notPcx},
      {"8 bits per pixel", MakePcx(5, 8, 1, 8, 8, 8, body)},
      {"2 bits x 4 planes", MakePcx(5, 2, 4, 8, 8, 2, body)},
      {"1 bit x 8 planes", MakePcx(5, 1, 8, 8, 8, 1, body)},
      {"3 bits per pixel", MakePcx(5, 3, 1, 8, 8, 3, body)},
      {"no planes", MakePcx(5, 1, 0, 8, 8, 1, body)},
      {"lines shorter than the width", MakePcx(5, 4, 1, 8, 8, 3, body)},
      {"xmax before xmin", backwards},
      {"unknown encoding", unknownEncoding},
      {"header only", Bytes(notPcx.begin() + 1, notPcx.begin() + 100)},
  };
  for (const Case& c : cases) {
    formats::PcxPicture picture;
    EXPECT_LT(formats::DecodePcx(c.file.data(), c.file.size(), &picture), 0) << c.what;
  }
  formats::PcxPicture picture;
  // A null pointer with length 0 must be refused before any byte is read.
  EXPECT_LT(formats::DecodePcx(nullptr, 0, &picture), 0);
}

// The header asks for 65535 * 65535 pixels, over four thousand million, while the 40 bytes of body
// are 20 runs of 63 and decode to 1260 bytes. The sizes have to be compared before the pixels are
// allocated.
TEST(DecodePcx, HugeDimensionsWithLittleDataAreRefusedWithoutAllocating) {
  const Bytes file = MakePcx(5, 1, 4, 65535, 65535, 8192, Bytes(40, 0xFF));
  formats::PcxPicture picture;
  EXPECT_LT(formats::DecodePcx(file.data(), file.size(), &picture), 0);
  EXPECT_TRUE(picture.pixels.empty());
}

// A cut file may still decode if the missing bytes lie behind the picture data, but then the
// pixels must equal those of the whole file; a partly filled picture is never an acceptable
// result.
TEST(DecodePcx, TruncatedCopiesFailOrGiveTheSamePicture) {
  const char* files[] = {"pcx/geos_bell_ega_v5_1x4_w22.pcx", "pcx/geos_FOLDER_ega_v2_1x4_w100.pcx",
                         "pcx/kde_indexed4_4bpp_1plane.pcx", "pcx/geos_TCHardDrive_4bpp_w15.pcx",
                         "pcx/kde_16color_ega_v5_1x4.pcx",   "pcx/pillow_pil184_1bpp_xmin1.pcx"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    const Bytes file = Fixture(name);
    formats::PcxPicture whole;
    ASSERT_EQ(formats::DecodePcx(file.data(), file.size(), &whole), 0);
    int failures = 0;
    // Limits the work to at most 150 lengths per file; the added 1 keeps the step from being 0 for
    // files under 150 bytes.
    const size_t step = file.size() / 150 + 1;
    for (size_t length = 0; length < file.size(); length += step) {
      // An exact-size heap copy, so that the sanitizer sees any read past the end.
      std::unique_ptr<uint8_t[]> copy(new uint8_t[length + 1]);
      std::copy(file.begin(), file.begin() + static_cast<long>(length), copy.get());
      formats::PcxPicture picture;
      if (formats::DecodePcx(copy.get(), length, &picture) < 0) {
        ++failures;
      } else {
        EXPECT_EQ(picture.pixels, whole.pixels) << length;
      }
    }
    // Shows that the cuts reached bytes that the decoder needs; length 0 is the first one tried.
    EXPECT_GT(failures, 0);
  }
}

TEST(PcxPalette, HeaderPaletteIsReadForVersionsTwoAndFiveOnly) {
  for (int version = 0; version <= 6; ++version) {
    // A single pixel in four planes of two bytes, so the eight zero bytes are the complete picture
    // and only the version differs between the files.
    const Bytes file = MakePcx(version, 1, 4, 1, 1, 2, {0, 0, 0, 0, 0, 0, 0, 0});
    gk::Palette palette{};
    const int result = formats::ReadPcxPaletteBytes(file.data(), file.size(), &palette);
    if (version == 2 || version == 5) {
      ASSERT_EQ(result, 0) << version;
      // The highest value reached is 15 * 15 + 10 = 235, so the bytes written by MakePcx do not
      // wrap.
      for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(palette.colour[i].r, i * 15) << i;
        EXPECT_EQ(palette.colour[i].g, i * 15 + 5) << i;
        EXPECT_EQ(palette.colour[i].b, i * 15 + 10) << i;
      }
    } else {
      EXPECT_LT(result, 0) << version;
    }
  }
}

TEST(PcxPalette, RealPictureHeaderPalettes) {
  const Bytes kde = Fixture("pcx/kde_16color_ega_v5_1x4.pcx");
  gk::Palette palette{};
  ASSERT_EQ(formats::ReadPcxPaletteBytes(kde.data(), kde.size(), &palette), 0);
  // The Windows VGA colours: black, maroon, green ... white.
  EXPECT_EQ(palette.colour[1].r, 0x80);
  EXPECT_EQ(palette.colour[1].g, 0x00);
  EXPECT_EQ(palette.colour[2].g, 0x80);
  EXPECT_EQ(palette.colour[15].b, 0xFF);

  const Bytes icon = Fixture("pcx/kde_ICONDOC_v4_1x3.pcx");
  // The palette reader refuses this picture although DecodePcx accepts it in the tests above.
  EXPECT_LT(formats::ReadPcxPaletteBytes(icon.data(), icon.size(), &palette), 0);  // version 4
}

// The decoder refuses this picture, but its palette can still be read, and it comes from the
// 256-colour table at the end of the file instead of the header.
TEST(PcxPalette, TwoHundredFiftySixColourPictureGivesItsFirstSixteenColours) {
  const Bytes file = Fixture("pcx/allegro_planet_8bpp_w49.pcx");
  ASSERT_EQ(file[1], 5);
  gk::Palette palette{};
  ASSERT_EQ(formats::ReadPcxPaletteBytes(file.data(), file.size(), &palette), 0);
  // 256 colours of three bytes make 768, the last bytes of the file.
  const uint8_t* vga = file.data() + file.size() - 768;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(palette.colour[i].r, vga[3 * i]);
    EXPECT_EQ(palette.colour[i].b, vga[3 * i + 2]);
  }
}

// Sets up the graphics kit, a library of three fixtures and a separately decoded copy of one of
// them. PLANET has more colours than the decoder takes and ICON is version 4, so each serves as a
// refusal case.
class PcxLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The memory model is set through a free function and not kept in the fixture, so it is put
    // back to its defaults both here and in TearDown; otherwise the small model of one test could
    // reach the next.
    gk::SetMemoryModel(gk::MemoryModel{});
    // The kit is given the address of host_, which is a member so that it lasts for the whole
    // test.
    ASSERT_EQ(gk::Initialise(&host_), 0);
    path_ = formats_test::TempPath("pcx.gxl");
    formats_test::WriteFile(
        path_,
        formats_test::MakeLibrary({{"BELL    .PCX", Fixture("pcx/geos_bell_ega_v5_1x4_w22.pcx")},
                                   {"PLANET  .PCX", Fixture("pcx/allegro_planet_8bpp_w49.pcx")},
                                   {"ICON    .PCX", Fixture("pcx/kde_ICONDOC_v4_1x3.pcx")}}));
    ASSERT_EQ(formats::OpenLibrary(&library_, path_.c_str()), 0);
    const Bytes bell = Fixture("pcx/geos_bell_ega_v5_1x4_w22.pcx");
    // Decoded straight from the fixture, without the library or the kit, to give the expected
    // pixels.
    ASSERT_EQ(formats::DecodePcx(bell.data(), bell.size(), &bell_), 0);
  }
  void TearDown() override {
    formats::CloseLibrary(&library_);
    gk::SetMemoryModel(gk::MemoryModel{});
  }

  host::HeadlessHost host_;
  formats::ImageLibrary library_{};
  std::string path_;
  formats::PcxPicture bell_;
};

TEST_F(PcxLibraryTest, LoadsAPictureIntoAnImageOfTheWantedKind) {
  gk::Image image;
  ASSERT_EQ(gk::LoadPcxImage(&library_, "bell.pcx", &image, gk::kEms), 0);
  EXPECT_EQ(image.width, 22);
  EXPECT_EQ(image.height, 30);
  EXPECT_EQ(image.kind, gk::kEms);
  // The image keeps one byte per pixel, 22 * 30 = 660, the same layout that DecodePcx gives.
  EXPECT_EQ(image.pixels, bell_.pixels);
  gk::ImageFree(&image);
}

// Covers three stages at which loading can fail: the lookup, the decoding and the placing in
// memory. After each the image must not count as loaded, which is why nothing is freed here.
TEST_F(PcxLibraryTest, LoadFailsForMissingRefusedOrUnplaceablePictures) {
  gk::Image image;
  EXPECT_LT(gk::LoadPcxImage(&library_, "none.pcx", &image, gk::kConventional), 0);
  EXPECT_LT(gk::LoadPcxImage(&library_, "planet.pcx", &image, gk::kConventional), 0);
  EXPECT_FALSE(gk::ImageLoaded(image));

  gk::MemoryModel full;
  full.conventionalBytes = 100;  // less than the 660 pixels of the bell
  // The name is now one that loaded in the test above, so only the lack of memory can cause the
  // failure.
  gk::SetMemoryModel(full);
  EXPECT_LT(gk::LoadPcxImage(&library_, "BELL.PCX", &image, gk::kConventional), 0);
  EXPECT_FALSE(gk::ImageLoaded(image));
}

TEST_F(PcxLibraryTest, ReadsThePaletteOfAStoredPicture) {
  gk::Palette palette{};
  ASSERT_EQ(formats::ReadPcxPalette(&library_, "bell.pcx", &palette), 0);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(palette.colour[i].r, bell_.palette.colour[i].r);
    EXPECT_EQ(palette.colour[i].g, bell_.palette.colour[i].g);
  }
  // Found in the library but refused for its version, whereas the next name is not found at all.
  EXPECT_LT(formats::ReadPcxPalette(&library_, "icon.pcx", &palette), 0);  // version 4
  EXPECT_LT(formats::ReadPcxPalette(&library_, "none.pcx", &palette), 0);
}

TEST_F(PcxLibraryTest, ShowsAPictureOnPageZeroClippedToTheScreen) {
  // At (-5, -7) the left five columns and the top seven rows fall off the screen, so screen pixel
  // (0, 0) must show picture pixel 7 * 22 + 5 = 159.
  const struct { int x, y; } places[] = {{100, 50}, {630, 340}, {-5, -7}};
  for (const auto& at : places) {
    // Cleared before each placement, or the picture from the previous one would still be there and
    // count as stray pixels.
    std::fill_n(gk::PagePixels(0), gk::kScreenWidth * gk::kScreenHeight, 0);
    ASSERT_EQ(gk::ShowPcx(&library_, "bell.pcx", at.x, at.y, 0), 0);
    for (int y = 0; y < gk::kScreenHeight; ++y) {
      for (int x = 0; x < gk::kScreenWidth; ++x) {
        // Tests the whole screen and not just the picture's area, so that clipped columns wrapping
        // round into a neighbouring row would be noticed.
        const bool inside = x >= at.x && x < at.x + 22 && y >= at.y && y < at.y + 30;
        const int expected = inside ? bell_.pixels[(y - at.y) * 22 + (x - at.x)] : 0;
        // The assertion ends the test at the first wrong pixel instead of reporting each one on
        // the screen.
        ASSERT_EQ(gk::GetPixel(x, y), expected) << at.x << "," << at.y << ": " << x << "," << y;
      }
    }
  }
  EXPECT_LT(gk::ShowPcx(&library_, "none.pcx", 0, 0, 0), 0);
}

}  // namespace
