// The program-wide input record and the rectangle hit test every screen uses.
#pragma once

#include <cstdint>
#include <span>

namespace shell {

struct UiState {
  int16_t stopX = 0, stopY = 0;    // stop sign on the main screen
  int16_t mouseX = 0, mouseY = 0;  // last reported button release
  int16_t key = 0;                 // key code of the last input, 0 for a click
  int16_t command = -1;            // command of the current pass (activities reuse it)
  bool leftClick = false;
  bool rightClick = false;
};
extern UiState& uiState;  // in programState (shell/program_state.h)

// Inclusive on all four sides.
struct Rect {
  int16_t x1, y1, x2, y2;
};

// Index of the first rectangle of the table containing (x, y), or -1.
int16_t FindHotspot(std::span<const Rect> table, int x, int y);

}  // namespace shell
