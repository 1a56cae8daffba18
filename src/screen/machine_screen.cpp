/*
 * Repaints the changeable parts of the machine screen: labels, side buttons and cleared areas. The
 * drawing functions hide the cursor while they paint; hiding is counted, so they can run inside a
 * caller that has hidden it already. Buttons come from the screen descriptions, while clearing
 * fills fixed rectangles.
 */
#include "screen/machine_screen.h"

#include "language/language.h"
#include "screen/beeps.h"
#include "screen/inks.h"
#include "screen/input.h"
#include "screen/resources.h"
#include "screen/screen_helpers.h"
#include "screen/screens.h"

namespace shell {

void ToggleLabels() {
  HiddenCursor hidden;
  gk::SelectFont(&resources.labelFont);
  // Flipped before the loop, which draws for the new state.
  labelsShown = labelsShown ? 0 : 1;
  const auto& names = lang::Current().texts.placeNames;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!labelsShown) {
      // Sky on sky erases a label by writing it again, so the names must still be those last
      // drawn.
      gk::SetTextColours(ink::kSky, ink::kSky);
    } else if (i % 3 == 0 && i + 1 < names.size()) {
      gk::SetTextColours(ink::kRed, ink::kSky);  // the group names above ONES stand out
    } else {
      gk::SetTextColours(ink::kNearBlack, ink::kSky);
    }
    gk::DrawText(layout::DigitCells[i].x + 6, layout::DigitCells[i].y - 4, names[i]);
  }
  if (labelsShown) gk::SetTextColours(ink::kNearBlack, ink::kSky);
}

void DrawFactButtons(bool show) {
  HiddenCursor hidden;
  if (show) {
    DrawButtons(screens::kFacts);
  } else {
    FillRect(ink::kGround, layout::kSideButtonLeft, layout::kSideButtonsTopFour,
             layout::kSideButtonRight, layout::kSideColumnBottom);
  }
}

void DrawEntryButtons(bool show, layout::EntryMode mode) {
  HiddenCursor hidden;
  if (show) {
    DrawButtons(screens::EntryScreen(mode));
  } else {
    // Starts at the top of the five-button column, so it clears the shorter quiz column too,
    // whatever the mode.
    FillRect(ink::kGround, layout::kSideButtonLeft, layout::kSideButtonsTop,
             layout::kSideButtonRight, layout::kSideColumnBottom);
  }
}

void ClearNumberWindow() {
  HiddenCursor hidden;
  FillRect(ink::kDigitWindow, 21, 112, 605, 153);
}

void ClearTextPanel(int16_t x, int16_t y) {
  HiddenCursor hidden;
  // For a panel at (3, 252) this clears 1 to 308 by 250 to 346, a small margin around the words
  // box.
  FillRect(ink::kGround, static_cast<int16_t>(x - 2), static_cast<int16_t>(y - 2),
           static_cast<int16_t>(x + 305), static_cast<int16_t>(y + 94));
}

void ClearWordArea() {
  HiddenCursor hidden;
  FillRect(ink::kGround, 15, 167, 365, 246);
}

int16_t RandomLightColour() {
  // Colour 0 must stay out of this table: a lamp filled with its outline's colour could not be
  // flooded again.
  static constexpr int16_t kLightColours[8] = {ink::kDarkBlue,   ink::kTeal,     ink::kRed,
                                               ink::kLightGreen, ink::kPaleBlue, ink::kPink,
                                               ink::kOrange,     ink::kGreen};
  return kLightColours[gk::Random(8)];
}

}  // namespace shell
