// Helpers of the number-engine tests: registers made from numbers.
#pragma once

#include <cstdint>
#include <cstdio>

#include "numbers/number_register.h"

namespace numbers_test {

// The register of a number as entry leaves it: right-aligned digits, blanks before them; 0 is
// the empty register.
inline numbers::NumberRegister Register(uint64_t n) {
  numbers::NumberRegister reg = numbers::kEmptyRegister;
  if (n == 0) return reg;
  std::snprintf(reg.data(), reg.size(), "%13llu", static_cast<unsigned long long>(n));
  return reg;
}

}  // namespace numbers_test
