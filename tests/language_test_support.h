// The languages the tests run for, and a language code as a test's name.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "language/language.h"

namespace language_test {

// Every listed language but English, whose tests stand on their own.
inline std::vector<const char*> OtherLanguages() {
  std::vector<const char*> codes;
  for (const lang::Language* language : lang::Languages()) {
    if (language->code != "en") codes.push_back(language->code.data());
  }
  return codes;
}

// A test's name takes letters, digits and '_' only: pt-BR is pt_BR.
inline std::string TestName(std::string_view code) {
  std::string name(code);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

}  // namespace language_test
