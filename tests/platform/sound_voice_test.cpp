// Speech through the sound kit on the headless host: conversion, volume, words joined
// without gaps, the service wait and playing without an audio device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "sound_test_support.h"

namespace {

using host::SoundEvent;
using sound_test::kRate;
using sound_test::MsToSample;
using sound_test::Peak;
using sound_test::PitchHz;
using sound_test::Rms;
using sound_test::Samples;
using sound_test::SoundKitTest;

// A recorded word stand-in: a sine of hz at the clip's rate, 8-bit unsigned, full swing
// `swing` around 128, never reaching the mid-point for long.
sk::VoicePiece SinePiece(int rate, double hz, double ms, int swing = 100) {
  sk::VoicePiece piece;
  piece.rate = rate;
  const size_t n = static_cast<size_t>(rate * ms / 1000.0);
  for (size_t i = 0; i < n; ++i) {
    double v = 128.0 + swing * std::sin(2.0 * M_PI * hz * i / rate);
    piece.samples.push_back(static_cast<uint8_t>(std::lround(v)));
  }
  return piece;
}

sk::VoiceClip SineClip(int rate, double hz, double ms, int swing = 100) {
  sk::VoiceClip clip;
  clip.pieces.push_back(SinePiece(rate, hz, ms, swing));
  return clip;
}

// What the program does for one word: start it, then service it while it plays.
void SayWord(const sk::VoiceClip& clip, const char* name) {
  ASSERT_EQ(sk::PlayVoice(clip, name), 0);
  while (sk::VoicePlaying()) sk::VoiceService();
}

const SoundEvent* SpeechEvent(const host::HeadlessHost& h, const char* name) {
  for (const SoundEvent& e : h.SoundLog()) {
    if (e.kind == SoundEvent::Kind::kSpeech && e.name == name) return &e;
  }
  return nullptr;
}

TEST_F(SoundKitTest, VoiceIsConvertedToTheOutputRateAndQueuedBehindThePlayingPoint) {
  struct Case {
    int rate;
    double hz;
  };
  const Case cases[] = {{22222, 440.0}, {11025, 300.0}, {8000, 1000.0}, {44100, 700.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz clip");
    host::HeadlessHost h;
    (void)sk::StartDriver(&h, 2, 15);
    h.AdvanceTime(40);
    SayWord(SineClip(c.rate, c.hz, 300), "WORD.VOC");
    h.AdvanceTime(100);
    sk::StopDriver();

    const SoundEvent* e = SpeechEvent(h, "WORD.VOC");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->startSample, MsToSample(40));
    EXPECT_NEAR(static_cast<double>(e->sampleCount), MsToSample(300), kRate * 0.002);
    const auto word = Samples(h, e->startSample, e->startSample + e->sampleCount);
    EXPECT_NEAR(PitchHz(word, 100, 3000), c.hz, c.hz * 0.01);
    // 100 of 128 steps of 8-bit swing, at full volume.
    EXPECT_NEAR(Peak(word), 100 * 256, 1000);
    EXPECT_EQ(Rms(Samples(h, 0, e->startSample)), 0.0);
  }
}

TEST_F(SoundKitTest, CardVoiceVolumeScalesTheAmplitudeAndTheSpeakerPlaysInFull) {
  struct Case {
    int device;
    int level;
    double gain;
  };
  const Case cases[] = {{2, 15, 1.0},      {2, 10, 10.0 / 15}, {2, 5, 5.0 / 15}, {2, 0, 0.0},
                        {2, 40, 7.0 / 15}, {1, 3, 1.0},        {1, 0, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << c.device << " level " << c.level);
    host::HeadlessHost h;
    (void)sk::StartDriver(&h, c.device, c.level);
    SayWord(SineClip(22222, 440, 200), "5.VOC");
    h.AdvanceTime(50);
    sk::StopDriver();
    const SoundEvent* e = SpeechEvent(h, "5.VOC");
    ASSERT_NE(e, nullptr);
    const auto word = Samples(h, e->startSample, e->startSample + e->sampleCount);
    const double fullRms = 100 * 256 / std::sqrt(2.0);
    EXPECT_NEAR(Rms(word), fullRms * c.gain, fullRms * 0.03);
  }
}

TEST_F(SoundKitTest, VolumeSetWhileRunningAppliesToTheNextWord) {
  (void)sk::StartDriver(&host_, 2, 15);
  sk::SetVoiceVolume(3);
  SayWord(SineClip(22222, 440, 200), "3.VOC");
  const SoundEvent* e = SpeechEvent(host_, "3.VOC");
  ASSERT_NE(e, nullptr);
  const auto word = Samples(host_, e->startSample, e->startSample + e->sampleCount);
  EXPECT_NEAR(Rms(word), 100 * 256 / std::sqrt(2.0) * 3 / 15, 200.0);
}

TEST_F(SoundKitTest, WordsSaidOneAfterAnotherJoinWithoutAGap) {
  (void)sk::StartDriver(&host_, 2, 15);
  host_.AdvanceTime(20);
  // Clips that start and end away from the mid-point, so silence would show as zeros.
  sk::VoiceClip first, second, third;
  first.pieces.push_back(SinePiece(22222, 400, 250, 40));
  second.pieces.push_back(SinePiece(22222, 600, 180, 40));
  third.pieces.push_back(SinePiece(11025, 500, 120, 40));
  for (auto* clip : {&first, &second, &third}) {
    for (uint8_t& s : clip->pieces[0].samples) s = static_cast<uint8_t>(s + 60);
  }
  const char* names[] = {"1.VOC", "HUNDRED.VOC", "20.VOC"};
  const sk::VoiceClip* clips[] = {&first, &second, &third};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(sk::PlayVoice(*clips[i], names[i]), 0);
    while (sk::VoicePlaying()) sk::VoiceService();
    // Handed back while some of the word is still queued: the next one follows seamlessly.
    EXPECT_GT(host_.QueuedSamples(), 0u) << names[i];
    EXPECT_LE(host_.QueuedSamples(), MsToSample(25)) << names[i];
  }
  host_.AdvanceTime(100);

