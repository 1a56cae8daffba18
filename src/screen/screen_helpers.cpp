#include "screen/screen_helpers.h"

#include "screen/inks.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/resources.h"

namespace shell {

HiddenCursor::HiddenCursor() { HideMouse(); }

HiddenCursor::~HiddenCursor() { ShowMouse(); }

SavedRect::SavedRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
    : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
  HiddenCursor hidden;
  (void)gk::CopyPage(0, x1_, y1_, x2_, y2_, 1, x1_, y1_);
}

SavedRect::~SavedRect() { Restore(); }

void SavedRect::Restore() {
  if (restored_) return;
  restored_ = true;
  HiddenCursor hidden;
  (void)gk::CopyPage(1, x1_, y1_, x2_, y2_, 0, x1_, y1_);
}

void ApplyDialogStyle(const DialogStyle& style) {
  gk::SetColour(style.outline);
  gk::SetLineStyle(gk::kLineSolid, style.thickness);
  gk::SetFill(gk::kFillSolid, style.fill);
  gk::SelectFont(style.font);
  gk::SetTextFlag(0);
  gk::SetTextColours(style.textForeground, style.textBackground);
}

namespace {

constexpr Rect kLeave = layout::kLeaveArea;

}  // namespace

void DrawLeaveSign() {
  const gk::Image& sign = resources.leaveSign;
  if (!gk::ImageLoaded(sign)) return;
  HiddenCursor hidden;
  // A sign whose ground could not be kept could never be taken away again: then none is drawn.
  if (!gk::ImageLoaded(underLeaveSign) &&
      gk::GetImage(&underLeaveSign, kLeave.x1, kLeave.y1, kLeave.x2, kLeave.y2, gk::kConventional) <
          0) {
    return;
  }
  // The sign stands on the machine's sky; on the ground of an activity that has covered the
  // sky only the sign itself is drawn.
  for (int y = 0; y < sign.height; ++y) {
    for (int x = 0; x < sign.width; ++x) {
      const uint8_t colour = sign.pixels[static_cast<size_t>(y) * sign.width + x];
      if (colour != ink::kSky) {
        gk::PutPixel(kLeave.x1 + x, kLeave.y1 + y, colour);
      }
    }
  }
  gk::Touch();
}

void RemoveLeaveSign() {
  if (!gk::ImageLoaded(underLeaveSign)) return;
  HiddenCursor hidden;
  (void)gk::PutImage(underLeaveSign, kLeave.x1, kLeave.y1);
  gk::ImageFree(&underLeaveSign);
}

bool LeaveSignShown() { return gk::ImageLoaded(underLeaveSign); }

}  // namespace shell
