#include "shell/machine_screen.h"

#include <cstring>

#include "shell/beeps.h"
#include "shell/input.h"
#include "shell/startup.h"

namespace shell {

int16_t labelsShown = 0;
Rect FactHotspots[5];
Rect EntryHotspots[15];
int16_t entryHotspotCount = 0;
WordGridTable WordGrid;
gk::Point DigitCells[13];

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
    const int16_t y1 = static_cast<int16_t>(top + 23 * k);
    DrawRaisedButton(318, y1, 370, static_cast<int16_t>(y1 + 20), kButtonColour, gk::kFillSolid,
                     kButtonBevel);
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
  HideMouse();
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
    gk::DrawText(DigitCells[i].x + 6, DigitCells[i].y - 4, kLabelTexts[i]);
  }
  if (labelsShown) gk::SetTextColours(0, 11);
  ShowMouse();
}

void ResetMachineScreen() {
  labelsShown = 0;
  std::memset(FactHotspots, 0, sizeof FactHotspots);
  std::memset(EntryHotspots, 0, sizeof EntryHotspots);
  entryHotspotCount = 0;
  std::memset(&WordGrid, 0, sizeof WordGrid);
  std::memset(DigitCells, 0, sizeof DigitCells);
}

void DrawFactButtons(int16_t show) {
  HideMouse();
  if (show) {
    static constexpr ButtonText kHot[] = {
        {333, 260, "S"}, {326, 283, "W"}, {329, 306, "F"}, {337, 329, "x"}};
    static constexpr ButtonText kPlain[] = {
        {341, 260, "ay"}, {334, 283, "rite"}, {337, 306, "orm"}, {329, 329, "E"}, {345, 329, "it"}};
    DrawButtonColumn(257, 4, kHot, 4, kPlain, 5);
  } else {
    FillRect(kGroundColour, 318, 257, 370, 346);
  }
  ShowMouse();
}

void DrawEntryButtons(int16_t show, char mode) {
  HideMouse();
  if (!show) {
    FillRect(kGroundColour, 318, 234, 370, 346);
  } else if (mode == 'A') {
    static constexpr ButtonText kHot[] = {
        {333, 237, "S"}, {326, 260, "W"}, {329, 283, "F"}, {324, 306, "C"}, {337, 329, "x"}};
    static constexpr ButtonText kPlain[] = {{341, 237, "ay"},  {334, 260, "rite"},
                                            {337, 283, "orm"}, {332, 306, "lear"},
                                            {329, 329, "E"},   {345, 329, "it"}};
    DrawButtonColumn(234, 5, kHot, 5, kPlain, 6);
  } else {
    static constexpr ButtonText kHot[] = {
        {333, 260, "S"}, {329, 283, "H"}, {324, 306, "C"}, {337, 329, "x"}};
    static constexpr ButtonText kPlain[] = {
        {341, 260, "ay"}, {337, 283, "elp"}, {332, 306, "lear"}, {329, 329, "E"}, {345, 329, "it"}};
    DrawButtonColumn(257, 4, kHot, 4, kPlain, 5);
  }
  ShowMouse();
}

void ClearNumberWindow() {
  HideMouse();
  FillRect(15, 21, 112, 605, 153);
  ShowMouse();
}

void ClearTextPanel(int16_t x, int16_t y) {
  HideMouse();
  FillRect(kGroundColour, static_cast<int16_t>(x - 2), static_cast<int16_t>(y - 2),
           static_cast<int16_t>(x + 305), static_cast<int16_t>(y + 94));
  ShowMouse();
}

void ClearWordArea() {
  HideMouse();
  FillRect(kGroundColour, 15, 167, 365, 246);
  ShowMouse();
}

void FillFactHotspots() {
  for (int k = 0; k < 4; ++k) {
    FactHotspots[k] = {318, static_cast<int16_t>(257 + 23 * k), 370,
                       static_cast<int16_t>(277 + 23 * k)};
  }
  FactHotspots[4] = {590, 243, 625, 299};  // the handle
}

void FillEntryHotspots(char mode) {
  static constexpr Rect kKeypad[10] = {
      {400, 327, 430, 346}, {400, 308, 430, 327}, {430, 308, 462, 327}, {462, 308, 495, 327},
      {400, 290, 430, 308}, {430, 290, 462, 308}, {462, 290, 495, 308}, {400, 272, 430, 290},
      {430, 272, 462, 290}, {462, 272, 495, 290}};
  for (int i = 0; i < 10; ++i) EntryHotspots[i] = kKeypad[i];
  if (mode == 'A') {
    for (int k = 0; k < 5; ++k) {
      EntryHotspots[10 + k] = {318, static_cast<int16_t>(234 + 23 * k), 370,
                               static_cast<int16_t>(254 + 23 * k)};
    }
    entryHotspotCount = 15;
  } else {
    // Help is the second button on the screen, but the screens that use this layout look it
    // up as the last entry.
    EntryHotspots[10] = {318, 257, 370, 277};  // Say
    EntryHotspots[11] = {318, 303, 370, 323};  // Clear
    EntryHotspots[12] = {318, 326, 370, 346};  // Exit
    EntryHotspots[13] = {318, 280, 370, 300};  // Help
    EntryHotspots[14] = {0, 0, 0, 0};
    entryHotspotCount = 14;
  }
}

int16_t FillWordGrid(int16_t top) {
  static constexpr int16_t kOriginX[4] = {320, 402, 484, 568};
  static constexpr int16_t kLeft[4] = {317, 395, 478, 560};
  static constexpr int16_t kRight[4] = {395, 478, 560, 635};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 8; ++r) {
      const int n = 8 * c + r;
      WordGrid.origins[n] = {kOriginX[c], static_cast<int16_t>(top + 5 + 20 * r)};
      WordGrid.rects[n] = {kLeft[c], static_cast<int16_t>(top + 1 + 20 * r), kRight[c],
                           static_cast<int16_t>(top + 21 + 20 * r)};
    }
  }
  WordGrid.rects[32] = {200, static_cast<int16_t>(top + 135), 245, static_cast<int16_t>(top + 153)};
  WordGrid.rects[33] = {256, static_cast<int16_t>(top + 135), 301, static_cast<int16_t>(top + 153)};
  return static_cast<int16_t>(top + 153);
}

void FillDigitCells() {
  for (int i = 0; i < 13; ++i) DigitCells[i] = {static_cast<int16_t>(35 + 45 * i), 110};
}

int16_t RandomLightColour() {
  static constexpr int16_t kLightColours[8] = {1, 3, 4, 10, 11, 12, 13, 2};
  return kLightColours[gk::Random(8)];
}

}  // namespace shell
