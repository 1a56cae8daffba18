#include "platform/sound_kit.h"

#include <adplug/emuopl.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/instruments.h"
#include "platform/resampler.h"

namespace sk {

namespace {

// Used for the timeline when the host has no audio device and reports no rate.
constexpr int kFallbackRate = 44100;

// Tones and notes are rendered a little ahead of playback: topped up whenever less than
// kRefillBelowMs is queued, up to kAheadMs. The host pumps at least every 10 ms.
constexpr int kRefillBelowMs = 40;
constexpr int kAheadMs = 50;
// Length of the crossfade at every start, stop or change of a tone.
constexpr int kFadeMs = 4;
// How long a released FM note rings on before it is faded out.
constexpr int kFmTailMs = 120;
// Speech counts as playing until this little of it is left, beyond what the device takes from
// the queue at once, so the next word is queued before the device runs dry.
constexpr int kVoiceLowWaterMs = 15;
// Every wait for a sound ends at the latest this long after the sound should have ended by the
// clock: a device that stops taking samples (a page whose audio never starts, a sound server
// gone) must not hold the program. Long enough for a device that is merely late.
constexpr uint32_t kSoundMarginMs = 250;
constexpr int kServiceSliceMs = 10;
// Generated audio kept for splicing: at least everything that can still be queued.
constexpr int kRecentMs = kAheadMs + 2 * kFadeMs;

constexpr double kSpeakerAmplitude = 4000.0;
constexpr double kSpeakerSmoothingHz = 5000.0;
constexpr int kFmGain = 2;  // one OPL voice peaks near 4096
constexpr int kMaxLevel = 15;
constexpr int kDefaultLevel = 7;

constexpr int kOplChannels = 9;
constexpr int kHighestNote = 127;  // above it a "note" is a pitch in hertz
constexpr int kOplOperatorOffset[kOplChannels] = {0x00, 0x01, 0x02, 0x08, 0x09,
                                                  0x0A, 0x10, 0x11, 0x12};
constexpr double kOplSampleRate = 49716.0;

enum class Source { kNone, kSpeaker, kFm };

struct SoundKitState {
  host::Host* host = nullptr;
  bool started = false;
  int device = kSpeaker;
  int masterLeft = kMaxLevel;
  int masterRight = kMaxLevel;
  int voiceVolume = kMaxLevel;
  uint32_t countdownDeadline = 0;

  Source source = Source::kNone;
  int toneHz = 0;
  uint64_t toneStart = 0;  // generated-sample count at the tone's phase origin
  double smoothing = 0.0;  // low-pass state of the speaker wave

  std::unique_ptr<CEmuopl> opl;
  int fmNote[kOplChannels] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  bool fmReleasing = false;
  uint64_t fmTailEnd = 0;  // generated-sample count where the released notes fall silent
  uint32_t fmTailEndMs = 0;

  // Tones and notes are timed by the count of samples generated and still meant to play,
  // not by the host's stream position, which a real device only estimates.
  uint64_t generated = 0;
  // The last samples generated, and whether they are still the end of the host's queue.
  std::vector<int16_t> recent;
  bool recentAtQueueEnd = false;

  uint64_t voiceEnd = 0;         // stream position after the last queued speech sample
  uint32_t voiceEndMs = 0;       // the same on the clock, used when there is no audio device
  uint32_t voiceDeadlineMs = 0;  // when a wait for the speech gives up
  size_t queuedAfterVoice = 0;   // the host's queue just after the speech went in
  // A wait gave up and the device has taken nothing since: later words get no margin.
  bool deviceStalled = false;
  uint64_t silentCursor = 0;  // timeline of speech without an audio device
};

SoundKitState state;

host::Host* Host() { return state.host ? state.host : host::Current(); }

bool AudioOn() { return state.started && state.host && state.host->AudioAvailable(); }

int Rate() {
  int rate = state.host ? state.host->AudioRate() : 0;
  return rate > 0 ? rate : kFallbackRate;
}

size_t MsToSamples(int ms) { return static_cast<size_t>(Rate()) * ms / 1000; }

uint32_t SamplesToMs(uint64_t samples) {
  return static_cast<uint32_t>(samples * 1000 / static_cast<uint64_t>(Rate()));
}

// How much of the speech may be left when it counts as finished.
uint64_t VoiceLowWater() { return MsToSamples(kVoiceLowWaterMs) + state.host->AudioBlockSamples(); }

// Where a sample queued now will play. The position is read first: a device playing on
// meanwhile can then only make this early, never late.
uint64_t WritePosition() {
  uint64_t position = state.host->StreamPosition();
  return position + state.host->QueuedSamples();
}

bool TimeReached(uint32_t now, uint32_t deadline) {
  return static_cast<int32_t>(now - deadline) >= 0;
}

int ValidLevel(int level) { return level < 0 || level > kMaxLevel ? kDefaultLevel : level; }

int16_t Clip(double v) { return static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0)); }

