// The select-the-words exercise: the child forms a number by picking its words from the
// language's grid of word buttons, rewarded by the walking bear.
#pragma once

#include <cstdint>
#include <string_view>

#include "numbers/number_register.h"

namespace numbers {

// Runs the exercise for `number` in the band from `panelTop` to panelTop + 167, which the
// caller keeps, showing `displayText` as the number, and erases its panel before returning. A
// language whose grid needs more rows moves the panel up (layout::WordPanelTop) or lets it
// reach lower, and keeps and gives back the rows beyond that band itself.
void SelectWords(const NumberRegister& number, std::string_view displayText, int16_t panelTop);

// The cell an arrow key moves the highlight to from `current` in a grid of `columns` x `rows`
// cells, wrapping round at the grid's edges; any other key leaves it where it is.
int MoveWordHighlight(int current, int16_t key, int columns, int rows);

}  // namespace numbers
