// The machine screen: the place-value labels, the side buttons, the clearing of the standard
// areas, the hotspot tables of the activity screens and the animation of the machine at work.
#pragma once

#include <cstdint>

#include "platform/graphics_kit.h"
#include "screen/hotspots.h"
#include "screen/layout.h"
#include "screen/screens.h"

namespace shell {

// Nonzero while the thirteen place-value labels are on the screen (in programState).
extern int16_t& labelsShown;
void ToggleLabels();

// The side buttons Say, Write, Form, Exit (facts) and Say, Write, Form, Clear, Exit (any
// number) or Say, Help, Clear, Exit (the quiz); show false clears their column instead. Both
// leave the text font selected with flag 0 and colours 15 on 4.
void DrawFactButtons(bool show);
void DrawEntryButtons(bool show, layout::EntryMode mode);

void ClearNumberWindow();
void ClearTextPanel(int16_t x, int16_t y);
void ClearWordArea();

int16_t RandomLightColour();

// About five seconds of handle, lamps, dials, gauge, switches and puffs; input made meanwhile
// stays pending.
void RunMachineAnimation();

}  // namespace shell
