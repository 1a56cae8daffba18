// The number activities the main loop starts: number entry, counting by a step and the words
// quiz. Each draws over part of the machine and puts it back before it returns.
#pragma once

#include <cstdint>
#include <string_view>

#include "numbers/number_register.h"
#include "screen/layout.h"

namespace numbers {

// The quiz reward picture "zbbear4.pcx" stands on colour 11 and uses neither 7 nor 14, the
// sprite transparent colours that may be in force when it is drawn, so with any of the three
// only the bear shows.
constexpr int kRewardBearTransparent = 11;

// One number entry: `prompt` shown; any number, or the quiz's number in `target` whose leftmost
// digit is at `first`.
void EnterNumber(std::string_view prompt, shell::layout::EntryMode mode, NumberRegister& target,
                 int16_t first);
void CountBy();
void WordsQuiz();

}  // namespace numbers
