// The select-the-words exercise in every language but English: every word a number needs on one
// button that holds it readably, and a few numbers formed through to the bear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exercise_test_support.h"
#include "language/language.h"
#include "language_test_support.h"
#include "numbers/number_entry.h"
#include "numbers/number_words.h"
#include "numbers/select_words.h"
#include "numbers_test_support.h"
#include "screen/screens.h"

namespace {

using exercise_test::At;
using exercise_test::ShowsText;
namespace layout = shell::layout;

constexpr int16_t kEntryTop = 186;
constexpr int16_t kFactsTop = 0;

// The button holding `word` in the current language, or -1.
int CellOf(std::string_view word) {
  const lang::Language& language = lang::Current();
  for (size_t k = 0; k < language.grid.words.size(); ++k) {
    if (lang::UnitText(language, language.grid.words[k]) == word) return static_cast<int>(k);
  }
  ADD_FAILURE() << "no button for " << word;
  return -1;
}

class LanguageGrid : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(lang::Select(GetParam())); }
  void TearDown() override { lang::Select("en"); }
};

TEST_P(LanguageGrid, EveryUnitANumberUsesIsOnExactlyOneButton) {
  const lang::Language& language = lang::Current();
  std::vector<int> buttons(language.units.size(), 0);
  for (const lang::UnitId id : language.grid.words) {
    if (id >= 0) ++buttons.at(static_cast<size_t>(id));
  }
  EXPECT_LE(language.grid.words.size(),
            static_cast<size_t>(language.grid.columns * language.grid.rows));
  // Unit 0 (null, cero) is no part of any number the register holds.
  for (size_t id = 1; id < language.units.size(); ++id) {
    EXPECT_EQ(buttons[id], 1) << language.units[id].text;
  }
}

TEST_P(LanguageGrid, EveryWordIsReadableInsideItsButton) {
  const lang::Language& language = lang::Current();
  for (const int16_t asked : {kFactsTop, kEntryTop}) {
    const int16_t top = layout::WordPanelTop(asked, language);
    const layout::WordGridTable grid = layout::WordGrid(top, language);
    SCOPED_TRACE("panel asked at " + std::to_string(asked));
    EXPECT_EQ(grid.columnEdges[0], 317);
    EXPECT_EQ(grid.columnEdges[static_cast<size_t>(grid.columns)], 635);
    EXPECT_LE(grid.gridBottom, 347) << "the grid runs off the screen";
    EXPECT_GE(top, 0);
    for (int k = 0; k < grid.cells; ++k) {
      const shell::Rect& cell = grid.rects[static_cast<size_t>(k)];
      EXPECT_GE(cell.y2 - cell.y1, 20) << k;
      const size_t letters = lang::LetterCount(
          lang::UnitText(language, static_cast<size_t>(k) < language.grid.words.size()
                                       ? language.grid.words[static_cast<size_t>(k)]
                                       : lang::UnitId{-1}));
      const gk::Point at = grid.origins[static_cast<size_t>(k)];
      // Two clear pixels either side of the ink (8 pixels a letter, the last one blank), as
      // English has beside its lines.
      EXPECT_GE(at.x, cell.x1 + 3) << k;
      EXPECT_LE(at.x + 8 * static_cast<int>(letters) - 2, cell.x2 - 3) << k;
      EXPECT_GE(at.y, cell.y1 + 2) << k;
      EXPECT_LE(at.y + 14, cell.y2) << k;
    }
    // Help and Exit stay in the left panel, inside the band.
    const shell::Rect& exit = grid.rects[static_cast<size_t>(grid.cells) + 1];
    EXPECT_LT(exit.x2, 317);
    EXPECT_LE(exit.y2, grid.gridBottom);
  }
}

using language_test::OtherLanguages;
using language_test::TestName;

// Every language but English, whose grid has its own tests.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageGrid, testing::ValuesIn(OtherLanguages()),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return TestName(info.param);
                         });

// A number formed by clicks: the words clicked in order, wrong ones among them, and the answer
// lines they leave. A case without clicks clicks the number's own units, each once, and expects
// the number's lines.
struct FormCase {
  const char* code;
  uint64_t number;
  const char* text;
  std::vector<std::string> clicks;
  int wrong;
  std::vector<std::string> lines;
  int16_t callerTop = kEntryTop;  // the entry's panel; the facts ask for 0
};

class FormInLanguage : public exercise_test::ExerciseMachine,
                       public testing::WithParamInterface<FormCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lang::Select(GetParam().code));
    ExerciseMachine::SetUp();
  }
  void TearDown() override {
    ExerciseMachine::TearDown();
    lang::Select("en");
  }
};

