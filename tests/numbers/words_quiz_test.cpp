// The words quiz on the started machine: the random number's digit count from the settings,
// kept within the register whatever the settings file holds; the words box; the typing in
// quiz mode; the clean-up.
#include "numbers/words_quiz.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entry_test_support.h"
#include "numbers/activities.h"
#include "settings/settings.h"

namespace {

using entry_test::AllOf;
using entry_test::Count;
using entry_test::Difference;
using entry_test::InkedCells;
using entry_test::kHighNote;
using entry_test::kLowNote;
using entry_test::Notes;
using entry_test::WordLines;

constexpr int kEntryInk = 5;

// The two slots exactly as the file holds them: up to three bytes each, no NUL when all three
// are used.
settings::ProgramSettings Slots(const char* minText, const char* maxText) {
  settings::ProgramSettings record{};
  std::memcpy(record.minDigits, minText, std::min<size_t>(std::strlen(minText), 3));
  std::memcpy(record.maxDigits, maxText, std::min<size_t>(std::strlen(maxText), 3));
  return record;
}

TEST(QuizDigitRange, KeepsBothWithinTheRegisterAndInOrder) {
  const struct {
    const char* min;
    const char* max;
    int low, high;
  } cases[] = {
      {"3", "13", 3, 13},  {"1", "1", 1, 1},     {"13", "13", 13, 13},   {"9", "4", 4, 9},
      {"13", "1", 1, 13},  {"", "", 1, 1},       {"", "7", 1, 7},        {"0", "0", 1, 1},
      {"-5", "20", 1, 13}, {"99", "14", 13, 13}, {"123", "999", 13, 13}, {"x", "5", 1, 5},
      {" 4", "6", 4, 6},
  };
  for (const auto& c : cases) {
    const numbers::DigitRange range = numbers::QuizDigitRange(Slots(c.min, c.max));
    EXPECT_EQ(range.min, c.low) << '"' << c.min << "\", \"" << c.max << '"';
    EXPECT_EQ(range.max, c.high) << '"' << c.min << "\", \"" << c.max << '"';
  }
}

class WordsQuiz : public entry_test::ActivityMachine {
 protected:
  void SetDigits(const char* minText, const char* maxText) {
    const settings::ProgramSettings slots = Slots(minText, maxText);
    std::memcpy(settings::programSettings.minDigits, slots.minDigits, 3);
    std::memcpy(settings::programSettings.maxDigits, slots.maxDigits, 3);
  }
  // One quiz in which Help types the whole number (13 times is enough for any length), then
  // Exit. Returns the digit cells the number filled; the words box is in Words().
  std::string HelpedQuiz() {
    host_.PushKeys("hhhhhhhhhhhhh");
    host_.PushKey('x');
    before_ = host_.Pixels();
    host_.Script(host_.ScriptLeft());
    host_.ClearSoundLog();
    numbers::WordsQuiz();
    after_ = host_.Pixels();
    return InkedCells(host_.Screen(13), kEntryInk);
  }
  const std::vector<uint8_t>& Words() const { return host_.Screen(0); }

  std::vector<uint8_t> before_, after_;
};

// Digits from the right end, as the entry fills the register.
int Digits(const std::string& cells) {
  const size_t first = cells.find('#');
  if (first == std::string::npos) return 0;
  EXPECT_EQ(cells.find(' ', first), std::string::npos) << "digits are contiguous: " << cells;
  return static_cast<int>(cells.size() - first);
}

TEST_F(WordsQuiz, OneDigitIsOneWord) {
  SetDigits("1", "1");
  EXPECT_EQ(Digits(HelpedQuiz()), 1);
  EXPECT_EQ(WordLines(Words(), 218), 1);
  EXPECT_EQ(Notes(host_, kHighNote), 2) << "a completed quiz number beeps twice";
  EXPECT_EQ(Notes(host_, kLowNote), 0);
}

TEST_F(WordsQuiz, ThirteenDigitsFillTheRegister) {
  SetDigits("13", "13");
  // Help could not type a leading zero, so thirteen digits also show the trillions digit is 1..9.
  EXPECT_EQ(HelpedQuiz(), "#############");
  EXPECT_GE(WordLines(Words(), 218), 1);
  EXPECT_LE(WordLines(Words(), 218), 5);
  EXPECT_EQ(Notes(host_, kHighNote), 2);
}

TEST_F(WordsQuiz, TheWordsBoxAndTheClearUp) {
  SetDigits("7", "7");
  EXPECT_EQ(Digits(HelpedQuiz()), 7);
  const std::vector<uint8_t>& box = Words();
  EXPECT_EQ(entry_test::At(box, 3, 207), 15) << "raised box, lit edge";
  EXPECT_EQ(entry_test::At(box, 307, 299), 8) << "raised box, shaded edge";
  EXPECT_EQ(entry_test::At(box, 150, 290), 5) << "box fill";
  EXPECT_GT(Count(box, 15, 218, 300, 231, 9), 0) << "the first line at y = 218";
  EXPECT_EQ(Count(box, 15, 203, 300, 217, 9), 0);
  EXPECT_GT(Count(box, 22, 175, 300, 190, 5), 0) << "the prompt";
  EXPECT_EQ(InkedCells(box, kEntryInk), "             ") << "nothing typed yet";
  machine_test::SaveScreen("quiz_words", box);
  EXPECT_EQ(Difference(after_, before_), "") << "words box and digit window cleared";
}

TEST_F(WordsQuiz, LeavingAtOnceErasesTheWords) {
  SetDigits("3", "13");
  host_.PushKey(27);
  before_ = host_.Pixels();
  host_.Script(1);
  numbers::WordsQuiz();
  EXPECT_GT(Count(host_.Screen(0), 15, 218, 300, 231, 9), 0);
  EXPECT_EQ(Difference(host_.Pixels(), before_), "");
}

TEST_F(WordsQuiz, HelpScreenForLooking) {
  SetDigits("10", "10");
  host_.PushKeys("hhhh");
  host_.PushKey('x');
  host_.Script(5);
  numbers::WordsQuiz();
  machine_test::SaveScreen("quiz_help", host_.Screen(4));
  EXPECT_EQ(InkedCells(host_.Screen(4), kEntryInk), "         ####");
}

// Settings an edited or damaged file can hold: each quiz still makes a number of 1 to 13
// digits within the range the slots allow, which Help can type to the end.
TEST_F(WordsQuiz, BrokenSettingsNeverOverrunTheRegister) {
  const struct {
    const char* min;
    const char* max;
    int low, high;
  } cases[] = {{"9", "4", 4, 9},
               {"99", "0", 1, 13},
               {"", "", 1, 1},
               {"200", "150", 13, 13},
               {"5", "-3", 1, 5}};
  for (const auto& c : cases) {
    SetDigits(c.min, c.max);
    for (int run = 0; run < 8; ++run) {
      const int digits = Digits(HelpedQuiz());
      EXPECT_GE(digits, c.low) << c.min << ".." << c.max;
      EXPECT_LE(digits, c.high) << c.min << ".." << c.max;
      EXPECT_EQ(Notes(host_, kHighNote), 2) << c.min << ".." << c.max;
      EXPECT_EQ(Difference(after_, before_), "");
    }
  }
}

}  // namespace