// Hands a sound to the host's log, when the host keeps one (a test host).
void Log(const host::SoundEvent& event) {
  if (host::Instruments* instruments = host::InstrumentsOf(state.host)) {
    instruments->LogSound(event);
  }
}

void LogEvent(host::SoundEvent::Kind kind, int channel, int value, uint64_t startSample) {
  host::Host* h = state.host;
  if (!h) return;
  host::SoundEvent event{};
  event.kind = kind;
  event.channel = channel;
  event.value = value;
  event.startSample = startSample;
  event.timeMs = h->NowMs();
  Log(event);
}

// Integral of a unit square wave (+1 for the first half period, -1 for the second) from 0
// to x periods; averaging the wave over each sample this way keeps the edges free of aliasing.
double SquareIntegral(double x) {
  double f = x - std::floor(x);
  return f < 0.5 ? f : 1.0 - f;
}

void RenderSpeaker(int16_t* out, size_t n, uint64_t pos) {
  double step = static_cast<double>(state.toneHz) / Rate();
  if (step <= 0.0 || step >= 0.5) {
    std::fill(out, out + n, 0);
    return;
  }
  double alpha = 1.0 - std::exp(-2.0 * M_PI * kSpeakerSmoothingHz / Rate());
  for (size_t i = 0; i < n; ++i) {
    double phase = static_cast<double>(pos + i - state.toneStart) * step;
    double square = (SquareIntegral(phase + step) - SquareIntegral(phase)) / step;
    state.smoothing += alpha * (square - state.smoothing);
    out[i] = Clip(state.smoothing * kSpeakerAmplitude);
  }
}

void RenderFm(int16_t* out, size_t n, uint64_t pos) {
  state.opl->update(out, static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) out[i] = Clip(static_cast<double>(out[i]) * kFmGain);
  if (!state.fmReleasing) return;
  size_t fade = MsToSamples(kFadeMs);
  for (size_t i = 0; i < n; ++i) {
    uint64_t p = pos + i;
    uint64_t left = p < state.fmTailEnd ? state.fmTailEnd - p : 0;
    if (left < fade) out[i] = static_cast<int16_t>(out[i] * static_cast<double>(left) / fade);
  }
}

// Renders the current tone or note from generated-sample count pos; returns how much there is
// (a released note ends at its tail).
size_t Render(int16_t* out, size_t n, uint64_t pos) {
  switch (state.source) {
    case Source::kSpeaker:
      RenderSpeaker(out, n, pos);
      return n;
    case Source::kFm: {
      if (state.fmReleasing) {
        n = pos < state.fmTailEnd ? std::min<uint64_t>(n, state.fmTailEnd - pos) : 0;
      }
      RenderFm(out, n, pos);
      return n;
    }
    case Source::kNone:
      break;
  }
  return 0;
}

void QueueGenerated(const std::vector<int16_t>& samples) {
  if (samples.empty()) return;
  if (!state.recentAtQueueEnd) state.recent.clear();
  state.host->QueueAudio(samples.data(), samples.size());
  state.recent.insert(state.recent.end(), samples.begin(), samples.end());
  state.recentAtQueueEnd = true;
  state.generated += samples.size();
  size_t keep = MsToSamples(kRecentMs);
  if (state.recent.size() > keep) {
    state.recent.erase(state.recent.begin(), state.recent.end() - keep);
  }
}

