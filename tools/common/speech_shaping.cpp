#include "common/speech_shaping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tools {

namespace {

size_t Samples(double ms, int rate) { return static_cast<size_t>(std::lround(ms * rate / 1000.0)); }

std::string Format(const char* format, double a, double b = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

double SpeechLevelDb(const std::vector<float>& samples, int rate) {
  const size_t frame = std::max<size_t>(1, static_cast<size_t>(rate) / 100);
  struct Frame {
    double sum;
    size_t count;
  };
  std::vector<Frame> frames;
  double total = 0;
  for (size_t start = 0; start < samples.size(); start += frame) {
    const size_t stop = std::min(samples.size(), start + frame);
    double sum = 0;
    for (size_t i = start; i < stop; ++i) sum += double(samples[i]) * samples[i];
    frames.push_back({sum, stop - start});
    total += sum;
  }
  if (total <= 0) return -std::numeric_limits<double>::infinity();
  const double gate = 0.1 * total / samples.size();  // 10 dB below the mean power
  double sum = 0;
  size_t count = 0;
  for (const Frame& f : frames) {
    if (f.sum / f.count < gate) continue;
    sum += f.sum;
    count += f.count;
  }
  return 10 * std::log10(sum / count);
}

bool ShapeWord(const std::vector<float>& samples, const SpeechShape& shape, ShapedWord* out,
               std::string* error) {
  if (shape.rate <= 0 || !(shape.silenceDb < 0) || !(shape.fadeMs >= 0) ||
      !(shape.leadMs >= shape.fadeMs) || !(shape.tailMs >= shape.fadeMs) || !(shape.levelDb < 0)) {
    *error = "the fade must fit in the lead and the tail, the threshold and level be below 0 dB";
    return false;
  }
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (!(peak > 0)) {
    *error = "the word is silent";
    return false;
  }
  // The word's own edges: the first and last sample that reach the threshold. Everything
  // between them is kept untouched, so a soft onset is not cut.
  const float threshold = peak * static_cast<float>(std::pow(10.0, shape.silenceDb / 20));
  const auto loud = [threshold](float s) { return std::fabs(s) >= threshold; };
  const size_t first = std::find_if(samples.begin(), samples.end(), loud) - samples.begin();
  const size_t end = samples.rend() - std::find_if(samples.rbegin(), samples.rend(), loud);

  const std::vector<float> sound(samples.begin() + first, samples.begin() + end);
  const double gainDb = shape.levelDb - SpeechLevelDb(sound, shape.rate);
  const double gain = std::pow(10.0, gainDb / 20);
  const double peakDb = 20 * std::log10(peak * gain);
  // The largest positive 8-bit sample is 127/128 of full scale.
  if (peak * gain > 127.0 / 128.0) {
    *error = Format("its peak would be %+.1f dB at this level; lower the level by %.1f dB", peakDb,
                    peakDb - 20 * std::log10(127.0 / 128.0));
    return false;
  }

  // The lead and tail take what the synthesiser left around the word and go on in silence
  // where it left less.
  const size_t lead = Samples(shape.leadMs, shape.rate);
  const size_t tail = Samples(shape.tailMs, shape.rate);
  const size_t fade = Samples(shape.fadeMs, shape.rate);
  const size_t length = lead + (end - first) + tail;
  const size_t onset = lead;
  const size_t stop = lead + (end - first);
  const size_t from = first >= lead ? 0 : lead - first;  // the synthesiser's output in `out`
  const size_t to = std::min(length, lead + (samples.size() - first));
  // The fades lie in the quiet before and after the word. Only where the synthesiser's output
  // itself begins or ends in loud sound do they reach into the word, as a click would be worse.
  size_t inFrom, inTo, outFrom, outTo;
  if (onset - from >= fade) {
    inFrom = from, inTo = from + fade;
  } else if (!loud(samples.front())) {
    inFrom = from, inTo = onset;
  } else {
    inFrom = from, inTo = from + std::min(fade, stop - from);
  }
  if (to - stop >= fade) {
    outFrom = to - fade, outTo = to;
  } else if (!loud(samples.back())) {
    outFrom = stop, outTo = to;
  } else {
    outFrom = to - std::min(fade, to - inTo), outTo = to;
  }
  // sin² ramps, 0 at the outermost sample, so a word starts and ends at the silence level.
  const auto ramp = [](size_t i, size_t n) { return std::pow(std::sin(M_PI / 2 * i / n), 2); };
  out->samples.assign(length, 128);
  for (size_t i = inFrom; i < outTo; ++i) {
    double v = samples[first + i - lead] * gain;
    if (i < inTo) v *= ramp(i - inFrom, inTo - inFrom);
    if (i >= outFrom) v *= ramp(outTo - 1 - i, outTo - outFrom);
    const long q = std::clamp(std::lround(v * 128), -128L, 127L);
    out->samples[i] = static_cast<uint8_t>(q + 128);
  }
  out->onset = onset;
  out->end = stop;
  out->gainDb = gainDb;
  out->peakDb = peakDb;
  return true;
}

}  // namespace tools
