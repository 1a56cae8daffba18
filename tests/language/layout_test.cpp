// A number's words laid out in lines of a given width: each group on its line, long lines
// broken between units (a hyphen inside a word), groups run on when lines run short.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "language/language.h"
#include "numbers/number_words.h"

namespace {

// The register's thirteen characters for a number.
std::string Digits(uint64_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%13llu", static_cast<unsigned long long>(n));
  return text;
}

std::vector<std::string> Laid(uint64_t number, int width, int lines) {
  const lang::Language& language = lang::Current();
  return lang::LaidOutText(
      language, lang::LayOut(language, language.numberUnits(Digits(number)), width, lines));
}

class Layout : public testing::Test {
 protected:
  void TearDown() override { lang::Select("en"); }
};

TEST_F(Layout, BreaksLongLinesBetweenUnits) {
  struct Case {
    const char* code;
    uint64_t number;
    int width;
    int lines;
    std::vector<std::string> laidOut;
  };
  const Case cases[] = {
      // English never breaks in the words box: its longest group is 36 letters.
      {"en",
       777777,
       36,
       5,
       {"seven hundred seventy seven thousand", "seven hundred seventy seven"}},
      {"en",
       777777,
       30,
       5,
       {"seven hundred seventy seven", "thousand", "seven hundred seventy seven"}},
      // A German word breaks at a join with a hyphen, which the width counts.
      {"de",
       777777,
       36,
       5,
       {"siebenhundertsiebenundsiebzig-", "tausendsiebenhundertsiebenundsiebzig"}},
      {"de", 123, 15, 5, {"einhundertdrei-", "undzwanzig"}},
      {"de", 123, 14, 5, {"einhundert-", "dreiundzwanzig"}},
      {"de", 123, 13, 5, {"einhundert-", "dreiund-", "zwanzig"}},
      {"de", 2000001, 36, 5, {"zwei Millionen", "eins"}},
      // Between words there is no hyphen.
      {"es", 777000000000, 36, 5, {"setecientos setenta y siete mil", "millones"}},
      // Finnish joins everything below a million, a teen's "toista" too; its big words stand
      // apart.
      {"fi", 2345, 36, 5, {"kaksituhattakolmesataaneljäkymmentä-", "viisi"}},
      {"fi", 17, 10, 5, {"seitsemän-", "toista"}},
      {"fi", 2000001, 36, 5, {"kaksi miljoonaa", "yksi"}},
      // Groups run on when their own lines would be too many.
      {"en", 1001001, 36, 2, {"one million one thousand one"}},
      {"de",
       9777777777777,
       36,
       5,
       {"neun Billionen siebenhundertsieben-", "undsiebzig Milliarden siebenhundert-",
        "siebenundsiebzig Millionen sieben-", "hundertsiebenundsiebzigtausend-",
        "siebenhundertsiebenundsiebzig"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(lang::Select(c.code));
    EXPECT_EQ(Laid(c.number, c.width, c.lines), c.laidOut) << c.code << ' ' << c.number;
  }
}

// Every number fits the words box (36 letters, 5 lines from row 263, or 12 rows apart from row
// 256, the box's inside reaching row 341) and the exercise's answer (38 letters, rows 50 to 134
// of its panel), and reads as its lines do once the breaks are joined again.
TEST_F(Layout, EveryNumberFitsAndReadsTheSame) {
  const struct {
    int width;
    int16_t top, firstY, bottom;
  } places[] = {{36, 256, 263, 341}, {38, 50, 50, 134}};
  std::mt19937_64 random(20261218);
  std::vector<uint64_t> numbers = {9777777777777, 9999999999999, 7777777777777, 1777777777777};
  std::uniform_int_distribution<int> digitCount(1, 13);
  for (int i = 0; i < 5000; ++i) {
    uint64_t n = std::uniform_int_distribution<uint64_t>(1, 9)(random);
    for (int d = 1, digits = digitCount(random); d < digits; ++d) {
      n = n * 10 + std::uniform_int_distribution<uint64_t>(0, 9)(random);
    }
    numbers.push_back(n);
  }
  for (const lang::Language* language : lang::Languages()) {
    ASSERT_TRUE(lang::Select(language->code));
    for (const auto& place : places) {
      const int width = place.width;
      for (const uint64_t n : numbers) {
        std::string unbroken;
        for (const lang::UnitLine& line : language->numberUnits(Digits(n))) {
          if (!unbroken.empty()) unbroken += ' ';
          unbroken += lang::LineText(*language, line);
        }
        const numbers::WordsPlacement placement =
            numbers::PlaceWords(*language, language->numberUnits(Digits(n)), width, place.top,
                                place.firstY, place.bottom);
        const std::vector<std::string> laid = lang::LaidOutText(*language, placement.placed);
        // The last line's letters, descenders included (the text font's row 12), in the place;
        // lines 12 rows apart only where 15 would not do.
        ASSERT_LE(placement.firstY + placement.spacing * (static_cast<int>(laid.size()) - 1) +
                      (placement.inkOnly ? 12 : 14),
                  place.bottom)
            << language->code << ' ' << n;
        EXPECT_GE(placement.firstY, place.top);
        EXPECT_EQ(placement.inkOnly, laid.size() > 5u) << language->code << ' ' << n;
        std::string joined;
        for (const std::string& line : laid) {
          ASSERT_LE(lang::LetterCount(line), static_cast<size_t>(width))
              << language->code << ' ' << n << ": " << line;
          if (!joined.empty() && joined.back() == '-') {
            joined.pop_back();
          } else if (!joined.empty()) {
            joined += ' ';
          }
          joined += line;
        }
        ASSERT_EQ(joined, unbroken) << language->code << ' ' << n;
      }
    }
  }
}

}  // namespace
