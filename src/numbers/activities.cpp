#include "numbers/activities.h"

namespace numbers {

// Not built yet: number entry, counting by a step and the words quiz come with their own work.
void EnterNumber(std::string_view, shell::layout::EntryMode, NumberRegister&, int16_t) {}
void CountBy() {}
void WordsQuiz() {}

}  // namespace numbers