TEST_P(FormInLanguage, ClicksFormTheNumberThroughToTheBear) {
  FormCase c = GetParam();
  std::string grouped;
  if (c.clicks.empty()) {
    const numbers::NumberRegister reg = numbers_test::Register(c.number);
    for (const lang::UnitLine& line : lang::Current().numberUnits(numbers::RegisterText(reg))) {
      for (const lang::UnitId id : line) c.clicks.emplace_back(lang::UnitText(lang::Current(), id));
    }
    c.lines = numbers::NumberLines(reg);
    grouped = numbers::FormatGrouped(reg, lang::Current().grouping);
    c.text = grouped.c_str();
  }
  const int16_t top = layout::WordPanelTop(c.callerTop, lang::Current());
  const layout::WordGridTable grid = layout::WordGrid(top);
  for (const std::string& word : c.clicks) {
    const int cell = CellOf(word);
    if (cell < 0) return;
    const shell::Rect r = grid.rects[static_cast<size_t>(cell)];
    exercise_test::Click(host_, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
  }
  host_.PushKey(' ');  // ends the bear
  Script();
  const std::vector<uint8_t> before = Page();
  numbers::SelectWords(numbers_test::Register(c.number), c.text, c.callerTop);
  const std::vector<uint8_t> after = Page();

  const std::vector<uint8_t>& last = host_.Screen(c.clicks.size());
  machine_test::SaveScreen((std::string("form_") + c.code + "_" + std::to_string(c.number) + "_" +
                            std::to_string(c.callerTop))
                               .c_str(),
                           last);
  EXPECT_TRUE(ShowsText(last, 10, top + 20, lang::Current().texts.selectSecond, 1, 11));
  EXPECT_TRUE(ShowsText(last, 10, top + 5, lang::Current().texts.selectFirst, 1, 11));
  // A kit that still draws a UTF-8 letter as two characters (see below) is not compared.
  const bool kitDrawsLetters = gk::TextWidth("ü") == gk::TextWidth("u");
  for (size_t line = 0; line < c.lines.size(); ++line) {
    if (!kitDrawsLetters && lang::LetterCount(c.lines[line]) != c.lines[line].size()) continue;
    EXPECT_TRUE(ShowsText(last, 10, top + 50 + 15 * static_cast<int>(line), c.lines[line], 0, 11))
        << "answer line " << line;
  }
  // Every word on its button after the first click (the bear walks over the first column).
  // A kit that still draws a UTF-8 letter as two characters overruns the button with it; such
  // words are compared once the kit draws them as one letter each.
  const std::vector<uint8_t>& first = host_.Screen(1);
  for (int k = 0; k < grid.cells; ++k) {
    const size_t at = static_cast<size_t>(k);
    if (at >= lang::Current().grid.words.size()) break;
    const std::string_view word = lang::UnitText(lang::Current(), lang::Current().grid.words[at]);
    if (!kitDrawsLetters && lang::LetterCount(word) != word.size()) continue;
    const int16_t colour = k == CellOf(c.clicks.front()) ? 10 : 15;
    EXPECT_TRUE(ShowsText(first, grid.origins[at].x, grid.origins[at].y,
                          lang::UnitText(lang::Current(), lang::Current().grid.words[at]), colour,
                          5));
  }
  int lowBeeps = 0;
  for (const host::SoundEvent& e : host_.SoundLog()) {
    lowBeeps += e.kind == host::SoundEvent::Kind::kFmNoteOn && e.value == 40;
  }
  EXPECT_EQ(lowBeeps, c.wrong);
  // The bear at the end of its walk: 42 rows below a lower panel's top, at 43 under one at the
  // top of the screen.
  EXPECT_TRUE(exercise_test::BearAt(last, 1, 330, top == 0 ? 43 : top + 42));
  // Everything outside the band the caller keeps is as it was, also where a taller panel went.
  for (int y = 0; y < 350; ++y) {
    if (y >= c.callerTop && y <= c.callerTop + 167) continue;
    for (int x = 0; x < 640; ++x) ASSERT_EQ(At(before, x, y), At(after, x, y)) << x << ", " << y;
  }
  EXPECT_EQ(host_.ScriptLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormInLanguage,
    testing::Values(
        // German units join in one word; eins only at the end, ein inside, eine before Million.
        FormCase{"de", 21, "21", {"eins", "ein", "und", "zwanzig"}, 1, {"einundzwanzig"}},
        FormCase{"de", 101, "101", {"ein", "hundert", "ein", "eins"}, 1, {"einhunderteins"}},
        FormCase{"de",
                 1000001,
                 "1.000.001",
                 {"ein", "eine", "Millionen", "Million", "eins"},
                 2,
                 {"eine Million", "eins"}},
        // Spanish: veintiún and un before a noun, cien alone, the taller grid.
        FormCase{"es", 21000, "21.000", {"veintiuno", "veintiún", "mil"}, 1, {"veintiún mil"}},
        FormCase{"es", 100, "100", {"ciento", "cien"}, 1, {"cien"}},
        FormCase{"es", 1000000, "1.000.000", {"uno", "un", "millones", "millón"}, 2, {"un millón"}},
        // The facts' panel at the top of the screen: the Spanish grid reaches below its band.
        FormCase{"es", 1000000, "1.000.000", {"un", "millón"}, 0, {"un millón"}, kFactsTop},
        // Brazilian Portuguese: "e" before a round hundred after mil begins the second line,
        // cem alone and cento before more, the number grouped with dots.
        FormCase{"pt-BR", 1200, "1.200", {"cem", "mil", "e", "duzentos"}, 1, {"mil", "e duzentos"}},
        FormCase{"pt-BR", 101, "101", {"cem", "cento", "e", "um"}, 1, {"cento e um"}}),
    [](const testing::TestParamInfo<FormCase>& info) {
      return TestName(info.param.code) + std::to_string(info.param.number) +
             (info.param.callerTop == kFactsTop ? "AtTheTop" : "");
    });

// Every language forms a few numbers from its own units (each of more than one unit, as the
// check of the buttons after the first click needs): a tens word with its one, a hundred
// with a one after it, a million and one (two lines), and the facts' panel at the top.
std::vector<FormCase> OwnUnitCases() {
  std::vector<FormCase> cases;
  for (const char* code : OtherLanguages()) {
    for (const uint64_t number : {31ull, 101ull, 1000001ull}) {
      cases.push_back({code, number, "", {}, 0, {}});
    }
    cases.push_back({code, 2000000, "", {}, 0, {}, kFactsTop});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(OwnUnits, FormInLanguage, testing::ValuesIn(OwnUnitCases()),
                         [](const testing::TestParamInfo<FormCase>& info) {
                           return TestName(info.param.code) + std::to_string(info.param.number) +
                                  (info.param.callerTop == kFactsTop ? "AtTheTop" : "");
                         });

}  // namespace
