#include "platform/headless_host.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/quit.h"

namespace host {

namespace {
// While sound is being fed the clock moves in slices no longer than this, as a real host
// would call the pump while it sleeps.
constexpr uint32_t kPumpSliceMs = 10;
}  // namespace

HeadlessHost::HeadlessHost() = default;
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::PushKey(int code) {
  Step step{Step::Kind::kKeys, {code}};
  script_.push_back(step);
}

void HeadlessHost::PushKeys(std::string_view text) {
  for (char c : text) PushKey(static_cast<unsigned char>(c));
}

void HeadlessHost::PushExtendedKey(int scanCode) {
  Step step{Step::Kind::kKeys, {0, scanCode}};
  script_.push_back(step);
}

void HeadlessHost::PushClick(MouseButton button, int x, int y) {
  Step step{Step::Kind::kClick, {}};
  step.button = button;
  step.x = x;
  step.y = y;
  script_.push_back(step);
}

void HeadlessHost::PushQuit() { script_.push_back(Step{Step::Kind::kQuit, {}}); }

// After every step already due at the same time, so steps keep the order they were given in.
void HeadlessHost::PushTimed(Step step, uint32_t timeMs) {
  step.timed = true;
  step.timeMs = timeMs;
  const auto at = std::upper_bound(timed_.begin(), timed_.end(), timeMs,
                                   [](uint32_t t, const Step& s) { return t < s.timeMs; });
  timed_.insert(at, step);
}

void HeadlessHost::PushKeyAt(uint32_t timeMs, int code) {
  Step step{Step::Kind::kKeys, {code}};
  PushTimed(step, timeMs);
}

void HeadlessHost::PushExtendedKeyAt(uint32_t timeMs, int scanCode) {
  Step step{Step::Kind::kKeys, {0, scanCode}};
  PushTimed(step, timeMs);
}

void HeadlessHost::PushClickAt(uint32_t timeMs, MouseButton button, int x, int y) {
  Step step{Step::Kind::kClick, {}};
  step.button = button;
  step.x = x;
  step.y = y;
  PushTimed(step, timeMs);
}

void HeadlessHost::PushQuitAt(uint32_t timeMs) {
  Step step{Step::Kind::kQuit, {}};
  PushTimed(step, timeMs);
}

void HeadlessHost::PressNow(int code) { keys_.push_back(code); }

void HeadlessHost::ClickNow(MouseButton button, int x, int y) {
  if (!mouse_) return;  // without a mouse driver nobody counts releases
  MouseRelease& r = releases_[static_cast<int>(button)];
  r.count++;
  r.x = x;
  r.y = y;
}

size_t HeadlessHost::ScriptLeft() const { return script_.size() + timed_.size(); }

void HeadlessHost::Release(const Step& step) {
  switch (step.kind) {
    case Step::Kind::kKeys:
      for (int k : step.keys) keys_.push_back(k);
      break;
    case Step::Kind::kClick:
      ClickNow(step.button, step.x, step.y);
      break;
    case Step::Kind::kQuit:
      quit::Now();
  }
}

bool HeadlessHost::InputPending() const {
  return !keys_.empty() || releases_[0].count > 0 || releases_[1].count > 0;
}

uint32_t HeadlessHost::NextTimedTime() const {
  return timed_.empty() ? UINT32_MAX : timed_.front().timeMs;
}

void HeadlessHost::ReleaseTimedUpTo(uint32_t timeMs) {
  while (!timed_.empty() && timed_.front().timeMs <= timeMs) {
    Step step = timed_.front();
    timed_.erase(timed_.begin());
    Release(step);
  }
}

uint64_t HeadlessHost::PlayedAt(uint32_t timeMs) const {
  if (audioStalled_) return stalledAt_;
  return static_cast<uint64_t>(timeMs) * kAudioRate / 1000 - stalledTime_;
}

void HeadlessHost::SetAudioStalled(bool stalled) {
  if (stalled == audioStalled_) return;
  if (stalled) {
    stalledAt_ = PlayedAt(now_);
  } else {
    stalledTime_ = static_cast<uint64_t>(now_) * kAudioRate / 1000 - stalledAt_;
  }
  audioStalled_ = stalled;
}

void HeadlessHost::AdvanceTo(uint32_t timeMs) {
  while (now_ < timeMs) {
    uint32_t next = timeMs;
    if (pump_) {
      pump_();  // feeds the stream for the slice about to pass
      if (next - now_ > kPumpSliceMs) next = now_ + kPumpSliceMs;
    }
    now_ = next;
  }
}

void HeadlessHost::CaptureIfChanged() {
  if (!frame_.version || *frame_.version == lastVersion_) return;
  lastVersion_ = *frame_.version;
  if (!captureFrames_) return;
  CapturedFrame f;
  f.timeMs = now_;
  f.pixels.assign(frame_.pixels, frame_.pixels + kScreenWidth * kScreenHeight);
  std::copy(frame_.palette, frame_.palette + 16, f.palette);
  frames_.push_back(std::move(f));
}

void HeadlessHost::SetFrame(const Frame& frame) {
  frame_ = frame;
  lastVersion_ = ~0ull;
}

bool HeadlessHost::KeyPending() {
  ReleaseTimedUpTo(now_);
  return !keys_.empty();
}

int HeadlessHost::ReadKey() {
  // Pending clicks don't end this wait: only a key does.
  while (keys_.empty()) {
    ++waitCalls_;
    CaptureIfChanged();
    if (!script_.empty()) {
      Step step = script_.front();
      script_.pop_front();
      Release(step);
    } else if (!timed_.empty()) {
      AdvanceTo(NextTimedTime());
      ReleaseTimedUpTo(now_);
    } else {
      ScriptExhausted();
    }
  }
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

MouseRelease HeadlessHost::QueryRelease(MouseButton button) {
  ReleaseTimedUpTo(now_);
  MouseRelease& r = releases_[static_cast<int>(button)];
  MouseRelease out = r;
  if (!mouse_) return MouseRelease{};
  r.count = 0;
  return out;
}

void HeadlessHost::SetCursorPosition(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
}

void HeadlessHost::WaitUntil(uint32_t deadlineMs) {
  ++waitCalls_;
  CaptureIfChanged();
  // Input that is already pending does not cut the wait short; only input arriving does.
  ReleaseTimedUpTo(now_);
  const uint32_t target = std::min(deadlineMs, NextTimedTime());
  if (target > now_) AdvanceTo(target);
  ReleaseTimedUpTo(now_);
}

void HeadlessHost::WaitForEvent() {
  ++waitCalls_;
  CaptureIfChanged();
  ReleaseTimedUpTo(now_);
  if (InputPending()) return;
  if (!script_.empty()) {
    Step step = script_.front();
    script_.pop_front();
    Release(step);
    return;
  }
  if (!timed_.empty()) {
    AdvanceTo(NextTimedTime());
    ReleaseTimedUpTo(now_);
    return;
  }
  ScriptExhausted();
}

void HeadlessHost::ScriptExhausted() {
  std::fprintf(stderr,
               "HeadlessHost: the program waits for input but the script is empty "
               "(at %u ms)\n",
               now_);
  std::abort();
}

void HeadlessHost::AdvanceTime(uint32_t ms) {
  AdvanceTo(now_ + ms);
  ReleaseTimedUpTo(now_);
}

int HeadlessHost::Pixel(int x, int y) const {
  if (!frame_.pixels || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return -1;
  return frame_.pixels[y * kScreenWidth + x];
}

std::vector<uint8_t> HeadlessHost::Pixels() const {
  if (!frame_.pixels) return {};
  return std::vector<uint8_t>(frame_.pixels, frame_.pixels + kScreenWidth * kScreenHeight);
}

Rgb HeadlessHost::PaletteColour(int index) const {
  if (!frame_.palette || index < 0 || index > 15) return Rgb{0, 0, 0};
  return frame_.palette[index];
}

void HeadlessHost::QueueAudio(const int16_t* samples, size_t count) {
  if (!audio_) return;
  const uint64_t played = PlayedAt(now_);
  if (queueEnd_ < played) queueEnd_ = played;  // the device played silence meanwhile
  if (keepSound_) {
    if (audioTimeline_.size() < queueEnd_) audioTimeline_.resize(queueEnd_, 0);
    audioTimeline_.resize(queueEnd_);
    audioTimeline_.insert(audioTimeline_.end(), samples, samples + count);
  }
  queueEnd_ += count;
}

size_t HeadlessHost::QueuedSamples() {
  const uint64_t played = PlayedAt(now_);
  return queueEnd_ > played ? static_cast<size_t>(queueEnd_ - played) : 0;
}

uint64_t HeadlessHost::StreamPosition() { return PlayedAt(now_); }

void HeadlessHost::ClearAudio() {
  const uint64_t played = PlayedAt(now_);
  if (queueEnd_ > played) {
    queueEnd_ = played;
    if (audioTimeline_.size() > played) audioTimeline_.resize(played);
  }
}

void HeadlessHost::LogSound(const SoundEvent& event) {
  if (!keepSound_) return;
  SoundEvent e = event;
  e.timeMs = now_;
  soundLog_.push_back(e);
}

void HeadlessHost::WriteStdout(std::string_view text) { stdout_.append(text); }

}  // namespace host