void TopUp() {
  if (state.source == Source::kNone || !AudioOn()) return;
  size_t queued = state.host->QueuedSamples();
  if (queued >= MsToSamples(kRefillBelowMs)) return;
  std::vector<int16_t> chunk(MsToSamples(kAheadMs) - queued);
  size_t wanted = chunk.size();
  chunk.resize(Render(chunk.data(), chunk.size(), state.generated));
  QueueGenerated(chunk);
  if (chunk.size() < wanted) state.source = Source::kNone;  // a released note has died away
}

bool Pump() {
  if (!state.started || state.source == Source::kNone) return false;
  if (!AudioOn()) {
    if (state.source == Source::kFm && state.fmReleasing &&
        TimeReached(state.host->NowMs(), state.fmTailEndMs)) {
      state.source = Source::kNone;
    }
  } else {
    TopUp();
    // A device that stops taking samples would keep a released note from ever dying away.
    if (state.source == Source::kFm && state.fmReleasing &&
        TimeReached(state.host->NowMs(), state.fmTailEndMs + kSoundMarginMs)) {
      state.source = Source::kNone;
    }
  }
  return state.source != Source::kNone;
}

// Takes back our own tone or note from the queue at the point now playing, so a change
// sounds on time. Returns what would have played from there for the length of a fade, to
// be faded out under whatever follows; empty when nothing of ours sounds on.
std::vector<int16_t> CutOwnSound() {
  std::vector<int16_t> old;
  if (!AudioOn() || state.recent.empty() || !state.recentAtQueueEnd) return old;
  host::Host* h = state.host;
  size_t queued = h->QueuedSamples();
  if (queued == 0) {
    state.recent.clear();  // it has all been played
    return old;
  }
  size_t fade = MsToSamples(kFadeMs);
  // Only when all that is queued is ours: speech queued ahead must not be dropped.
  if (queued <= state.recent.size()) {
    h->ClearAudio();
    if (h->QueuedSamples() == 0) {
      auto from = state.recent.end() - static_cast<ptrdiff_t>(queued);
      old.assign(from, from + static_cast<ptrdiff_t>(std::min(fade, queued)));
      state.recent.erase(from, state.recent.end());
      state.generated -= queued;
      return old;
    }
  }
  // The queue could not be cut: ease the sound's last sample down to silence.
  old.assign(fade, state.recent.back());
  return old;
}

// Queues the start of the current source at the write position, crossfaded with `old`. With
// `align`, the new sound is the continuation of the old one (a released note): it is started
// at the offset within one period that best matches the old wave, so the two add up.
void Splice(const std::vector<int16_t>& old, bool align, double hz) {
  if (!AudioOn()) return;
  size_t fade = MsToSamples(kFadeMs);
  size_t lag = 0;
  if (align && !old.empty() && hz > 0.0) {
    lag = std::min<size_t>(static_cast<size_t>(Rate() / hz) + 1, MsToSamples(20));
  }
  std::vector<int16_t> fresh(fade + lag, 0);
  fresh.resize(Render(fresh.data(), fresh.size(), state.generated));
  size_t offset = 0;
  if (lag > 0 && fresh.size() >= fade + lag) {
    double best = -1e300;
    for (size_t k = 0; k <= lag; ++k) {
      double sum = 0.0;
      for (size_t i = 0; i < old.size(); ++i) sum += static_cast<double>(old[i]) * fresh[k + i];
      if (sum > best) {
        best = sum;
        offset = k;
      }
    }
  }
  // Everything rendered is queued, so the synthesiser stays in step with the stream.
  std::vector<int16_t> out(fresh.begin() + static_cast<ptrdiff_t>(std::min(offset, fresh.size())),
                           fresh.end());
  out.resize(std::max(out.size(), old.size()), 0);
  for (size_t i = 0; i < std::min(fade, out.size()); ++i) {
    double t = static_cast<double>(i) / fade;
    double mixed = out[i] * t;
    if (i < old.size()) mixed += old[i] * (1.0 - t);
    out[i] = Clip(mixed);
  }
  QueueGenerated(out);
  TopUp();
}

void EnsureOpl() {
  if (state.opl) return;
  state.opl = std::make_unique<CEmuopl>(Rate(), true, false);
  state.opl->init();
  state.opl->write(0x01, 0x20);  // waveform select on
}

