// The beeps of the activity screens and the raised 3-D box of every button.
#pragma once

#include <cstdint>

namespace shell {

// FM note `pitch` on the sound card, or a speaker tone of `pitch` Hz; returns when it is over.
void PlayBeep(int16_t pitch, int16_t ms);
void HighBeep();
void LowBeep();

// Lit from the top left: `bevel` pixels of colour 15 on the top and left edges, colour 8 on the
// right and bottom (drawn last, so they own the corners).
void DrawRaisedButton(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                      int16_t pattern, int16_t bevel);

}  // namespace shell
