// Turning one synthesised word into the recording the program plays: the word's own edges kept,
// a short quiet tail, one speech level for every word, no click at either end, 8-bit unsigned.
// Words are played back to back with no pause of their own, so the lead and tail here are the
// whole gap a listener hears between two words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SpeechShape {
  int rate = 22222;        // samples a second
  double silenceDb = -55;  // sound begins and ends where |sample| reaches this, below the peak
  double leadMs = 5;       // quiet kept (or added) before the first sound
  double tailMs = 100;     // quiet kept (or added) after the last sound
  double fadeMs = 4;       // raised-cosine fade at both ends, lying inside the lead and tail
  double levelDb = -20;    // speech level every word is brought to, dB of full scale
};

// The speech level of samples (full scale 1.0) in dB: 10 ms frames, those more than 10 dB below
// the mean power of all frames left out, so pauses and fading edges do not lower it.
// -inf for silence.
double SpeechLevelDb(const std::vector<float>& samples, int rate);

struct ShapedWord {
  std::vector<uint8_t> samples;  // 8-bit unsigned, 128 is silence
  size_t onset = 0;              // index of the first sound in `samples`
  size_t end = 0;                // one past the last sound
  double gainDb = 0;             // applied to reach the level
  double peakDb = 0;             // of the result, dB of full scale
};

// False with `error` set when the shape is inconsistent, the word is silent, or it would clip
// at the requested level.
bool ShapeWord(const std::vector<float>& samples, const SpeechShape& shape, ShapedWord* out,
               std::string* error);

}  // namespace tools
