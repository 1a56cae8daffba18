// What a test host adds to the machine: display faults to put in and a log of the sounds the
// kits were asked for. The real host has none of this; the kits look for it on the host they
// run on, so the program's own host interface carries nothing for tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

namespace host {

// One sound a kit was asked for, as a test host logs it.
struct SoundEvent {
  enum class Kind { kFmNoteOn, kFmNoteOff, kSpeakerTone, kSpeakerOff, kSpeech } kind;
  int channel = 0;           // FM channel
  int value = 0;             // FM note number, or speaker frequency in Hz
  std::string name;          // speech element name, a copy: the caller's buffer may not last
  uint64_t startSample = 0;  // position in the output stream where it starts
  uint64_t sampleCount = 0;  // output samples it occupies (speech)
  uint32_t timeMs = 0;       // host clock when it was logged
};

class Instruments {
 public:
  // Whether selecting the 640 x 350 x 16 mode, and then switching the display into graphics,
  // succeed.
  virtual bool ModeSelectWorks() const = 0;
  virtual bool GraphicsSwitchWorks() const = 0;
  virtual void LogSound(const SoundEvent& event) = 0;

 protected:
  ~Instruments() = default;
};

// The instruments of a host, or nullptr for a host without them.
inline Instruments* InstrumentsOf(Host* host) { return dynamic_cast<Instruments*>(host); }

}  // namespace host
