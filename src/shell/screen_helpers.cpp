#include "shell/screen_helpers.h"

#include "shell/input.h"
#include "shell/layout.h"
#include "shell/program_state.h"
#include "shell/startup.h"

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

// What the sign covers while it is shown.
gk::Image& underLeaveSign = programState.underLeaveSign;

constexpr int16_t kLeaveRight = layout::kLeaveCorner.x + layout::kStopAreaWidth - 1;
constexpr int16_t kLeaveBottom = layout::kLeaveCorner.y + layout::kStopAreaHeight - 1;

constexpr uint8_t kLeaveSignSky = 11;

}  // namespace

void DrawLeaveSign() {
  const gk::Image& sign = resources.leaveSign;
  if (!gk::ImageLoaded(sign)) return;
  HiddenCursor hidden;
  // A sign whose ground could not be kept could never be taken away again: then none is drawn.
  if (!gk::ImageLoaded(underLeaveSign) &&
      gk::GetImage(&underLeaveSign, layout::kLeaveCorner.x, layout::kLeaveCorner.y, kLeaveRight,
                   kLeaveBottom, gk::kConventional) < 0) {
    return;
  }
  // The sign stands on the machine's sky; on the ground of an activity that has covered the
  // sky only the sign itself is drawn.
  for (int y = 0; y < sign.height; ++y) {
    for (int x = 0; x < sign.width; ++x) {
      const uint8_t colour = sign.pixels[static_cast<size_t>(y) * sign.width + x];
      if (colour != kLeaveSignSky) {
        gk::PutPixel(layout::kLeaveCorner.x + x, layout::kLeaveCorner.y + y, colour);
      }
    }
  }
  gk::Touch();
}

void RemoveLeaveSign() {
  if (!gk::ImageLoaded(underLeaveSign)) return;
  HiddenCursor hidden;
  (void)gk::PutImage(underLeaveSign, layout::kLeaveCorner.x, layout::kLeaveCorner.y);
  gk::ImageFree(&underLeaveSign);
}

bool LeaveSignShown() { return gk::ImageLoaded(underLeaveSign); }

}  // namespace shell
