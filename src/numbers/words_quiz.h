// The number-in-words quiz: a random number written in words, typed back digit by digit.
#pragma once

#include "settings/settings.h"

namespace numbers {

// The digit counts the quiz draws from. The settings file may have been edited or damaged, so
// each slot is read as a number (empty or unreadable is 0), clamped to 1..13, and the smaller
// of the two is the minimum: a quiz number always fits the register.
struct DigitRange {
  int min;
  int max;
};
DigitRange QuizDigitRange(const settings::ProgramSettings& record);

}  // namespace numbers