// A soft bell-like organ: a sine carrier modulated by a sine whose depth dies away after the
// attack, so each note starts bright and settles mellow.
void SetPatch(int channel, int velocity) {
  CEmuopl& opl = *state.opl;
  int mod = kOplOperatorOffset[channel];
  int car = mod + 3;
  opl.write(0x20 + mod, 0x21);  // sustained envelope, multiplier 1
  opl.write(0x20 + car, 0x21);
  opl.write(0x40 + mod, 0x40 | 0x22);  // some key scaling, gentle modulation
  opl.write(0x40 + car, (127 - velocity) / 2);
  opl.write(0x60 + mod, 0xF4);  // attack, decay
  opl.write(0x60 + car, 0xD2);
  opl.write(0x80 + mod, 0x58);  // sustain level, release
  opl.write(0x80 + car, 0x2A);
  opl.write(0xE0 + mod, 0x00);  // sine waves
  opl.write(0xE0 + car, 0x00);
  opl.write(0xC0 + channel, 0x04);  // feedback 2, frequency modulation
}

// Notes 0..127 are MIDI notes; a larger number is a pitch in hertz, as the speaker takes it, so
// a beep sounds alike on both devices.
double NoteHz(int note) {
  if (note > kHighestNote) return note;
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// The OPL pitch of a note: the smallest block whose F-number fits in 10 bits.
void NoteToBlock(int note, int* block, int* fnum) {
  double hz = NoteHz(note);
  for (int b = 0; b < 8; ++b) {
    long f = std::lround(hz * std::pow(2.0, 20 - b) / kOplSampleRate);
    if (f <= 1023) {
      *block = b;
      *fnum = static_cast<int>(f);
      return;
    }
  }
  *block = 7;
  *fnum = 1023;
}

int OplChannel(int channel) { return ((channel % kOplChannels) + kOplChannels) % kOplChannels; }

int ClampNote(int note) { return std::max(note, 0); }

bool AnyFmNoteHeld() {
  return std::any_of(std::begin(state.fmNote), std::end(state.fmNote),
                     [](int n) { return n >= 0; });
}

void QueueFadeOut(const std::vector<int16_t>& old) {
  if (!AudioOn() || old.empty()) return;
  std::vector<int16_t> out(old.size());
  for (size_t i = 0; i < old.size(); ++i) {
    out[i] = static_cast<int16_t>(old[i] * (1.0 - static_cast<double>(i) / old.size()));
  }
  QueueGenerated(out);
}

// Ends our tone or note at the point now playing; returns that stream position.
uint64_t FadeOutOwnSound() {
  std::vector<int16_t> old = CutOwnSound();
  state.source = Source::kNone;
  uint64_t at = AudioOn() ? WritePosition() : 0;
  QueueFadeOut(old);
  return at;
}

void SilenceOpl() {
  for (int c = 0; c < kOplChannels; ++c) state.fmNote[c] = -1;
  state.fmReleasing = false;
  if (state.opl) state.opl->init();
  state.opl.reset();
}

// Converts one speech clip to the output format and rate, pieces of one rate together so
// the resampler runs smoothly across them.
void ConvertClip(const VoiceClip& clip, double gain, std::vector<int16_t>* out) {
  constexpr int kMaxInputRate = 1000000;  // the fastest a VOC time constant allows
  std::vector<uint8_t> run;
  int runRate = 0;
  for (const VoicePiece& piece : clip.pieces) {
    if (piece.rate <= 0 || piece.rate > kMaxInputRate) continue;
    if (piece.rate != runRate) {
      ResampleU8(run, runRate, Rate(), out);
      run.clear();
      runRate = piece.rate;
    }
    if (!piece.samples.empty()) {
      run.insert(run.end(), piece.samples.begin(), piece.samples.end());
    } else {
      // A VOC silence block holds at most 65536 samples; anything longer is damage.
      run.insert(run.end(), std::min<size_t>(piece.silenceSamples, 65536), 0x80);
    }
  }
  ResampleU8(run, runRate, Rate(), out);
  if (gain < 1.0) {
    for (int16_t& s : *out) s = static_cast<int16_t>(std::lround(s * gain));
  }
}

}  // namespace

