// The machine screen: the place-value labels, the side buttons, the clearing of the standard
// areas, the hotspot tables of the activity screens and the animation of the machine at work.
#pragma once

#include <cstdint>

#include "platform/graphics_kit.h"
#include "shell/hotspots.h"

namespace shell {

// Nonzero while the thirteen place-value labels are on the screen.
extern int16_t labelsShown;
void ToggleLabels();

// Back to the state of a fresh run: labels not shown, tables empty. Called before each run.
void ResetMachineScreen();

// The side buttons Say, Write, Form, Exit (facts) and Say, Write, Form, Clear, Exit (mode 'A')
// or Say, Help, Clear, Exit (other modes); show = 0 clears their column instead. Both leave
// the text font selected with flag 0 and colours 15 on 4.
void DrawFactButtons(int16_t show);
void DrawEntryButtons(int16_t show, char mode);

void ClearNumberWindow();
void ClearTextPanel(int16_t x, int16_t y);
void ClearWordArea();

extern Rect FactHotspots[5];
void FillFactHotspots();

// Entries 0..9 are the keypad digits; the side buttons follow (15 entries in mode 'A', else 14).
extern Rect EntryHotspots[15];
extern int16_t entryHotspotCount;
void FillEntryHotspots(char mode);

// The select-the-words grid below a top line: word n = 8 * column + row; rects 32 and 33 are
// the Help and Exit buttons.
struct WordGridTable {
  gk::Point origins[32];
  Rect rects[34];
};
extern WordGridTable WordGrid;
int16_t FillWordGrid(int16_t top);  // returns the bottom line, top + 153

// Cell i holds digit i of the number register, 0 the trillions digit.
extern gk::Point DigitCells[13];
void FillDigitCells();

int16_t RandomLightColour();

// About five seconds of handle, lamps, dials, gauge, switches and puffs; input made meanwhile
// stays pending.
void RunMachineAnimation();

}  // namespace shell
