#include "shell/hotspots.h"

namespace shell {

UiState uiState;

int16_t FindHotspot(int count, const Rect* table, int x, int y) {
  for (int i = 0; i < count; ++i) {
    const Rect& r = table[i];
    if (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) return static_cast<int16_t>(i);
  }
  return -1;
}

}  // namespace shell
