// German and Spanish numbers in words against ICU's spell-out, a test oracle written apart from
// our rules. ICU's "%spellout-numbering" is the form a number has on its own: German "eins" at
// the end (its "%spellout-cardinal-neuter" writes "ein", the form before a noun), Spanish "uno"
// (its "%spellout-cardinal-masculine" writes "un"). Where we write otherwise, docs/languages.md
// gives the grammar that decides it and the table below holds the case.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "language/language.h"
#include "numbers/number_words.h"
#include "numbers_test_support.h"

namespace {

// How much the sweeps take. Under the sanitizers a number costs about 30 us, so by default the
// test reads 1..20,000 whole, every 41st number up to 1,000,000 and 30,000 random ones (a few
// seconds); BROVIK_ICU_SWEEP=full (ctest -L sweep, see tests/CMakeLists.txt) reads every number
// up to 1,000,000 and a million random ones.
struct SweepSize {
  uint64_t wholeTo;
  uint64_t stride;  // from wholeTo up to 1,000,000
  int randomNumbers;
};
SweepSize ChosenSweep() {
  const char* asked = std::getenv("BROVIK_ICU_SWEEP");
  if (asked != nullptr && std::string_view(asked) == "full") return {1000000, 1, 1000000};
  return {20000, 41, 30000};
}
constexpr uint64_t kSweepEnd = 1000000;

struct Oracle {
  std::unique_ptr<icu::RuleBasedNumberFormat> format;
  icu::UnicodeString ruleSet = "%spellout-numbering";

  explicit Oracle(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale(locale),
                                                          status);
    if (U_FAILURE(status)) format.reset();
  }

  // ICU's words without the soft hyphens it puts at German unit joins.
  std::string Words(uint64_t number) const {
    icu::UnicodeString text;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    format->format(static_cast<int64_t>(number), ruleSet, text, position, status);
    text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00AD)), icu::UnicodeString());
    std::string out;
    text.toUTF8String(out);
    return U_SUCCESS(status) ? out : "(ICU failed)";
  }
};

// The words box's lines joined by spaces.
std::string OurWords(uint64_t number) {
  std::string out;
  for (const std::string& line : numbers::NumberLines(numbers_test::Register(number))) {
    if (!out.empty()) out += ' ';
    out += line;
  }
  return out;
}

class IcuLanguages : public testing::Test {
 protected:
  void TearDown() override { lang::Select("en"); }

  // Every number swept and the random ones of 1 to 13 digits read as ICU writes them, except
  // the listed differences, which read as the table says.
  void Sweep(const char* code, const char* locale,
             const std::map<uint64_t, std::string>& differences) {
    ASSERT_TRUE(lang::Select(code));
    const Oracle icu(locale);
    ASSERT_TRUE(icu.format) << locale;
    int mismatches = 0;
    auto check = [&](uint64_t number) {
      const auto listed = differences.find(number);
      const std::string expected = listed != differences.end() ? listed->second : icu.Words(number);
      const std::string ours = OurWords(number);
      if (ours != expected && ++mismatches <= 10) {
        ADD_FAILURE() << code << ' ' << number << ": ours \"" << ours << "\", expected \""
                      << expected << '"';
      }
    };
    const SweepSize size = ChosenSweep();
    for (uint64_t n = 1; n <= size.wholeTo; ++n) check(n);
    for (uint64_t n = size.wholeTo + 1; n <= kSweepEnd; n += size.stride) check(n);
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<int> digitCount(1, 13);
    for (int i = 0; i < size.randomNumbers; ++i) {
      const int digits = digitCount(random);
      uint64_t number = std::uniform_int_distribution<uint64_t>(1, 9)(random);
      for (int d = 1; d < digits; ++d) {
        number = number * 10 + std::uniform_int_distribution<uint64_t>(0, 9)(random);
      }
      check(number);
    }
    for (const auto& [number, text] : differences) check(number);
    EXPECT_EQ(mismatches, 0) << code;
  }
};

// The lines a child reads, one per group; below a million one German word.
void ExpectLines(const char* code,
                 const std::vector<std::pair<uint64_t, std::vector<std::string>>>& cases) {
  ASSERT_TRUE(lang::Select(code));
  for (const auto& [number, lines] : cases) {
    EXPECT_EQ(numbers::NumberLines(numbers_test::Register(number)), lines) << code << ' ' << number;
  }
}

TEST_F(IcuLanguages, GermanReadsAsIcuWritesIt) {
  ExpectLines("de", {
                        {0, {}},
                        {1, {"eins"}},
                        {21, {"einundzwanzig"}},
                        {101, {"einhunderteins"}},
                        {1001, {"eintausendeins"}},
                        {1100, {"eintausendeinhundert"}},
                        {123456, {"einhundertdreiundzwanzigtausendvierhundertsechsundfünfzig"}},
                        {1000000, {"eine Million"}},
                        {1000001, {"eine Million", "eins"}},
                        {2000000, {"zwei Millionen"}},
                        {21000000, {"einundzwanzig Millionen"}},
                        {101000000, {"einhunderteine Millionen"}},
                        {1001000000, {"eine Milliarde", "eine Million"}},
                        {1000000000000, {"eine Billion"}},
                        {9999999999999,
                         {"neun Billionen", "neunhundertneunundneunzig Milliarden",
                          "neunhundertneunundneunzig Millionen",
                          "neunhundertneunundneunzigtausendneunhundertneunundneunzig"}},
                    });
  Sweep("de", "de", {});
}

TEST_F(IcuLanguages, SpanishReadsAsIcuWritesIt) {
  ExpectLines("es", {
                        {0, {}},
                        {1, {"uno"}},
                        {16, {"dieciséis"}},
                        {21, {"veintiuno"}},
                        {31, {"treinta y uno"}},
                        {100, {"cien"}},
                        {101, {"ciento uno"}},
                        {1001, {"mil", "uno"}},
                        {21000, {"veintiún mil"}},
                        {100000, {"cien mil"}},
                        {101000, {"ciento un mil"}},
                        {1000000, {"un millón"}},
                        {2000000, {"dos millones"}},
                        {21000000, {"veintiún millones"}},
                        {1000000000, {"mil millones"}},
                        {1001000000, {"mil", "un millones"}},
                        {21000000000, {"veintiún mil millones"}},
                        {1000000000000, {"un billón"}},
                        {9999999999999,
                         {"nueve billones", "novecientos noventa y nueve mil",
                          "novecientos noventa y nueve millones", "novecientos noventa y nueve mil",
                          "novecientos noventa y nueve"}},
                    });
  Sweep("es", "es", {});
}

}  // namespace
