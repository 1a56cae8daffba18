// A number in words, in the current language: the lines of the words box and the units that
// say it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/number_register.h"
#include "screen/hotspots.h"

namespace numbers {

// The lines the words box shows for the register: one per group that has words, none for the
// empty register or zero.
std::vector<std::string> NumberLines(const NumberRegister& reg);

// Writes the number in words, one line per non-zero group starting at (x, y) and 15 pixels
// apart, in a raised box of `boxFill` over `box` (with `draw`), and/or says it word by word
// (with `speak`, when speech is on). The empty register does neither and draws no box.
void WriteOrSayNumber(const NumberRegister& reg, int16_t x, int16_t y, int16_t boxFill,
                      int16_t textColour, int16_t textBackground, const shell::Rect& box, bool draw,
                      bool speak);

}  // namespace numbers
