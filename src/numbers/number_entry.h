// The number entry's drawing of the register and its grouped text, also used by counting and
// the select-the-words exercise. EnterNumber itself is declared in activities.h.
#pragma once

#include <cstdint>
#include <string>

#include "language/language.h"
#include "numbers/number_register.h"

namespace numbers {

// Clears the digit window and draws characters 12 down to `first` of `reg` in their digit
// cells with the title font, in `colour` on white.
void ShowRegister(const NumberRegister& reg, int16_t first, int16_t colour);

// The register's digits as the language groups them ("1,234,567", "1 234 567", "1.234.567");
// at most 17 characters, empty for the empty register.
std::string FormatGrouped(const NumberRegister& reg, const lang::DigitGrouping& grouping);

}  // namespace numbers
