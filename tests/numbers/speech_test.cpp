// Numbers said aloud: the words played for a number, one straight after another, on either
// device; speech switched off; a missing recording; the voice volume.
#include "numbers/speech.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/resource_writer.h"
#include "formats/sound_resource.h"
#include "language/language.h"
#include "numbers/number_words.h"
#include "numbers_test_support.h"
#include "platform/sound_kit.h"
#include "settings/settings.h"
#include "shell/machine_test_support.h"

namespace {

using host::SoundEvent;
using numbers_test::Register;

// Returns only once the number has been said in full, so callers can read the sound log straight
// after it.
void Say(uint64_t number) {
  numbers::WriteOrSayNumber(Register(number), 0, 0, 0, 0, 0, {0, 0, 0, 0}, false, true);
}

// Returns copies, so a later ClearSoundLog leaves them intact. Other kinds of event are dropped
// here, which is why tests also compare the whole log's size with this list's: a difference means
// something other than speech sounded.
std::vector<SoundEvent> SpeechEvents(const host::HeadlessHost& h) {
  std::vector<SoundEvent> out;
  for (const SoundEvent& e : h.SoundLog()) {
    if (e.kind == SoundEvent::Kind::kSpeech) out.push_back(e);
  }
  return out;
}

// The words as the recordings are named, without ".VOC", joined by commas.
std::string Words(const std::vector<SoundEvent>& events) {
  std::string out;
  for (const SoundEvent& e : events) {
    if (!out.empty()) out += ", ";
    std::string name = e.name;
    // The ending is matched in capitals, so it has to be cut off before the name is lowered:
    // "HUNDRED.VOC" becomes "HUNDRED", then "hundred".
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".VOC") == 0)
      name.resize(name.size() - 4);
    // The cast keeps a negative char from reaching tolower, which is undefined for it.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out += name;
  }
  return out;
}

