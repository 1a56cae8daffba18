// Spoken numbers: the speech words, playing one word, the sound output start-up and the voice
// volume.
#pragma once

#include <cstdint>

namespace numbers {

// Plays unit `index` of the current language from the resource element named by its recording
// followed by ".VOC", on the chosen device, and returns when it has finished; silent when speech
// is off, when the index is outside the language's units or when its recording is missing.
void SpeakWord(int16_t index);

// Starts the sound driver for the chosen device and opens the language's sound resource file
// ("zorb.rsc" for English); 0 when it cannot be
// opened.
int16_t StartSound();
// Sets the sound card's voice volume from the speech level (nothing on the PC speaker).
void ApplySpeechVolume();

}  // namespace numbers
