// Counting by a step on the started machine: the step from a key or a keypad click, the
// numbers shown and said one after another, the stop by a key or click, and the limit.
#include "numbers/counting.h"

#include <gtest/gtest.h>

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
using entry_test::Said;
using host::MouseButton;

constexpr int kCountInk = 4;

class Counting : public entry_test::ActivityMachine {
 protected:
  void SetUp() override {
    ActivityMachine::SetUp();
    host_.SetFrameCapture(true);
  }
  void Run() {
    before_ = host_.Pixels();
    host_.Script(host_.ScriptLeft());
    host_.ClearSoundLog();
    host_.ClearFrames();
    start_ = host_.NowMs();
    numbers::CountBy();
    after_ = host_.Pixels();
  }
  // The digit window of every number shown, in order: the display is kept whenever it changed
  // and the program waited, and each number is drawn at once and then said and waited on.
  std::vector<std::string> NumbersShown() const {
    std::vector<std::string> out;
    for (const auto& frame : host_.Frames()) {
      const std::string cells = InkedCells(frame.pixels, kCountInk);
      if (cells.find('#') != std::string::npos) out.push_back(cells);
    }
    return out;
  }
  void SpeechOff() { settings::programSettings.speechOn[0] = 'N'; }

  std::vector<uint8_t> before_, after_;
  uint32_t start_ = 0;
};

struct StepCase {
  const char* name;
  int key;  // 0: the step comes from a click at (x, y)
  int x, y;
  const char* said;  // the first three numbers
};

class CountingStep : public Counting, public testing::WithParamInterface<StepCase> {};