  const SoundEvent* e[3];
  for (int i = 0; i < 3; ++i) {
    e[i] = SpeechEvent(host_, names[i]);
    ASSERT_NE(e[i], nullptr) << names[i];
  }
  EXPECT_EQ(e[0]->startSample, MsToSample(20));
  EXPECT_EQ(e[1]->startSample, e[0]->startSample + e[0]->sampleCount);
  EXPECT_EQ(e[2]->startSample, e[1]->startSample + e[1]->sampleCount);
  // No silence anywhere in the three words: every sample sits well above the mid-point.
  const uint64_t from = e[0]->startSample + MsToSample(2);
  const uint64_t to = e[2]->startSample + e[2]->sampleCount - MsToSample(2);
  const auto speech = Samples(host_, from, to);
  int lowest = 32767;
  for (int16_t s : speech) lowest = std::min<int>(lowest, s);
  EXPECT_GT(lowest, 10 * 256);
}

TEST_F(SoundKitTest, VoiceServiceWaitsInsteadOfSpinning) {
  (void)sk::StartDriver(&host_, 2, 15);
  ASSERT_EQ(sk::PlayVoice(SineClip(22222, 440, 500), "7.VOC"), 0);
  EXPECT_TRUE(sk::VoicePlaying());
  uint32_t services = 0;
  while (sk::VoicePlaying()) {
    sk::VoiceService();
    ++services;
  }
  // Each service lets time pass: about one call per 10 ms of speech.
  EXPECT_GE(host_.NowMs(), 480u);
  EXPECT_LE(host_.NowMs(), 500u);
  EXPECT_LE(services, 60u);
  EXPECT_GE(services, 40u);
}

