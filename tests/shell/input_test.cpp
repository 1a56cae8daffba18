// Keyboard, mouse and timed waits on the headless host.
#include "screen/input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "platform/sound_kit.h"

namespace {

using host::MouseButton;

class Input : public testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrent(&machine_);
    ASSERT_EQ(gk::Initialise(&machine_), 0);
    ASSERT_EQ(gk::MouseStart(), 0);
  }
  void TearDown() override { gk::MouseStop(); }

  // One call without waiting.
  int16_t Poll(int16_t stopX = 583, int16_t stopY = 0) {
    return Keep(shell::WaitForInput(stopX, stopY, false));
  }
  int16_t Keep(const shell::InputEvent& event) {
    left_ = event.left;
    right_ = event.right;
    x_ = event.x;
    y_ = event.y;
    return event.key;
  }

  host::HeadlessHost machine_;
  int16_t left_ = 9, right_ = 9, x_ = 9, y_ = 9;
};

struct ExtendedCase {
  int scanCode;
  int16_t keyCode;
};

class ExtendedKey : public Input, public testing::WithParamInterface<ExtendedCase> {};

TEST_P(ExtendedKey, ComesThroughTranslated) {
  machine_.PressNow(0);
  machine_.PressNow(GetParam().scanCode);
  EXPECT_EQ(Poll(), GetParam().keyCode);
  EXPECT_EQ(left_, 0);
  EXPECT_EQ(right_, 0);
  EXPECT_FALSE(machine_.KeyPending());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ExtendedKey,
    testing::Values(ExtendedCase{59, 28}, ExtendedCase{60, -1}, ExtendedCase{61, -2},
                    ExtendedCase{62, -3}, ExtendedCase{63, -4}, ExtendedCase{64, -5},
                    ExtendedCase{65, -6}, ExtendedCase{66, -7}, ExtendedCase{67, -8},
                    ExtendedCase{68, -9}, ExtendedCase{72, 5}, ExtendedCase{75, 19},
                    ExtendedCase{77, 4}, ExtendedCase{80, 24},
                    // Not in the table: the scan code itself, the same as a letter's code.
                    ExtendedCase{71, 'G'}, ExtendedCase{79, 'O'}, ExtendedCase{73, 'I'},
                    ExtendedCase{81, 'Q'}, ExtendedCase{82, 'R'}, ExtendedCase{83, 'S'},
                    ExtendedCase{133, 133}));

TEST_F(Input, OrdinaryKeysAreTheirAsciiCodes) {
  for (int code : {27, 13, 32, int{'0'}, int{'9'}, int{'a'}, int{'Z'}}) {
    machine_.PressNow(code);
    EXPECT_EQ(Poll(), code);
  }
}

TEST_F(Input, NothingPendingWithoutWaitingGivesZeroAndClearsEverything) {
  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(left_, 0);
  EXPECT_EQ(right_, 0);
  EXPECT_EQ(x_, 0);
  EXPECT_EQ(y_, 0);
}

TEST_F(Input, KeyFirstThenLeftThenRight) {
  machine_.ClickNow(MouseButton::kRight, 30, 40);
  machine_.ClickNow(MouseButton::kLeft, 10, 20);
  machine_.PressNow('k');
  EXPECT_EQ(Poll(), 'k');
  EXPECT_EQ(left_ + right_, 0);

  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(left_, 1);
  EXPECT_EQ(right_, 0);
  EXPECT_EQ(x_, 10);
  EXPECT_EQ(y_, 20);

  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(left_, 0);
  EXPECT_EQ(right_, 1);
  EXPECT_EQ(x_, 30);
  EXPECT_EQ(y_, 40);

  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(left_ + right_, 0);
}

struct StopCase {
  int x, y;
  bool esc;
};

class StopArea : public Input, public testing::WithParamInterface<StopCase> {};

TEST_P(StopArea, LeftClickInsideIsEsc) {
  const StopCase& c = GetParam();
  machine_.ClickNow(MouseButton::kLeft, c.x, c.y);
  EXPECT_EQ(Poll(583, 0), c.esc ? 27 : 0);
  EXPECT_EQ(left_, c.esc ? 0 : 1);
  EXPECT_EQ(right_, 0);
  EXPECT_EQ(x_, c.x);
  EXPECT_EQ(y_, c.y);
}

INSTANTIATE_TEST_SUITE_P(Edges, StopArea,
                         testing::Values(StopCase{583, 0, true}, StopCase{628, 60, true},
                                         StopCase{600, 30, true}, StopCase{582, 0, false},
                                         StopCase{629, 30, false}, StopCase{600, 61, false}));

TEST_F(Input, RightClickInTheStopAreaIsARightClick) {
  machine_.ClickNow(MouseButton::kRight, 600, 30);
  EXPECT_EQ(Poll(583, 0), 0);
  EXPECT_EQ(right_, 1);
}

