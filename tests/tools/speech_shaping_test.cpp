// Shaping one synthesised word into a recording: cut out of its carrier phrase, edges kept,
// quiet tail, one speech level, no click at either end.
#include "common/speech_shaping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/sound_resource.h"
#include "formats/voc.h"
#include "language/language.h"
#include "tool_test_support.h"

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

TEST(SpeechWords, LinesGiveTheElementTheTextTheSkipAndTheEdges) {
  struct Case {
    const char* line;
    bool ok;
    const char* element;
    const char* text;
    double skipMs;
    double silenceDb;
  } cases[] = {
      {"1 one", true, "1", "one", 0, 0},
      {"19  nine teen ", true, "19", "nine teen", 0, 0},
      {"billion billion | skipms=10", true, "billion", "billion", 10, 0},
      {"billion billion|skipms=2.5", true, "billion", "billion", 2.5, 0},
      {"Y y | silencedb=-45", true, "Y", "y", 0, -45},
      {"Y y | silencedb=-40 skipms=3", true, "Y", "y", 3, -40},
      {"7", false, "", "", 0, 0},
      {"7 | skipms=10", false, "", "", 0, 0},
      {"7 seven | skip=10", false, "", "", 0, 0},
      {"7 seven | skipms=", false, "", "", 0, 0},
      {"7 seven | skipms=ten", false, "", "", 0, 0},
      {"7 seven | skipms=10ms", false, "", "", 0, 0},
      {"7 seven | skipms=-5", false, "", "", 0, 0},
      {"7 seven | silencedb=0", false, "", "", 0, 0},
      {"7 seven | silencedb=45", false, "", "", 0, 0},
      {"7 seven | silencedb=-45dB", false, "", "", 0, 0},
  };
  for (const Case& c : cases) {
    tools::SpeechWord word;
    std::string error;
    ASSERT_EQ(tools::ParseWordLine(c.line, &word, &error), c.ok) << c.line;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.line;
      continue;
    }
    EXPECT_EQ(word.element, c.element) << c.line;
    EXPECT_EQ(word.text, c.text) << c.line;
    EXPECT_EQ(word.skipMs, c.skipMs) << c.line;
    EXPECT_EQ(word.silenceDb, c.silenceDb) << c.line;
  }
}

