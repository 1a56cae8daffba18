// Where the SDL host puts the screen in its window, and how window pixels map back to screen
// pixels for the mouse.
#include "platform/sdl_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::kScreenHeight;
using host::kScreenWidth;
using host::Viewport;

struct WindowSize {
  int w, h;
};

constexpr WindowSize kWindowSizes[] = {
    {640, 480},   {1280, 960}, {1920, 1440}, {641, 481},   {800, 600},   {1024, 768},
    {1000, 700},  {700, 1000}, {1366, 768},  {1920, 1080}, {1280, 1024}, {2560, 1440},
    {3840, 2160}, {853, 480},  {659, 997},   {1234, 567},
};

TEST(SdlViewportTest, IsTheLargestCentredFourByThreeRectangleThatFits) {
  for (const WindowSize& size : kWindowSizes) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    const Viewport v = host::LetterboxViewport(size.w, size.h);
    EXPECT_GE(v.x, 0);
    EXPECT_GE(v.y, 0);
    EXPECT_LE(v.x + v.w, size.w);
    EXPECT_LE(v.y + v.h, size.h);
    // One side fills the window; the other is 4:3 of it, rounded down.
    if (v.w == size.w) {
      EXPECT_EQ(v.h, size.w * 3 / 4);
    } else {
      EXPECT_EQ(v.h, size.h);
      EXPECT_EQ(v.w, size.h * 4 / 3);
    }
    // Bars on both sides differ by at most one pixel.
    EXPECT_LE(size.w - v.w - 2 * v.x, 1);
    EXPECT_LE(size.h - v.h - 2 * v.y, 1);
  }
}

TEST(SdlViewportTest, DegenerateOutputGivesNoViewport) {
  const Viewport v = host::LetterboxViewport(0, 0);
  EXPECT_EQ(v.w, 0);
  EXPECT_EQ(v.h, 0);
}

// Every screen pixel is shown, and the middle of the window pixels that show it maps back to
// exactly that pixel.
TEST(SdlViewportTest, EveryPixelCentreMapsBackExactly) {
  for (const WindowSize& size : kWindowSizes) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    const Viewport v = host::LetterboxViewport(size.w, size.h);
    int failures = 0;
    for (int sy = 0; sy < kScreenHeight && failures < 5; ++sy) {
      for (int sx = 0; sx < kScreenWidth && failures < 5; ++sx) {
        int wx = -1, wy = -1;
        host::ScreenToWindow(v, sx, sy, &wx, &wy);
        int bx = -1, by = -1;
        const bool inside = host::WindowToScreen(v, wx, wy, &bx, &by);
        if (!inside || bx != sx || by != sy) {
          ++failures;
          ADD_FAILURE() << "pixel (" << sx << ", " << sy << ") at window (" << wx << ", " << wy
                        << ") maps back to (" << bx << ", " << by << ")";
        }
      }
    }
  }
}

// The display scales with the same mapping, so each screen column (row) must be shown by a
// run of window columns (rows) in order, the runs differing in width by at most one.
TEST(SdlViewportTest, ScreenPixelsAreShownInEvenRunsInOrder) {
  for (const WindowSize& size : kWindowSizes) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    const Viewport v = host::LetterboxViewport(size.w, size.h);
    for (int axis = 0; axis < 2; ++axis) {
      const int extent = axis == 0 ? v.w : v.h;
      const int screenExtent = axis == 0 ? kScreenWidth : kScreenHeight;
      std::vector<int> runs(screenExtent, 0);
      int previous = 0;
      for (int i = 0; i < extent; ++i) {
        const int s = host::ScreenCoordinate(i, extent, screenExtent);
        ASSERT_GE(s, previous) << "axis " << axis << " offset " << i;
        ASSERT_LE(s, previous + 1) << "axis " << axis << " offset " << i;
        ASSERT_LT(s, screenExtent);
        ++runs[s];
        previous = s;
      }
      int shortest = extent, longest = 0;
      for (int run : runs) {
        shortest = std::min(shortest, run);
        longest = std::max(longest, run);
      }
      EXPECT_GE(shortest, 1) << "axis " << axis;
      EXPECT_LE(longest - shortest, 1) << "axis " << axis;
    }
  }
}

TEST(SdlViewportTest, BarsAndEdgesOfTheViewport) {
  const Viewport v = host::LetterboxViewport(1000, 600);  // bars left and right
  ASSERT_EQ(v.x, 100);
  ASSERT_EQ(v.w, 800);
  int sx = -1, sy = -1;
  EXPECT_FALSE(host::WindowToScreen(v, v.x - 1, 300, &sx, &sy));
  EXPECT_FALSE(host::WindowToScreen(v, v.x + v.w, 300, &sx, &sy));
  EXPECT_FALSE(host::WindowToScreen(v, 500, -1, &sx, &sy));
  EXPECT_FALSE(host::WindowToScreen(v, 500, v.h, &sx, &sy));
  ASSERT_TRUE(host::WindowToScreen(v, v.x, v.y, &sx, &sy));
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
  ASSERT_TRUE(host::WindowToScreen(v, v.x + v.w - 1, v.y + v.h - 1, &sx, &sy));
  EXPECT_EQ(sx, kScreenWidth - 1);
  EXPECT_EQ(sy, kScreenHeight - 1);
}

TEST(SdlViewportTest, WindowOpensAtTheLargestWholeMultipleThatFits) {
  struct Case {
    int w, h, scale;
  };
  const Case cases[] = {
      {640, 480, 1},   {639, 479, 1},   {1280, 1024, 2}, {1920, 1040, 2},
      {1920, 1080, 2}, {2560, 1440, 3}, {3840, 2160, 4}, {1279, 2000, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::StartupScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
  }
}

}  // namespace