// Root mean square of the samples in [from, to). Positions past the end of the recorded audio
// count as silence, so a word logged as longer than what was played scores lower. An empty range
// gives 0.0 instead of dividing by zero.
double Rms(const host::HeadlessHost& h, uint64_t from, uint64_t to) {
  const std::vector<int16_t>& audio = h.Audio();
  double sum = 0.0;
  for (uint64_t i = from; i < to; ++i) {
    const double v = i < audio.size() ? audio[i] : 0.0;
    sum += v * v;
  }
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Every word starts on the sample after the previous word's last one, and each has sound.
void ExpectJoinedWithoutGaps(const host::HeadlessHost& h, const std::vector<SoundEvent>& words) {
  for (size_t i = 0; i < words.size(); ++i) {
    EXPECT_GT(words[i].sampleCount, 0u) << i;
    EXPECT_GT(Rms(h, words[i].startSample, words[i].startSample + words[i].sampleCount), 300.0)
        << words[i].name;
    if (i > 0) {
      // Equality catches overlaps as well as gaps: a word that starts at sample 1000 and has 500
      // samples must be followed by one that starts at exactly 1500.
      EXPECT_EQ(words[i].startSample, words[i - 1].startSample + words[i - 1].sampleCount)
          << words[i - 1].name << " -> " << words[i].name;
    }
  }
}

// The program after start-up with the built data, on the sound card ('2') or the speaker ('1').
class SpokenNumbers : public machine_test::StartedMachine,
                      public testing::WithParamInterface<char> {
 protected:
  char SoundDevice() const override { return GetParam(); }
};

TEST_P(SpokenNumbers, PlaysEachGroupsWordsStraightAfterOneAnother) {
  struct Case {
    uint64_t number;
    const char* words;
  };
  // A group of three digits that is all zero is left out together with its name, so 1000001 has no
  // "thousand". Numbers up to 19 are one word; above that tens and units are separate, so 2345
  // gives 2, thousand, then 3, hundred, 40, 5.
  const Case cases[] = {
      {7, "7"},
      {15, "15"},
      {40, "40"},
      {42, "40, 2"},
      {100, "1, hundred"},
      {305, "3, hundred, 5"},
      {2345, "2, thousand, 3, hundred, 40, 5"},
      {1000001, "1, million, 1"},
      {5000000000000, "5, trillion"},
      {7019000000000, "7, trillion, 19, billion"},
      {9999999999999,
       "9, trillion, 9, hundred, 90, 9, billion, 9, hundred, 90, 9, million, "
       "9, hundred, 90, 9, thousand, 9, hundred, 90, 9"},
      {12, "12"},
      {13, "13"},
      {30, "30"},
      {115, "1, hundred, 15"},
      {80060070, "80, million, 60, thousand, 70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number);
    host_.ClearSoundLog();
    host_.AdvanceTime(50);
    // Speech must leave the cursor as it found it, whether shown or hidden.
    const bool cursor = host_.CursorVisible();
    Say(c.number);
    EXPECT_EQ(host_.CursorVisible(), cursor);
    const std::vector<SoundEvent> words = SpeechEvents(host_);
    EXPECT_EQ(host_.SoundLog().size(), words.size());  // no beeps among the words
    EXPECT_EQ(Words(words), c.words);
    ExpectJoinedWithoutGaps(host_, words);
    // Said in full before the call returns.
    if (!words.empty()) {
      const double sampleMs = 1000.0 / host::HeadlessHost::kAudioRate;
      const double endMs = (words.back().startSample + words.back().sampleCount) * sampleMs;
      // Allows 20 ms of slack: if the last word ends at 1500 ms, the clock must read at least 1480
      // ms on return.
      EXPECT_GE(host_.NowMs() + 20.0, endMs);
    }
  }
  const std::vector<SoundEvent> largest = [&] {
    host_.ClearSoundLog();
    Say(9999999999999);
    return SpeechEvents(host_);
  }();
  // Two words for the trillions, five each for the billions, millions and thousands, and four for
  // the last group: 2 + 15 + 4 = 21.
  EXPECT_EQ(largest.size(), 21u);
}

TEST_P(SpokenNumbers, SpeechOffSaysNothingAndBeepsNothing) {
  // A blank or empty setting counts as off, just like N in either case.
  for (char off : {'N', 'n', ' ', '\0'}) {
    SCOPED_TRACE(testing::Message() << "speechOn '" << off << "'");
    settings::programSettings.speechOn[0] = off;
    host_.ClearSoundLog();
    const size_t audio = host_.Audio().size();
    const uint32_t now = host_.NowMs();
    Say(9999999999999);
    numbers::SpeakWord(7);
    EXPECT_TRUE(host_.SoundLog().empty());
    // The clock must not move either: with speech off the words' time is not waited out in
    // silence.
    EXPECT_EQ(host_.NowMs(), now);
    // Measures only what was added since the size was taken; if nothing was, the range is empty
    // and Rms gives 0.0.
    EXPECT_EQ(Rms(host_, audio, host_.Audio().size()), 0.0);
  }
}

TEST_P(SpokenNumbers, EveryWordOfTheTablePlaysItsOwnRecording) {
  const auto units = lang::Current().units;
  for (int16_t index = 0; index < static_cast<int16_t>(units.size()); ++index) {
    host_.ClearSoundLog();
    numbers::SpeakWord(index);
    const std::vector<SoundEvent> words = SpeechEvents(host_);
    // Stops the test here on a wrong count, since words[0] is read below.
    ASSERT_EQ(words.size(), 1u) << index;
    std::string expected(units[static_cast<size_t>(index)].recording);
    for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(words[0].name, expected + ".VOC");
    // Each recording must last longer than a tenth of a second, so a truncated or nearly empty one
    // fails.
    EXPECT_GT(words[0].sampleCount, static_cast<uint64_t>(host::HeadlessHost::kAudioRate / 10));
  }
  host_.ClearSoundLog();
  // Indexes outside the table are ignored. The loop above expects each index inside it to play, so
  // a table grown past 33 units needs another value here.
  for (int16_t index : {-1, 33, 999}) numbers::SpeakWord(index);
  EXPECT_TRUE(host_.SoundLog().empty());
}

// Runs each SpokenNumbers test once per device; the parameter reaches the program through
// SoundDevice().
INSTANTIATE_TEST_SUITE_P(Devices, SpokenNumbers, testing::Values('2', '1'),
                         [](const testing::TestParamInfo<char>& info) {
                           return std::string(info.param == '2' ? "SoundCard" : "Speaker");
                         });

// The speaker with a sound resource that lacks the recording of "hundred".
class MissingRecording : public machine_test::StartedMachine {
 protected:
  char SoundDevice() const override { return '1'; }
  void SetUp() override {
    // The resource has to be rewritten before the base SetUp starts the program on it.
    if (data_.Ready()) LeaveOut("HUNDRED.VOC");
    machine_test::StartedMachine::SetUp();
  }
  // Writes the working folder's resource again without `missing`.
  void LeaveOut(const char* missing) {
    ASSERT_GE(formats::OpenResource("zorb.rsc"), 0);
    std::vector<std::string> names;
    // The names as the resource stores them, so that `missing` can be told by its name.
    for (const lang::Unit& unit : lang::Current().units) {
      std::string name = std::string(unit.recording) + ".VOC";
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      names.push_back(name);
    }
    names.push_back("ZORB_SW");  // the notice, when there is one
    std::vector<tools::ResourceElement> elements;
    for (std::string& name : names) {
      tools::ResourceElement element;
      const bool found = formats::LoadElement(name, &element.data);
      // Each recording in the table must be present, including the one about to be left out;
      // otherwise the test would prove nothing about its removal. Only the notice may be absent.
      if (name != "ZORB_SW") {
        EXPECT_TRUE(found) << name;
      }
      if (!found || name == missing) continue;
      element.name = name;
      elements.push_back(std::move(element));
    }
    // All elements are in memory by now, so the file can be closed and then written again under
    // the same name.
    formats::CloseResource();
    std::string error;
    ASSERT_TRUE(tools::WriteResource("zorb.rsc", elements, &error)) << error;
  }
};

TEST_F(MissingRecording, TheMissingWordIsSkippedAndTheNextOnePlays) {
  host_.ClearSoundLog();
  Say(305);
  std::vector<SoundEvent> words = SpeechEvents(host_);
  EXPECT_EQ(host_.SoundLog().size(), words.size());  // silently: no beep instead
  // The next word joins straight on to the one before the missing word: 5 starts on the sample
  // after 3 ends, with no pause where "hundred" would be.
  EXPECT_EQ(Words(words), "3, 5");
  ExpectJoinedWithoutGaps(host_, words);
  host_.ClearSoundLog();
  Say(2345);
  words = SpeechEvents(host_);
  EXPECT_EQ(Words(words), "2, thousand, 3, 40, 5");
  ExpectJoinedWithoutGaps(host_, words);
}

TEST(ApplySpeechVolume, TakesTheLevelOnTheCardAndFallsBackTo7OutsideZeroToFifteen) {
  struct Case {
    const char* level;
    int volume;
  };
  // The fallback is for numbers out of range, not for text without one: "x" and "" read as 0,
  // which is a valid level, and "7x" reads as its leading 7.
  std::vector<Case> cases = {{"16", 7}, {"99", 7}, {"-1", 7}, {"x", 0}, {"", 0}, {"7x", 7}};
  static const char* kLevels[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                  "8", "9", "10", "11", "12", "13", "14", "15"};
  for (int level = 0; level <= 15; ++level) cases.push_back({kLevels[level], level});
  host::HeadlessHost machine;
  host::SetCurrent(&machine);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level \"" << c.level << '"');
    settings::programSettings = settings::ProgramSettings{};
    // Copies no terminator; the record was just reset to zeros, so nothing of the previous case's
    // level remains behind a shorter one.
    std::memcpy(settings::programSettings.speechLevel, c.level, std::strlen(c.level));
    for (char device : {'2', '1'}) {
      settings::programSettings.soundDevice[0] = device;
      (void)sk::StartDriver(&machine, sk::kSoundCard, 3);
      // The driver was started at volume 3 for the sound card in both passes, and only the setting
      // differs. A volume still at 3 under '1' therefore shows that the call changed nothing.
      numbers::ApplySpeechVolume();
      // The speaker leaves the card's volume alone.
      EXPECT_EQ(sk::VoiceVolume(), device == '2' ? c.volume : 3) << device;
      sk::StopDriver();
    }
  }
  // The host is a local object, so the global pointer to it is cleared before it is destroyed.
  host::SetCurrent(nullptr);
}

}  // namespace
