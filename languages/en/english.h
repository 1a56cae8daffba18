// English's group rule, which the tests check word by word.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "language/language.h"

namespace lang::english {

// Unit ids of the scale words; kNoScale for the ones group.
constexpr UnitId kNoScale = 28;  // also "hundred", which never ends a group
constexpr UnitId kThousand = 29;
constexpr UnitId kMillion = 30;
constexpr UnitId kBillion = 31;
constexpr UnitId kTrillion = 32;

// Up to five unit ids of one group (hundreds digit, "hundred", tens, units, scale), filled from
// slot 0; the first -1 ends the list.
using SpeechList = std::array<int16_t, 5>;
constexpr SpeechList kEmptySpeechList = {-1, -1, -1, -1, -1};

struct GroupWords {
  std::string text;  // empty for a blank or all-zero group
  SpeechList list = kEmptySpeechList;
};

// One group of the register as its own short text (blanks stay blanks) with its scale word.
struct RegisterGroup {
  std::string_view text;
  UnitId scale;
};
// Trillions (character 0 alone), billions (1-3), millions (4-6), thousands (7-9), ones (10-12),
// cut from the register's thirteen characters.
std::array<RegisterGroup, 5> RegisterGroups(std::string_view digits);

// "one" to "nineteen" for 1 to 19; the empty text for any other value.
std::string_view SmallNumberWord(int n);

// The words of one group text (its blanks stay blanks: "  7", "045", or the one-character
// trillions group) followed by its scale word: "seven hundred seventy seven thousand" with
// the list 7, 28, 25, 7, 29. A blank or all-zero group gives no words and an empty list.
GroupWords GroupToWords(std::string_view group, UnitId scale);

}  // namespace lang::english
