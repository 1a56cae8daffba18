// A number in words, in the current language: the lines of the words box and the units that
// say it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "language/language.h"
#include "numbers/number_register.h"
#include "screen/hotspots.h"

namespace numbers {

// The lines the words box shows for the register: one per group that has words, none for the
// empty register or zero.
std::vector<std::string> NumberLines(const NumberRegister& reg);

// Where a number's words go in a place of the screen: their lines, the first line's top and
// the rows from one line to the next.
struct WordsPlacement {
  std::vector<lang::PlacedUnit> placed;
  int16_t firstY;
  int16_t spacing;
  bool inkOnly;  // lines closer than the font is tall: draw with gk::kTextInkOnly
};

// Lays out the number's groups `width` letters wide, 15 rows a line from `firstY` while the
// lines reach no lower than `bottom`. A number that needs more lines (Finnish writes
// 9,777,777,777,777 in 208 letters) is set 12 rows a line from `top` instead: the text font's
// letters take its rows 0 to 12 and only its descenders reach below row 10, so the lines still
// read apart.
WordsPlacement PlaceWords(const lang::Language& language, const lang::NumberUnits& groups,
                          int width, int16_t top, int16_t firstY, int16_t bottom);

// Writes the number in words, one line per non-zero group starting at (x, y) and 15 pixels
// apart (closer, from the box's top, when the lines would not fit), in a raised box of `boxFill`
// over `box` (with `draw`), and/or says it word by word (with `speak`, when speech is on). The
// empty register does neither and draws no box.
void WriteOrSayNumber(const NumberRegister& reg, int16_t x, int16_t y, int16_t boxFill,
                      int16_t textColour, int16_t textBackground, const shell::Rect& box, bool draw,
                      bool speak);

}  // namespace numbers
