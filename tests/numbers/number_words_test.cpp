// Numbers in words: the words of one group, and the words box the number is written in.
#include "numbers/number_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "en/english.h"
#include "language/language.h"
#include "numbers_test_support.h"
#include "platform/graphics_kit.h"
#include "screen/beeps.h"
#include "screen/input.h"
#include "shell/machine_test_support.h"
#include "shell/startup.h"

namespace {

using lang::english::GroupToWords;
using lang::english::SpeechList;
using numbers_test::Register;

std::string ListText(const SpeechList& list) {
  std::string out;
  for (int16_t index : list) {
    if (!out.empty()) out += ',';
    out += std::to_string(index);
  }
  return out;
}

TEST(GroupToWords, GivesTheWordsAndSpeechWordsOfEveryKindOfGroup) {
  struct Case {
    const char* group;
    int16_t scale;
    const char* text;
    SpeechList list;
  };
  const Case cases[] = {
      {"  7", 28, "seven", {7, -1, -1, -1, -1}},
      {" 13", 28, "thirteen", {13, -1, -1, -1, -1}},
      {" 20", 28, "twenty", {20, -1, -1, -1, -1}},
      {" 21", 28, "twenty one", {20, 1, -1, -1, -1}},
      {" 40", 28, "forty", {22, -1, -1, -1, -1}},
      {"100", 28, "one hundred", {1, 28, -1, -1, -1}},
      {"105", 28, "one hundred five", {1, 28, 5, -1, -1}},
      {"110", 28, "one hundred ten", {1, 28, 10, -1, -1}},
      {"115", 28, "one hundred fifteen", {1, 28, 15, -1, -1}},
      {"120", 28, "one hundred twenty", {1, 28, 20, -1, -1}},
      {"999", 28, "nine hundred ninety nine", {9, 28, 27, 9, -1}},
      {"045", 28, "forty five", {22, 5, -1, -1, -1}},
      // The scale word follows after one space.
      {"777", 29, "seven hundred seventy seven thousand", {7, 28, 25, 7, 29}},
      {"5", 32, "five trillion", {5, 32, -1, -1, -1}},
      {"001", 30, "one million", {1, 30, -1, -1, -1}},
      {"019", 31, "nineteen billion", {19, 31, -1, -1, -1}},
      {"880", 29, "eight hundred eighty thousand", {8, 28, 26, 29, -1}},
      {"302", 28, "three hundred two", {3, 28, 2, -1, -1}},
      {"  9", 28, "nine", {9, -1, -1, -1, -1}},
      {" 90", 28, "ninety", {27, -1, -1, -1, -1}},
      // Blank and all-zero groups say nothing, not even their scale word.
      {"000", 29, "", {-1, -1, -1, -1, -1}},
      {"   ", 30, "", {-1, -1, -1, -1, -1}},
      {" ", 32, "", {-1, -1, -1, -1, -1}},
      {"0", 32, "", {-1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.group << "\" scale " << c.scale);
    const lang::english::GroupWords words = GroupToWords(c.group, c.scale);
    EXPECT_EQ(words.text, c.text);
    EXPECT_EQ(ListText(words.list), ListText(c.list));
  }
}

TEST(SmallNumberWord, NamesOneToNineteenAndNothingElse) {
  EXPECT_EQ(lang::english::SmallNumberWord(1), "one");
  EXPECT_EQ(lang::english::SmallNumberWord(12), "twelve");
  EXPECT_EQ(lang::english::SmallNumberWord(19), "nineteen");
  for (int n : {0, 20, -1, 100}) EXPECT_EQ(lang::english::SmallNumberWord(n), "") << n;
}

// Writing numbers into the words box on the machine after a real start-up.
class WordsBox : public machine_test::StartedMachine {
 protected:
  void TearDown() override {
    lang::Select("en");
    StartedMachine::TearDown();
  }

  // Puts `screen` back on page 0.
  void Restore(const std::vector<uint8_t>& screen) {
    std::memcpy(gk::PagePixels(0), screen.data(), screen.size());
    gk::Touch();
  }
};

struct Layout {
  uint64_t number;
  std::vector<const char*> lines;
  const char* language = "en";
  bool close = false;  // 12 rows apart from the box's top, as more than five lines need
};

const Layout kLayouts[] = {
    {7, {"seven"}},
    {1000001, {"one million", "one"}},
    {5000000000000, {"five trillion"}},
    {9999999999999,
     {"nine trillion", "nine hundred ninety nine billion", "nine hundred ninety nine million",
      "nine hundred ninety nine thousand", "nine hundred ninety nine"}},
    {12045, {"twelve thousand", "forty five"}},
    {100200, {"one hundred thousand", "two hundred"}},
    // A German word too long for the box breaks at a join of two units, with a hyphen; a
    // Spanish line between words.
    {777777, {"siebenhundertsiebenundsiebzig-", "tausendsiebenhundertsiebenundsiebzig"}, "de"},
    {777000000000, {"setecientos setenta y siete mil", "millones"}, "es"},
    // Lines that would need more than the box's five run on after each other.
    {9777777777777,
     {"neun Billionen siebenhundertsieben-", "undsiebzig Milliarden siebenhundert-",
      "siebenundsiebzig Millionen sieben-", "hundertsiebenundsiebzigtausend-",
      "siebenhundertsiebenundsiebzig"},
     "de"},
    // Finnish writes the longest numbers in more letters than five lines hold: seven lines,
    // 12 rows apart from the top of the box.
    {9777777777777,
     {"yhdeksän biljoonaa seitsemänsataa-", "seitsemänkymmentäseitsemän miljardia",
      "seitsemänsataaseitsemänkymmentä-", "seitsemän miljoonaa seitsemänsataa-",
      "seitsemänkymmentäseitsemäntuhatta-", "seitsemänsataaseitsemänkymmentä-", "seitsemän"},
     "fi",
     true},
};

TEST_F(WordsBox, WritesOneLineForEachNonZeroGroupInARaisedBox) {
  struct Box {
    const char* caller;
    shell::Rect rect;
    int16_t firstY;
  };
  const Box boxes[] = {{"entry", {3, 252, 307, 344}, 263}, {"quiz", {3, 207, 307, 299}, 218}};
  constexpr int16_t kX = 15;
  for (const Box& box : boxes) {
    for (const Layout& layout : kLayouts) {
      SCOPED_TRACE(testing::Message()
                   << box.caller << ' ' << layout.language << ' ' << layout.number);
      ASSERT_TRUE(lang::Select(layout.language));
      const std::vector<uint8_t> before = host_.Pixels();
      const bool cursor = host_.CursorVisible();
      numbers::WriteOrSayNumber(Register(layout.number), kX, box.firstY, 5, 9, 5, box.rect, true,
                                false);
      const std::vector<uint8_t> written = host_.Pixels();
      machine_test::SaveScreen((std::string("words_") + box.caller + "_" + layout.language + "_" +
                                std::to_string(layout.number))
                                   .c_str(),
                               written);
      EXPECT_EQ(host_.CursorVisible(), cursor);

      // Ink of colour 9 only on the lines' rows, packed 15 pixels apart (12 from the box's top
      // inside its bevel), and on each of them.
      const int lines = static_cast<int>(layout.lines.size());
      const int firstY = layout.close ? box.rect.y1 + 4 : box.firstY;
      const int spacing = layout.close ? 12 : 15;
      for (int y = box.rect.y1; y <= box.rect.y2; ++y) {
        int ink = 0;
        for (int x = box.rect.x1; x <= box.rect.x2; ++x)
          ink += machine_test::At(written, x, y) == 9;
        const bool onLine = y >= firstY && y < firstY + spacing * (lines - 1) + 14;
        if (!onLine) {
          EXPECT_EQ(ink, 0) << "row " << y;
        }
      }
      EXPECT_LE(firstY + spacing * (lines - 1) + 12, box.rect.y2 - 3) << "ink below the bevel";
      for (int line = 0; line < lines; ++line) {
        int ink = 0;
        for (int y = firstY + spacing * line; y < firstY + spacing * line + 14; ++y) {
          for (int x = kX; x <= box.rect.x2; ++x) ink += machine_test::At(written, x, y) == 9;
        }
        EXPECT_GT(ink, 20) << "line " << line;
      }

      // The same as the raised box with the expected texts put there by hand; nothing else on
      // the screen changed.
      Restore(before);
      shell::DrawRaisedButton(box.rect.x1, box.rect.y1, box.rect.x2, box.rect.y2, 5, gk::kFillSolid,
                              3);
      gk::SelectFont(&shell::resources.textFont);
      gk::SetTextFlag(layout.close ? gk::kTextInkOnly : 0);
      gk::SetTextColours(9, 5);
      for (int line = 0; line < lines; ++line) {
        gk::DrawText(kX, firstY + spacing * line, layout.lines[static_cast<size_t>(line)]);
      }
      gk::SetTextFlag(0);
      const std::vector<uint8_t> expected = host_.Pixels();
      int differing = 0;
      for (size_t i = 0; i < expected.size(); ++i) differing += expected[i] != written[i];
      EXPECT_EQ(differing, 0);
      // The bevel is 3 pixels: light on the top left, dark on the bottom right, fill inside.
      EXPECT_EQ(machine_test::At(written, box.rect.x1 + 2, box.rect.y1 + 40), 15);
      EXPECT_EQ(machine_test::At(written, box.rect.x1 + 40, box.rect.y1 + 2), 15);
      EXPECT_EQ(machine_test::At(written, box.rect.x2 - 2, box.rect.y1 + 40), 8);
      EXPECT_EQ(machine_test::At(written, box.rect.x1 + 40, box.rect.y2 - 2), 8);
      EXPECT_EQ(machine_test::At(written, box.rect.x1 + 3, box.rect.y2 - 3), 5);
      EXPECT_EQ(machine_test::At(written, box.rect.x2 - 3, box.rect.y1 + 3), 5);
      Restore(before);
    }
  }
}

TEST_F(WordsBox, TheEmptyRegisterDrawsNoBoxAndSaysNothing) {
  const std::vector<uint8_t> before = host_.Pixels();
  host_.ClearSoundLog();
  numbers::WriteOrSayNumber(numbers::kEmptyRegister, 15, 263, 5, 9, 5, {3, 252, 307, 344}, true,
                            true);
  EXPECT_EQ(host_.Pixels(), before);
  EXPECT_TRUE(host_.SoundLog().empty());
}

TEST_F(WordsBox, SayingAloneDrawsNothing) {
  const std::vector<uint8_t> before = host_.Pixels();
  numbers::WriteOrSayNumber(Register(123), 15, 263, 5, 9, 5, {3, 252, 307, 344}, false, true);
  EXPECT_EQ(host_.Pixels(), before);
}

TEST(RegisterGroups, CutsTheRegisterIntoItsFiveGroups) {
  const numbers::NumberRegister reg = Register(1234567890123);
  const auto groups = lang::english::RegisterGroups(numbers::RegisterText(reg));
  const char* texts[] = {"1", "234", "567", "890", "123"};
  const int16_t scales[] = {32, 31, 30, 29, 28};
  for (size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i].text, texts[i]);
    EXPECT_EQ(groups[i].scale, scales[i]);
  }
  const numbers::NumberRegister smallReg = Register(12045);
  const auto small = lang::english::RegisterGroups(numbers::RegisterText(smallReg));
  EXPECT_EQ(small[0].text, " ");
  EXPECT_EQ(small[2].text, "   ");
  EXPECT_EQ(small[3].text, " 12");
  EXPECT_EQ(small[4].text, "045");
}

}  // namespace