int StartDriver(host::Host* h, int device, int speechLevel) {
  if (state.started) StopDriver();
  state.host = h ? h : host::Current();
  state.started = state.host != nullptr;
  state.device = (device == kSoundCard || device == '2') ? kSoundCard : kSpeaker;
  if (state.device == kSoundCard) {
    state.masterLeft = kMaxLevel;
    state.masterRight = kMaxLevel;
    state.voiceVolume = ValidLevel(speechLevel);
  }
  state.source = Source::kNone;
  state.recent.clear();
  state.voiceEnd = 0;
  state.voiceEndMs = state.host ? state.host->NowMs() : 0;
  state.silentCursor = 0;
  state.deviceStalled = false;
  if (state.host) state.host->SetAudioPump(&Pump);
  return 0;
}

void StopDriver() {
  if (!state.started) return;
  if (AudioOn()) state.host->ClearAudio();
  state.source = Source::kNone;
  SilenceOpl();
  state.recent.clear();
  state.voiceEnd = 0;
  state.host->SetAudioPump(nullptr);
  state.host = nullptr;
  state.started = false;
}

bool DriverStarted() { return state.started; }
int CurrentDevice() { return state.device; }

void StartCountdown(uint32_t ms) {
  host::Host* h = Host();
  state.countdownDeadline = (h ? h->NowMs() : 0) + ms;
}

bool CountdownDone() {
  host::Host* h = Host();
  return !h || TimeReached(h->NowMs(), state.countdownDeadline);
}

uint32_t CountdownDeadline() { return state.countdownDeadline; }

void SpeakerTone(int hz) {
  if (!state.started) return;
  std::vector<int16_t> old = CutOwnSound();
  if (state.source == Source::kFm) SilenceOpl();
  uint64_t start = AudioOn() ? WritePosition() : 0;
  LogEvent(host::SoundEvent::Kind::kSpeakerTone, 0, hz, start);
  if (hz <= 0) {
    state.source = Source::kNone;
    QueueFadeOut(old);
    return;
  }
  state.source = Source::kSpeaker;
  state.toneHz = hz;
  state.toneStart = state.generated;
  state.smoothing = 0.0;
  Splice(old, false, 0.0);
  state.host->SetAudioPump(&Pump);
}

void SpeakerOff() {
  if (!state.started) return;
  uint64_t at = AudioOn() ? WritePosition() : 0;
  if (state.source == Source::kSpeaker) at = FadeOutOwnSound();
  LogEvent(host::SoundEvent::Kind::kSpeakerOff, 0, 0, at);
}

void FmNoteOn(int channel, int note, int velocity) {
  if (!state.started) return;
  note = ClampNote(note);
  velocity = std::clamp(velocity, 0, 127);
  int oc = OplChannel(channel);
  std::vector<int16_t> old = CutOwnSound();
  if (state.source == Source::kSpeaker) state.source = Source::kNone;
  uint64_t start = AudioOn() ? WritePosition() : 0;
  LogEvent(host::SoundEvent::Kind::kFmNoteOn, channel, note, start);
  EnsureOpl();
  int block = 0, fnum = 0;
  NoteToBlock(note, &block, &fnum);
  SetPatch(oc, velocity);
  state.opl->write(0xB0 + oc, 0x00);  // a held note is struck again
  state.opl->write(0xA0 + oc, fnum & 0xFF);
  state.opl->write(0xB0 + oc, 0x20 | (block << 2) | (fnum >> 8));
  state.fmNote[oc] = note;
  state.fmReleasing = false;
  state.source = Source::kFm;
  Splice(old, false, 0.0);
  state.host->SetAudioPump(&Pump);
}

void FmNoteOff(int channel, int note) {
  if (!state.started) return;
  note = ClampNote(note);
  int oc = OplChannel(channel);
  uint64_t at = AudioOn() ? WritePosition() : 0;
  if (state.source == Source::kFm && state.fmNote[oc] == note && state.opl) {
    std::vector<int16_t> old = CutOwnSound();
    if (AudioOn()) at = WritePosition();
    int block = 0, fnum = 0;
    NoteToBlock(note, &block, &fnum);
    state.opl->write(0xB0 + oc, (block << 2) | (fnum >> 8));
    state.fmNote[oc] = -1;
    if (!AnyFmNoteHeld()) {
      state.fmReleasing = true;
      state.fmTailEnd = state.generated + MsToSamples(kFmTailMs);
      state.fmTailEndMs = state.host->NowMs() + kFmTailMs;
    }
    Splice(old, true, NoteHz(note));
  }
  LogEvent(host::SoundEvent::Kind::kFmNoteOff, channel, note, at);
}

