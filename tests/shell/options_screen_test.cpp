// The options screen: what typing in its five fields stores, the window as it is drawn, the
// screen put back, and the end of the program after the sound device was changed.
#include "settings/options_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/language.h"
#include "machine_test_support.h"
#include "platform/key_codes.h"
#include "platform/sound_kit.h"
#include "shell/program.h"
#include "shell_test_data.h"

namespace {

using Bytes = std::vector<uint8_t>;
using machine_test::At;

// A key of the script: an ASCII code, or an extended key as minus its scan code.
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kDel = -keys::kScanDelete;
constexpr int kHome = -keys::kScanHome;
constexpr int kUp = -keys::kScanUp;
constexpr int kDown = -keys::kScanDown;
constexpr int kPgUp = -keys::kScanPageUp;
constexpr int kPgDn = -keys::kScanPageDown;
constexpr int kF3 = -keys::kScanF3;

void Push(host::HeadlessHost* host, const std::vector<int>& script) {
  for (int key : script) {
    if (key < 0) {
      host->PushExtendedKey(-key);
    } else {
      host->PushKey(key);
    }
  }
}

struct SlotTexts {
  std::string minDigits, maxDigits, soundDevice, speechLevel, speechOn;
  bool operator==(const SlotTexts&) const = default;
};

SlotTexts Stored() {
  const Bytes file = shell_test::ReadBytes("zorb.cfg");
  EXPECT_EQ(file.size(), 13u);
  settings::ProgramSettings record{};
  std::memcpy(&record, file.data(), std::min<size_t>(file.size(), sizeof record));
  return {settings::SlotText(record.minDigits), settings::SlotText(record.maxDigits),
          settings::SlotText(record.soundDevice), settings::SlotText(record.speechLevel),
          settings::SlotText(record.speechOn)};
}

void PrintTo(const SlotTexts& s, std::ostream* os) {
  *os << "'" << s.minDigits << "' '" << s.maxDigits << "' '" << s.soundDevice << "' '"
      << s.speechLevel << "' '" << s.speechOn << "'";
}

struct TypingCase {
  const char* name;
  std::vector<int> keys;
  SlotTexts stored;
  int16_t result;
};

class OptionsTyping : public machine_test::StartedMachine,
                      public testing::WithParamInterface<TypingCase> {
 protected:
  char SoundDevice() const override { return '1'; }
};

// The file starts as "3", "13", "1", "7", "Y". A field shows its text padded with blanks and
// stores what it shows once it has been edited.
TEST_P(OptionsTyping, StoresWhatTheFieldsHold) {
  const TypingCase& c = GetParam();
  Push(&host_, c.keys);
  EXPECT_EQ(settings::RunOptionsScreen(), c.result);
  EXPECT_EQ(Stored(), c.stored);
  EXPECT_EQ(host_.ScriptLeft(), 0u) << "the screen ended before its keys were used";
}

const std::vector<int> kAllEnter = {kEnter, kEnter, kEnter, kEnter, kEnter};

INSTANTIATE_TEST_SUITE_P(
    Fields, OptionsTyping,
    testing::Values(
        TypingCase{"EnterThroughAll", kAllEnter, {"3 ", "13", "1", "7 ", "Y"}, 0},
        TypingCase{"MinimumZero", {'0', kEnter, kEsc}, {"3", "13", "1", "7", "Y"}, 0},
        TypingCase{"MinimumFourteen", {'1', '4', kEnter, kEsc}, {"3", "13", "1", "7", "Y"}, 0},
        TypingCase{"MaximumNinetyNine", {kDown, '9', '9', kEsc}, {"3 ", "13", "1", "7", "Y"}, 0},
        TypingCase{"LevelMinusFive",
                   {kPgDn, kUp, '-', '5', kEnter, kEnter},
                   {"3 ", "13", "1", "7", "Y"},
                   0},
        TypingCase{"DeviceThree", {kEnter, kEnter, '3', kEsc}, {"3 ", "13", "1", "7", "Y"}, 0},
        // Each range check on both sides: the last value kept and the first one refused.
        TypingCase{"LowestValuesKept",
                   {'1', kEnter, '1', ' ', kEnter, '1', kEnter, '1', kEnter, kEnter},
                   {"1 ", "1 ", "1", "1 ", "Y"},
                   0},
        TypingCase{"HighestValuesKept",
                   {'1', '3', kEnter, '1', '3', kEnter, '2', kEnter, '1', '5', kEnter, kEnter},
                   {"13", "13", "2", "15", "Y"},
                   -1},
        TypingCase{"MaximumZero", {kDown, '0', ' ', kEsc}, {"3 ", "13", "1", "7", "Y"}, 0},
        TypingCase{"MaximumFourteen", {kDown, '1', '4', kEsc}, {"3 ", "13", "1", "7", "Y"}, 0},
        TypingCase{"DeviceZero", {kEnter, kEnter, '0', kEsc}, {"3 ", "13", "1", "7", "Y"}, 0},
        TypingCase{"LevelZero", {kPgDn, kUp, '0', ' ', kEsc}, {"3 ", "13", "1", "7", "Y"}, 0},
        TypingCase{"LevelSixteen", {kPgDn, kUp, '1', '6', kEsc}, {"3 ", "13", "1", "7", "Y"}, 0},
        TypingCase{"MinimumAboveMaximumKept",
                   {'9', kEnter, '4', ' ', kEsc},
                   {"9 ", "4 ", "1", "7", "Y"},
                   0},
        // Overwrite mode: the 0 replaces the 1 of "13" and the 3 stays.
        TypingCase{"OverwriteKeepsTheRest", {kEnter, '0', kEsc}, {"3 ", "03", "1", "7", "Y"}, 0},
        TypingCase{"InsertMovesTheRestRight",
                   {kEnter, -keys::kScanInsert, '1', kEsc},
                   {"3 ", "11", "1", "7", "Y"},
                   0},
        TypingCase{"HomeDelete", {kEnter, kHome, kDel, kEsc}, {"3 ", "3 ", "1", "7", "Y"}, 0},
        TypingCase{"EscOnTheFirstField", {kEsc}, {"3 ", "13", "1", "7", "Y"}, 0},
        TypingCase{"FunctionKeysStayInTheField",
                   {kF3, -keys::kScanF10, '5', kEsc},
                   {"5 ", "13", "1", "7", "Y"},
                   0},
        TypingCase{
            "PageUpGoesToTheFirstField", {kPgDn, kPgUp, '4', kEsc}, {"4 ", "13", "1", "7", "Y"}, 0},
        TypingCase{"UpStaysOnTheFirstField", {kUp, '6', kEsc}, {"6 ", "13", "1", "7", "Y"}, 0},
        TypingCase{"SpeechOffLowerCase", {kPgDn, 'n', kEsc}, {"3 ", "13", "1", "7", "N"}, 0},
        TypingCase{"SpeechDeleted", {kPgDn, kDel, kEsc}, {"3 ", "13", "1", "7", " "}, 0},
        TypingCase{"DeviceChanged", {kEnter, kEnter, '2', kEsc}, {"3 ", "13", "2", "7", "Y"}, -1}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

class OptionsOnTheSoundCard : public machine_test::StartedMachine {};

TEST_F(OptionsOnTheSoundCard, SameDeviceAppliesTheNewVolume) {
  sk::SetVoiceVolume(0);
  Push(&host_, {kEnter, kEnter, '2', kEnter, '1', '2', kEsc});
  EXPECT_EQ(settings::RunOptionsScreen(), 0);
  EXPECT_EQ(Stored(), (SlotTexts{"3 ", "13", "2", "12", "Y"}));
  EXPECT_EQ(sk::VoiceVolume(), 12);
}

TEST_F(OptionsOnTheSoundCard, SpeechOffTakesEffectAtOnce) {
  Push(&host_, {kPgDn, 'N', kEsc});
  EXPECT_EQ(settings::RunOptionsScreen(), 0);
  EXPECT_EQ(settings::programSettings.speechOn[0], 'N');
}

// Reads `text` on the screen at (x, y) by drawing it in the same font and colours over a
// scratch copy and comparing cell by cell.
class OptionsWindow : public machine_test::StartedMachine {
 protected:
  char SoundDevice() const override { return '1'; }

  void ExpectText(const std::vector<uint8_t>& screen, int x, int y, const std::string& text, int fg,
                  int bg) {
    gk::SelectFont(&shell::resources.textFont);
    gk::SetTextFlag(0);
    gk::SetTextColours(fg, bg);
    shell::FillRect(7, 0, 320, 639, 349);
    gk::DrawText(0, 330, text);
    const std::vector<uint8_t> drawn = host_.Pixels();
    const int width = gk::TextWidth(text);
    ASSERT_EQ(width, 8 * static_cast<int>(text.size()));
    for (int row = 0; row < 14; ++row) {
      for (int col = 0; col < width; ++col) {
        ASSERT_EQ(At(screen, x + col, y + row), At(drawn, col, 330 + row))
            << "'" << text << "' at " << x + col << "," << y + row;
      }
    }
  }
};

TEST_F(OptionsWindow, IsDrawnAsLaidOutAndThenPutBack) {
  const std::vector<uint8_t> before = host_.Pixels();
  host_.Script(3);
  Push(&host_, {kEnter, '5', kEsc});
  ASSERT_EQ(settings::RunOptionsScreen(), 0);
  const std::vector<uint8_t> first = host_.Screen(0);   // editing the first field
  const std::vector<uint8_t> second = host_.Screen(2);  // the second, after a 5 typed
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(host_.Pixels(), before) << "the screen is not put back";
  machine_test::SaveScreen("options_second_field", second);

  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {300, 0}, {0, 180}, {300, 180}}) {
    EXPECT_EQ(At(first, x, y), 15) << x << "," << y;
  }
  EXPECT_EQ(At(first, 299, 179), 4);
  EXPECT_EQ(At(first, 301, 100), At(before, 301, 100));
  EXPECT_EQ(At(first, 100, 181), At(before, 100, 181));

  const char* explanation[] = {"Program option F3 generates a random",
                               "number and displays that number in",
                               "word format, set the minimum and",
                               "maximum number of digits for the", "random numbers generated:"};
  for (int i = 0; i < 5; ++i) ExpectText(first, 7, 5 + 15 * i, explanation[i], 15, 4);
  ExpectText(first, 15, 90, "Minimum Number of Digits", 15, 4);
  ExpectText(first, 15, 110, "Maximum Number of Digits", 15, 4);
  ExpectText(first, 15, 130, "Speaker 1 or Sound Card 2", 15, 4);
  ExpectText(first, 15, 145, "Speech Level (1-15)", 15, 4);
  ExpectText(first, 15, 160, "Speech On Y/N", 15, 4);
  // Values not yet edited: white on blue, as they stand in the file.
  ExpectText(first, 220, 110, "13", 15, 1);
  ExpectText(first, 224, 130, "1", 15, 1);
  ExpectText(first, 170, 145, "7", 15, 1);
  ExpectText(first, 135, 160, "Y", 15, 1);
  // An edited field keeps black on light cyan.
  ExpectText(second, 220, 90, "3 ", 0, 11);
}

// In German the speech field takes J and N (a Y is refused) and the file keeps Y and N.
class OptionsInGerman : public machine_test::StartedMachine {
 protected:
  char SoundDevice() const override { return '1'; }
  void SetUp() override {
    ASSERT_TRUE(lang::Select("de"));
    machine_test::StartedMachine::SetUp();
  }
  void TearDown() override {
    machine_test::StartedMachine::TearDown();
    lang::Select("en");
  }
};

TEST_F(OptionsInGerman, SpeechTakesTheLanguagesLettersAndStoresYAndN) {
  Push(&host_, {kPgDn, 'n', kEnter});
  EXPECT_EQ(settings::RunOptionsScreen(), 0);
  EXPECT_EQ(Stored().speechOn, "N");
  Push(&host_, {kPgDn, 'y', 'j', kEnter});
  EXPECT_EQ(settings::RunOptionsScreen(), 0);
  EXPECT_EQ(Stored().speechOn, "Y");
  EXPECT_EQ(host_.ScriptLeft(), 0u);
}

TEST(OptionsDeviceChange, EndsTheProgramWithItsMessage) {
  shell_test::WorkFolder folder;
  folder.WriteData(shell_test::DataOptions{});
  shell_test::ProbeHost machine;
  machine.PushExtendedKey(keys::kScanF10);
  Push(&machine, {kEnter, kEnter, '2', kEsc});
  machine.PushKey('x');  // the message's key
  machine.PushKey(' ');  // the exit text's Space
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  EXPECT_EQ(machine.ScriptLeft(), 0u);
  EXPECT_EQ(Stored().soundDevice, "2");
  // The message was on the screen while the program waited for its key.
  const auto& snapshots = machine.Snapshots();
  ASSERT_GE(snapshots.size(), 6u);
  const auto& message = snapshots[5].pixels;
  EXPECT_EQ(At(message, 130, 200), 1);  // the box's outline
  EXPECT_EQ(At(message, 300, 250), 11);
  EXPECT_FALSE(snapshots.back().graphics);  // the program ended in text mode
}

}  // namespace
