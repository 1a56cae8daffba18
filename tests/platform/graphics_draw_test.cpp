// Graphics kit on the headless host: modes, palette, pages, lines, boxes, flood fill, viewport,
// images, sprites, animation, memory model, dissolve, random numbers and the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "screen/beeps.h"

namespace {

class GraphicsDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    gk::SetMemoryModel(gk::MemoryModel{});
    ASSERT_EQ(gk::Initialise(&host), 0);
    ASSERT_EQ(gk::SelectMode(gk::kModeEga640x350), 0);
    ASSERT_EQ(gk::GraphicsOn(), 0);
    gk::SetColour(15);
    gk::SetLineStyle(gk::kLineSolid, 1);
    gk::SetFill(gk::kFillSolid, 15);
  }

  // Pixels of a rectangle of the shown picture that are not `colour`.
  int CountNot(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += host.Pixel(x, y) != colour;
    }
    return n;
  }
  int CountAll(int colour) const {
    return CountNot(0, 0, 639, 349, -1) - CountNot(0, 0, 639, 349, colour);
  }

  host::HeadlessHost host;
};

// ---------------------------------------------------------------------------------------------
// Display.

TEST_F(GraphicsDraw, ModesExistOnlyWithTheEgaMode) {
  EXPECT_TRUE(gk::ModeAvailable(5));
  EXPECT_FALSE(gk::ModeAvailable(4));
  EXPECT_EQ(gk::PickMode16(640, 350), 5);
  EXPECT_LT(gk::PickMode16(800, 600), 0);
  gk::ModeInfo info;
  ASSERT_EQ(gk::GetModeInfo(&info), 0);
  EXPECT_EQ(info.width, 640);
  EXPECT_EQ(info.height, 350);
  EXPECT_EQ(info.colours, 16);

  host::HeadlessHost noEga;
  noEga.SetEgaMode(false);
  ASSERT_EQ(gk::Initialise(&noEga), 0);
  EXPECT_FALSE(gk::ModeAvailable(5));
  EXPECT_LT(gk::PickMode16(640, 350), 0);
  EXPECT_LT(gk::SelectMode(5), 0);
  EXPECT_LT(gk::GraphicsOn(), 0);
  EXPECT_FALSE(gk::InGraphics());
}

TEST_F(GraphicsDraw, TextModeShowsTheTextScreenAndGraphicsModePageZero) {
  gk::PutPixel(0, 0, 12);
  EXPECT_EQ(host.Pixel(0, 0), 12);
  ASSERT_EQ(gk::TextOn(), 0);
  EXPECT_FALSE(gk::InGraphics());
  EXPECT_EQ(host.Pixel(0, 0), 0);
  EXPECT_EQ(gk::GetPixel(0, 0), 12);  // the page itself is kept
  ASSERT_EQ(gk::GraphicsOn(), 0);
  EXPECT_EQ(host.Pixel(0, 0), 0);  // a mode set clears display memory
}

