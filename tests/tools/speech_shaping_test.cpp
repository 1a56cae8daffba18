// Shaping one synthesised word into a recording: edges kept, quiet tail, one speech level,
// no click at either end.
#include "common/speech_shaping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22222;

// A word as a synthesiser leaves it: `before` samples of silence, a tone whose first and last
// samples are already loud (an abrupt onset and ending), then `after` samples of silence.
std::vector<float> Word(size_t before, size_t sound, size_t after, float amplitude) {
  std::vector<float> s(before + sound + after, 0.0f);
  for (size_t i = 0; i < sound; ++i)
    s[before + i] = amplitude * static_cast<float>(i % 2 ? 1 : -1) *
                    static_cast<float>(0.5 + 0.5 * std::fabs(std::sin(i * 0.01)));
  return s;
}

size_t Ms(double ms) { return static_cast<size_t>(std::lround(ms * kRate / 1000)); }

TEST(SpeechShaping, KeepsTheSoundWholeWithTheLeadAndTailAroundIt) {
  tools::SpeechShape shape;
  shape.leadMs = 5;
  shape.tailMs = 100;
  shape.fadeMs = 4;
  // Silence before the word longer than the lead or shorter than the fade; after it longer than
  // the tail or shorter.
  struct Case {
    size_t before, after;
  } cases[] = {{3000, 30000}, {40, 100}, {3000, 10}};
  for (const Case& c : cases) {
    const std::vector<float> in = Word(c.before, 8000, c.after, 0.5f);
    tools::ShapedWord out;
    std::string error;
    ASSERT_TRUE(tools::ShapeWord(in, shape, &out, &error)) << error;
    EXPECT_EQ(out.onset, Ms(5));
    EXPECT_EQ(out.end - out.onset, 8000u);
    EXPECT_EQ(out.samples.size(), Ms(5) + 8000 + Ms(100));
    // Not faded to silence: the first and last sound samples are still there.
    EXPECT_GT(std::abs(out.samples[out.onset] - 128), 4) << c.before;
    EXPECT_GT(std::abs(out.samples[out.end - 1] - 128), 4) << c.after;
    // Lead and tail are quiet; the outermost samples are the silence level itself.
    for (size_t i = 0; i < out.onset; ++i) EXPECT_EQ(out.samples[i], 128) << i;
    for (size_t i = out.end; i < out.samples.size(); ++i) ASSERT_EQ(out.samples[i], 128) << i;
  }
}

TEST(SpeechShaping, FadesLeaveTheWordAsItWas) {
  tools::SpeechShape shape;
  shape.leadMs = shape.tailMs = shape.fadeMs = 0;
  tools::ShapedWord plain;
  std::string error;
  const std::vector<float> in = Word(500, 4000, 500, 0.3f);
  ASSERT_TRUE(tools::ShapeWord(in, shape, &plain, &error)) << error;

  shape.leadMs = shape.tailMs = shape.fadeMs = 4;
  tools::ShapedWord faded;
  ASSERT_TRUE(tools::ShapeWord(in, shape, &faded, &error)) << error;
  const std::vector<uint8_t> word(faded.samples.begin() + faded.onset,
                                  faded.samples.begin() + faded.end);
  EXPECT_EQ(word, plain.samples);

  shape.fadeMs = 5;  // longer than the lead: refused
  EXPECT_FALSE(tools::ShapeWord(in, shape, &faded, &error));
}

TEST(SpeechShaping, NoClickWhereTheSynthesiserStartsOrStopsInLoudSound) {
  tools::SpeechShape shape;
  shape.leadMs = shape.tailMs = 20;
  shape.fadeMs = 4;
  struct Case {
    size_t before, after;
  } cases[] = {{0, 0}, {0, 3000}, {3000, 0}};
  for (const Case& c : cases) {
    const std::vector<float> in = Word(c.before, 6000, c.after, 0.6f);
    tools::ShapedWord out;
    std::string error;
    ASSERT_TRUE(tools::ShapeWord(in, shape, &out, &error)) << error;
    EXPECT_EQ(out.samples.front(), 128);
    EXPECT_EQ(out.samples.back(), 128);
    // This sound swings by the full step from one sample to the next; where the synthesiser
    // cut it, the fade brings it in and out within the word instead.
    int swing = 0;
    for (size_t i = out.onset + 1000; i < out.end - 1000; ++i)
      swing = std::max(swing, std::abs(out.samples[i] - out.samples[i - 1]));
    int biggestStep = 0;
    if (c.before == 0)
      for (size_t i = 1; i < out.onset + Ms(1); ++i)
        biggestStep = std::max(biggestStep, std::abs(out.samples[i] - out.samples[i - 1]));
    if (c.after == 0)
      for (size_t i = out.end - Ms(1); i < out.samples.size(); ++i)
        biggestStep = std::max(biggestStep, std::abs(out.samples[i] - out.samples[i - 1]));
    EXPECT_GE(swing, 20);
    EXPECT_LE(biggestStep, swing / 3) << c.before << " " << c.after;
  }
}

TEST(SpeechShaping, EveryWordReachesTheSameSpeechLevel) {
  tools::SpeechShape shape;
  shape.levelDb = -18;
  // Quiet and loud words, one with a long soft stretch that must not pull its level down.
  std::vector<float> soft = Word(100, 6000, 100, 0.05f);
  std::vector<float> withPause = Word(100, 6000, 100, 0.4f);
  for (size_t i = 3000; i < 5000; ++i) withPause[i] *= 0.01f;
  for (const std::vector<float>& in : {soft, withPause, Word(0, 9000, 0, 0.9f)}) {
    tools::ShapedWord out;
    std::string error;
    ASSERT_TRUE(tools::ShapeWord(in, shape, &out, &error)) << error;
    // Measured on the stored 8-bit samples, within rounding.
    std::vector<float> stored;
    for (size_t i = out.onset; i < out.end; ++i) stored.push_back((out.samples[i] - 128) / 128.0f);
    EXPECT_NEAR(tools::SpeechLevelDb(stored, kRate), -18, 0.2);
  }
}

TEST(SpeechShaping, SpeechLevelLeavesOutPausesButNotTheWord) {
  std::vector<float> steady(22222, 0.1f);
  EXPECT_NEAR(tools::SpeechLevelDb(steady, kRate), -20, 0.01);
  std::vector<float> paused = steady;
  paused.insert(paused.end(), 22222, 0.0f);  // a second of silence barely changes it
  EXPECT_NEAR(tools::SpeechLevelDb(paused, kRate), -20, 0.1);
  EXPECT_TRUE(std::isinf(tools::SpeechLevelDb(std::vector<float>(100, 0.0f), kRate)));
}

TEST(SpeechShaping, RefusesWhatCannotBeMadeRight) {
  tools::ShapedWord out;
  std::string error;
  tools::SpeechShape shape;
  EXPECT_FALSE(tools::ShapeWord(std::vector<float>(1000, 0.0f), shape, &out, &error));
  // A word whose peaks stand far above its level would clip at a high target.
  std::vector<float> spiky(8000, 0.01f);
  spiky[4000] = 0.9f;
  shape.levelDb = -10;
  EXPECT_FALSE(tools::ShapeWord(spiky, shape, &out, &error));
  EXPECT_NE(error.find("lower the level"), std::string::npos) << error;
  shape.levelDb = -45;
  EXPECT_TRUE(tools::ShapeWord(spiky, shape, &out, &error)) << error;
}

}  // namespace
