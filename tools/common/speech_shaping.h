// Turning one synthesised word into the recording the program plays: the word's own edges kept,
// a short quiet tail, one speech level for every word, no click at either end, 8-bit unsigned.
// Words are played back to back with no pause of their own, so the lead and tail here are the
// whole gap a listener hears between two words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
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

// A line of the word list or the voice settings without the blanks at its ends.
std::string Trim(const std::string& s);

// One line of the word list: "ELEMENT spoken text", optionally followed by "| skipms=N" (the
// word begins N ms after its first sound) and "silencedb=D" (its edges lie D dB below its peak
// rather than the voice's setting: a word said softer than the rest lifts the voice's noise
// floor nearer to its peak). False with `error` set for a line without text, or with a setting
// that is unknown or out of range.
struct SpeechWord {
  std::string element;
  std::string text;
  double skipMs = 0;
  double silenceDb = 0;  // 0: the voice's
};
bool ParseWordLine(const std::string& line, SpeechWord* word, std::string* error);

// A word is said inside a carrier phrase such as "seven _ seven", the text taking the place of
// "_", so it carries the intonation it has inside a number rather than at the end of one. The
// blank may be followed by punctuation ("seven, _, seven"), which then follows the text. The
// phrase is spoken with a pause after every word; `first` is the index of the text's first word
// in the phrase, `words` how many it has, `total` the words of the whole phrase.
struct CarrierPhrase {
  std::string text;
  size_t first = 0;
  size_t words = 0;
  size_t total = 0;
};
bool MakeCarrierPhrase(const std::string& carrier, const std::string& text, CarrierPhrase* out,
                       std::string* error);

// The stretches of sound in `samples`: [begin, end) ranges of samples reaching `silenceDb` below
// the peak, split where the quiet between two such samples lasts longer than `pauseMs`, so the
// short closures inside a word (the t of "eight") do not split it.
std::vector<std::pair<size_t, size_t>> SoundRuns(const std::vector<float>& samples, int rate,
                                                 double silenceDb, double pauseMs);

// Cuts the text's words out of a carrier phrase as synthesised: their sound with half the quiet
// on either side (all of it at the ends of the phrase), for ShapeWord to find the edges in. With
// `skipMs` > 0 the word starts that far into its first sound instead, with nothing before it.
// False with `error` set when the phrase does not fall into `phrase.total` stretches of sound
// (a pause inside a word, or words run together), or the skip swallows the word.
bool CutWord(const std::vector<float>& samples, int rate, double silenceDb, double pauseMs,
             const CarrierPhrase& phrase, double skipMs, std::vector<float>* word,
             std::string* error);

}  // namespace tools
