// Measurements on the headless host's audio timeline, shared by the sound kit tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/headless_host.h"
#include "platform/sound_kit.h"

namespace sound_test {

constexpr int kRate = host::HeadlessHost::kAudioRate;

inline uint64_t MsToSample(double ms) { return static_cast<uint64_t>(ms * kRate / 1000.0); }

// Samples [from, to) of what the device played, silence where nothing was queued.
inline std::vector<int16_t> Samples(const host::HeadlessHost& h, uint64_t from, uint64_t to) {
  std::vector<int16_t> out(to > from ? to - from : 0, 0);
  const std::vector<int16_t>& audio = h.Audio();
  for (uint64_t i = from; i < to && i < audio.size(); ++i) out[i - from] = audio[i];
  return out;
}

inline std::vector<int16_t> Window(const host::HeadlessHost& h, double fromMs, double toMs) {
  return Samples(h, MsToSample(fromMs), MsToSample(toMs));
}

inline double Rms(const std::vector<int16_t>& s) {
  if (s.empty()) return 0.0;
  double sum = 0.0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / s.size());
}

inline int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// Sign changes, skipping samples that are exactly zero.
inline int SignChanges(const std::vector<int16_t>& s) {
  int changes = 0;
  int last = 0;
  for (int16_t v : s) {
    int sign = (v > 0) - (v < 0);
    if (sign == 0) continue;
    if (last != 0 && sign != last) ++changes;
    last = sign;
  }
  return changes;
}

// Fundamental frequency by normalised autocorrelation: the shortest lag whose correlation
// comes within 5 % of the best one (so a multiple of the period is not taken for it),
// refined by a parabola through its neighbours.
inline double PitchHz(const std::vector<int16_t>& s, double minHz, double maxHz) {
  const size_t minLag = static_cast<size_t>(kRate / maxHz);
  const size_t maxLag = std::min(static_cast<size_t>(kRate / minHz) + 1, s.size() / 2);
  if (minLag < 1 || maxLag <= minLag + 2) return 0.0;
  std::vector<double> r(maxLag + 2, 0.0);
  for (size_t lag = minLag - 1; lag <= maxLag + 1; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i + lag < s.size(); ++i) {
      xy += static_cast<double>(s[i]) * s[i + lag];
      xx += static_cast<double>(s[i]) * s[i];
      yy += static_cast<double>(s[i + lag]) * s[i + lag];
    }
    r[lag] = (xx > 0 && yy > 0) ? xy / std::sqrt(xx * yy) : 0.0;
  }
  double best = *std::max_element(r.begin() + minLag, r.begin() + maxLag + 1);
  size_t lag = minLag;
  while (lag < maxLag && !(r[lag] >= 0.95 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])) {
    ++lag;
  }
  double a = r[lag - 1], b = r[lag], c = r[lag + 1];
  double shift = (a - 2 * b + c) != 0.0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
  return kRate / (lag + shift);
}

// What the program's timed wait does: the countdown, waiting on the host between checks.
inline void WaitMs(host::HeadlessHost& h, uint32_t ms) {
  sk::StartCountdown(ms);
  while (!sk::CountdownDone()) h.WaitUntil(sk::CountdownDeadline());
}

inline double NoteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Every test starts the driver on its own host and stops it before the host goes away.
class SoundKitTest : public ::testing::Test {
 protected:
  void TearDown() override { sk::StopDriver(); }
  host::HeadlessHost host_;
};

}  // namespace sound_test
