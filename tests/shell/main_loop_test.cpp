// The main loop: commands from keys and clicks, the first-event clear, flushing after a pass,
// the quit prompt and leaving through the window's close button.
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "platform/quit.h"
#include "screen/hotspots.h"
#include "settings/options_screen.h"
#include "shell/program.h"
#include "shell_test_data.h"

namespace {

using host::MouseButton;
using shell_test::DataOptions;
using shell_test::ProbeHost;
using shell_test::WorkFolder;

int At(const std::vector<uint8_t>& pixels, int x, int y) { return pixels[y * 640 + x]; }

struct CommandCase {
  const char* name;
  int16_t key;
  int16_t left, right;
  int16_t x, y;
  int16_t command;
  int16_t leftAfter;
};

class MainCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(MainCommand, ComesFromTheClickOrTheKey) {
  const CommandCase& c = GetParam();
  shell::uiState.key = c.key;
  shell::uiState.leftClick = c.left;
  shell::uiState.rightClick = c.right;
  shell::uiState.mouseX = c.x;
  shell::uiState.mouseY = c.y;
  EXPECT_EQ(shell::ChooseMainCommand(), c.command);
  EXPECT_EQ(shell::uiState.leftClick, c.leftAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MainCommand,
    testing::Values(
        CommandCase{"LabelStrip", 0, 1, 0, 300, 50, 0, 1},
        CommandCase{"LabelStripRightEdge", 0, 1, 0, 582, 108, 0, 1},
        CommandCase{"SharedEdgeGoesToTheLabels", 0, 1, 0, 100, 108, 0, 1},
        CommandCase{"DigitWindow", 0, 1, 0, 100, 109, 1, 1},
        CommandCase{"DigitWindowPastTheLabels", 0, 1, 0, 583, 108, 1, 1},
        CommandCase{"DigitWindowCorner", 0, 1, 0, 605, 167, 1, 1},
        CommandCase{"Keypad", 0, 1, 0, 400, 346, 2, 1},
        CommandCase{"Handle", 0, 1, 0, 600, 250, 3, 1},
        CommandCase{"HandleRightClick", 0, 0, 1, 625, 299, 3, 0},
        CommandCase{"Gauge", 0, 1, 0, 521, 243, 4, 1},
        CommandCase{"AboveTheKeypad", 0, 0, 1, 465, 227, 5, 0},
        CommandCase{"Nowhere", 0, 1, 0, 10, 200, -1, 1},
        CommandCase{"RightClickOnTheStopSign", 0, 0, 1, 610, 30, -1, 0},
        CommandCase{"KeypadJustOutside", 0, 1, 0, 496, 300, -1, 1},
        CommandCase{"Enter", 13, 0, 0, 0, 0, 1, 0}, CommandCase{"F2", -1, 0, 0, 0, 0, 1, 0},
        CommandCase{"F1", 28, 0, 0, 0, 0, 5, 0}, CommandCase{"Space", 32, 0, 0, 0, 0, 0, 0},
        CommandCase{"F3", -2, 0, 0, 0, 0, 4, 0},
        CommandCase{"F4StartsTheFactsWithTheAnimation", -3, 0, 0, 0, 0, 3, 1},
        CommandCase{"F10", -9, 0, 0, 0, 0, -1, 0}, CommandCase{"F5", -4, 0, 0, 0, 0, -1, 0},
        CommandCase{"Digit", '5', 0, 0, 0, 0, -1, 0}, CommandCase{"Letter", 'q', 0, 0, 0, 0, -1, 0},
        CommandCase{"Up", 5, 0, 0, 0, 0, -1, 0}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

class MainLoop : public testing::Test {
 protected:
  void SetUp() override {
    gk::SetMemoryModel(gk::MemoryModel{});
    folder_.WriteData(DataOptions{});
  }
  WorkFolder folder_;
};

TEST_F(MainLoop, FirstEventClearsTheLowerLeftAreaEvenWhenItIsEsc) {
  ProbeHost machine;
  machine.PushKey(27);
  machine.PushKey('n');
  shell_test::PushQuitFromMainScreen(&machine);
  shell::RunProgram(&machine);
  const auto& before = machine.Snapshots().at(0).pixels;
  const auto& prompt = machine.Snapshots().at(1).pixels;
  EXPECT_EQ(At(before, 25, 189), shell_test::MachinePictureColour(25, 189));
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{25, 189}, {353, 189}, {25, 326}, {353, 326}, {300, 300}}) {
    EXPECT_EQ(At(prompt, x, y), 3) << x << "," << y;
  }
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{24, 189}, {354, 189}, {25, 188}, {25, 327}, {354, 326}}) {
    EXPECT_EQ(At(prompt, x, y), shell_test::MachinePictureColour(x, y)) << x << "," << y;
  }
}

