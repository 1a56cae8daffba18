#include "numbers/speech.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/sound_resource.h"
#include "formats/voc.h"
#include "language/language.h"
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

bool SpeechOn() { return settings::programSettings.speechOn[0] == 'Y'; }

}  // namespace

void SpeakWord(int16_t index) {
  const std::span<const lang::Unit> units = lang::Current().units;
  if (!SpeechOn() || index < 0 || static_cast<size_t>(index) >= units.size()) return;
  const std::string_view word = units[static_cast<size_t>(index)].recording;
  // The sound log names the recording as the resource stores it.
  std::string name = std::string(word) + ".VOC";
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  // The card plays every block of the recording; the speaker only its first sound data.
  const bool card = SoundCardChosen();
  std::vector<uint8_t> element;
  if (!formats::LoadElement(name.c_str(), &element)) return;
  sk::VoiceClip clip;
  const int parsed = card ? formats::ParseVocForCard(element.data(), element.size(), &clip)
                          : formats::ParseVocForSpeaker(element.data(), element.size(), &clip);
  if (parsed != 0 || sk::PlayVoice(clip, name.c_str()) != 0) return;
  // The kit reports the word finished a little before its last sample, so the next word is
  // queued straight behind it.
  while (sk::VoicePlaying()) sk::VoiceService();
}

int16_t StartSound() {
  const bool card = SoundCardChosen();
  (void)sk::StartDriver(host::Current(), card ? sk::kSoundCard : sk::kSpeaker, SpeechLevel());
  if (card) ApplySpeechVolume();
  const std::string file(lang::Current().soundFile);
  return formats::OpenResource(file.c_str()) == -1 ? 0 : 1;
}

void ApplySpeechVolume() {
  if (!SoundCardChosen()) return;
  sk::SetVoiceVolume(SpeechLevel());
}

}  // namespace numbers