TEST_P(CountingStep, ComesFromTheKeyOrTheKeypad) {
  const StepCase& c = GetParam();
  if (c.key != 0) {
    host_.PushKey(c.key);
  } else {
    host_.PushClick(MouseButton::kLeft, c.x, c.y);
  }
  host_.PushKeyAt(9000, ' ');
  Run();
  const std::string said = Said(host_);
  EXPECT_EQ(said.substr(0, std::string(c.said).size()), c.said) << said;
  EXPECT_GE(NumbersShown().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Steps, CountingStep,
                         testing::Values(StepCase{"Key0MeansTen", '0', 0, 0, "10, 20, 30"},
                                         StepCase{"Key1", '1', 0, 0, "1, 2, 3"},
                                         StepCase{"Key9", '9', 0, 0, "9, 18, 20, 7"},
                                         StepCase{"Keypad0MeansTen", 0, 415, 335, "10, 20, 30"},
                                         StepCase{"Keypad7", 0, 415, 280, "7, 14, 20, 1"}),
                         [](const testing::TestParamInfo<StepCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Counting, ARightClickOnTheKeypadChoosesTooAndAClickEndsTheCount) {
  host_.PushClick(MouseButton::kRight, 445, 315);  // 2
  host_.PushClickAt(3500, MouseButton::kRight, 200, 200);
  Run();
  EXPECT_EQ(Said(host_).substr(0, 7), "2, 4, 6");
}

TEST_F(Counting, WithSpeechOffANumberComesEverySecondUntilAKey) {
  SpeechOff();
  host_.PushKey('0');
  host_.PushKeyAt(2500, 'q');  // during the third number's pause
  Run();
  EXPECT_EQ(Said(host_), "");
  const std::vector<std::string> shown = NumbersShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "           ##");
  EXPECT_EQ(shown[2], "           ##");
  EXPECT_EQ(host_.NowMs() - start_, 3000u) << "three pauses of a second, then the key is seen";
  EXPECT_EQ(InkedCells(after_, kCountInk), "           ##") << "the last number stays";
}

TEST_F(Counting, TheScreenWhileCountingAndAfter) {
  host_.PushKey('5');
  host_.PushKeyAt(1, 'q');
  Run();
  const std::vector<uint8_t>& prompt = host_.Screen(0);
  EXPECT_GT(Count(prompt, 22, 200, 280, 214, 5), 0) << "Choose a number to count by,";
  EXPECT_GT(Count(prompt, 22, 215, 280, 229, 5), 0) << "0 to 9, (use 0 for 10).";
  EXPECT_TRUE(AllOf(prompt, 580, 0, 639, 70, 11)) << "the stop sign is covered";
  std::vector<uint8_t> counting;
  for (const auto& frame : host_.Frames()) {
    if (InkedCells(frame.pixels, kCountInk) != "             ") {
      counting = frame.pixels;
      break;
    }
  }
  ASSERT_FALSE(counting.empty());
  EXPECT_GT(Count(counting, 22, 200, 280, 214, 5), 0) << "Press any key or click to exit.";
  EXPECT_EQ(Count(counting, 22, 215, 280, 230, 5), 0);
  machine_test::SaveScreen("counting", counting);
  EXPECT_EQ(Said(host_), "5");
  EXPECT_TRUE(AllOf(after_, 22, 200, 280, 230, 3)) << "the prompt lines are erased";
  // Only the digit window keeps something: the last number.
  EXPECT_EQ(InkedCells(after_, kCountInk), "            #");
  std::vector<uint8_t> outside = after_;
  for (int y = 112; y <= 153; ++y) {
    for (int x = 21; x <= 605; ++x) outside[y * 640 + x] = before_[y * 640 + x];
  }
  EXPECT_EQ(Difference(outside, before_), "");
}

struct NotAStepCase {
  const char* name;
  int key;
  MouseButton button;
  int x, y;
};

class CountingWithoutStep : public Counting, public testing::WithParamInterface<NotAStepCase> {};

TEST_P(CountingWithoutStep, ReturnsAtOnceWithTheMachineAsItWas) {
  const NotAStepCase& c = GetParam();
  if (c.key != 0) {
    host_.PushKey(c.key);
  } else {
    host_.PushClick(c.button, c.x, c.y);
  }
  Run();
  EXPECT_EQ(host_.NowMs(), start_);
  EXPECT_EQ(Said(host_), "");
  EXPECT_EQ(Difference(after_, before_), "");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CountingWithoutStep,
    testing::Values(NotAStepCase{"Letter", 'a', MouseButton::kLeft, 0, 0},
                    NotAStepCase{"Esc", 27, MouseButton::kLeft, 0, 0},
                    NotAStepCase{"Enter", 13, MouseButton::kLeft, 0, 0},
                    NotAStepCase{"LeaveCorner", 0, MouseButton::kLeft, 20, 30},
                    NotAStepCase{"SideButton", 0, MouseButton::kLeft, 340, 265},
                    NotAStepCase{"Nowhere", 0, MouseButton::kRight, 200, 200}),
    [](const testing::TestParamInfo<NotAStepCase>& info) { return std::string(info.param.name); });

// Near the limit: the count stops by itself after the last number not above 2,147,000,000.
struct LimitCase {
  const char* name;
  int16_t step;
  int32_t start;
  size_t numbers;
  const char* lastSaid;
};

class CountingLimit : public Counting, public testing::WithParamInterface<LimitCase> {};

TEST_P(CountingLimit, StopsBeforePassingIt) {
  const LimitCase& c = GetParam();
  host_.ClearSoundLog();
  host_.ClearFrames();
  numbers::CountUpFrom(c.step, c.start);  // no input: only the limit ends it
  EXPECT_EQ(NumbersShown().size(), c.numbers);
  const std::string said = Said(host_);
  const std::string last = c.lastSaid;
  ASSERT_GE(said.size(), last.size());
  EXPECT_EQ(said.substr(said.size() - last.size()), last);
  EXPECT_EQ(InkedCells(host_.Pixels(), kCountInk), "   ##########");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountingLimit,
    testing::Values(LimitCase{"TensEndOnTheLimit", 10, 2'146'999'990, 2,
                              "2, billion, 1, hundred, 40, 7, million"},
                    LimitCase{"OnesEndOnTheLimit", 1, 2'146'999'999, 2,
                              "2, billion, 1, hundred, 40, 7, million"},
                    LimitCase{
                        "SevensStopShortOfIt", 7, 2'146'999'995, 1,
                        "2, billion, 1, hundred, 40, 6, million, 9, hundred, 90, 9, thousand, 9, "
                        "hundred, 90, 5"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