TEST_F(SoundKitTest, SilencePiecesTakeTheirTimeAtTheirRate) {
  (void)sk::StartDriver(&host_, 2, 15);
  sk::VoiceClip clip;
  clip.pieces.push_back(SinePiece(22222, 440, 100));
  sk::VoicePiece gap;
  gap.rate = 11111;
  gap.silenceSamples = 1111;  // 100 ms
  clip.pieces.push_back(gap);
  clip.pieces.push_back(SinePiece(22222, 440, 100));
  SayWord(clip, "PAUSE.VOC");
  host_.AdvanceTime(100);
  const SoundEvent* e = SpeechEvent(host_, "PAUSE.VOC");
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(static_cast<double>(e->sampleCount), MsToSample(300), kRate * 0.003);
  EXPECT_GT(Rms(Samples(host_, MsToSample(10), MsToSample(90))), 10000.0);
  EXPECT_LT(Rms(Samples(host_, MsToSample(110), MsToSample(190))), 100.0);
  EXPECT_GT(Rms(Samples(host_, MsToSample(210), MsToSample(290))), 10000.0);
}

TEST_F(SoundKitTest, EmptyOrUnplayableClipsEndAtOnce) {
  (void)sk::StartDriver(&host_, 2, 15);
  sk::VoiceClip empty;
  EXPECT_EQ(sk::PlayVoice(empty, "NONE.VOC"), 0);
  EXPECT_FALSE(sk::VoicePlaying());
  sk::VoiceClip badRate;
  badRate.pieces.push_back(SinePiece(22222, 440, 100));
  badRate.pieces[0].rate = 0;
  EXPECT_EQ(sk::PlayVoice(badRate, "BAD.VOC"), 0);
  EXPECT_FALSE(sk::VoicePlaying());
  const SoundEvent* e = SpeechEvent(host_, "BAD.VOC");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->sampleCount, 0u);
}

TEST_F(SoundKitTest, StopVoiceDropsWhatIsStillQueued) {
  (void)sk::StartDriver(&host_, 2, 15);
  ASSERT_EQ(sk::PlayVoice(SineClip(22222, 440, 500), "9.VOC"), 0);
  host_.AdvanceTime(100);
  sk::StopVoice();
  EXPECT_FALSE(sk::VoicePlaying());
  host_.AdvanceTime(100);
  EXPECT_GT(Rms(Samples(host_, MsToSample(10), MsToSample(90))), 10000.0);
  EXPECT_EQ(Rms(Samples(host_, MsToSample(101), MsToSample(200))), 0.0);
}

TEST_F(SoundKitTest, AWordStartedDuringABeepCutsTheBeepShort) {
  (void)sk::StartDriver(&host_, 1, 7);
  sk::SpeakerTone(240);
  host_.AdvanceTime(50);
  ASSERT_EQ(sk::PlayVoice(SineClip(22222, 1000, 100), "2.VOC"), 0);
  const SoundEvent* e = SpeechEvent(host_, "2.VOC");
  ASSERT_NE(e, nullptr);
  // The tone fades out over a few ms, then the word follows directly.
  EXPECT_GE(e->startSample, MsToSample(50));
  EXPECT_LE(e->startSample, MsToSample(56));
  host_.AdvanceTime(200);
  EXPECT_NEAR(PitchHz(Samples(host_, e->startSample, e->startSample + e->sampleCount), 100, 3000),
              1000.0, 10.0);
  EXPECT_EQ(Rms(Samples(host_, e->startSample + e->sampleCount, MsToSample(250))), 0.0);
}