TEST_F(GraphicsDraw, PaletteStartsAsEgaAndReachesTheHost) {
  const gk::Palette ega = gk::EgaPalette();
  const uint8_t expected[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                   {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                   {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                   {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(ega.colour[i].r, expected[i][0]) << i;
    EXPECT_EQ(ega.colour[i].g, expected[i][1]) << i;
    EXPECT_EQ(ega.colour[i].b, expected[i][2]) << i;
    EXPECT_EQ(host.PaletteColour(i).b, expected[i][2]) << i;
  }
  gk::Palette changed = ega;
  changed.colour[3] = {1, 2, 3};
  ASSERT_EQ(gk::SetPalette(changed), 0);
  EXPECT_EQ(host.PaletteColour(3).g, 2);
  EXPECT_EQ(gk::CurrentPalette().colour[3].b, 3);
}

TEST_F(GraphicsDraw, HostSeesAFrameOnlyWhenSomethingChanged) {
  host.SetFrameCapture(true);
  host.WaitUntil(host.NowMs() + 1);
  const size_t before = host.Frames().size();
  host.WaitUntil(host.NowMs() + 1);
  EXPECT_EQ(host.Frames().size(), before);
  gk::DrawLine(0, 0, 10, 0);
  host.WaitUntil(host.NowMs() + 1);
  ASSERT_EQ(host.Frames().size(), before + 1);
  EXPECT_EQ(host.Frames().back().pixels[5], 15);
  ASSERT_EQ(gk::SetPalette(gk::EgaPalette()), 0);
  host.WaitUntil(host.NowMs() + 1);
  EXPECT_EQ(host.Frames().size(), before + 2);
}

TEST_F(GraphicsDraw, CopyPageSavesAndRestoresAnArea) {
  gk::SetFill(gk::kFillSolid, 4);
  gk::DrawBox(10, 10, 49, 29, gk::kBoxFill);
  ASSERT_EQ(gk::CopyPage(0, 0, 0, 300, 180, 1, 0, 0), 0);
  gk::SetFill(gk::kFillSolid, 2);
  gk::DrawBox(0, 0, 300, 180, gk::kBoxFill);
  ASSERT_EQ(gk::CopyPage(1, 0, 0, 300, 180, 0, 0, 0), 0);
  EXPECT_EQ(CountNot(10, 10, 49, 29, 4), 0);
  EXPECT_EQ(host.Pixel(9, 10), 0);
  EXPECT_EQ(host.Pixel(50, 29), 0);
  // To another place, and overlapping itself on one page.
  ASSERT_EQ(gk::CopyPage(0, 10, 10, 49, 29, 0, 20, 15), 0);
  EXPECT_EQ(CountNot(20, 15, 59, 34, 4), 0);
  EXPECT_EQ(host.Pixel(60, 20), 0);
  EXPECT_LT(gk::CopyPage(2, 0, 0, 1, 1, 0, 0, 0), 0);
}

// ---------------------------------------------------------------------------------------------
// Lines and boxes.

TEST_F(GraphicsDraw, LinesRunBetweenTheirEndPointsInclusive) {
  struct Case {
    int x1, y1, x2, y2;
    int pixels;
  };
  const Case cases[] = {
      {10, 10, 20, 10, 11},  // horizontal
      {20, 10, 10, 10, 11},  // reversed
      {5, 5, 5, 40, 36},     // vertical
      {0, 0, 9, 9, 10},      // diagonal
      {0, 0, 20, 5, 21},     // shallow: one pixel per column
      {3, 3, 3, 3, 1},       // a point
  };
  for (const Case& c : cases) {
    ASSERT_EQ(gk::Initialise(&host), 0);
    ASSERT_EQ(gk::SelectMode(5), 0);
    ASSERT_EQ(gk::GraphicsOn(), 0);
    gk::SetColour(9);
    ASSERT_EQ(gk::DrawLine(c.x1, c.y1, c.x2, c.y2), 0);
    EXPECT_EQ(CountAll(9), c.pixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    EXPECT_EQ(host.Pixel(c.x1, c.y1), 9);
    EXPECT_EQ(host.Pixel(c.x2, c.y2), 9);
  }
}

TEST_F(GraphicsDraw, ThickLineIsASquarePenCentredOnTheLine) {
  gk::SetLineStyle(gk::kLineSolid, 3);
  gk::SetColour(5);
  gk::DrawLine(100, 100, 110, 100);
  EXPECT_EQ(CountNot(99, 99, 111, 101, 5), 0);
  EXPECT_EQ(CountAll(5), 13 * 3);
  gk::SetLineStyle(gk::kLineSolid, 5);
  gk::SetColour(6);
  gk::DrawLine(200, 50, 200, 60);
  EXPECT_EQ(CountNot(198, 48, 202, 62, 6), 0);
  EXPECT_EQ(CountAll(6), 5 * 15);
}

TEST_F(GraphicsDraw, LineStyleIsARepeatingSixteenBitPattern) {
  gk::SetLineStyle(0xF0F0, 1);
  gk::SetColour(3);
  gk::DrawLine(0, 0, 31, 0);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(host.Pixel(x, 0), (x / 4) % 2 == 0 ? 3 : 0) << x;
}

TEST_F(GraphicsDraw, BoxStylesFillInclusiveAndOutlineOverTheFill) {
  gk::SetColour(14);
  gk::SetFill(gk::kFillSolid, 1);
  ASSERT_EQ(gk::DrawBox(10, 10, 20, 15, gk::kBoxOutline), 0);
  EXPECT_EQ(CountAll(14), 2 * 11 + 2 * 4);
  EXPECT_EQ(CountNot(11, 11, 19, 14, 0), 0);

  ASSERT_EQ(gk::DrawBox(40, 15, 30, 10, gk::kBoxFill), 0);  // corners in any order
  EXPECT_EQ(CountNot(30, 10, 40, 15, 1), 0);
  EXPECT_EQ(CountAll(1), 11 * 6);

  ASSERT_EQ(gk::DrawBox(50, 10, 60, 15, gk::kBoxBoth), 0);
  EXPECT_EQ(CountNot(51, 11, 59, 14, 1), 0);
  for (int x = 50; x <= 60; ++x) {
    EXPECT_EQ(host.Pixel(x, 10), 14);
    EXPECT_EQ(host.Pixel(x, 15), 14);
  }
  EXPECT_LT(gk::DrawBox(0, 0, 5, 5, 0), 0);
  EXPECT_LT(gk::DrawBox(0, 0, 5, 5, 4), 0);
}

TEST_F(GraphicsDraw, ThickOutlineIsCentredOnTheRectangleEdges) {
  gk::SetLineStyle(gk::kLineSolid, 3);
  gk::SetColour(12);
  gk::DrawBox(100, 100, 120, 110, gk::kBoxOutline);
  EXPECT_EQ(CountNot(99, 99, 121, 101, 12), 0);   // top edge rows 99..101
  EXPECT_EQ(CountNot(99, 109, 121, 111, 12), 0);  // bottom edge
  EXPECT_EQ(CountNot(99, 99, 101, 111, 12), 0);   // left edge
  EXPECT_EQ(CountNot(119, 99, 121, 111, 12), 0);  // right edge
  EXPECT_EQ(CountNot(102, 102, 118, 108, 0), 0);  // inside untouched
  EXPECT_EQ(host.Pixel(98, 105), 0);
  EXPECT_EQ(host.Pixel(122, 105), 0);
}

// The program's raised button drawn with the kit: fill, then light lines top and left, then
// dark lines right and bottom.
TEST_F(GraphicsDraw, RaisedButtonBevel) {
  shell::DrawRaisedButton(318, 257, 370, 277, 4, gk::kFillSolid, 3);
  // Dark right and bottom edges, each starting on the diagonal where it meets the light edge.
  auto expected = [](int x, int y) {
    const bool right = x >= 368 && y >= 257 + (370 - x);
    const bool bottom = y >= 275 && x >= 318 + (277 - y);
    if (right || bottom) return 8;
    if (y <= 259 || x <= 320) return 15;
    return 4;
  };
  for (int y = 257; y <= 277; ++y) {
    for (int x = 318; x <= 370; ++x) ASSERT_EQ(host.Pixel(x, y), expected(x, y)) << x << "," << y;
  }
  EXPECT_EQ(host.Pixel(370, 277), 8);
  EXPECT_EQ(CountAll(0), 640 * 350 - 53 * 21);
}

// ---------------------------------------------------------------------------------------------
// Flood fill.

TEST_F(GraphicsDraw, FloodFillStaysInsideAClosedBorder) {
  gk::SetColour(0);
  gk::SetFill(gk::kFillSolid, 7);
  gk::DrawBox(0, 0, 639, 349, gk::kBoxFill);
  // A lamp: a ring of colour 0 with mixed colours inside, one of them the fill colour.
  gk::SetFill(gk::kFillSolid, 12);
  gk::DrawBox(100, 100, 140, 130, gk::kBoxBoth);
  gk::PutPixel(110, 110, 7);
  gk::PutPixel(111, 110, 3);
  gk::SetColour(0);
  gk::DrawLine(120, 101, 120, 129);  // splits the inside: fill reaches only the left part
  gk::SetFill(gk::kFillSolid, 3);
  ASSERT_EQ(gk::FloodFill(105, 105, 0), 0);
  EXPECT_EQ(CountNot(101, 101, 119, 129, 3), 0);
  EXPECT_EQ(CountNot(121, 101, 139, 129, 12), 0);
  EXPECT_EQ(CountNot(100, 100, 140, 100, 0), 0);
  EXPECT_EQ(host.Pixel(99, 105), 7);
  EXPECT_EQ(CountAll(3), 19 * 29);
}

TEST_F(GraphicsDraw, FloodFillTerminatesWhenTheAreaAlreadyHasTheFillColour) {
  gk::SetFill(gk::kFillSolid, 5);
  gk::DrawBox(0, 0, 639, 349, gk::kBoxFill);
  ASSERT_EQ(gk::FloodFill(320, 175, 0), 0);  // no border anywhere: the whole viewport
  EXPECT_EQ(CountAll(5), 640 * 350);
}

TEST_F(GraphicsDraw, FloodFillFromTheBorderColourDoesNothing) {
  gk::SetFill(gk::kFillSolid, 6);
  ASSERT_EQ(gk::FloodFill(10, 10, 0), 0);  // the start pixel is border
  EXPECT_EQ(CountAll(0), 640 * 350);
}

TEST_F(GraphicsDraw, FloodFillIsClippedToTheViewport) {
  ASSERT_EQ(gk::SetViewport(50, 60, 99, 89), 0);
  gk::SetFill(gk::kFillSolid, 9);
  ASSERT_EQ(gk::FloodFill(0, 0, 15), 0);
  EXPECT_EQ(CountAll(9), 50 * 30);
  EXPECT_EQ(CountNot(50, 60, 99, 89, 9), 0);
  EXPECT_LT(gk::FloodFill(60, 0, 15), 0);  // outside the viewport
}

// ---------------------------------------------------------------------------------------------
// Viewport.

TEST_F(GraphicsDraw, ViewportMovesTheOriginAndClips) {
  ASSERT_EQ(gk::SetViewport(100, 50, 199, 99), 0);
  gk::SetColour(2);
  gk::DrawLine(-20, 10, 500, 10);
  EXPECT_EQ(CountAll(2), 100);
  EXPECT_EQ(CountNot(100, 60, 199, 60, 2), 0);
  gk::PutPixel(0, 0, 13);
  EXPECT_EQ(host.Pixel(100, 50), 13);
  gk::PutPixel(100, 0, 13);  // beyond the right clip edge
  EXPECT_EQ(host.Pixel(200, 50), 0);

  gk::SetBackColour(4);
  ASSERT_EQ(gk::ClearViewport(), 0);
  EXPECT_EQ(CountNot(100, 50, 199, 99, 4), 0);
  EXPECT_EQ(CountAll(4), 100 * 50);

  EXPECT_LT(gk::SetViewport(10, 10, 5, 20), 0);
  ASSERT_EQ(gk::SetViewport(0, 0, 639, 349), 0);
  gk::PutPixel(0, 0, 13);
  EXPECT_EQ(host.Pixel(0, 0), 13);
}

// ---------------------------------------------------------------------------------------------
// Images, sprites, memory.

gk::Image Checkers(int width, int height, uint8_t a, uint8_t b) {
  gk::Image image;
  EXPECT_EQ(gk::ImageAllocate(&image, width, height, gk::kConventional), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.pixels[y * width + x] = (x + y) % 2 ? a : b;
  }
  return image;
}

TEST_F(GraphicsDraw, GetAndPutImageRoundTripAndClip) {
  gk::Image source = Checkers(10, 6, 3, 11);
  ASSERT_EQ(gk::PutImage(source, 20, 30), 0);
  gk::Image copy;
  ASSERT_EQ(gk::GetImage(&copy, 20, 30, 29, 35, gk::kConventional), 0);
  EXPECT_EQ(copy.width, 10);
  EXPECT_EQ(copy.height, 6);
  EXPECT_EQ(copy.pixels, source.pixels);

  ASSERT_EQ(gk::SetViewport(300, 200, 304, 202), 0);
  ASSERT_EQ(gk::PutImage(source, -2, -1), 0);
  EXPECT_EQ(CountAll(0), 640 * 350 - 60 - 5 * 3);
  EXPECT_EQ(host.Pixel(300, 200), source.pixels[1 * 10 + 2]);
  gk::ImageFree(&source);
  gk::ImageFree(&copy);
  EXPECT_FALSE(gk::ImageLoaded(source));
  EXPECT_LT(gk::PutImage(source, 0, 0), 0);
  gk::ImageFree(&source);  // harmless again
}

TEST_F(GraphicsDraw, MemoryKindsFailWhenAbsentOrFull) {
  gk::MemoryModel model;
  model.emsDriver = false;
  model.xmsDriver = true;
  model.xmsInitOk = true;
  model.conventionalBytes = 1000;
  model.xmsBytes = 500;
  gk::SetMemoryModel(model);
  EXPECT_FALSE(gk::EmsPresent());
  EXPECT_TRUE(gk::XmsPresent());

  gk::Image a, b, c;
  EXPECT_LT(gk::ImageAllocate(&a, 10, 10, gk::kEms), 0);  // no EMS driver
  EXPECT_FALSE(gk::ImageLoaded(a));
  EXPECT_LT(gk::ImageAllocate(&a, 10, 10, gk::kXms), 0);  // XMS not prepared yet
  ASSERT_EQ(gk::XmsInitialise(), 0);
  EXPECT_EQ(gk::ImageAllocate(&a, 20, 20, gk::kXms), 0);
  EXPECT_EQ(gk::CurrentMemoryModel().xmsBytes, 100);
  EXPECT_LT(gk::ImageAllocate(&b, 20, 20, gk::kXms), 0);  // full
  EXPECT_EQ(gk::ImageAllocate(&b, 30, 30, gk::kConventional), 0);
  EXPECT_LT(gk::ImageAllocate(&c, 10, 11, gk::kConventional), 0);  // 110 > 100 left
  EXPECT_EQ(gk::ImageAllocate(&c, 10, 10, gk::kConventional), 0);  // exactly what is left
  gk::ImageFree(&b);
  EXPECT_EQ(gk::CurrentMemoryModel().conventionalBytes, 900);
  gk::ImageFree(&a);
  gk::ImageFree(&c);
  EXPECT_EQ(gk::CurrentMemoryModel().xmsBytes, 500);
  EXPECT_EQ(gk::CurrentMemoryModel().conventionalBytes, 1000);
  EXPECT_LT(gk::ImageAllocate(&a, 1, 1, 2), 0);  // no such kind

  model.xmsInitOk = false;
  gk::SetMemoryModel(model);
  ASSERT_EQ(gk::Initialise(&host), 0);
  EXPECT_LT(gk::XmsInitialise(), 0);
  EXPECT_LT(gk::ImageAllocate(&a, 1, 1, gk::kXms), 0);
  gk::SetMemoryModel(gk::MemoryModel{});
}

TEST_F(GraphicsDraw, SpritesAndAnimationsTakeMemoryToo) {
  gk::Image image = Checkers(16, 4, 1, 2);
  gk::MemoryModel model;
  model.emsBytes = 16 * 4;  // the image fits, image plus mask does not
  gk::SetMemoryModel(model);
  gk::Sprite sprite;
  EXPECT_LT(gk::MakeSprite(&sprite, image, gk::kEms), 0);
  EXPECT_FALSE(gk::SpriteLoaded(sprite));
  ASSERT_EQ(gk::MakeSprite(&sprite, image, gk::kConventional), 0);
  gk::Animation animation;
  ASSERT_EQ(gk::AnimationCreate(&animation, &sprite, gk::kEms), 0);
  EXPECT_EQ(gk::CurrentMemoryModel().emsBytes, 0);
  gk::Animation second;
  EXPECT_LT(gk::AnimationCreate(&second, &sprite, gk::kEms), 0);
  gk::AnimationFree(&animation);
  EXPECT_EQ(gk::CurrentMemoryModel().emsBytes, 64);
  gk::FreeSprite(&sprite);
  gk::ImageFree(&image);
  gk::SetMemoryModel(gk::MemoryModel{});
}

TEST_F(GraphicsDraw, SpriteMaskComesFromTheTransparentColourWhenMade) {
  gk::Image image = Checkers(4, 4, 7, 9);  // colour 7 where x + y is odd
  gk::SetTransparent(7);
  gk::Sprite sprite;
  ASSERT_EQ(gk::MakeSprite(&sprite, image, gk::kConventional), 0);
  gk::SetTransparent(9);  // later changes do not alter a made sprite
  gk::SetFill(gk::kFillSolid, 4);
  gk::DrawBox(0, 0, 20, 20, gk::kBoxFill);
  ASSERT_EQ(gk::PutSprite(sprite, 5, 5), 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(host.Pixel(5 + x, 5 + y), (x + y) % 2 ? 4 : 9) << x << "," << y;
    }
  }
  gk::FreeSprite(&sprite);
  EXPECT_FALSE(gk::SpriteLoaded(sprite));
  EXPECT_LT(gk::PutSprite(sprite, 0, 0), 0);
  gk::ImageFree(&image);
}

// ---------------------------------------------------------------------------------------------
// Animation.

class GraphicsAnimation : public GraphicsDraw {
 protected:
  void SetUp() override {
    GraphicsDraw::SetUp();
    // Background: vertical stripes, so a missing restore shows.
    for (int x = 0; x < 200; ++x) {
      gk::SetColour(x % 2 ? 3 : 5);
      gk::DrawLine(x, 0, x, 60);
    }
    gk::SetTransparent(14);
    for (int f = 0; f < 3; ++f) {
      gk::Image image;
      ASSERT_EQ(gk::ImageAllocate(&image, 6, 5, gk::kConventional), 0);
      std::fill(image.pixels.begin(), image.pixels.end(), static_cast<uint8_t>(10 + f));
      image.pixels[0] = 14;  // a transparent corner
      ASSERT_EQ(gk::MakeSprite(&frames[f], image, gk::kConventional), 0);
      gk::ImageFree(&image);
    }
    background = host.Pixels();
  }
  void TearDown() override {
    gk::AnimationFree(&animation);
    for (gk::Sprite& s : frames) gk::FreeSprite(&s);
  }
  // Pixels that differ from the background outside the rectangle at (x, y) of a frame.
  int ChangedOutside(int x, int y) const {
    int n = 0;
    for (int py = 0; py < 350; ++py) {
      for (int px = 0; px < 640; ++px) {
        const bool inside = px >= x && px < x + 6 && py >= y && py < y + 5;
        n += !inside && host.Pixel(px, py) != background[py * 640 + px];
      }
    }
    return n;
  }

  gk::Sprite frames[3];
  gk::Animation animation;
  std::vector<uint8_t> background;
};

TEST_F(GraphicsAnimation, StepsRestoreTheBackgroundAndCycleTheFrames) {
  ASSERT_EQ(gk::AnimationCreate(&animation, &frames[0], gk::kConventional), 0);
  ASSERT_EQ(gk::AnimationAppend(&animation, &frames[1]), 0);
  ASSERT_EQ(gk::AnimationAppend(&animation, &frames[2]), 0);
  const gk::Point path[] = {{10, 20}, {30, 20}, {50, 21}, {70, 22}, {90, 23}};
  ASSERT_EQ(gk::AnimationStart(&animation, path, 5), 0);
  EXPECT_EQ(host.Pixel(11, 20), 10);
  EXPECT_EQ(host.Pixel(10, 20), background[20 * 640 + 10]);  // transparent corner
  EXPECT_EQ(ChangedOutside(10, 20), 0);

  for (int step = 1; step <= 4; ++step) {
    const uint32_t before = host.NowMs();
    ASSERT_EQ(gk::AnimationStep(&animation, 1), 0);
    const uint32_t took = host.NowMs() - before;
    EXPECT_GE(took, 80u);
    EXPECT_LE(took, 120u);
    const gk::Point at = path[step];
    EXPECT_EQ(host.Pixel(at.x + 1, at.y), 10 + step % 3) << step;
    EXPECT_EQ(ChangedOutside(at.x, at.y), 0) << step;
    EXPECT_EQ(animation.position, step);
  }
  // At the path's end further steps are not made.
  const uint32_t before = host.NowMs();
  ASSERT_EQ(gk::AnimationStep(&animation, 3), 0);
  EXPECT_EQ(host.NowMs(), before);
  ASSERT_EQ(gk::AnimationStop(&animation), 0);
  EXPECT_EQ(host.Pixel(91, 23), 11);  // the last frame stays shown
  EXPECT_LT(gk::AnimationStep(&animation, 1), 0);
}

TEST_F(GraphicsAnimation, FramesMustShareOneSize) {
  gk::Image other;
  ASSERT_EQ(gk::ImageAllocate(&other, 7, 5, gk::kConventional), 0);
  gk::Sprite wide;
  ASSERT_EQ(gk::MakeSprite(&wide, other, gk::kConventional), 0);
  ASSERT_EQ(gk::AnimationCreate(&animation, &frames[0], gk::kConventional), 0);
  EXPECT_LT(gk::AnimationAppend(&animation, &wide), 0);
  EXPECT_LT(gk::AnimationStart(&animation, nullptr, 3), 0);
  gk::FreeSprite(&wide);
  gk::ImageFree(&other);
}

// ---------------------------------------------------------------------------------------------
// Dissolve.

TEST_F(GraphicsDraw, DissolveCoversTheRectangleInCellsOverHalfASecondToASecond) {
  gk::SetFill(gk::kFillSolid, 6);
  gk::DrawBox(0, 0, 639, 349, gk::kBoxFill);
  host.SetFrameCapture(true);
  host.WaitUntil(host.NowMs() + 1);
  host.ClearFrames();
  const uint32_t start = host.NowMs();
  ASSERT_EQ(gk::Dissolve(0, 0, 639, 349, 0), 0);
  const uint32_t took = host.NowMs() - start;
  EXPECT_GE(took, 500u);
  EXPECT_LE(took, 1000u);
  EXPECT_EQ(CountAll(0), 640 * 350);

  // The steps in between: each 8 x 8 cell is either all old or all new, and the cells do not
  // go row by row.
  ASSERT_GE(host.Frames().size(), 10u);
  const std::vector<uint8_t>& middle = host.Frames()[host.Frames().size() / 2].pixels;
  int done = 0;
  int firstUndone = -1;
  int lastDone = -1;
  for (int cy = 0; cy < 44; ++cy) {
    for (int cx = 0; cx < 80; ++cx) {
      std::set<int> colours;
      for (int y = cy * 8; y < std::min(cy * 8 + 8, 350); ++y) {
        for (int x = cx * 8; x < cx * 8 + 8; ++x) colours.insert(middle[y * 640 + x]);
      }
      ASSERT_EQ(colours.size(), 1u) << cx << "," << cy;
      const int cell = cy * 80 + cx;
      if (*colours.begin() == 0) {
        ++done;
        lastDone = cell;
      } else if (firstUndone < 0) {
        firstUndone = cell;
      }
    }
  }
  EXPECT_GT(done, 3520 / 4);
  EXPECT_LT(done, 3520 * 3 / 4);
  EXPECT_GT(lastDone, firstUndone);
}

TEST_F(GraphicsDraw, DissolveOfAPartLeavesTheRestAlone) {
  ASSERT_EQ(gk::Dissolve(13, 7, 40, 30, 9), 0);
  EXPECT_EQ(CountNot(13, 7, 40, 30, 9), 0);
  EXPECT_EQ(CountAll(9), 28 * 24);
}

// ---------------------------------------------------------------------------------------------
// Random numbers.

TEST_F(GraphicsDraw, RandomStaysInRangeAndRepeatsForASeed) {
  for (const int n : {1, 2, 8, 9, 1000}) {
    for (int i = 0; i < 2000; ++i) {
      const int r = gk::Random(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
    }
  }
  EXPECT_EQ(gk::Random(0), 0);
  EXPECT_EQ(gk::Random(-5), 0);

  gk::SeedRandom(1234);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(gk::Random(1000));
  gk::SeedRandom(1234);
  std::vector<int> again;
  for (int i = 0; i < 50; ++i) again.push_back(gk::Random(1000));
  EXPECT_EQ(first, again);
  gk::SeedRandom(1235);
  std::vector<int> other;
  for (int i = 0; i < 50; ++i) other.push_back(gk::Random(1000));
  EXPECT_NE(first, other);
}

TEST_F(GraphicsDraw, RandomHitsEveryValueAboutEvenly) {
  gk::SeedRandom(99);
  int counts[9] = {};
  constexpr int kDraws = 90000;
  for (int i = 0; i < kDraws; ++i) ++counts[gk::Random(9)];
  for (const int c : counts) {
    EXPECT_GT(c, kDraws / 9 * 9 / 10);
    EXPECT_LT(c, kDraws / 9 * 11 / 10);
  }
}

// ---------------------------------------------------------------------------------------------
// Mouse.

TEST_F(GraphicsDraw, MouseVisibilityIsCounted) {
  ASSERT_EQ(gk::MouseStart(), 0);
  EXPECT_FALSE(host.CursorVisible());
  gk::MouseShow();
  EXPECT_TRUE(host.CursorVisible());
  gk::MouseHide();
  gk::MouseHide();
  EXPECT_EQ(gk::MouseHideCount(), 2);
  gk::MouseShow();
  EXPECT_FALSE(host.CursorVisible());
  gk::MouseShow();
  EXPECT_TRUE(host.CursorVisible());
  gk::MouseShow();  // an extra show does not bank a future hide
  gk::MouseHide();
  EXPECT_FALSE(host.CursorVisible());
  gk::MouseShow();
  gk::MouseMoveTo(300, 100);
  EXPECT_EQ(host.CursorX(), 300);
  EXPECT_EQ(host.CursorY(), 100);
  host.ClickNow(host::MouseButton::kLeft, 5, 6);
  host.ClickNow(host::MouseButton::kLeft, 7, 8);
  const host::MouseRelease r = gk::MouseReleases(host::MouseButton::kLeft);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.x, 7);
  EXPECT_EQ(gk::MouseReleases(host::MouseButton::kLeft).count, 0);
  gk::MouseStop();
  EXPECT_FALSE(host.CursorVisible());
  host.ClickNow(host::MouseButton::kLeft, 5, 6);
  EXPECT_EQ(gk::MouseReleases(host::MouseButton::kLeft).count, 0);
}

TEST_F(GraphicsDraw, MouseStartFailsWithoutAMouse) {
  host.SetMouse(false);
  EXPECT_LT(gk::MouseStart(), 0);
  gk::MouseShow();
  EXPECT_FALSE(host.CursorVisible());
}

TEST_F(GraphicsDraw, StartingTheMouseForgetsClicksMadeBeforeIt) {
  host.ClickNow(host::MouseButton::kLeft, 1, 2);
  host.ClickNow(host::MouseButton::kRight, 3, 4);
  ASSERT_EQ(gk::MouseStart(), 0);
  EXPECT_EQ(gk::MouseReleases(host::MouseButton::kLeft).count, 0);
  EXPECT_EQ(gk::MouseReleases(host::MouseButton::kRight).count, 0);
  host.ClickNow(host::MouseButton::kRight, 5, 6);
  EXPECT_EQ(gk::MouseReleases(host::MouseButton::kRight).count, 1);
}

TEST_F(GraphicsDraw, TheCursorIsNeverDrawnIntoAPage) {
  ASSERT_EQ(gk::MouseStart(), 0);
  gk::MouseShow();
  gk::MouseMoveTo(10, 10);
  EXPECT_EQ(CountAll(0), 640 * 350);
}

}  // namespace
