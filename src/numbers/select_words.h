// The select-the-words exercise: the child forms a number by picking its words from a grid of
// 32 word buttons, rewarded by the walking bear.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/number_register.h"

namespace numbers {

// The grid's words: word k stands in column k / 8, row k % 8.
constexpr int kGridWordCount = 32;
constexpr std::array<std::string_view, kGridWordCount> kGridWords = {
    "one",       "two",      "three",    "four",    "five",     "six",      "seven",   "eight",
    "nine",      "ten",      "eleven",   "twelve",  "thirteen", "fourteen", "fifteen", "sixteen",
    "seventeen", "eighteen", "nineteen", "twenty",  "thirty",   "forty",    "fifty",   "sixty",
    "seventy",   "eighty",   "ninety",   "hundred", "thousand", "million",  "billion", "trillion"};

// Runs the exercise for `number` in the band from `panelTop` to panelTop + 167, showing
// `displayText` as the number, and erases its panel before returning.
void SelectWords(const NumberRegister& number, std::string_view displayText, int16_t panelTop);

// The words of a text, in order, split at spaces (doubled or trailing spaces give no empty
// words, which no cell of the grid could match).
std::vector<std::string> SplitWords(std::string_view text);

// The cell an arrow key moves the highlight to from `current`, wrapping round at the grid's
// edges; any other key leaves it where it is.
int MoveWordHighlight(int current, int16_t key);

}  // namespace numbers
