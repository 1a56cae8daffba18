// The number being worked on: 13 characters and a terminating zero, digits right-aligned
// (character 0 the trillions digit, character 12 the ones digit), places left of the number
// blank. Read as five groups: trillions (0), billions (1-3), millions (4-6), thousands (7-9)
// and ones (10-12).
#pragma once

#include <array>

namespace numbers {

constexpr int kRegisterDigits = 13;
using NumberRegister = std::array<char, kRegisterDigits + 1>;
constexpr NumberRegister kEmptyRegister = {' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                           ' ', ' ', ' ', ' ', ' ', ' ', '\0'};

}  // namespace numbers
