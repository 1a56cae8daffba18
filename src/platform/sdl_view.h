// Where the SDL host puts the 640 x 350 screen in its window, and how window pixels map back to
// screen pixels. Pure arithmetic, kept apart so that it is tested without a window.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace host {

// The 4:3 shape the 350 rows are stretched to, and the window's size at scale 1.
constexpr int kDisplayWidth = 640;
constexpr int kDisplayHeight = 480;

// Where the 640 x 350 screen lands in a window's drawing area: the largest 4:3 rectangle that
// fits, centred (the bars left over stay black).
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
};
Viewport LetterboxViewport(int outputWidth, int outputHeight);

// Column (or row) of the screen shown at window offset `offset` inside a viewport of `extent`
// pixels that shows `screenExtent` screen pixels. The display and the mouse both use it, so a
// click always lands on the pixel that is drawn under it.
inline int ScreenCoordinate(int offset, int extent, int screenExtent) {
  return static_cast<int>((static_cast<int64_t>(2 * offset + 1) * screenExtent) /
                          (2 * static_cast<int64_t>(extent)));
}

// A drawing-area pixel to a screen pixel; false in the bars around the viewport.
bool WindowToScreen(const Viewport& viewport, int windowX, int windowY, int* screenX, int* screenY);
// The middle of the window pixels that show screen pixel (x, y).
void ScreenToWindow(const Viewport& viewport, int screenX, int screenY, int* windowX, int* windowY);

// The whole multiple of 640 x 480 the window opens at on a desktop of the given usable size.
int StartupScale(int usableWidth, int usableHeight);

}  // namespace host
