/*
 * Scans a rectangle table in order, so on a shared edge the earlier entry wins.
 */
#include "screen/hotspots.h"

namespace shell {

int16_t FindHotspot(std::span<const Rect> table, int x, int y) {
  for (size_t i = 0; i < table.size(); ++i) {
    const Rect& r = table[i];
    if (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) return static_cast<int16_t>(i);
  }
  return -1;
}

}  // namespace shell
