#include "common/speech_shaping.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace tools {

namespace {

size_t Samples(double ms, int rate) { return static_cast<size_t>(std::lround(ms * rate / 1000.0)); }

std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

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

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool ParseWordLine(const std::string& line, SpeechWord* word, std::string* error) {
  const size_t bar = line.find('|');
  std::istringstream fields(line.substr(0, bar));
  *word = SpeechWord();
  fields >> word->element;
  std::getline(fields, word->text);
  word->text = Trim(word->text);
  if (word->element.empty() || word->text.empty()) {
    *error = "no text for '" + word->element + "'";
    return false;
  }
  if (bar == std::string::npos) return true;
  for (const std::string& setting : Split(line.substr(bar + 1))) {
    const size_t eq = setting.find('=');
    const std::string key = setting.substr(0, eq);
    char* stop = nullptr;
    const double value = eq == std::string::npos ? 0 : std::strtod(setting.c_str() + eq + 1, &stop);
    const bool number = stop != nullptr && *stop == '\0' && stop != setting.c_str() + eq + 1;
    if (key == "skipms" && number && value >= 0 && value < 1000) {
      word->skipMs = value;
    } else if (key == "silencedb" && number && value >= -120 && value < 0) {
      word->silenceDb = value;
    } else {
      *error =
          "'" + setting + "' for " + word->element + " is not skipms=0..999 or silencedb=-120..-1";
      return false;
    }
  }
  return true;
}

bool MakeCarrierPhrase(const std::string& carrier, const std::string& text, CarrierPhrase* out,
                       std::string* error) {
  const std::vector<std::string> around = Split(carrier);
  const std::vector<std::string> words = Split(text);
  // The blank may carry punctuation ("_,"): voices that pause only where the text does.
  const auto blank = [](const std::string& w) {
    return !w.empty() && w[0] == '_' &&
           std::all_of(w.begin() + 1, w.end(), [](char c) { return std::ispunct(c) && c != '_'; });
  };
  const size_t slot = std::find_if(around.begin(), around.end(), blank) - around.begin();
  if (slot == around.size() || std::count_if(around.begin(), around.end(), blank) != 1) {
    *error = "the carrier '" + carrier + "' must hold one _ for the word";
    return false;
  }
  if (words.empty()) {
    *error = "no text to say";
    return false;
  }
  *out = CarrierPhrase();
  for (size_t i = 0; i < around.size(); ++i) {
    const std::vector<std::string>& said = i == slot ? words : std::vector<std::string>{around[i]};
    for (const std::string& w : said) out->text += (out->text.empty() ? "" : " ") + w;
    if (i == slot) out->text += around[i].substr(1);
  }
  out->first = slot;
  out->words = words.size();
  out->total = around.size() - 1 + words.size();
  return true;
}

std::vector<std::pair<size_t, size_t>> SoundRuns(const std::vector<float>& samples, int rate,
                                                 double silenceDb, double pauseMs) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  std::vector<std::pair<size_t, size_t>> runs;
  if (!(peak > 0)) return runs;
  const float threshold = peak * static_cast<float>(std::pow(10.0, silenceDb / 20));
  const size_t pause = Samples(pauseMs, rate);
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) < threshold) continue;
    if (runs.empty() || i - runs.back().second > pause)
      runs.push_back({i, i + 1});
    else
      runs.back().second = i + 1;
  }
  return runs;
}

bool CutWord(const std::vector<float>& samples, int rate, double silenceDb, double pauseMs,
             const CarrierPhrase& phrase, double skipMs, std::vector<float>* word,
             std::string* error) {
  const std::vector<std::pair<size_t, size_t>> runs = SoundRuns(samples, rate, silenceDb, pauseMs);
  if (runs.size() != phrase.total || phrase.words == 0 ||
      phrase.first + phrase.words > phrase.total) {
    *error = Format("the phrase has %.0f stretches of sound between pauses, not %.0f",
                    static_cast<double>(runs.size()), static_cast<double>(phrase.total));
    return false;
  }
  const size_t last = phrase.first + phrase.words - 1;
  size_t begin =
      phrase.first == 0 ? 0 : (runs[phrase.first - 1].second + runs[phrase.first].first) / 2;
  const size_t end =
      last + 1 == runs.size() ? samples.size() : (runs[last].second + runs[last + 1].first) / 2;
  if (skipMs > 0) {
    begin = runs[phrase.first].first + Samples(skipMs, rate);
    if (begin >= runs[last].second) {
      *error = Format("skipping %.0f ms leaves nothing of the word", skipMs);
      return false;
    }
  }
  word->assign(samples.begin() + begin, samples.begin() + end);
  return true;
}

}  // namespace tools
