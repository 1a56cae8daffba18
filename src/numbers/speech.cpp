#include "numbers/speech.h"

#include <cstdlib>

#include "formats/sound_resource.h"
#include "platform/host.h"
#include "platform/sound_kit.h"
#include "settings/settings.h"

namespace numbers {

namespace {

constexpr int kDefaultLevel = 7;

bool SoundCardChosen() { return settings::programSettings.soundDevice[0] == '2'; }

// The slot may be padded with blanks or hold no number at all (which reads as 0).
int SpeechLevel() {
  const int level = std::atoi(settings::SlotText(settings::programSettings.speechLevel).c_str());
  return (level > 15 || level < 0) ? kDefaultLevel : level;
}

}  // namespace

int16_t StartSound() {
  const bool card = SoundCardChosen();
  sk::StartDriver(host::Current(), card ? sk::kSoundCard : sk::kSpeaker, SpeechLevel());
  if (card) ApplySpeechVolume();
  char name[] = "zorb.rsc";
  return formats::OpenResource(name) == -1 ? 0 : 1;
}

void ApplySpeechVolume() {
  if (!SoundCardChosen()) return;
  sk::SetVoiceVolume(SpeechLevel());
}

}  // namespace numbers
