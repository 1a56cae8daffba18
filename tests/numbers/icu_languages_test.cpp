// Every language's numbers in words against ICU's spell-out, a test oracle written apart from
// our rules. ICU's "%spellout-numbering" is the form a number has on its own: German "eins" at
// the end (its "%spellout-cardinal-neuter" writes "ein", the form before a noun), Spanish "uno"
// (its "%spellout-cardinal-masculine" writes "un"). Each language's languages/<code>/numbers.txt
// gives examples of its lines and the numbers where we write otherwise than ICU, each with the
// grammar that decides it (docs/languages.md). English keeps its own older rule and is not swept.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "language/language.h"
#include "language_test_support.h"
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

// What languages/<code>/numbers.txt says.
struct NumberList {
  bool read = false;
  std::vector<std::pair<uint64_t, std::vector<std::string>>> examples;
  std::map<uint64_t, std::string> differences;
  std::string error;
};

std::string Trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

NumberList ReadNumberList(const std::string& code) {
  NumberList list;
  std::ifstream file(std::string(BROVIK_SOURCE_DIR) + "/languages/" + code + "/numbers.txt");
  if (!file) return list;
  list.read = true;
  std::string line;
  for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' '), equals = line.find(" =");
    const std::string kind = line.substr(0, space);
    char* numberEnd = nullptr;
    const uint64_t number =
        space == std::string::npos ? 0 : std::strtoull(line.c_str() + space, &numberEnd, 10);
    if (space == std::string::npos || equals == std::string::npos ||
        (kind != "example" && kind != "differs") || numberEnd != line.c_str() + equals) {
      list.error += "line " + std::to_string(lineNumber) + " is not \"example|differs N = ...\"\n";
      continue;
    }
    std::string rest = line.substr(equals + 2);
    if (kind == "differs") {
      const size_t reason = rest.find(" # ");
      if (reason == std::string::npos) {
        list.error += "line " + std::to_string(lineNumber) + " gives no reason after \" # \"\n";
        continue;
      }
      list.differences[number] = Trimmed(rest.substr(0, reason));
      continue;
    }
    std::vector<std::string> lines;
    for (size_t at = 0; !Trimmed(rest).empty();) {
      at = rest.find(" / ");
      lines.push_back(Trimmed(rest.substr(0, at)));
      rest = at == std::string::npos ? std::string() : rest.substr(at + 3);
    }
    list.examples.emplace_back(number, std::move(lines));
  }
  return list;
}

// ICU's locale for a language code: "pt-BR" is "pt_BR".
std::string IcuLocale(std::string_view code) {
  std::string locale(code);
  for (char& c : locale) {
    if (c == '-') c = '_';
  }
  return locale;
}

class IcuLanguages : public testing::TestWithParam<const lang::Language*> {
 protected:
  void TearDown() override { lang::Select("en"); }

  // Every number swept and the random ones of 1 to 13 digits read as ICU writes them, except
  // the listed differences, which read as the list says.
  void Sweep(const std::string& code, const std::map<uint64_t, std::string>& differences) {
    ASSERT_TRUE(lang::Select(code));
    const std::string locale = IcuLocale(code);
    const Oracle icu(locale.c_str());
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

// The lines a child reads (one per group; below a million one German word), then the sweep.
TEST_P(IcuLanguages, ReadsAsIcuWritesIt) {
  const std::string code(GetParam()->code);
  const NumberList list = ReadNumberList(code);
  ASSERT_TRUE(list.read) << "languages/" << code << "/numbers.txt is missing";
  ASSERT_EQ(list.error, "") << "languages/" << code << "/numbers.txt";
  ASSERT_GE(list.examples.size(), 5u) << code << ": too few examples to show the rule";
  ASSERT_TRUE(lang::Select(code));
  for (const auto& [number, lines] : list.examples) {
    EXPECT_EQ(numbers::NumberLines(numbers_test::Register(number)), lines) << code << ' ' << number;
  }
  Sweep(code, list.differences);
}

// Every language but English, which keeps its own rule.
std::vector<const lang::Language*> SweptLanguages() {
  const auto all = lang::Languages();
  return {all.begin() + 1, all.end()};
}

INSTANTIATE_TEST_SUITE_P(Listed, IcuLanguages, testing::ValuesIn(SweptLanguages()),
                         [](const testing::TestParamInfo<const lang::Language*>& info) {
                           return language_test::TestName(info.param->code);
                         });

}  // namespace
