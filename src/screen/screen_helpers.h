// Small scoped helpers every pop-up and activity screen uses: the cursor hidden while drawing,
// a screen rectangle kept on the hidden page and put back, one call for a dialog's colours and
// font, and the top-left leave sign.
#pragma once

#include <cstdint>

#include "platform/graphics_kit.h"
#include "screen/hotspots.h"

namespace shell {

// Hides the mouse cursor for its lifetime (the kit counts, so guards nest).
class HiddenCursor {
 public:
  HiddenCursor();
  ~HiddenCursor();
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;
};

// Copies a rectangle of the visible page to the same place on page 1 and copies it back on
// Restore, or at the end of its lifetime if Restore was not called.
class SavedRect {
 public:
  SavedRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  explicit SavedRect(const Rect& r) : SavedRect(r.x1, r.y1, r.x2, r.y2) {}
  ~SavedRect();
  void Restore();
  SavedRect(const SavedRect&) = delete;
  SavedRect& operator=(const SavedRect&) = delete;

 private:
  int16_t x1_, y1_, x2_, y2_;
  bool restored_ = false;
};

// The look of a box with text in it: outline colour and thickness, solid fill, the font and
// the text colours (no underline).
struct DialogStyle {
  int16_t outline;
  int16_t thickness;  // odd
  int16_t fill;
  gk::Font* font;
  int16_t textForeground;
  int16_t textBackground;
};
void ApplyDialogStyle(const DialogStyle& style);

// The leave sign in the top-left corner, where a left click counts as Esc during an activity.
// Drawing it keeps what was under it; removing it puts that back.
void DrawLeaveSign();
extern gk::Image& underLeaveSign;  // what the sign covers while it is shown (in programState)
void RemoveLeaveSign();
bool LeaveSignShown();

}  // namespace shell
