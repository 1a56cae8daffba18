// Spoken numbers: the sound output start-up and the voice volume.
#pragma once

#include <cstdint>

namespace numbers {

// Starts the sound driver for the chosen device and opens "zorb.rsc"; 0 when it cannot be
// opened.
int16_t StartSound();
// Sets the sound card's voice volume from the speech level (nothing on the PC speaker).
void ApplySpeechVolume();

}  // namespace numbers
