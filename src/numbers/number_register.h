// The number the machine works on: thirteen characters and a NUL, digits right-aligned
// (character 0 the trillions digit, character 12 the ones digit), blanks to their left. Read as
// five groups: trillions (0), billions (1-3), millions (4-6), thousands (7-9) and ones (10-12).
#pragma once

#include <array>
#include <string_view>

namespace numbers {

constexpr int kRegisterDigits = 13;

using NumberRegister = std::array<char, kRegisterDigits + 1>;

constexpr NumberRegister kEmptyRegister = {' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                           ' ', ' ', ' ', ' ', ' ', ' ', '\0'};

// The thirteen characters, without the NUL.
constexpr std::string_view RegisterText(const NumberRegister& reg) {
  return std::string_view(reg.data(), kRegisterDigits);
}

// The empty register is thirteen blanks; nothing else counts as empty.
constexpr bool RegisterEmpty(const NumberRegister& reg) {
  return RegisterText(reg) == RegisterText(kEmptyRegister);
}

}  // namespace numbers
