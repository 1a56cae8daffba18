// Our words for random numbers of 1 to 13 digits against ICU's English spell-out, which writes
// hyphens and "and" where we write neither.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "numbers/number_words.h"
#include "numbers_test_support.h"

namespace {

// ICU's text with hyphens as spaces, without "and", single spaces.
std::string Plain(const std::string& icu) {
  std::string spaced = icu;
  for (char& c : spaced) {
    if (c == '-') c = ' ';
  }
  std::istringstream in(spaced);
  std::string word, out;
  while (in >> word) {
    if (word == "and") continue;
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

// The lines the words box would show, joined by spaces.
std::string OurWords(uint64_t number) {
  std::string out;
  const numbers::NumberRegister reg = numbers_test::Register(number);
  for (const std::string& text : numbers::NumberLines(reg)) {
    if (!out.empty()) out += ' ';
    out += text;
  }
  return out;
}

TEST(IcuCrossCheck, RandomNumbersOfOneToThirteenDigitsReadAsIcuSpellsThem) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat spellOut(icu::URBNF_SPELLOUT, icu::Locale::getUS(), status);
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);

  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<int> digitCount(1, 13);
  constexpr int kNumbers = 100000;
  int mismatches = 0;
  for (int i = 0; i < kNumbers; ++i) {
    // A leading digit of 1 to 9, then any digits.
    const int digits = digitCount(random);
    uint64_t number = std::uniform_int_distribution<uint64_t>(1, 9)(random);
    for (int d = 1; d < digits; ++d) {
      number = number * 10 + std::uniform_int_distribution<uint64_t>(0, 9)(random);
    }
    icu::UnicodeString text;
    spellOut.format(static_cast<int64_t>(number), text);
    std::string icu;
    text.toUTF8String(icu);
    const std::string ours = OurWords(number);
    if (ours != Plain(icu) && ++mismatches <= 10) {
      ADD_FAILURE() << number << ": ours \"" << ours << "\", ICU \"" << icu << '"';
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