TEST(SpeechWords, TheCarrierPhrasePutsTheTextInPlaceOfTheBlank) {
  struct Case {
    const char* carrier;
    const char* text;
    bool ok;
    const char* phrase;
    size_t first, words, total;
  } cases[] = {
      {"seven _ seven", "one", true, "seven one seven", 1, 1, 3},
      {"_", "one", true, "one", 0, 1, 1},
      {"_  seven", "nine teen", true, "nine teen seven", 0, 2, 3},
      {"two two _", "six", true, "two two six", 2, 1, 3},
      // Punctuation after the blank follows the whole text.
      {"seven, _, seven", "nine teen", true, "seven, nine teen, seven", 1, 2, 4},
      {"_.", "one", true, "one.", 0, 1, 1},
      {"seven _x seven", "one", false, "", 0, 0, 0},
      {"seven __ seven", "one", false, "", 0, 0, 0},
      {"seven seven", "one", false, "", 0, 0, 0},
      {"_ seven _", "one", false, "", 0, 0, 0},
      {"seven_ seven", "one", false, "", 0, 0, 0},
      {"seven _ seven", " ", false, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    tools::CarrierPhrase phrase;
    std::string error;
    ASSERT_EQ(tools::MakeCarrierPhrase(c.carrier, c.text, &phrase, &error), c.ok) << c.carrier;
    if (!c.ok) continue;
    EXPECT_EQ(phrase.text, c.phrase);
    EXPECT_EQ(phrase.first, c.first) << c.phrase;
    EXPECT_EQ(phrase.words, c.words) << c.phrase;
    EXPECT_EQ(phrase.total, c.total) << c.phrase;
  }
}

// A phrase of three words with pauses between them; the middle word has a short closure of
// quiet inside it (the t of "eight"), which must not split it.
struct Phrase {
  std::vector<float> samples;
  size_t middleBegin, middleEnd;  // the middle word's sound
};

Phrase ThreeWords(size_t pause, size_t closure) {
  const std::vector<float> outer = Word(0, 4000, 0, 0.5f);
  const std::vector<float> inner = Word(0, 3000, closure, 0.2f);
  Phrase p;
  p.samples.assign(Ms(30), 0.0f);
  p.samples.insert(p.samples.end(), outer.begin(), outer.end());
  p.samples.insert(p.samples.end(), pause, 0.0f);
  p.middleBegin = p.samples.size();
  p.samples.insert(p.samples.end(), inner.begin(), inner.end());
  p.samples.insert(p.samples.end(), inner.begin(), inner.end() - closure);
  p.middleEnd = p.samples.size();
  p.samples.insert(p.samples.end(), pause, 0.0f);
  p.samples.insert(p.samples.end(), outer.begin(), outer.end());
  p.samples.insert(p.samples.end(), Ms(200), 0.0f);
  return p;
}

TEST(SpeechCarrier, CutsTheWordOutWholeWithTheQuietAroundIt) {
  const Phrase p = ThreeWords(2 * Ms(200), Ms(60));  // even, so it halves exactly
  const auto runs = tools::SoundRuns(p.samples, kRate, -55, 150);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].first, p.middleBegin);
  EXPECT_EQ(runs[1].second, p.middleEnd);

  tools::CarrierPhrase phrase{"seven eight seven", 1, 1, 3};
  std::vector<float> word;
  std::string error;
  ASSERT_TRUE(tools::CutWord(p.samples, kRate, -55, 150, phrase, 0, &word, &error)) << error;
  // Half of each pause on either side, the word itself untouched between.
  ASSERT_EQ(word.size(), 2 * Ms(200) + (p.middleEnd - p.middleBegin));
  EXPECT_EQ(std::vector<float>(word.begin() + Ms(200), word.end() - Ms(200)),
            std::vector<float>(p.samples.begin() + p.middleBegin, p.samples.begin() + p.middleEnd));
  for (size_t i = 0; i < Ms(200); ++i) ASSERT_EQ(word[i], 0.0f) << i;

  // The first and the last word take the quiet up to the ends of the phrase.
  phrase.first = 0;
  ASSERT_TRUE(tools::CutWord(p.samples, kRate, -55, 150, phrase, 0, &word, &error)) << error;
  EXPECT_EQ(word.size(), Ms(30) + 4000 + Ms(200));
  phrase.first = 2;
  ASSERT_TRUE(tools::CutWord(p.samples, kRate, -55, 150, phrase, 0, &word, &error)) << error;
  EXPECT_EQ(word.size(), Ms(200) + 4000 + Ms(200));

  // A skip starts the word that far into its sound, with nothing before it.
  phrase.first = 1;
  ASSERT_TRUE(tools::CutWord(p.samples, kRate, -55, 150, phrase, 10, &word, &error)) << error;
  ASSERT_EQ(word.size(), (p.middleEnd - p.middleBegin) - Ms(10) + Ms(200));
  EXPECT_EQ(word.front(), p.samples[p.middleBegin + Ms(10)]);
}

TEST(SpeechCarrier, RefusesAPhraseThatDoesNotSplitIntoItsWords) {
  tools::CarrierPhrase phrase{"seven eight seven", 1, 1, 3};
  std::vector<float> word;
  std::string error;
  // Pauses as short as the closure: words run together, or the closure splits the word.
  EXPECT_FALSE(tools::CutWord(ThreeWords(Ms(100), Ms(60)).samples, kRate, -55, 150, phrase, 0,
                              &word, &error));
  EXPECT_FALSE(tools::CutWord(ThreeWords(Ms(400), Ms(60)).samples, kRate, -55, 50, phrase, 0, &word,
                              &error));
  EXPECT_NE(error.find("not 3"), std::string::npos) << error;
  // A skip past the end of the word.
  const Phrase p = ThreeWords(Ms(400), Ms(60));
  EXPECT_FALSE(tools::CutWord(p.samples, kRate, -55, 150, phrase, 500, &word, &error));
  EXPECT_FALSE(
      tools::CutWord(std::vector<float>(5000, 0.0f), kRate, -55, 150, phrase, 0, &word, &error));
}

// The bytes of an element of a resource file, -1 when it is missing.
long ElementBytes(const std::string& rsc, const char* name) {
  long length = -1;
  if (formats::OpenResource(rsc.c_str()) > 0) length = formats::OpenElement(name);
  formats::CloseResource();
  return length;
}

// The settings of every engine; each test adds the engine's own.
const std::string kShape =
    "pausems=150\ntimeconstant=211\nsilencedb=-50\nleadms=5\ntailms=120\nfadems=4\n"
    "leveldb=-18\n";

