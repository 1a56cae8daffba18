// The number activities the main loop starts. Number entry, counting and the words quiz are
// still to be built: until then each returns at once and the machine stays as it was.
#pragma once

#include <cstdint>

namespace numbers {

// The quiz reward picture "zbbear4.pcx" stands on colour 11 and uses neither 7 nor 14, the
// sprite transparent colours that may be in force when it is drawn, so with any of the three
// only the bear shows.
constexpr int kRewardBearTransparent = 11;

// One number entry: `prompt` shown, mode 'A' (any number) or 'X' (the quiz), `target` the quiz
// register (13 characters and a NUL), `first` the index of its leftmost digit.
void EnterNumber(const char* prompt, char mode, char* target, int16_t first);
void CountBy();
void WordsQuiz();

}  // namespace numbers
