// Starting the sound output at start-up: the device, the voice volume and the resource file.
#include <gtest/gtest.h>

#include <cstring>

#include "formats/sound_resource.h"
#include "numbers/speech.h"
#include "platform/headless_host.h"
#include "platform/sound_kit.h"
#include "settings/settings.h"
#include "shell_test_data.h"

namespace {

struct SoundCase {
  const char* name;
  const char* device;
  const char* level;  // up to 2 characters, as the slot holds them
  int expectedDevice;
  int expectedVolume;  // -1: the speaker leaves the voice volume alone
};

class SoundStart : public testing::TestWithParam<SoundCase> {
 protected:
  void SetUp() override {
    host::SetCurrent(&machine_);
    settings::programSettings = settings::ProgramSettings{};
    std::memcpy(settings::programSettings.soundDevice, GetParam().device,
                std::strlen(GetParam().device));
    std::memcpy(settings::programSettings.speechLevel, GetParam().level,
                std::strlen(GetParam().level));
  }
  void TearDown() override {
    sk::StopDriver();
    formats::CloseResource();
  }
  shell_test::WorkFolder folder_;
  host::HeadlessHost machine_;
};

TEST_P(SoundStart, StartsTheDriverForTheDeviceAndOpensTheResource) {
  const SoundCase& c = GetParam();
  shell_test::WriteBytes("zorb.rsc", shell_test::MakeResource({{"1.VOC", {1, 2, 3}}}));
  (void)sk::StartDriver(&machine_, sk::kSoundCard, 3);
  sk::StopDriver();  // the card's voice volume now 3
  EXPECT_EQ(numbers::StartSound(), 1);
  EXPECT_TRUE(sk::DriverStarted());
  EXPECT_EQ(sk::CurrentDevice(), c.expectedDevice);
  if (c.expectedVolume >= 0) {
    EXPECT_EQ(sk::VoiceVolume(), c.expectedVolume);
  }
  EXPECT_TRUE(formats::ResourceOpen());
}

TEST_P(SoundStart, FailsWithoutTheResourceFile) {
  EXPECT_EQ(numbers::StartSound(), 0);
  EXPECT_TRUE(sk::DriverStarted());  // the driver runs; start-up then stops with its error
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SoundStart,
    testing::Values(SoundCase{"Speaker", "1", "7", sk::kSpeaker, -1},
                    SoundCase{"EmptyDeviceIsTheSpeaker", "", "7", sk::kSpeaker, -1},
                    SoundCase{"CardLevel7", "2", "7", sk::kSoundCard, 7},
                    SoundCase{"CardLevel15", "2", "15", sk::kSoundCard, 15},
                    SoundCase{"CardLevel0", "2", "0", sk::kSoundCard, 0},
                    SoundCase{"CardLevel16FallsBackTo7", "2", "16", sk::kSoundCard, 7},
                    SoundCase{"CardNegativeLevelFallsBackTo7", "2", "-3", sk::kSoundCard, 7},
                    SoundCase{"CardLevelNotANumberIs0", "2", ".", sk::kSoundCard, 0},
                    SoundCase{"CardLevelPaddedWithABlank", "2", "5 ", sk::kSoundCard, 5},
                    SoundCase{"CardLevelLeadingBlank", "2", " 9", sk::kSoundCard, 9}),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

TEST(SpeechVolume, FollowsTheLevelOnTheCardOnly) {
  host::HeadlessHost machine;
  host::SetCurrent(&machine);
  (void)sk::StartDriver(&machine, sk::kSoundCard, 4);
  settings::programSettings = settings::ProgramSettings{};
  std::memcpy(settings::programSettings.speechLevel, "12", 3);
  settings::programSettings.soundDevice[0] = '1';
  numbers::ApplySpeechVolume();
  EXPECT_EQ(sk::VoiceVolume(), 4);
  settings::programSettings.soundDevice[0] = '2';
  numbers::ApplySpeechVolume();
  EXPECT_EQ(sk::VoiceVolume(), 12);
  sk::StopDriver();
}

}  // namespace