TEST_F(Input, ActivityStopAreaIsTheTopLeftCorner) {
  machine_.ClickNow(MouseButton::kLeft, 45, 60);
  EXPECT_EQ(Poll(0, 0), 27);
  machine_.ClickNow(MouseButton::kLeft, 46, 60);
  EXPECT_EQ(Poll(0, 0), 0);
  EXPECT_EQ(left_, 1);
}

TEST_F(Input, FlushClicksKeepsRightClicksAndKeys) {
  machine_.ClickNow(MouseButton::kLeft, 10, 10);
  machine_.ClickNow(MouseButton::kRight, 20, 20);
  machine_.PressNow('a');
  shell::FlushClicks();
  EXPECT_EQ(Poll(), 'a');
  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(right_, 1);
  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(left_ + right_, 0);
}

TEST_F(Input, FlushKeyboardKeepsClicks) {
  machine_.PressNow('a');
  machine_.PressNow(0);
  machine_.PressNow(59);
  machine_.ClickNow(MouseButton::kLeft, 10, 10);
  shell::FlushKeyboard();
  EXPECT_FALSE(machine_.KeyPending());
  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(left_, 1);
}

TEST_F(Input, WaitingSleepsUntilTheNextEvent) {
  machine_.PushKeyAt(500, 'w');
  EXPECT_EQ(Keep(shell::WaitForInput(583, 0, true)), 'w');
  EXPECT_EQ(machine_.NowMs(), 500u);
  machine_.PushClick(MouseButton::kLeft, 300, 200);
  EXPECT_EQ(Keep(shell::WaitForInput(583, 0, true)), 0);
  EXPECT_EQ(left_, 1);
  EXPECT_EQ(x_, 300);
}

TEST_F(Input, MouseCursorShowAndHideAreCounted) {
  shell::ShowMouse();
  EXPECT_TRUE(machine_.CursorVisible());
  shell::HideMouse();
  shell::HideMouse();
  EXPECT_FALSE(machine_.CursorVisible());
  shell::ShowMouse();
  EXPECT_FALSE(machine_.CursorVisible());
  shell::ShowMouse();
  EXPECT_TRUE(machine_.CursorVisible());
}

TEST(InputWithoutMouse, ClicksNeverArriveAndWaitingDoesNotSpin) {
  host::HeadlessHost machine;
  machine.SetMouse(false);
  host::SetCurrent(&machine);
  ASSERT_EQ(gk::Initialise(&machine), 0);
  EXPECT_LT(gk::MouseStart(), 0);
  machine.PushKey('k');
  const shell::InputEvent event = shell::WaitForInput(583, 0, true);
  EXPECT_EQ(event.key, 'k');
  EXPECT_FALSE(event.left || event.right);
}

// ---------------------------------------------------------------------------------------------
// Timed waits.

TEST_F(Input, TimedWaitLastsItsTime) {
  const uint32_t start = machine_.NowMs();
  shell::TimedWait(400, true);
  EXPECT_EQ(machine_.NowMs() - start, 400u);
  shell::TimedWait(0, false);
  EXPECT_EQ(machine_.NowMs() - start, 400u);
}

TEST_F(Input, InterruptibleWaitEndsAtALeftClickAndConsumesIt) {
  machine_.PushClickAt(150, MouseButton::kLeft, 10, 10);
  shell::TimedWait(400, true);
  EXPECT_EQ(machine_.NowMs(), 150u);
  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(left_, 0);
}

TEST_F(Input, InterruptibleWaitEndsAtAKeyAndLeavesIt) {
  machine_.PushKeyAt(150, 'k');
  shell::TimedWait(400, true);
  EXPECT_EQ(machine_.NowMs(), 150u);
  EXPECT_EQ(Poll(), 'k');
}

TEST_F(Input, InterruptibleWaitGoesOnAfterARightClick) {
  machine_.PushClickAt(150, MouseButton::kRight, 10, 10);
  shell::TimedWait(400, true);
  EXPECT_EQ(machine_.NowMs(), 400u);
  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(right_, 1);
}

TEST_F(Input, InterruptibleWaitEndsAtOnceWhenAKeyIsAlreadyThere) {
  machine_.PressNow('k');
  shell::TimedWait(400, true);
  EXPECT_EQ(machine_.NowMs(), 0u);
  EXPECT_EQ(Poll(), 'k');
}

TEST_F(Input, UninterruptibleWaitIgnoresKeysAndClicks) {
  machine_.PushKeyAt(100, 'k');
  machine_.PushClickAt(200, MouseButton::kLeft, 10, 10);
  shell::TimedWait(400, false);
  EXPECT_EQ(machine_.NowMs(), 400u);
  EXPECT_EQ(Poll(), 'k');
  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(left_, 1);
}

TEST_F(Input, UninterruptibleWaitLastsItsTimeWithInputAlreadyPending) {
  machine_.PressNow('k');
  machine_.ClickNow(MouseButton::kLeft, 10, 10);
  shell::TimedWait(400, false);
  EXPECT_EQ(machine_.NowMs(), 400u);
  EXPECT_EQ(Poll(), 'k');
  EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(left_, 1);
}

}  // namespace
