// The graphics kit's program-wide state, shared by its source files (graphics_kit.cpp,
// gk_draw.cpp, gk_text.cpp). Nothing outside the kit includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics_kit.h"

namespace gk::internal {

constexpr int kPagePixels = kScreenWidth * kScreenHeight;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// Drawing coordinates are relative to the origin; drawing is clipped to the clip rectangle
// (screen coordinates, always inside the screen).
struct Viewport {
  int originX = 0;
  int originY = 0;
  int x1 = 0;
  int y1 = 0;
  int x2 = kScreenWidth - 1;
  int y2 = kScreenHeight - 1;
};

struct KitState {
  host::Host* host = nullptr;
  std::vector<uint8_t> pages[2];
  std::vector<uint8_t> textFrame;  // the text screen as the display shows it in text mode
  Palette palette{};
  Palette textPalette{};
  uint64_t version = 0;
  int mode = -1;  // selected display mode, -1 before SelectMode
  bool graphics = false;

  MemoryModel memory;
  bool xmsReady = false;
  AllocateFn allocate = nullptr;
  ReleaseFn release = nullptr;
  FreeMemoryFn freeMemory = nullptr;
  uint8_t* workBuffer = nullptr;
  size_t workBufferSize = 0;

  int colour = 15;
  int backColour = 0;
  int fillPattern = kFillSolid;
  int fillColour = 15;
  bool fillTransparent = false;
  int lineStyle = kLineSolid;
  int thickness = 1;
  Viewport viewport;
  int transparent = 0;

  Font* font = nullptr;
  int textForeground = 1;
  int textBackground = 0;
  int textFlag = 0;
  int underlineOffset = 2;
  char yesLetter = 'Y', noLetter = 'N';  // what a 'Y' of an edit template takes

  bool mouseStarted = false;
  int mouseHideCount = 1;
  int mouseShape = 0;
  int mouseColour1 = 0;
  int mouseColour2 = 15;

  uint8_t textScreen[kTextRows * kTextColumns] = {};
  int textRow = 0;
  int textColumn = 0;
};

extern KitState kit;

// Page 0 or the palette changed: the host presents the picture again.
void Changed();

// Lets virtual or real time pass until the deadline. Input that arrives meanwhile stays pending
// for the program; a few bounded retries keep the pace without spinning on that input.
void PaceUntil(uint32_t deadlineMs);
uint32_t Now();  // the host's running clock, for pacing

// Sets one pixel of page 0 at screen coordinates when it lies inside the clip rectangle.
inline void Plot(int x, int y, int colour) {
  const Viewport& v = kit.viewport;
  if (x < v.x1 || x > v.x2 || y < v.y1 || y > v.y2) return;
  kit.pages[0][static_cast<size_t>(y) * kScreenWidth + x] = static_cast<uint8_t>(colour & 15);
}

// Fills a rectangle of page 0 (screen coordinates, inclusive), clipped to the clip rectangle.
void FillScreenRect(int x1, int y1, int x2, int y2, int colour);

}  // namespace gk::internal
