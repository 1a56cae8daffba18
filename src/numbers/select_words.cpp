#include "numbers/select_words.h"

namespace numbers {

// Not built yet: the word grid and the bear come with their own work; until then Form does
// nothing.
void SelectWords(const NumberRegister&, std::string_view, int16_t) {}

}  // namespace numbers