void SetVoiceVolume(int level) { state.voiceVolume = ValidLevel(level); }
int VoiceVolume() { return state.voiceVolume; }

int PlayVoice(const VoiceClip& clip, const char* name) {
  if (!state.started) return -1;
  if (state.source != Source::kNone) {
    if (state.source == Source::kFm) SilenceOpl();
    FadeOutOwnSound();
  }
  double gain = 1.0;
  if (state.device == kSoundCard) {
    gain = static_cast<double>(state.voiceVolume) / kMaxLevel *
           (state.masterLeft + state.masterRight) / (2.0 * kMaxLevel);
  }
  std::vector<int16_t> samples;
  ConvertClip(clip, gain, &samples);
  host::Host* h = state.host;
  uint64_t start = 0;
  uint32_t now = h->NowMs();
  if (AudioOn()) {
    start = WritePosition();
    h->QueueAudio(samples.data(), samples.size());
    state.recentAtQueueEnd = false;
    state.voiceEnd = start + samples.size();
    const uint64_t ahead = state.voiceEnd - std::min(state.voiceEnd, h->StreamPosition());
    state.voiceDeadlineMs = now + SamplesToMs(ahead) + (state.deviceStalled ? 0 : kSoundMarginMs);
    state.queuedAfterVoice = h->QueuedSamples();
  } else {
    // Without a device the words still take their time, one after another.
    uint64_t nowSample = static_cast<uint64_t>(now) * Rate() / 1000;
    start = std::max(state.silentCursor, nowSample);
    state.silentCursor = start + samples.size();
    uint32_t startMs = TimeReached(now, state.voiceEndMs) ? now : state.voiceEndMs;
    state.voiceEndMs =
        startMs + static_cast<uint32_t>(samples.size() * 1000 / static_cast<uint64_t>(Rate()));
  }
  host::SoundEvent event{};
  event.kind = host::SoundEvent::Kind::kSpeech;
  if (name) event.name = name;
  event.startSample = start;
  event.sampleCount = samples.size();
  event.timeMs = now;
  Log(event);
  return 0;
}

bool VoicePlaying() {
  if (!state.started) return false;
  host::Host* h = state.host;
  if (!AudioOn()) return !TimeReached(h->NowMs() + kVoiceLowWaterMs, state.voiceEndMs);
  if (state.voiceEnd <= h->StreamPosition() + VoiceLowWater()) return false;
  if (state.deviceStalled && h->QueuedSamples() < state.queuedAfterVoice) {
    state.deviceStalled = false;  // it takes samples again: a late device gets its margin
    state.voiceDeadlineMs += kSoundMarginMs;
  }
  if (!TimeReached(h->NowMs(), state.voiceDeadlineMs)) return true;
  // The device has stopped taking samples: the program goes on without the rest of the speech.
  StopVoice();
  state.deviceStalled = true;
  return false;
}

void VoiceService() {
  if (!state.started) return;
  host::Host* h = state.host;
  uint32_t now = h->NowMs();
  uint32_t waitMs = kServiceSliceMs;
  if (VoicePlaying()) {
    uint64_t left;
    if (AudioOn()) {
      left = SamplesToMs(state.voiceEnd - h->StreamPosition() - VoiceLowWater());
    } else {
      left = state.voiceEndMs - now - kVoiceLowWaterMs;
    }
    waitMs = static_cast<uint32_t>(std::clamp<uint64_t>(left, 1, kServiceSliceMs));
  }
  h->WaitUntil(now + waitMs);
}

void StopVoice() {
  if (!state.started) return;
  if (AudioOn()) {
    uint64_t play = state.host->StreamPosition();
    if (state.voiceEnd > play) {
      state.host->ClearAudio();
      state.recent.clear();
    }
    state.voiceEnd = std::min(state.voiceEnd, play);
  }
  state.voiceEndMs = state.host->NowMs();
}

}  // namespace sk