// make_speech itself, with flite, the engine of the data: the pace is the voice's own duration
// control, and what the voice cannot do or the settings leave out stops it with a message and
// no file.
TEST(MakeSpeech, RecordsEachWordAtTheVoicesOwnPace) {
  const tooltest::ScratchDir scratch("make_speech");
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(scratch.File(name)) << text;
  };
  const std::string voice = "engine=flite\nvoice=rms\n" + kShape;
  write("words.txt", "# two words\n1 one\nbillion billion | skipms=10\n");
  const std::vector<std::string> args = {"--words", scratch.File("words.txt"),
                                         "--voice", scratch.File("voice.txt"),
                                         "--out",   scratch.File("out.rsc")};
  // The sound of a word: the element less its headers, lead and tail.
  const auto sound = [&](const char* name) {
    return ElementBytes(scratch.File("out.rsc"), name) - 33 - static_cast<long>(Ms(125));
  };
  write("voice.txt", voice + "carrier=_\nstretch=1\n");
  tooltest::ToolRun run = tooltest::RunTool("make_speech", args, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const long plain = sound("1.VOC");
  EXPECT_GT(ElementBytes(scratch.File("out.rsc"), "BILLION.VOC"), 0);
  // A fifth of a second to a second of sound: one word.
  EXPECT_GT(plain, kRate / 5);
  EXPECT_LT(plain, kRate);
  write("voice.txt", voice + "carrier=_\nstretch=1.5\n");
  run = tooltest::RunTool("make_speech", args, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const long slow = sound("1.VOC");
  EXPECT_GT(slow, plain * 13 / 10);
  EXPECT_LT(slow, plain * 17 / 10);

  // flite's pause at a comma is shorter than a closure inside a word, so no phrase can be cut
  // by its quiet; the other lines leave out or spoil a setting.
  for (const char* bad :
       {"carrier=seven, _, seven\nstretch=1\n", "carrier=_\n", "carrier=_\nstretch=0\n",
        "carrier=_\nstretch=1\nengine=say\n", "carrier=_\nstretch=1\nvoice=nobody\n"}) {
    write("voice.txt", voice + bad);
    std::filesystem::remove(scratch.File("out.rsc"));
    run = tooltest::RunTool("make_speech", args, scratch);
    EXPECT_NE(run.exitCode, 0) << bad;
    EXPECT_FALSE(run.errors.empty()) << bad;
    EXPECT_FALSE(std::filesystem::exists(scratch.File("out.rsc"))) << bad;
  }
}

// make_speech with festival's Finnish voice, the one of the Finnish data: the voice reads Latin-1,
// so an ä that reached it as UTF-8 would be spelt out as two letters, tripling the word; and the
// 200 ms pause it ends every utterance with holds its breath until endfadems silences it.
TEST(MakeSpeech, SaysFinnishLettersThroughFestivalAndSilencesTheBreathAfterThem) {
  const tooltest::ScratchDir scratch("make_speech_festival");
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(scratch.File(name)) << text;
  };
  const std::string voice =
      "engine=festival\nvoice=hy_fi_mv_diphone\nstretch=1.0\ncarrier=_\n" + kShape;
  write("words.txt", "NELJA neljä\n");
  const std::vector<std::string> args = {"--words", scratch.File("words.txt"),
                                         "--voice", scratch.File("voice.txt"),
                                         "--out",   scratch.File("out.rsc")};
  const auto sound = [&] {
    return ElementBytes(scratch.File("out.rsc"), "NELJA.VOC") - 33 - static_cast<long>(Ms(125));
  };
  write("voice.txt", voice);
  tooltest::ToolRun run = tooltest::RunTool("make_speech", args, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const long withBreath = sound();
  // neljä with its breath is 0.7 s of sound; spelt out byte by byte, 1.9 s.
  EXPECT_LT(withBreath, static_cast<long>(Ms(1000)));
  write("voice.txt", voice + "endfadems=30\n");
  run = tooltest::RunTool("make_speech", args, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const long faded = sound();
  EXPECT_LT(faded, withBreath - static_cast<long>(Ms(150)));
  EXPECT_GT(faded, static_cast<long>(Ms(300)));
  for (const char* bad : {"endfadems=0\n", "endfadems=soon\n"}) {
    write("voice.txt", voice + bad);
    std::filesystem::remove(scratch.File("out.rsc"));
    run = tooltest::RunTool("make_speech", args, scratch);
    EXPECT_NE(run.exitCode, 0) << bad;
    EXPECT_FALSE(std::filesystem::exists(scratch.File("out.rsc"))) << bad;
  }
}

// festival, espeak-ng, pico and RHVoice (the German, Spanish and Portuguese voices), through
// stand-ins on PATH that note what they were asked and say a tone: each engine gets the text and
// its own pace setting (festival's HTS voices only follow the engine's speed rate, the inverse of
// the stretch), and a synthesiser that fails without saying so leaves no word behind.
TEST(MakeSpeech, AsksEachEngineForTheTextAtItsPace) {
  const tooltest::ScratchDir scratch("make_speech_engines");
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(scratch.File(name)) << text;
  };
  std::filesystem::create_directories(scratch.File("bin"));
  // Each stand-in writes its arguments (and festival's text file) to asked.txt and a tone of
  // 0.3 s to the file after -o or -w, unless its text holds the word in quiet: then it writes
  // nothing and still exits with 0, as text2wave does when its Scheme fails.
  const std::string standIn =
      "#!/bin/sh\nout=\nprev=\nfor a in \"$@\"; do\n  case \"$prev\" in -o|-w) out=\"$a\";; esac\n"
      "  prev=\"$a\"\n  echo \"$a\" >> \"$(dirname \"$0\")/../asked.txt\"\ndone\n"
      "[ -f \"$prev\" ] && cat \"$prev\" >> \"$(dirname \"$0\")/../asked.txt\"\n"
      "grep -qsf \"$(dirname \"$0\")/../quiet\" \"$prev\" && exit 0\n"
      "exec sox -n -r 16000 -b 16 -c 1 \"$out\" synth 0.3 sine 300 pad 0.2 0.2\n";
  for (const char* engine : {"text2wave", "espeak-ng", "pico2wave", "RHVoice-test"}) {
    write(std::string("bin/") + engine, standIn);
    std::filesystem::permissions(scratch.File(std::string("bin/") + engine),
                                 std::filesystem::perms::owner_all);
  }
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (scratch.File("bin") + ":" + oldPath).c_str(), 1);
  write("words.txt", "7 seven\n");
  const std::vector<std::string> args = {"--words", scratch.File("words.txt"),
                                         "--voice", scratch.File("voice.txt"),
                                         "--out",   scratch.File("out.rsc")};
  const auto asked = [&] {
    std::ifstream in(scratch.File("asked.txt"));
    std::string all, line;
    while (std::getline(in, line)) all += line + "\n";
    std::filesystem::remove(scratch.File("asked.txt"));
    return all;
  };
  struct Case {
    const char* settings;
    std::vector<const char*> wanted;
  } cases[] = {
      {"engine=festival\nvoice=cmu_us_slt_arctic_hts\nstretch=1.5\ncarrier=_\n",
       {"(voice_cmu_us_slt_arctic_hts)", "(Parameter.set 'Duration_Stretch 1.5)",
        "(list \"-r\" (/ 1.0 1.5))", "\nseven\n"}},
      {"engine=espeak-ng\nvoice=en-us+klatt4\nspeed=120\npitch=45\namplitude=60\nwordgap=20\n"
       "carrier=_\n",
       {"\n-v\nen-us+klatt4\n", "\n-s\n120\n", "\n-p\n45\n", "\n-g\n20\n", "\nseven\n"}},
      {"engine=pico\nvoice=de-DE\nspeed=80\npitch=90\ncarrier=_\n",
       {"\n-l\nde-DE\n", "\n<pitch level=\"90\"><speed level=\"80\">seven</speed></pitch>\n"}},
      {"engine=rhvoice\nvoice=Leticia-F123\nrate=70\npitch=95\nvolume=120\ncarrier=_\n",
       {"\n-p\nLeticia-F123\n", "\n-r\n70\n", "\n-t\n95\n", "\n-v\n120\n", "\nseven\n"}},
  };
  for (const Case& c : cases) {
    write("voice.txt", kShape + c.settings);
    const tooltest::ToolRun run = tooltest::RunTool("make_speech", args, scratch);
    EXPECT_EQ(run.exitCode, 0) << c.settings << run.errors;
    EXPECT_GT(ElementBytes(scratch.File("out.rsc"), "7.VOC"), 0) << c.settings;
    const std::string said = "\n" + asked();
    for (const char* w : c.wanted) EXPECT_NE(said.find(w), std::string::npos) << w << said;
  }
  // The second word's text file names the word the stand-in fails on without a file.
  write("quiet", "eight\n");
  write("words.txt", "7 seven\n8 eight\n");
  write("voice.txt", kShape + cases[0].settings);
  std::filesystem::remove(scratch.File("out.rsc"));
  const tooltest::ToolRun run = tooltest::RunTool("make_speech", args, scratch);
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(scratch.File("out.rsc")));
}

