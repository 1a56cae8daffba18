// The number activities the main loop starts. Number entry, counting and the words quiz are
// still to be built: until then each returns at once and the machine stays as it was.
#pragma once

#include <cstdint>

namespace numbers {

// One number entry: `prompt` shown, mode 'A' (any number) or 'X' (the quiz), `target` the quiz
// register (13 characters and a NUL), `first` the index of its leftmost digit.
void EnterNumber(const char* prompt, char mode, char* target, int16_t first);
void CountBy();
void WordsQuiz();

}  // namespace numbers