TEST_F(MainLoop, DigitsAndUnbuiltCommandsLeaveTheScreenAlone) {
  ProbeHost machine;
  machine.PushKey('1');  // first event: the clear
  machine.PushKey('5');
  machine.PushExtendedKey(62);  // F4: no fact tables
  machine.PushKey(13);          // the number entry, left at once
  machine.PushKey('x');
  machine.PushClick(MouseButton::kRight, 610, 30);  // the stop sign, but with the right button
  machine.PushClick(MouseButton::kLeft, 10, 200);   // outside every hotspot
  shell_test::PushQuitFromMainScreen(&machine);
  shell::RunProgram(&machine);
  const auto& snapshots = machine.Snapshots();
  constexpr size_t kInTheEntry = 4;
  ASSERT_GE(snapshots.size(), 8u);
  EXPECT_NE(snapshots[kInTheEntry].pixels, snapshots[1].pixels) << "the entry was not shown";
  // The entry leaves its areas in their ground colours, which this test picture does not use:
  // what follows it is compared with the screen it left.
  for (size_t i = 2; i < 8; ++i) {
    if (i == kInTheEntry) continue;
    const size_t reference = i < kInTheEntry ? 1 : kInTheEntry + 1;
    EXPECT_EQ(snapshots[i].pixels, snapshots[reference].pixels) << "after step " << i - 1;
    EXPECT_TRUE(snapshots[i].graphics);
  }
}

// F10 runs the options screen after the pass's command; a changed sound device ends the program
// through the notice, an unchanged one goes on.
int optionsRuns = 0;
int16_t DeviceChanged() {
  ++optionsRuns;
  return -1;
}
int16_t NothingChanged() {
  ++optionsRuns;
  return 0;
}

TEST_F(MainLoop, F10EndsTheProgramWhenTheOptionsChangedTheSoundDevice) {
  struct Restore {
    ~Restore() { shell::optionsScreen = settings::RunOptionsScreen; }
  } restore;
  for (const bool changed : {true, false}) {
    SCOPED_TRACE(changed ? "device changed" : "nothing changed");
    optionsRuns = 0;
    shell::optionsScreen = changed ? DeviceChanged : NothingChanged;
    ProbeHost machine;
    machine.PushKey('1');         // the first event's clear
    machine.PushExtendedKey(68);  // F10
    machine.PushKey('k');         // the notice's one key, or nothing on the main screen
    if (changed) {
      machine.PushKey(' ');  // the exit text
    } else {
      shell_test::PushQuitFromMainScreen(&machine);
    }
    EXPECT_EQ(shell::RunProgram(&machine), 0);
    EXPECT_EQ(optionsRuns, 1);
    EXPECT_EQ(machine.ScriptLeft(), 0u);
    const auto& s = machine.Snapshots();
    ASSERT_GE(s.size(), 3u);
    // Wait 2 is the notice's key, on its pale box; without a change, the main screen again.
    EXPECT_EQ(At(s[2].pixels, 300, 203) == 11, changed);
    EXPECT_TRUE(s[2].graphics);
    EXPECT_EQ(s.back().graphics, false);
  }
}

TEST_F(MainLoop, SpaceAndTheLabelStripToggleTheLabels) {
  ProbeHost machine;
  machine.PushKey(' ');
  machine.PushClick(MouseButton::kLeft, 100, 108);
  machine.PushClick(MouseButton::kRight, 300, 10);
  shell_test::PushQuitFromMainScreen(&machine);
  shell::RunProgram(&machine);
  const auto& s = machine.Snapshots();
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[0].labelsShown, 1);
  EXPECT_EQ(s[1].labelsShown, 0);
  EXPECT_EQ(s[2].labelsShown, 1);
  EXPECT_EQ(s[3].labelsShown, 0);
}

