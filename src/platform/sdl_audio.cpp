// The SDL host's sound: one queued device.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/sdl_host.h"
#include "platform/sdl_policy.h"

// The device pulls from SDL's queue and plays silence when it runs dry; the stream position
// counts both, the silence estimated from the clock. While nothing is queued and nothing needs
// feeding the device rests, so that a program waiting for a key costs nothing for its sound.

namespace host {

namespace {

// How long the queue stays empty before the device rests: far longer than the program takes to
// queue the next of several sounds, so that it never rests in the middle of them.
constexpr uint32_t kRestAfterMs = 100;

}  // namespace

void SdlHost::OpenAudio() {
  std::string reason;
  auto tryOpen = [&]() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // No changes allowed: SDL converts to whatever the device really takes.
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audioDevice_ == 0) {
      reason = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    audioRate_ = want.freq;
    audioBlock_ = want.samples;
    return true;
  };
  if (!tryOpen()) {
    std::fprintf(stderr, "brovik: no sound device (%s); running silently\n", reason.c_str());
    // The dummy driver keeps the stream's clock running, so sounds still take their time.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    tryOpen();
  }
  const uint32_t now = NowMs();
  queueEmpty_ = true;
  emptySinceMs_ = now;
  observedMs_ = now;
  queueMovedMs_ = now;
  if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 0);
  SettleAudio(now);
}

int SdlHost::SettleAudio(uint32_t nowMs) {
  if (audioDevice_ == 0) return INT_MAX;
  if (audioResting_) {
    policy::KeepAudioResting();
    return INT_MAX;
  }
  if (pump_ != nullptr) return INT_MAX;  // the pump's own pace wakes the host
  NoteQueueLevel(nowMs);
  if (!queueEmpty_) {
    const uint32_t settleMs =
        static_cast<uint32_t>(observedQueued_ * 1000 / audioRate_) + kRestAfterMs;
    // A device that has taken nothing for longer than what it holds would play (a page whose
    // audio never started) is not waited for: the program sleeps as it does in silence.
    if (nowMs - queueMovedMs_ < settleMs) return static_cast<int>(settleMs);
    policy::RestAudio(audioDevice_, true);
    audioResting_ = true;
    return INT_MAX;
  }
  const uint32_t empty = nowMs - emptySinceMs_;
  if (empty < kRestAfterMs) return static_cast<int>(kRestAfterMs - empty);
  policy::RestAudio(audioDevice_, true);
  audioResting_ = true;
  return INT_MAX;
}

void SdlHost::CloseAudio() {
  if (audioDevice_ == 0) return;
  if (audioResting_) policy::RestAudio(audioDevice_, false);
  audioResting_ = false;
  SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
}

void SdlHost::NoteQueueLevel(uint32_t nowMs) {
  const size_t queued = SDL_GetQueuedAudioSize(audioDevice_) / sizeof(int16_t);
  if (queued == 0 && !queueEmpty_) {
    // It ran dry when what was queued at the last look had played, or now if that is later.
    const uint32_t drained =
        observedMs_ + static_cast<uint32_t>(observedQueued_ * 1000 / audioRate_);
    emptySinceMs_ = static_cast<int32_t>(nowMs - drained) < 0 ? nowMs : drained;
    queueEmpty_ = true;
  }
  if (queued != observedQueued_) queueMovedMs_ = nowMs;
  observedMs_ = nowMs;
  observedQueued_ = queued;
}

void SdlHost::QueueAudio(const int16_t* samples, size_t count) {
  if (audioDevice_ == 0 || count == 0) return;
  const uint32_t now = NowMs();
  NoteQueueLevel(now);
  if (queueEmpty_) {
    silence_ += uint64_t{now - emptySinceMs_} * audioRate_ / 1000;
    queueEmpty_ = false;
  }
  if (SDL_QueueAudio(audioDevice_, samples, static_cast<uint32_t>(count * sizeof(int16_t))) != 0) {
    return;
  }
  queuedTotal_ += count;
  observedQueued_ += count;
  queueMovedMs_ = now;
  // Woken after the samples are in, so that its first take finds them.
  if (audioResting_) policy::RestAudio(audioDevice_, false);
  audioResting_ = false;
}

size_t SdlHost::QueuedSamples() {
  if (audioDevice_ == 0) return 0;
  NoteQueueLevel(NowMs());
  return observedQueued_;
}

uint64_t SdlHost::StreamPosition() {
  const uint32_t now = NowMs();
  uint64_t position = 0;
  if (audioDevice_ == 0) {
    position = uint64_t{now} * audioRate_ / 1000;
  } else {
    NoteQueueLevel(now);
    position = queuedTotal_ - observedQueued_ + silence_;
    if (queueEmpty_) position += uint64_t{now - emptySinceMs_} * audioRate_ / 1000;
  }
  lastPosition_ = std::max(lastPosition_, position);
  return lastPosition_;
}

void SdlHost::ClearAudio() {
  if (audioDevice_ == 0) return;
  const uint32_t now = NowMs();
  NoteQueueLevel(now);
  SDL_ClearQueuedAudio(audioDevice_);
  queuedTotal_ -= observedQueued_;
  observedQueued_ = 0;
  if (!queueEmpty_) {
    queueEmpty_ = true;
    emptySinceMs_ = now;
  }
}

}  // namespace host