// The recordings of the built data folder, made from assets/speech and languages/<code>: the
// file holds exactly the words of its list, each one block of 8-bit samples at 22,222 Hz, the
// same for the card and the speaker, starting and ending at the silence level, at the speech
// level the voice sets; the English words on average no faster than the espeak-ng recordings
// they replaced (649 ms a word with its quiet).
// Every language's file holds one recording for each of its units, and nothing else.
TEST(SpeechData, EveryWordIsOneLevelledBlockAtAChildsPace) {
  struct Recordings {
    std::string sources;
    std::string file;
    const lang::Language* record;
    double minAverageMs;
  };
  std::vector<Recordings> languages;
  for (const lang::Language* record : lang::Languages()) {
    const bool english = record->code == "en";
    languages.push_back(
        {english ? "assets/speech/" : "languages/" + std::string(record->code) + "/",
         std::string(record->soundFile), record, english ? 649.0 : 0.0});
  }
  for (const auto& language : languages) {
    SCOPED_TRACE(language.file);
    const std::string speech = std::string(BROVIK_SOURCE_DIR) + "/" + language.sources;
    std::ifstream list(speech + "words.txt");
    ASSERT_TRUE(list.good());
    double level = 0;
    {
      std::ifstream voice(speech + "voice.txt");
      for (std::string line; std::getline(voice, line);)
        if (line.rfind("leveldb=", 0) == 0) level = std::atof(line.c_str() + 8);
    }
    ASSERT_LT(level, 0);
    const std::string rsc = std::string(BROVIK_DATA_DIR) + "/" + language.file;
    const int elements = formats::OpenResource(rsc.c_str());
    ASSERT_GT(elements, 0) << rsc << " (build the data target)";
    size_t words = 0, samples = 0;
    for (std::string line; std::getline(list, line);) {
      line = tools::Trim(line);
      if (line.empty() || line[0] == '#') continue;
      tools::SpeechWord word;
      std::string error;
      ASSERT_TRUE(tools::ParseWordLine(line, &word, &error)) << error;
      const std::string name = word.element + ".VOC";
      std::vector<uint8_t> data;
      ASSERT_TRUE(formats::LoadElement(name, &data)) << name;
      EXPECT_LE(data.size(), 65535u) << name;  // the speaker path loads a word whole
      formats::VoiceClip card, speaker;
      ASSERT_EQ(formats::ParseVocForCard(data.data(), data.size(), &card), 0) << name;
      ASSERT_EQ(formats::ParseVocForSpeaker(data.data(), data.size(), &speaker), 0) << name;
      ASSERT_EQ(card.pieces.size(), 1u) << name;
      ASSERT_EQ(speaker.pieces.size(), 1u) << name;
      EXPECT_EQ(card.pieces[0].rate, kRate) << name;
      const std::vector<uint8_t>& s = speaker.pieces[0].samples;
      EXPECT_EQ(s, card.pieces[0].samples) << name;
      ASSERT_FALSE(s.empty()) << name;
      EXPECT_EQ(s.front(), 128) << name;
      EXPECT_EQ(s.back(), 128) << name;
      std::vector<float> f(s.size());
      for (size_t i = 0; i < s.size(); ++i) f[i] = (s[i] - 128) / 128.0f;
      // Measured over the whole element, lead and tail included, where the shaping measured the
      // sound alone: within half a dB or so, where the voice's own words differ by 12 dB.
      EXPECT_NEAR(tools::SpeechLevelDb(f, kRate), level, 0.75) << name;
      ++words;
      samples += s.size();
    }
    for (const lang::Unit& unit : language.record->units) {
      std::vector<uint8_t> data;
      EXPECT_TRUE(formats::LoadElement(std::string(unit.recording) + ".VOC", &data))
          << unit.recording;
    }
    formats::CloseResource();
    EXPECT_EQ(words, language.record->units.size());
    // Nothing beside the listed words.
    EXPECT_EQ(static_cast<size_t>(elements), words);
    EXPECT_GE(1000.0 * samples / words / kRate, language.minAverageMs);
  }
}

}  // namespace