TEST_F(MainLoop, InputMadeDuringAPassIsDiscardedButRightClicksStay) {
  ProbeHost machine;
  std::vector<bool> keyPending;
  machine.onWait = [&machine, &keyPending](size_t n) {
    keyPending.push_back(machine.KeyPending());
    if (n == 1) {
      machine.PressNow(' ');
      machine.PressNow('q');
      machine.ClickNow(MouseButton::kLeft, 100, 50);  // would toggle the labels again
    }
    if (n == 2) {
      machine.PressNow(' ');
      machine.ClickNow(MouseButton::kRight, 100, 50);  // survives the flush: toggles again
    }
  };
  machine.PushKey('1');
  shell_test::PushQuitFromMainScreen(&machine);
  shell::RunProgram(&machine);
  const auto& s = machine.Snapshots();
  ASSERT_GE(s.size(), 5u);
  EXPECT_EQ(s[1].labelsShown, 1);
  EXPECT_EQ(s[2].labelsShown, 0);  // one toggle: the key; the click was flushed
  EXPECT_FALSE(keyPending[2]);
  EXPECT_EQ(s[3].labelsShown, 0);  // the key toggled, then the right click that stayed pending
}

struct PromptCase {
  const char* name;
  std::vector<int> keys;  // after Esc opened the prompt; a negative value -n is scan code n
  std::vector<std::pair<MouseButton, std::pair<int, int>>> clicks;  // after the keys
  bool quits;
};

class QuitPrompt : public MainLoop, public testing::WithParamInterface<PromptCase> {};

