// The number entry on the started machine: digits from keys and keypad clicks, the
// leading-zero and thirteen-digit rules, Say, Write, Form, Clear, Exit and Esc, the quiz mode
// with its beeps, Help and reward picture, and the screen put back at the end.
#include "numbers/number_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_test_support.h"
#include "numbers/activities.h"
#include "numbers_test_support.h"
#include "platform/key_codes.h"
#include "screen/screen_helpers.h"

namespace {

using entry_test::AllOf;
using entry_test::At;
using entry_test::Count;
using entry_test::Difference;
using entry_test::InkedCells;
using entry_test::kHighNote;
using entry_test::kLowNote;
using entry_test::Notes;
using entry_test::Said;
using entry_test::WordLines;
using host::MouseButton;
using numbers::NumberRegister;
using numbers_test::Register;
using shell::layout::EntryMode;

constexpr int kEntryInk = 5;

TEST(FormatGrouped, PutsTheSeparatorBetweenGroupsOfThree) {
  const lang::DigitGrouping english, spaced = {' ', 5}, dotted = {'.', 4};
  const struct {
    uint64_t number;
    lang::DigitGrouping grouping;
    const char* text;
  } cases[] = {{0, english, ""},
               {7, english, "7"},
               {999, english, "999"},
               {1000, english, "1,000"},
               {100200, english, "100,200"},
               {1234567, english, "1,234,567"},
               {1000000001, english, "1,000,000,001"},
               {1234567890123, english, "1,234,567,890,123"},
               {9999999999999, english, "9,999,999,999,999"},
               {1234, spaced, "1234"},
               {12345, spaced, "12 345"},
               {1234567890123, spaced, "1 234 567 890 123"},
               {999, dotted, "999"},
               {1500, dotted, "1.500"},
               {150000000, dotted, "150.000.000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(numbers::FormatGrouped(Register(c.number), c.grouping), c.text) << c.number;
  }
  EXPECT_EQ(numbers::FormatGrouped(Register(1234567890123), english).size(), 17u);
}

class NumberEntry : public entry_test::ActivityMachine {
 protected:
  // Runs an entry over the script pushed so far (which must leave it), remembering the screen
  // before it and the screens while it waited.
  void Run(EntryMode mode, NumberRegister target = numbers::kEmptyRegister, int16_t first = 0) {
    before_ = host_.Pixels();
    host_.Script(host_.ScriptLeft());
    host_.ClearSoundLog();
    numbers::EnterNumber(
        mode == EntryMode::kAny ? "Enter Any Number." : "Enter The Number Written Below.", mode,
        target, first);
    after_ = host_.Pixels();
  }
  void RunAny() { Run(EntryMode::kAny); }
  void RunQuiz(uint64_t number) {
    const std::string digits = std::to_string(number);
    Run(EntryMode::kQuiz, Register(number), static_cast<int16_t>(13 - digits.size()));
  }
  const std::vector<uint8_t>& Screen(size_t n) const { return host_.Screen(n); }

  // The quiz reward covers the top-right corner the entry saved.
  bool RewardShown(const std::vector<uint8_t>& screen) const {
    int changed = 0;
    for (int y = 0; y <= 117; ++y) {
      for (int x = 505; x <= 639; ++x) changed += screen[y * 640 + x] != corner_[y * 640 + x];
    }
    return changed > 200;
  }
  // What the corner holds while the entry runs without a reward: the stop sign covered.
  void RememberCorner(size_t step) { corner_ = Screen(step); }

  std::vector<uint8_t> before_, after_, corner_;
};

TEST_F(NumberEntry, DigitsEnterFromTheRightAndAreSaid) {
  host_.PushKeys("123s");
  host_.PushKey('x');
  RunAny();
  EXPECT_EQ(InkedCells(Screen(1), kEntryInk), "            #");
  EXPECT_EQ(InkedCells(Screen(3), kEntryInk), "          ###");
  EXPECT_EQ(Said(host_), "1, hundred, 20, 3");
  EXPECT_EQ(Notes(host_, kLowNote), 0);
}

TEST_F(NumberEntry, ZeroIsRefusedOnlyAsTheFirstDigit) {
  host_.PushKeys("0105s");
  host_.PushKey('x');
  RunAny();
  EXPECT_EQ(InkedCells(Screen(1), kEntryInk), "             ");
  EXPECT_EQ(InkedCells(Screen(4), kEntryInk), "          ###");
  EXPECT_EQ(Said(host_), "1, hundred, 5");
  EXPECT_EQ(Notes(host_, kLowNote) + Notes(host_, kHighNote), 0) << "refused without a sound";
}

TEST_F(NumberEntry, TheThirteenthDigitFillsTheRegisterAndClearMakesRoom) {
  host_.PushKeys("1234567890123");
  host_.PushKeys("4s");  // a 14th digit is ignored
  host_.PushKeys("c7s");
  host_.PushKey('x');
  RunAny();
  EXPECT_EQ(InkedCells(Screen(13), kEntryInk), "#############");
  EXPECT_EQ(Difference(Screen(14), Screen(13)), "") << "the 14th digit changed the screen";
  EXPECT_EQ(Notes(host_, kHighNote), 1);
  EXPECT_EQ(Notes(host_, kLowNote), 0);
  EXPECT_EQ(Said(host_),
            "1, trillion, 2, hundred, 30, 4, billion, 5, hundred, 60, 7, million, 8, hundred, 90, "
            "thousand, 1, hundred, 20, 3, 7");
  EXPECT_EQ(InkedCells(Screen(17), kEntryInk), "            #");
}

TEST_F(NumberEntry, ClearGivesBackAllThirteenCellsAndTheLeadingZeroRule) {
  host_.PushKeys("58c");
  host_.PushKey('0');  // a leading zero again after Clear
  host_.PushKeys("1234567890123");
  host_.PushKeys("4s");
  host_.PushKey('x');
  RunAny();
  EXPECT_EQ(InkedCells(Screen(3), kEntryInk), "             ");
  EXPECT_EQ(InkedCells(Screen(4), kEntryInk), "             ") << "the leading zero was taken";
  EXPECT_EQ(InkedCells(Screen(16), kEntryInk), " ############");
  EXPECT_EQ(InkedCells(Screen(17), kEntryInk), "#############");
  EXPECT_EQ(Difference(Screen(18), Screen(17)), "") << "a 14th digit changed the screen";
  EXPECT_EQ(Notes(host_, kHighNote), 1) << "the thirteenth digit fills the register";
  EXPECT_EQ(Said(host_),
            "1, trillion, 2, hundred, 30, 4, billion, 5, hundred, 60, 7, million, 8, hundred, 90, "
            "thousand, 1, hundred, 20, 3");
}

TEST_F(NumberEntry, ClearTakesTheWrittenWordsAway) {
  host_.PushKeys("12w");
  host_.PushKey('c');
  host_.PushKey('x');
  RunAny();
  EXPECT_EQ(WordLines(Screen(3), 263), 1);
  EXPECT_TRUE(AllOf(Screen(4), 1, 250, 308, 346, 3)) << "the words stayed after Clear";
  EXPECT_EQ(InkedCells(Screen(4), kEntryInk), "             ");
}

// Enter is no command in either mode: nothing changes, nothing sounds, the entry goes on.
TEST_F(NumberEntry, EnterDoesNothingInEitherMode) {
  for (const EntryMode mode : {EntryMode::kAny, EntryMode::kQuiz}) {
    SCOPED_TRACE(mode == EntryMode::kAny ? "any number" : "quiz");
    host_.PushKey('5');
    host_.PushKey(keys::kKeyEnter);
    host_.PushKeys("27");
    host_.PushKey(keys::kKeyEnter);
    host_.PushKey('x');
    if (mode == EntryMode::kQuiz) {
      RunQuiz(527);
    } else {
      RunAny();
    }
    EXPECT_EQ(host_.ScriptLeft(), 0u);
    EXPECT_EQ(Difference(Screen(2), Screen(1)), "");
    EXPECT_EQ(InkedCells(Screen(4), kEntryInk), "          ###");
    EXPECT_EQ(Difference(Screen(5), Screen(4)), "");
    EXPECT_EQ(Notes(host_, kLowNote), 0);
    EXPECT_EQ(Notes(host_, kHighNote), mode == EntryMode::kQuiz ? 2 : 0);
    EXPECT_EQ(Said(host_), "");
    // The quiz leaves its digits for the quiz to clear.
    if (mode == EntryMode::kAny) {
      EXPECT_EQ(Difference(after_, before_), "");
    }
  }
}

TEST_F(NumberEntry, SayWriteAndFormOnTheEmptyRegisterGiveTheLowBeep) {
  host_.PushKeys("12c");
  host_.PushKeys("swf");
  host_.PushKey('x');
  RunAny();
  EXPECT_EQ(Notes(host_, kLowNote), 3);
  EXPECT_EQ(Said(host_), "");
  EXPECT_TRUE(AllOf(Screen(6), 1, 250, 308, 346, 3)) << "no words box";
}

TEST_F(NumberEntry, DelIsTheCodeOfSAndSays) {
  host_.PushKeys("12");
  host_.PushExtendedKey(keys::kScanDelete);
  host_.PushKey(keys::kKeyEnter);  // nothing
  host_.PushKey('x');
  RunAny();
  EXPECT_EQ(Said(host_), "12");
  EXPECT_EQ(Difference(Screen(4), Screen(3)), "");
}

TEST_F(NumberEntry, KeysTypedWhileANumberIsSaidAreDropped) {
  host_.PushKeys("12s");
  host_.PushKeyAt(50, '5');  // while "12" is said
  host_.PushKeys("s");
  host_.PushKey('x');
  RunAny();
  EXPECT_EQ(Said(host_), "12, 12");
}

TEST_F(NumberEntry, WriteDrawsTheWordsBoxAndANewDigitErasesIt) {
  host_.PushKeys("1000001w");
  host_.PushKeys("5");
  host_.PushKey('x');
  RunAny();
  const std::vector<uint8_t>& written = Screen(8);
  EXPECT_EQ(At(written, 3, 252), 15) << "raised box, lit edge";
  EXPECT_EQ(At(written, 307, 344), 8) << "raised box, shaded edge";
  EXPECT_EQ(At(written, 100, 300), 5) << "box fill";
  EXPECT_EQ(WordLines(written, 263), 2) << "one million / one";
  EXPECT_GT(Count(written, 15, 263, 300, 276, 9), 0);
  EXPECT_TRUE(AllOf(Screen(9), 1, 250, 308, 346, 3)) << "the digit erased the words";
  EXPECT_EQ(Said(host_), "");
}

TEST_F(NumberEntry, KeypadClicksWithEitherButtonEnterDigits) {
  host_.PushClick(MouseButton::kRight, 415, 280);  // 7
  host_.PushClick(MouseButton::kLeft, 430, 327);   // the edge of 0, 1 and 2: 0
  host_.PushClick(MouseButton::kLeft, 480, 315);   // 3
  host_.PushClick(MouseButton::kRight, 10, 10);    // a right click on the leave sign: nothing
  host_.PushClick(MouseButton::kLeft, 340, 240);   // Say
  host_.PushClick(MouseButton::kLeft, 340, 330);   // Exit
  RunAny();
  EXPECT_EQ(InkedCells(Screen(3), kEntryInk), "          ###");
  EXPECT_EQ(Difference(Screen(4), Screen(3)), "");
  EXPECT_EQ(Said(host_), "7, hundred, 3");
}

TEST_F(NumberEntry, ALeftClickOnTheLeaveSignEndsTheEntry) {
  host_.PushKeys("42");
  host_.PushClick(MouseButton::kLeft, 45, 60);
  RunAny();
  EXPECT_EQ(host_.ScriptLeft(), 0u);
  EXPECT_EQ(Difference(after_, before_), "");
}

TEST_F(NumberEntry, TheMachineIsPutBackExactly) {
  host_.PushKeys("98765w");
  host_.PushKey('f');            // the band of the exercise comes back too
  host_.PushKey(keys::kKeyEsc);  // leaves the word grid
  host_.PushKey(keys::kKeyEsc);  // leaves the entry
  RunAny();
  const std::vector<uint8_t>& running = Screen(0);
  int signChanged = 0;
  for (int y = 0; y <= 60; ++y) {
    for (int x = 0; x <= 45; ++x) signChanged += At(running, x, y) != At(before_, x, y);
  }
  // The sign is drawn when the library has its picture.
  if (gk::ImageLoaded(shell::resources.leaveSign)) {
    EXPECT_GT(signChanged, 100) << "the leave sign shows while the entry runs";
  }
  EXPECT_FALSE(shell::LeaveSignShown());
  EXPECT_TRUE(AllOf(running, 580, 0, 639, 70, 11)) << "the stop sign is covered";
  EXPECT_GT(Count(running, 22, 175, 300, 190, 5), 0) << "the prompt";
  EXPECT_NE(Difference(Screen(7), Screen(6)), "") << "Form showed the word grid";
  EXPECT_EQ(Difference(Screen(8), Screen(6)), "") << "Form put its band back";
  EXPECT_EQ(Difference(after_, before_), "");
}

TEST_F(NumberEntry, QuizNumberTypedRightGivesTwoHighBeepsAndTheReward) {
  host_.PushKeys("527");
  host_.PushKeys("4");  // full: ignored
  host_.PushKey('c');
  host_.PushKey('x');
  RunQuiz(527);
  RememberCorner(0);
  EXPECT_EQ(InkedCells(Screen(3), kEntryInk), "          ###");
  EXPECT_EQ(Notes(host_, kHighNote), 2);
  EXPECT_EQ(Notes(host_, kLowNote), 0);
  EXPECT_FALSE(RewardShown(Screen(2)));
  EXPECT_TRUE(RewardShown(Screen(3)));
  machine_test::SaveScreen("quiz_reward", Screen(3));
  EXPECT_EQ(Difference(Screen(4), Screen(3)), "");
  EXPECT_FALSE(RewardShown(Screen(5))) << "Clear takes the reward away";
  EXPECT_EQ(Difference(after_, before_), "");
}

// The words show only the non-zero groups, but every digit must be typed, the zeros inside the
// number included.
TEST_F(NumberEntry, AQuizNumberIsTypedWithItsInnerZeros) {
  host_.PushKeys("417");  // the zeros left out: the 1 is wrong
  host_.PushKey('c');
  host_.PushKeys("4000000017");
  host_.PushKey('s');
  host_.PushKey('x');
  RunQuiz(4000000017);
  RememberCorner(0);
  EXPECT_EQ(InkedCells(Screen(3), kEntryInk), "            #") << "a 0 was needed after the 4";
  EXPECT_EQ(Notes(host_, kLowNote), 2);
  EXPECT_EQ(InkedCells(Screen(13), kEntryInk), "    #########");
  EXPECT_EQ(InkedCells(Screen(14), kEntryInk), "   ##########");
  EXPECT_FALSE(RewardShown(Screen(13)));
  EXPECT_TRUE(RewardShown(Screen(14)));
  EXPECT_EQ(Notes(host_, kHighNote), 2);
  EXPECT_EQ(Said(host_), "4, billion, 17");
}

TEST_F(NumberEntry, AWrongQuizDigitGivesTheLowBeepAndChangesNothing) {
  host_.PushKeys("53");
  host_.PushKey('x');
  RunQuiz(527);
  EXPECT_EQ(Notes(host_, kLowNote), 1);
  EXPECT_EQ(InkedCells(Screen(2), kEntryInk), "            #");
  EXPECT_EQ(Difference(Screen(2), Screen(1)), "");
  EXPECT_EQ(InkedCells(after_, kEntryInk), "            #") << "the quiz clears its own digits";
}

TEST_F(NumberEntry, HelpTypesTheNextDigitAndForfeitsTheReward) {
  host_.PushKeys("5h7");
  host_.PushKey('c');
  host_.PushKeys("527");
  host_.PushKey('x');
  RunQuiz(527);
  RememberCorner(0);
  EXPECT_EQ(InkedCells(Screen(3), kEntryInk), "          ###");
  EXPECT_EQ(Notes(host_, kHighNote), 4);
  EXPECT_FALSE(RewardShown(Screen(3)));
  EXPECT_FALSE(RewardShown(Screen(7))) << "Help used stays used after Clear";
  EXPECT_EQ(InkedCells(Screen(7), kEntryInk), "          ###");
}

TEST_F(NumberEntry, QuizButtonsHaveTheirOwnOrderAndWriteAndFormDoNothing) {
  host_.PushKeys("wWfF");
  host_.PushClick(MouseButton::kLeft, 340, 290);  // second button: Help
  host_.PushClick(MouseButton::kLeft, 340, 265);  // Say
  host_.PushClick(MouseButton::kLeft, 340, 310);  // Clear
  host_.PushClick(MouseButton::kLeft, 340, 330);  // Exit
  RunQuiz(527);
  EXPECT_EQ(Difference(Screen(4), Screen(0)), "");
  EXPECT_EQ(Notes(host_, kLowNote), 0);
  EXPECT_EQ(InkedCells(Screen(5), kEntryInk), "            #");
  EXPECT_EQ(Said(host_), "5");
  EXPECT_EQ(InkedCells(Screen(7), kEntryInk), "             ");
}

TEST_F(NumberEntry, ScreensForLooking) {
  host_.PushKeys("9999999999999w");
  host_.PushKey('x');
  RunAny();
  machine_test::SaveScreen("machine", before_);
  machine_test::SaveScreen("entry_words_box", Screen(14));
  EXPECT_EQ(WordLines(Screen(14), 263), 5);
}

}  // namespace

namespace {

// The screen helpers never take a capture that holds no screen for a match.
TEST(EntryTestHelpers, EmptyCapturesMatchNothing) {
  const std::vector<uint8_t> none;
  const std::vector<uint8_t> blank(static_cast<size_t>(host::kScreenWidth) * host::kScreenHeight);
  EXPECT_NE(entry_test::Difference(none, none), "");
  EXPECT_NE(entry_test::Difference(none, blank), "");
  EXPECT_EQ(entry_test::Difference(blank, blank), "");
  EXPECT_NE(entry_test::InkedCells(none, 0), "             ");
  EXPECT_NE(entry_test::InkedCells(none, 0), "#############");
  EXPECT_EQ(entry_test::InkedCells(blank, 0), "#############");
}

}  // namespace
