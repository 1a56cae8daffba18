// Beeps on both output devices, and the raised button.
#include "screen/beeps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "platform/sound_kit.h"
#include "settings/settings.h"

namespace {

using Kind = host::SoundEvent::Kind;

struct BeepCase {
  const char* name;
  char device;
  void (*play)();
  Kind on, off;
  int channel;
  int value;
  uint32_t ms;
};

class Beep : public testing::TestWithParam<BeepCase> {
 protected:
  void SetUp() override {
    host::SetCurrent(&machine_);
    ASSERT_EQ(gk::Initialise(&machine_), 0);
    settings::programSettings = settings::ProgramSettings{};
    settings::programSettings.soundDevice[0] = GetParam().device;
    (void)sk::StartDriver(&machine_, GetParam().device == '2' ? sk::kSoundCard : sk::kSpeaker, 7);
  }
  void TearDown() override { sk::StopDriver(); }
  host::HeadlessHost machine_;
};

TEST_P(Beep, SoundsForItsTimeAndStops) {
  const BeepCase& c = GetParam();
  machine_.AdvanceTime(1000);
  machine_.PressNow('k');  // a key made meanwhile neither shortens the beep nor is read
  c.play();
  const auto& log = machine_.SoundLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].kind, c.on);
  EXPECT_EQ(log[1].kind, c.off);
  EXPECT_EQ(log[0].value, c.value);
  EXPECT_EQ(log[0].timeMs, 1000u);
  EXPECT_EQ(log[1].timeMs, 1000u + c.ms);
  EXPECT_EQ(machine_.NowMs(), 1000u + c.ms);
  if (c.on == Kind::kFmNoteOn) {
    EXPECT_EQ(log[0].channel, c.channel);
    EXPECT_EQ(log[1].channel, c.channel);
    EXPECT_EQ(log[1].value, c.value);
  }
  EXPECT_TRUE(machine_.KeyPending());
}

void SpeakerBeep() { shell::PlayBeep(240, 100); }
void CardBeep() { shell::PlayBeep(60, 250); }

INSTANTIATE_TEST_SUITE_P(
    Devices, Beep,
    testing::Values(BeepCase{"SpeakerPlayBeep", '1', SpeakerBeep, Kind::kSpeakerTone,
                             Kind::kSpeakerOff, 0, 240, 100},
                    BeepCase{"CardPlayBeep", '2', CardBeep, Kind::kFmNoteOn, Kind::kFmNoteOff, 12,
                             60, 250},
                    BeepCase{"SpeakerHighBeep", '1', shell::HighBeep, Kind::kSpeakerTone,
                             Kind::kSpeakerOff, 0, 240, 100},
                    BeepCase{"CardHighBeep", '2', shell::HighBeep, Kind::kFmNoteOn,
                             Kind::kFmNoteOff, 12, 80, 100},
                    BeepCase{"SpeakerLowBeep", '1', shell::LowBeep, Kind::kSpeakerTone,
                             Kind::kSpeakerOff, 0, 40, 100},
                    BeepCase{"CardLowBeep", '2', shell::LowBeep, Kind::kFmNoteOn, Kind::kFmNoteOff,
                             12, 40, 100},
                    // Anything but '2' is the speaker, an empty setting too.
                    BeepCase{"UnsetDeviceIsTheSpeaker", '\0', shell::HighBeep, Kind::kSpeakerTone,
                             Kind::kSpeakerOff, 0, 240, 100}),
    [](const testing::TestParamInfo<BeepCase>& info) { return std::string(info.param.name); });

TEST(RaisedButton, LitFromTheTopLeftWithTheDarkEdgesOnTop) {
  host::HeadlessHost machine;
  host::SetCurrent(&machine);
  ASSERT_EQ(gk::Initialise(&machine), 0);
  ASSERT_EQ(gk::SelectMode(gk::kModeEga640x350), 0);
  ASSERT_EQ(gk::GraphicsOn(), 0);
  gk::SetBackColour(2);
  gk::ClearViewport();

  constexpr int x1 = 318, y1 = 257, x2 = 370, y2 = 277;
  shell::DrawRaisedButton(x1, y1, x2, y2, 4, gk::kFillSolid, 3);
  for (int y = y1 - 1; y <= y2 + 1; ++y) {
    for (int x = x1 - 1; x <= x2 + 1; ++x) {
      int expected;
      const int top = y - y1, bottom = y2 - y, left = x - x1, right = x2 - x;
      if (x < x1 || x > x2 || y < y1 || y > y2) {
        expected = 2;
      } else if ((right < 3 && top >= right) || (bottom < 3 && left >= bottom)) {
        expected = 8;  // right and bottom edges, meeting the light ones on the diagonals
      } else if (top < 3 || left < 3) {
        expected = 15;
      } else {
        expected = 4;
      }
      ASSERT_EQ(gk::GetPixel(x, y), expected) << x << "," << y;
    }
  }
  // The dark edges own the corners they reach: the whole right column, the whole bottom row.
  EXPECT_EQ(gk::GetPixel(x2, y1), 8);
  EXPECT_EQ(gk::GetPixel(x2 - 1, y1), 15);
  EXPECT_EQ(gk::GetPixel(x1, y2), 8);
  EXPECT_EQ(gk::GetPixel(x1, y2 - 1), 15);
}

}  // namespace