TEST_P(QuitPrompt, AnswersOrWaits) {
  const PromptCase& c = GetParam();
  ProbeHost machine;
  machine.PushKey(27);
  for (int k : c.keys) {
    if (k < 0) {
      machine.PushExtendedKey(-k);
    } else {
      machine.PushKey(k);
    }
  }
  for (const auto& [button, point] : c.clicks) machine.PushClick(button, point.first, point.second);
  if (!c.quits) {
    machine.PushKey(27);
    machine.PushKey('y');
  }
  machine.PushKey(' ');
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  EXPECT_EQ(machine.ScriptLeft(), 0u);
  const size_t steps = 1 + c.keys.size() + c.clicks.size();
  const auto& s = machine.Snapshots();
  ASSERT_GT(s.size(), steps);
  // While the prompt waits, the screen does not change; then it is gone or the program is.
  for (size_t i = 2; i < steps; ++i) EXPECT_EQ(s[i].pixels, s[1].pixels) << i;
  EXPECT_EQ(s[steps].graphics, !c.quits);
  if (!c.quits) {
    EXPECT_EQ(At(s[steps].pixels, 150, 250), 3);  // the cleared ground where Yes was
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitPrompt,
    testing::Values(PromptCase{"EscAgain", {27}, {}, true}, PromptCase{"LowerY", {'y'}, {}, true},
                    PromptCase{"UpperY", {'Y'}, {}, true}, PromptCase{"LowerN", {'n'}, {}, false},
                    PromptCase{"UpperN", {'N'}, {}, false},
                    PromptCase{"OtherKeysAreIgnored", {'x', 13, ' ', -59, -72, 'n'}, {}, false},
                    PromptCase{"LeftClickOnYes", {}, {{MouseButton::kLeft, {126, 238}}}, true},
                    PromptCase{"RightClickOnYes", {}, {{MouseButton::kRight, {162, 262}}}, true},
                    PromptCase{"LeftClickOnNo", {}, {{MouseButton::kLeft, {218, 262}}}, false},
                    PromptCase{"RightClickOnNo", {}, {{MouseButton::kRight, {182, 238}}}, false},
                    PromptCase{
                        "ClicksBesideTheButtonsAreIgnored",
                        {},
                        {{MouseButton::kLeft, {100, 200}},
                         {MouseButton::kLeft, {163, 250}},
                         {MouseButton::kRight, {150, 263}},
                         {MouseButton::kLeft, {600, 20}},  // no stop sign while the prompt is up
                         {MouseButton::kLeft, {182, 238}}},
                        false}),
    [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(MainLoop, TheStopSignOpensThePrompt) {
  ProbeHost machine;
  machine.PushClick(MouseButton::kLeft, 583, 0);
  machine.PushKey('y');
  machine.PushKey(' ');
  shell::RunProgram(&machine);
  EXPECT_EQ(machine.ScriptLeft(), 0u);
  ASSERT_EQ(machine.Snapshots().size(), 3u);
  EXPECT_EQ(At(machine.Snapshots()[1].pixels, 90, 190), 4);
  EXPECT_FALSE(machine.Snapshots()[2].graphics);
}

TEST_F(MainLoop, ThePromptIsDrawnAsLaidOutAndTheScreenRestoredExactly) {
  ProbeHost machine;
  machine.PushKey('1');
  machine.PushKey(27);
  machine.PushKey('n');
  shell_test::PushQuitFromMainScreen(&machine);
  shell::RunProgram(&machine);
  const auto& s = machine.Snapshots();
  ASSERT_GE(s.size(), 4u);
  const auto& p = s[2].pixels;
  EXPECT_TRUE(s[2].cursorVisible);
  // The red box with its thick grey outline, inside the saved area.
  EXPECT_EQ(At(p, 81, 230), 8);
  EXPECT_EQ(At(p, 261, 230), 8);
  EXPECT_EQ(At(p, 150, 180), 8);
  EXPECT_EQ(At(p, 150, 278), 8);
  EXPECT_EQ(At(p, 90, 190), 4);
  EXPECT_EQ(At(p, 250, 270), 4);
  EXPECT_EQ(At(p, 77, 230), 3);  // outside the saved area: the cleared ground
  // "Quit This Program?" in white on red.
  EXPECT_EQ(At(p, 102, 205), 15);
  EXPECT_EQ(At(p, 101, 205), 4);
  EXPECT_EQ(At(p, 105, 210), 4);
  // The buttons: cyan outline, blue fill, white text; "Y" and "N" underlined, "es" and "o" not.
  EXPECT_EQ(At(p, 126, 250), 3);
  EXPECT_EQ(At(p, 218, 250), 3);
  EXPECT_EQ(At(p, 172, 250), 4);  // between the buttons
  EXPECT_EQ(At(p, 128, 240), 1);
  EXPECT_EQ(At(p, 132, 244), 15);
  EXPECT_EQ(At(p, 135, 257), 15);
  EXPECT_EQ(At(p, 144, 257), 1);
  EXPECT_EQ(At(p, 193, 244), 15);
  EXPECT_EQ(At(p, 196, 257), 15);
  EXPECT_EQ(At(p, 205, 257), 1);
  // Answered No: the screen is what it was before Esc, pixel for pixel.
  EXPECT_EQ(s[3].pixels, s[1].pixels);
  EXPECT_TRUE(s[3].cursorVisible);
}

TEST_F(MainLoop, AKeyTypedBeforeThePromptOpenedAnswersIt) {
  ProbeHost machine;
  machine.onWait = [&machine](size_t n) {
    if (n == 1) {
      machine.PressNow(27);
      machine.PressNow('n');
    }
  };
  machine.PushKey('1');
  shell_test::PushQuitFromMainScreen(&machine);
  shell::RunProgram(&machine);
  const auto& s = machine.Snapshots();
  ASSERT_EQ(s.size(), 5u);  // no wait of the prompt between 1 and 2
  EXPECT_EQ(s[2].pixels, s[1].pixels);
  EXPECT_TRUE(s[2].graphics);
  EXPECT_EQ(At(s[3].pixels, 90, 190), 4);
}

int markerSaves = 0;
void MarkerSaver() {
  ++markerSaves;
  std::fputs("marker saver ran\n", stderr);
}

TEST_F(MainLoop, ClosingTheWindowRunsTheSaversAndEndsWithCodeZero) {
  EXPECT_EXIT(
      {
        ProbeHost machine;
        quit::AddSaver(MarkerSaver);
        machine.PushKey(' ');
        machine.PushQuit();
        shell::RunProgram(&machine);
        std::fputs("the program went on\n", stderr);
        std::exit(3);
      },
      testing::ExitedWithCode(0), "marker saver ran");
}

}  // namespace
