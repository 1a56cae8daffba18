#include "platform/resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sk {
namespace {

// Kernel half-width in zero crossings of the sinc, and table steps per crossing. 16 crossings
// with a Kaiser window (beta 8) keep the pass band flat to within a fraction of a dB up to 95 %
// of the cut-off and put images more than 70 dB down.
constexpr int kCrossings = 16;
constexpr int kSteps = 256;
constexpr double kBeta = 8.0;
constexpr double kPassFraction = 0.95;  // cut-off as a share of the lower Nyquist frequency
constexpr int kPhases = 512;

double BesselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-12) break;
  }
  return sum;
}

// The windowed sinc at u = 0, 1/kSteps, ... kCrossings zero crossings, one extra entry so the
// interpolation between neighbours never reads past the end.
using KernelTable = std::array<float, kCrossings * kSteps + 2>;

KernelTable MakeKernel() {
  KernelTable table{};
  const double norm = BesselI0(kBeta);
  for (size_t i = 0; i < table.size(); ++i) {
    const double u = static_cast<double>(i) / kSteps;
    if (u >= kCrossings) break;
    const double r = u / kCrossings;
    const double window = BesselI0(kBeta * std::sqrt(1.0 - r * r)) / norm;
    const double sinc = u == 0 ? 1.0 : std::sin(std::numbers::pi * u) / (std::numbers::pi * u);
    table[i] = static_cast<float>(sinc * window);
  }
  return table;
}

const KernelTable& Kernel() {
  static const KernelTable table = MakeKernel();
  return table;
}

// The kernel at u zero crossings from its centre (u >= 0).
double KernelAt(const KernelTable& table, double u) {
  const double pos = u * kSteps;
  const size_t i = static_cast<size_t>(pos);
  if (i >= static_cast<size_t>(kCrossings) * kSteps) return 0.0;
  const double frac = pos - static_cast<double>(i);
  return table[i] + (table[i + 1] - table[i]) * frac;
}

}  // namespace

void ResampleU8(std::span<const uint8_t> in, int inRate, int outRate, std::vector<int16_t>* out) {
  if (in.empty() || inRate <= 0 || outRate <= 0) return;
  const auto n = static_cast<int64_t>(in.size());
  const auto want = static_cast<int64_t>(std::llround(static_cast<double>(n) * outRate / inRate));
  out->reserve(out->size() + static_cast<size_t>(want));
  if (inRate == outRate) {
    for (uint8_t v : in) out->push_back(static_cast<int16_t>((v - 128) * 256));
    return;
  }
  // Cut-off in cycles per input sample, relative to the input's Nyquist frequency: below the
  // output's Nyquist when going down, so nothing folds back.
  const double cutoff = kPassFraction * std::min(1.0, static_cast<double>(outRate) / inRate);
  const auto reach = static_cast<int64_t>(std::ceil(kCrossings / cutoff));
  const auto taps = static_cast<size_t>(2 * reach);

  // One set of weights per phase: an output sample falls between two input samples at a
  // fraction rounded to 1/kPhases, a timing error far below what 8-bit samples can show.
  const KernelTable& table = Kernel();
  std::vector<float> bank(static_cast<size_t>(kPhases) * taps);
  for (int p = 0; p < kPhases; ++p) {
    const double frac = static_cast<double>(p) / kPhases;
    for (size_t t = 0; t < taps; ++t) {
      const double distance =
          std::abs(static_cast<double>(t) - static_cast<double>(reach - 1) - frac);
      bank[static_cast<size_t>(p) * taps + t] =
          static_cast<float>(KernelAt(table, distance * cutoff) * cutoff * 256.0);
    }
  }
  // The input centred on silence, with its first and last samples held for the kernel's reach.
  std::vector<float> padded(static_cast<size_t>(n + 2 * reach));
  for (size_t i = 0; i < padded.size(); ++i) {
    const int64_t k = std::clamp<int64_t>(static_cast<int64_t>(i) - reach, 0, n - 1);
    padded[i] = static_cast<float>(in[static_cast<size_t>(k)]) - 128.0f;
  }
  for (int64_t i = 0; i < want; ++i) {
    // Position of output sample i on the input's time line, kept exact as a fraction.
    const int64_t scaled = i * inRate;
    const int64_t base = scaled / outRate;
    const auto phase = static_cast<size_t>((scaled % outRate) * kPhases / outRate);
    const float* weights = bank.data() + phase * taps;
    const float* samples = padded.data() + (base + 1);  // input sample base - reach + 1
    // Four running sums, so the additions need not wait on each other.
    float sums[4] = {};
    size_t t = 0;
    for (; t + 4 <= taps; t += 4) {
      for (size_t j = 0; j < 4; ++j) sums[j] += samples[t + j] * weights[t + j];
    }
    for (; t < taps; ++t) sums[0] += samples[t] * weights[t];
    const float sum = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    out->push_back(static_cast<int16_t>(std::clamp(std::round(sum), -32768.0f, 32767.0f)));
  }
}

}  // namespace sk
