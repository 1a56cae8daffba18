#include "platform/resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

std::vector<uint8_t> Sine8(int rate, double hz, int count, double swing = 100.0) {
  std::vector<uint8_t> s(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    s[static_cast<size_t>(i)] = static_cast<uint8_t>(
        std::lround(128.0 + swing * std::sin(2.0 * std::numbers::pi * hz * i / rate)));
  }
  return s;
}

double Rms(const std::vector<double>& v) {
  double sum = 0.0;
  for (double x : v) sum += x * x;
  return v.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(v.size()));
}

std::vector<int16_t> Resample(const std::vector<uint8_t>& in, int inRate, int outRate) {
  std::vector<int16_t> out;
  sk::ResampleU8(in, inRate, outRate, &out);
  return out;
}

TEST(Resampler, KeepsTheDurationAtEveryRate) {
  struct Case {
    size_t n;
    int inRate, outRate;
  };
  const Case cases[] = {{1, 22222, 44100},   {7, 22222, 44100},     {13333, 22222, 44100},
                        {5000, 8000, 44100}, {44100, 44100, 22050}, {999, 1000000, 44100},
                        {3, 44100, 44100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " at " << c.inRate << " to " << c.outRate);
    const auto out = Resample(std::vector<uint8_t>(c.n, 128), c.inRate, c.outRate);
    EXPECT_EQ(out.size(),
              static_cast<size_t>(std::llround(static_cast<double>(c.n) * c.outRate / c.inRate)));
  }
  std::vector<int16_t> out{5};
  sk::ResampleU8({}, 22222, 44100, &out);
  EXPECT_EQ(out, std::vector<int16_t>{5});  // appends, and nothing for nothing
}

// A tone comes out as the same tone sampled at the new rate: the difference stays at the
// level of the 8-bit input's own rounding (about 50 dB down), well away from the run's ends.
TEST(Resampler, ATonePassesUnchanged) {
  struct Case {
    int inRate, outRate;
    double hz;
  };
  const Case cases[] = {{22222, 44100, 440.0}, {22222, 44100, 5000.0}, {11025, 44100, 3000.0},
                        {8000, 44100, 1000.0}, {44100, 22050, 2000.0}, {1000000, 44100, 1000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz from " << c.inRate << " to " << c.outRate);
    const auto out = Resample(Sine8(c.inRate, c.hz, c.inRate / 4), c.inRate, c.outRate);
    std::vector<double> error, ideal;
    const size_t edge = static_cast<size_t>(c.outRate / 50);
    for (size_t i = edge; i + edge < out.size(); ++i) {
      const double want = 100.0 * 256.0 * std::sin(2.0 * std::numbers::pi * c.hz * i / c.outRate);
      ideal.push_back(want);
      error.push_back(out[i] - want);
    }
    EXPECT_LT(20.0 * std::log10(Rms(error) / Rms(ideal)), -40.0);
  }
}

// Going down, what the new rate cannot hold is filtered out instead of folding back as a
// false lower tone: 15 kHz at 44.1 kHz would come back at full strength as 7 kHz at 22.05 kHz.
TEST(Resampler, ToneAboveTheNewNyquistFrequencyIsRemoved) {
  const auto out = Resample(Sine8(44100, 15000.0, 11025), 44100, 22050);
  std::vector<double> middle(out.begin() + 500, out.end() - 500);
  EXPECT_LT(20.0 * std::log10(Rms(middle) / (100.0 * 256.0 / std::sqrt(2.0))), -40.0);
}

// Silence stays exactly silent, and a steady level stays at that level going up and down.
TEST(Resampler, SteadyLevelsStaySteady) {
  for (int outRate : {44100, 8000}) {
    SCOPED_TRACE(outRate);
    for (int16_t s : Resample(std::vector<uint8_t>(5000, 128), 22222, outRate)) ASSERT_EQ(s, 0);
    for (int16_t s : Resample(std::vector<uint8_t>(5000, 200), 22222, outRate)) {
      ASSERT_NEAR(s, 72 * 256, 72 * 256 / 200);
    }
  }
}

}  // namespace