// A beep asked for while a word's last few ms are still queued (speech counts as done a little
// before its end), after any earlier beep or note, waits for them instead of cutting them off.
TEST_F(SoundKitTest, ABeepRightAfterAWordLetsTheWordEnd) {
  struct Case {
    const char* before;
    void (*sound)(host::HeadlessHost& h);
  };
  const Case cases[] = {
      {"a speaker beep",
       [](host::HeadlessHost& h) {
         sk::SpeakerTone(240);
         sound_test::WaitMs(h, 100);
         sk::SpeakerOff();
       }},
      {"an FM note that rang out",
       [](host::HeadlessHost& h) {
         sk::FmNoteOn(0, 60, 127);
         sound_test::WaitMs(h, 100);
         sk::FmNoteOff(0, 60);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    host::HeadlessHost h;
    (void)sk::StartDriver(&h, 1, 7);
    c.sound(h);
    h.AdvanceTime(300);  // everything of it has played
    ASSERT_EQ(sk::PlayVoice(SineClip(22222, 1000, 200), "6.VOC"), 0);
    h.AdvanceTime(190);
    ASSERT_GT(h.QueuedSamples(), 0u) << "the word's last 10 ms are still to play";
    sk::SpeakerTone(500);
    sound_test::WaitMs(h, 100);
    sk::SpeakerOff();
    h.AdvanceTime(100);
    sk::StopDriver();

    const SoundEvent* word = SpeechEvent(h, "6.VOC");
    ASSERT_NE(word, nullptr);
    const uint64_t wordEnd = word->startSample + word->sampleCount;
    const SoundEvent& beep = h.SoundLog().end()[-2];
    ASSERT_EQ(beep.kind, SoundEvent::Kind::kSpeakerTone);
    EXPECT_EQ(beep.startSample, wordEnd);
    // The word's last 10 ms are the word's tone, not the beep's.
    const auto tail = Samples(h, wordEnd - MsToSample(10), wordEnd);
    EXPECT_NEAR(PitchHz(tail, 100, 3000), 1000.0, 10.0);
    EXPECT_NEAR(Rms(tail), 100 * 256 / std::sqrt(2.0), 1000.0);
  }
}

TEST_F(SoundKitTest, WithoutAudioWordsStillTakeTheirTimeOneAfterAnother) {
  host_.SetAudio(false);
  (void)sk::StartDriver(&host_, 2, 15);
  host_.AdvanceTime(10);
  SayWord(SineClip(22222, 440, 300), "4.VOC");
  const uint32_t afterFirst = host_.NowMs();
  EXPECT_GE(afterFirst, 10u + 280u);
  EXPECT_LE(afterFirst, 10u + 300u);
  SayWord(SineClip(22222, 440, 200), "THOUSAND.VOC");
  EXPECT_GE(host_.NowMs(), 10u + 480u);
  EXPECT_LE(host_.NowMs(), 10u + 500u);
  const SoundEvent* a = SpeechEvent(host_, "4.VOC");
  const SoundEvent* b = SpeechEvent(host_, "THOUSAND.VOC");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->startSample, a->startSample + a->sampleCount);
  EXPECT_TRUE(host_.Audio().empty());
}

TEST_F(SoundKitTest, TheLogKeepsItsOwnCopyOfEachWordName) {
  (void)sk::StartDriver(&host_, 2, 15);
  // Names composed in one reused buffer, as the program composes them.
  char name[18];
  for (const char* word : {"20", "THOUSAND"}) {
    std::snprintf(name, sizeof name, "%s.VOC", word);
    SayWord(SineClip(22222, 440, 50), name);
  }
  std::snprintf(name, sizeof name, "GONE");
  ASSERT_EQ(host_.SoundLog().size(), 2u);
  EXPECT_EQ(host_.SoundLog()[0].name, "20.VOC");
  EXPECT_EQ(host_.SoundLog()[1].name, "THOUSAND.VOC");
}

TEST_F(SoundKitTest, NothingPlaysBeforeTheDriverStarts) {
  EXPECT_EQ(sk::PlayVoice(SineClip(22222, 440, 100), "1.VOC"), -1);
  EXPECT_FALSE(sk::VoicePlaying());
  sk::SpeakerTone(240);
  sk::FmNoteOn(12, 80, 127);
  host_.AdvanceTime(50);
  EXPECT_TRUE(host_.SoundLog().empty());
  EXPECT_TRUE(host_.Audio().empty());
}

}  // namespace
