// A number in plain English words, one three-digit group at a time, and the speech words
// that say it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/number_register.h"
#include "shell/hotspots.h"

namespace numbers {

// Scale codes of the five groups; each is also the speech index of the group's scale word.
constexpr int16_t kScaleOnes = 28;  // no scale word
constexpr int16_t kScaleThousands = 29;
constexpr int16_t kScaleMillions = 30;
constexpr int16_t kScaleBillions = 31;
constexpr int16_t kScaleTrillions = 32;

// Up to five speech word indices of one group (hundreds digit, "hundred", tens, units, scale),
// filled from slot 0; the first -1 ends the list.
using SpeechList = std::array<int16_t, 5>;
constexpr SpeechList kEmptySpeechList = {-1, -1, -1, -1, -1};

struct GroupWords {
  std::string text;  // empty for a blank or all-zero group
  SpeechList list = kEmptySpeechList;
};

// One group of the register as its own short text (blanks stay blanks) with its scale code.
struct RegisterGroup {
  std::string_view text;
  int16_t scale;
};
// Trillions (character 0 alone), billions (1-3), millions (4-6), thousands (7-9), ones (10-12).
// The texts point into `reg`, so a temporary register is refused.
std::array<RegisterGroup, 5> RegisterGroups(const NumberRegister& reg);
std::array<RegisterGroup, 5> RegisterGroups(const NumberRegister&& reg) = delete;

// "one" to "nineteen" for 1 to 19; the empty text for any other value.
std::string_view SmallNumberWord(int n);

// The words of one group text (its blanks stay blanks: "  7", "045", or the one-character
// trillions group) followed by its scale word: "seven hundred seventy seven thousand" with
// the list 7, 28, 25, 7, 29. A blank or all-zero group gives no words and an empty list.
GroupWords GroupToWords(std::string_view group, int16_t scale);

// Writes the number in words, one line per non-zero group starting at (x, y) and 15 pixels
// apart, in a raised box of `boxFill` over `box` (with `draw`), and/or says it word by word
// (with `speak`, when speech is on). The empty register does neither and draws no box.
void WriteOrSayNumber(const NumberRegister& reg, int16_t x, int16_t y, int16_t boxFill,
                      int16_t textColour, int16_t textBackground, const shell::Rect& box, bool draw,
                      bool speak);

}  // namespace numbers
