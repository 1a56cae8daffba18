#include "shell/machine_screen.h"

#include "shell/beeps.h"
#include "shell/input.h"
#include "shell/screen_helpers.h"
#include "shell/startup.h"

namespace shell {

int16_t labelsShown = 0;

namespace {

constexpr const char* kLabelTexts[13] = {"TRILLIONS", "HUNDRED BILLIONS",  "TEN BILLIONS",
                                         "BILLIONS",  "HUNDRED MILLIONS",  "TEN MILLIONS",
                                         "MILLIONS",  "HUNDRED THOUSANDS", "TEN THOUSANDS",
                                         "THOUSANDS", "HUNDREDS",          "TENS",
                                         "ONES"};

// One side-button label: the hot letter is drawn underlined, the rest plain, each where the
// button's layout puts it (the plain part may lie on both sides of the hot letter).
struct ButtonText {
  int16_t x, y;
  const char* text;
};

constexpr int16_t kButtonColour = 4;
constexpr int16_t kButtonBevel = 3;
constexpr int16_t kGroundColour = 3;

void DrawButtonColumn(int16_t top, int count, const ButtonText* hot, int hotCount,
                      const ButtonText* plain, int plainCount) {
  for (int k = 0; k < count; ++k) {
    const Rect r = layout::SideButton(top, k);
    DrawRaisedButton(r.x1, r.y1, r.x2, r.y2, kButtonColour, gk::kFillSolid, kButtonBevel);
  }
  gk::SelectFont(&resources.textFont);
  gk::SetTextColours(15, kButtonColour);
  gk::SetUnderlineOffset(2);
  gk::SetTextFlag(gk::kTextUnderline);
  for (int i = 0; i < hotCount; ++i) gk::DrawText(hot[i].x, hot[i].y, hot[i].text);
  gk::SetTextFlag(0);
  for (int i = 0; i < plainCount; ++i) gk::DrawText(plain[i].x, plain[i].y, plain[i].text);
}

}  // namespace

void ToggleLabels() {
  HiddenCursor hidden;
  gk::SelectFont(&resources.labelFont);
  labelsShown = labelsShown ? 0 : 1;
  for (int i = 0; i < 13; ++i) {
    if (!labelsShown) {
      gk::SetTextColours(11, 11);
    } else if (i == 0 || i == 3 || i == 6 || i == 9) {
      gk::SetTextColours(4, 11);  // the group names stand out
    } else {
      gk::SetTextColours(0, 11);
    }
    gk::DrawText(layout::DigitCells[i].x + 6, layout::DigitCells[i].y - 4, kLabelTexts[i]);
  }
  if (labelsShown) gk::SetTextColours(0, 11);
}

void ResetMachineScreen() { labelsShown = 0; }

void DrawFactButtons(bool show) {
  HiddenCursor hidden;
  if (show) {
    static constexpr ButtonText kHot[] = {
        {333, 260, "S"}, {326, 283, "W"}, {329, 306, "F"}, {337, 329, "x"}};
    static constexpr ButtonText kPlain[] = {
        {341, 260, "ay"}, {334, 283, "rite"}, {337, 306, "orm"}, {329, 329, "E"}, {345, 329, "it"}};
    DrawButtonColumn(layout::kSideButtonsTopFour, 4, kHot, 4, kPlain, 5);
  } else {
    FillRect(kGroundColour, layout::kSideButtonLeft, layout::kSideButtonsTopFour,
             layout::kSideButtonRight, layout::kSideColumnBottom);
  }
}

void DrawEntryButtons(bool show, layout::EntryMode mode) {
  HiddenCursor hidden;
  if (!show) {
    FillRect(kGroundColour, layout::kSideButtonLeft, layout::kSideButtonsTop,
             layout::kSideButtonRight, layout::kSideColumnBottom);
  } else if (mode == layout::EntryMode::kAny) {
    static constexpr ButtonText kHot[] = {
        {333, 237, "S"}, {326, 260, "W"}, {329, 283, "F"}, {324, 306, "C"}, {337, 329, "x"}};
    static constexpr ButtonText kPlain[] = {{341, 237, "ay"},  {334, 260, "rite"},
                                            {337, 283, "orm"}, {332, 306, "lear"},
                                            {329, 329, "E"},   {345, 329, "it"}};
    DrawButtonColumn(layout::kSideButtonsTop, 5, kHot, 5, kPlain, 6);
  } else {
    static constexpr ButtonText kHot[] = {
        {333, 260, "S"}, {329, 283, "H"}, {324, 306, "C"}, {337, 329, "x"}};
    static constexpr ButtonText kPlain[] = {
        {341, 260, "ay"}, {337, 283, "elp"}, {332, 306, "lear"}, {329, 329, "E"}, {345, 329, "it"}};
    DrawButtonColumn(layout::kSideButtonsTopFour, 4, kHot, 4, kPlain, 5);
  }
}

void ClearNumberWindow() {
  HiddenCursor hidden;
  FillRect(15, 21, 112, 605, 153);
}

void ClearTextPanel(int16_t x, int16_t y) {
  HiddenCursor hidden;
  FillRect(kGroundColour, static_cast<int16_t>(x - 2), static_cast<int16_t>(y - 2),
           static_cast<int16_t>(x + 305), static_cast<int16_t>(y + 94));
}

void ClearWordArea() {
  HiddenCursor hidden;
  FillRect(kGroundColour, 15, 167, 365, 246);
}

int16_t RandomLightColour() {
  static constexpr int16_t kLightColours[8] = {1, 3, 4, 10, 11, 12, 13, 2};
  return kLightColours[gk::Random(8)];
}

}  // namespace shell
