// The number facts activity the main loop starts with F4 or the handle: one fact at a time in
// the panel below the number window, its number ready for Say, Write and Form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/number_register.h"

namespace facts {

// `animate`: run the machine animation before the first fact (F4 or a left click).
void RunFactsActivity(bool animate);

// Draws the fact table's current fact, fills `numberText` (NUMBER without its trailing blanks)
// and `reg` from it, then moves the table on to the next fact.
void ShowNextFact(std::string& numberText, numbers::NumberRegister& reg);

// One sentence line at (x, y): the number in colour 4 placed by `position` ('B' first, 'M'
// between the beginning and the end, 'E' last; anything else draws nothing), the rest in
// colour 1, all on 9. Leaves the text colours at 1 on 9.
void DrawFactSentence(std::string_view number, std::string_view begin, std::string_view end,
                      char position, int16_t x, int16_t y);

// The text without the blanks at its end; leading blanks stay.
std::string TrimTrailingBlanks(std::string_view text);

// The digits of `text` right-aligned into `reg`; commas, dollar signs and the blanks between
// German and Spanish digit groups skipped. A text with more than 13 other characters does not
// fit and leaves the register empty.
void RegisterFromText(std::string_view text, numbers::NumberRegister& reg);

}  // namespace facts
