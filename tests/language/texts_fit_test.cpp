// Every language's texts fit the places the screens give them, and every screen's hot letters
// are keys of their own.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "language/language.h"
#include "language_test_support.h"
#include "screen/screens.h"

namespace {

namespace screens = shell::screens;

constexpr int kCell = 8;  // the text font's letters, the last column blank

int Letters(std::string_view text) { return static_cast<int>(lang::LetterCount(text)); }

template <typename Command>
void ExpectHotKeysOwnTheirKeys(const shell::Screen<Command>& screen, const lang::Texts& texts,
                               const std::string& where) {
  std::set<char> taken;
  for (const shell::KeyRow<Command>& row : screen.keys) {
    if (row.key > 0 && row.key < 128 && std::isalpha(row.key)) {
      taken.insert(static_cast<char>(std::toupper(row.key)));
    }
  }
  for (const shell::Control<Command>& c : screen.controls) {
    if (c.label == nullptr) continue;
    const lang::HotText label = texts.*c.label;
    const char hot = lang::HotLetter(label);
    // The key is the letter typed: an ASCII letter, either case.
    ASSERT_TRUE(hot > 0 && std::isalpha(static_cast<unsigned char>(hot)))
        << where << ": \"" << label.marked << "\" has no hot ASCII letter";
    EXPECT_TRUE(taken.insert(static_cast<char>(std::toupper(hot))).second)
        << where << ": '" << hot << "' of \"" << label.marked << "\" is taken";
  }
}

// A label inside its box: where the English one is described, or centred (screen.h).
template <typename Command>
void ExpectLabelsInsideButtons(const shell::Screen<Command>& screen, const lang::Texts& texts,
                               bool described, const std::string& where) {
  for (const shell::Control<Command>& c : screen.controls) {
    if (c.look.style == shell::ButtonStyle::kNone) continue;
    const shell::Rect box = c.box.value_or(c.area);
    const int edge = c.look.style == shell::ButtonStyle::kRaised ? c.look.edge : 1;
    const std::string plain = lang::PlainText(texts.*c.label);
    const int ink = kCell * Letters(plain) + c.hotGap - 1;
    if (described) {
      EXPECT_LE(c.labelAt.x + ink - 1, box.x2 - edge) << where << ": " << plain;
    } else {
      EXPECT_LE(ink, box.x2 - box.x1 + 1 - 2 * edge - 2) << where << ": " << plain;
    }
  }
}

class LanguageTexts : public testing::TestWithParam<const lang::Language*> {};

TEST_P(LanguageTexts, HotLettersAreKeysOfTheirOwnOnEveryScreen) {
  const lang::Texts& texts = GetParam()->texts;
  ExpectHotKeysOwnTheirKeys(screens::kEntryAny, texts, "entry");
  ExpectHotKeysOwnTheirKeys(screens::kEntryQuiz, texts, "quiz");
  ExpectHotKeysOwnTheirKeys(screens::kFacts, texts, "facts");
  ExpectHotKeysOwnTheirKeys(screens::kWordGrid, texts, "word grid");
  ExpectHotKeysOwnTheirKeys(screens::kQuit, texts, "quit prompt");
}

TEST_P(LanguageTexts, ButtonLabelsFitTheirButtons) {
  const lang::Language& language = *GetParam();
  const bool described = &language == lang::Languages().front();
  ExpectLabelsInsideButtons(screens::kEntryAny, language.texts, described, "entry");
  ExpectLabelsInsideButtons(screens::kEntryQuiz, language.texts, described, "quiz");
  ExpectLabelsInsideButtons(screens::kFacts, language.texts, described, "facts");
  ExpectLabelsInsideButtons(screens::kWordGrid, language.texts, described, "word grid");
  ExpectLabelsInsideButtons(screens::kQuit, language.texts, described, "quit prompt");
}

TEST_P(LanguageTexts, TextsFitTheirPlaces) {
  const lang::Texts& t = GetParam()->texts;
  struct Place {
    std::string what;
    std::string_view text;
    int x;      // where it starts
    int right;  // the last column its ink may take
  };
  const screens::Notice& notice = screens::kSoundDeviceNotice;
  std::vector<Place> places = {
      {"entry prompt", t.enterAny, screens::kEntryPromptLine.x1, screens::kEntryPromptLine.x2},
      {"quiz prompt", t.enterQuiz, screens::kEntryPromptLine.x1, screens::kEntryPromptLine.x2},
      {"count step", t.countStepFirst, screens::kCountPromptLines.x1,
       screens::kCountPromptLines.x2},
      {"count step", t.countStepSecond, screens::kCountPromptLines.x1,
       screens::kCountPromptLines.x2},
      {"counting", t.countRunning, screens::kCountPromptLines.x1, screens::kCountPromptLines.x2},
      // The panel's title left of the grid; its second line ends before the number at x 112.
      {"word grid title", t.selectFirst, 10, shell::layout::kGridLeft - 2},
      {"word grid title", t.selectSecond, 10, 112 - kCell},
      {"quit prompt", t.quitQuestion, screens::kQuitQuestionAt.x, screens::kQuitBox.x2 - 3},
  };
  for (const std::string_view line : t.soundDeviceNotice) {
    places.push_back({"sound notice", line, notice.firstLine.x, notice.box.x2 - 3});
  }
  for (const std::string_view line : t.optionsExplanation) {
    places.push_back({"options", line, 7, screens::kOptionsWindow.x2 - 2});
  }
  // The options' fields: each label ends before its value's column (the options screen's
  // value columns: 220, 220, 224, 170, 135).
  const int valueX[5] = {220, 220, 224, 170, 135};
  for (size_t i = 0; i < t.optionsFields.size(); ++i) {
    places.push_back({"options field", t.optionsFields[i], 15, valueX[i] - 3});
  }
  for (const Place& p : places) {
    EXPECT_LE(p.x + kCell * Letters(p.text) - 2, p.right) << p.what << ": \"" << p.text << '"';
  }
  // Place-value labels run up from y 106 in the 5 x 7 label font, 6 rows a letter with the
  // blank row on top: the last letter's top ink row is 107 - 6 x letters, so 17 letters reach
  // row 5 and an 18th would lose a row above the screen.
  for (const std::string_view name : t.placeNames) {
    EXPECT_GE(107 - 6 * Letters(name), 0) << '"' << name << '"';
  }
}

// The sound resource stores 8.3 names, looked up upper-cased with ".VOC" after them.
TEST_P(LanguageTexts, EveryUnitHasARecordingOfItsOwnWithAnEightLetterName) {
  std::set<std::string> names;
  for (const lang::Unit& unit : GetParam()->units) {
    const std::string name(unit.recording);
    EXPECT_FALSE(name.empty()) << unit.text;
    EXPECT_LE(name.size(), 8u) << unit.text;
    std::string upper;
    for (const char c : name) {
      EXPECT_TRUE(c > ' ' && c < 127 && c != '.') << unit.text << ": " << name;
      upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_TRUE(names.insert(upper).second) << unit.text << ": " << name << " twice";
  }
}

INSTANTIATE_TEST_SUITE_P(Every, LanguageTexts,
                         testing::ValuesIn(lang::Languages().begin(), lang::Languages().end()),
                         [](const testing::TestParamInfo<const lang::Language*>& info) {
                           return language_test::TestName(info.param->code);
                         });

}  // namespace
