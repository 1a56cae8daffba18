// The sound kit's countdown, PC-speaker tones and FM notes on the headless host.
#include <gtest/gtest.h>

#include <cstdint>

#include "sound_test_support.h"

namespace {

using host::SoundEvent;
using sound_test::MsToSample;
using sound_test::NoteHz;
using sound_test::Peak;
using sound_test::PitchHz;
using sound_test::Rms;
using sound_test::SignChanges;
using sound_test::SoundKitTest;
using sound_test::WaitMs;
using sound_test::Window;

// --- Countdown -------------------------------------------------------------------------

TEST_F(SoundKitTest, CountdownRunsOutOnTheClockAndRestartReplacesIt) {
  (void)sk::StartDriver(&host_, 1, 7);
  host_.AdvanceTime(25);
  sk::StartCountdown(100);
  EXPECT_EQ(sk::CountdownDeadline(), 125u);
  EXPECT_FALSE(sk::CountdownDone());
  host_.AdvanceTime(99);
  EXPECT_FALSE(sk::CountdownDone());
  host_.AdvanceTime(1);
  EXPECT_TRUE(sk::CountdownDone());

  sk::StartCountdown(100);
  host_.AdvanceTime(60);
  sk::StartCountdown(100);  // restarted: the first deadline no longer counts
  host_.AdvanceTime(60);
  EXPECT_FALSE(sk::CountdownDone());
  host_.AdvanceTime(40);
  EXPECT_TRUE(sk::CountdownDone());
}

TEST_F(SoundKitTest, CountdownOfZeroIsDoneAtOnce) {
  (void)sk::StartDriver(&host_, 2, 7);
  host_.AdvanceTime(10);
  sk::StartCountdown(0);
  EXPECT_TRUE(sk::CountdownDone());
}

TEST_F(SoundKitTest, TimedWaitLetsExactlyItsTimePassWithoutSpinning) {
  (void)sk::StartDriver(&host_, 1, 7);
  sk::SpeakerTone(500);
  WaitMs(host_, 100);
  sk::SpeakerOff();
  EXPECT_EQ(host_.NowMs(), 100u);
  EXPECT_LE(host_.WaitCalls(), 3u);
}

// --- Driver --------------------------------------------------------------------------------

TEST_F(SoundKitTest, DeviceAndVoiceVolumeFromTheSettings) {
  struct Case {
    int device;
    int level;
    int wantDevice;
    int wantVolume;
  };
  const Case cases[] = {
      {1, 5, sk::kSpeaker, -1},      {'1', 5, sk::kSpeaker, -1},  {2, 5, sk::kSoundCard, 5},
      {'2', 15, sk::kSoundCard, 15}, {'2', 0, sk::kSoundCard, 0}, {2, 16, sk::kSoundCard, 7},
      {2, -1, sk::kSoundCard, 7},    {'3', 5, sk::kSpeaker, -1},  {0, 5, sk::kSpeaker, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << c.device << " level " << c.level);
    sk::SetVoiceVolume(11);
    EXPECT_EQ(sk::StartDriver(&host_, c.device, c.level), 0);
    EXPECT_TRUE(sk::DriverStarted());
    EXPECT_EQ(sk::CurrentDevice(), c.wantDevice);
    // The speaker has no mixer: its start leaves the voice volume alone.
    EXPECT_EQ(sk::VoiceVolume(), c.wantVolume < 0 ? 11 : c.wantVolume);
    sk::StopDriver();
    EXPECT_FALSE(sk::DriverStarted());
  }
}

TEST_F(SoundKitTest, SetVoiceVolumeFallsBackToSevenOutsideTheRange) {
  (void)sk::StartDriver(&host_, 2, 15);
  const int cases[][2] = {{0, 0}, {9, 9}, {15, 15}, {16, 7}, {-3, 7}};
  for (const auto& c : cases) {
    sk::SetVoiceVolume(c[0]);
    EXPECT_EQ(sk::VoiceVolume(), c[1]) << c[0];
  }
}

TEST_F(SoundKitTest, StopDriverSilencesAToneAndStopsFeeding) {
  (void)sk::StartDriver(&host_, 1, 7);
  sk::SpeakerTone(300);
  host_.AdvanceTime(50);
  sk::StopDriver();
  host_.AdvanceTime(200);
  EXPECT_EQ(Rms(Window(host_, 52, 250)), 0.0);
  EXPECT_LE(host_.Audio().size(), MsToSample(52));
}

// --- PC speaker ----------------------------------------------------------------------------

TEST_F(SoundKitTest, SpeakerBeepIsASquareWaveOfItsPitchAndLengthThenSilence) {
  struct Case {
    int hz;
    uint32_t ms;
  };
  const Case cases[] = {{240, 100}, {40, 100}, {1000, 100}, {523, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz for " << c.ms << " ms");
    host::HeadlessHost h;
    (void)sk::StartDriver(&h, 1, 7);
    h.AdvanceTime(30);  // the beep need not start at the stream's beginning
    const uint64_t start = MsToSample(30);
    sk::SpeakerTone(c.hz);
    WaitMs(h, c.ms);
    sk::SpeakerOff();
    h.AdvanceTime(300);
    sk::StopDriver();

    ASSERT_EQ(h.SoundLog().size(), 2u);
    EXPECT_EQ(h.SoundLog()[0].kind, SoundEvent::Kind::kSpeakerTone);
    EXPECT_EQ(h.SoundLog()[0].value, c.hz);
    EXPECT_EQ(h.SoundLog()[0].startSample, start);
    EXPECT_EQ(h.SoundLog()[0].timeMs, 30u);
    EXPECT_EQ(h.SoundLog()[1].kind, SoundEvent::Kind::kSpeakerOff);
    EXPECT_EQ(h.SoundLog()[1].timeMs, 30u + c.ms);

    EXPECT_EQ(Rms(Window(h, 0, 30)), 0.0);
    const auto tone = Window(h, 30, 30.0 + c.ms);
    const double expected = 2.0 * c.hz * c.ms / 1000.0;
    EXPECT_NEAR(SignChanges(tone), expected, 2.0);
    // A square wave sits near its peak most of the time, at a moderate level.
    EXPECT_GT(Rms(tone), 0.8 * Peak(tone));
    EXPECT_GT(Peak(tone), 2000);
    EXPECT_LT(Peak(tone), 8000);
    // Every 10 ms of the beep sounds: no gaps while the pump keeps it fed.
    for (uint32_t t = 0; t + 10 <= c.ms; t += 10) {
      EXPECT_GT(Rms(Window(h, 30.0 + t, 40.0 + t)), 1000.0) << "at " << t << " ms";
    }
    // It ends on time: a short fade after the off, then silence.
    EXPECT_EQ(Rms(Window(h, 30.0 + c.ms + 6, 330)), 0.0);
  }
}

TEST_F(SoundKitTest, SpeakerToneFadesInAndOutWithoutAClick) {
  (void)sk::StartDriver(&host_, 1, 7);
  sk::SpeakerTone(240);
  WaitMs(host_, 100);
  sk::SpeakerOff();
  host_.AdvanceTime(50);
  const int full = Peak(Window(host_, 20, 80));
  // The first half millisecond rises from near silence instead of jumping to full level.
  EXPECT_LT(Peak(Window(host_, 0, 0.5)), full / 4);
  EXPECT_GT(Peak(Window(host_, 3, 10)), full * 3 / 4);
  // After the off the wave shrinks over a few ms rather than stopping dead.
  EXPECT_GT(Peak(Window(host_, 100, 101)), full / 2);
  EXPECT_LT(Peak(Window(host_, 103.5, 104)), full / 4);
  EXPECT_EQ(Peak(Window(host_, 104.5, 150)), 0);
}

TEST_F(SoundKitTest, ANewToneReplacesTheOldOneAtOnce) {
  (void)sk::StartDriver(&host_, 1, 7);
  sk::SpeakerTone(240);
  WaitMs(host_, 100);
  sk::SpeakerTone(1000);  // no off between: what was queued ahead must not delay it
  WaitMs(host_, 100);
  sk::SpeakerOff();
  host_.AdvanceTime(50);
  EXPECT_EQ(host_.SoundLog()[1].startSample, MsToSample(100));
  EXPECT_NEAR(SignChanges(Window(host_, 5, 95)), 2 * 240 * 0.09, 2.0);
  EXPECT_NEAR(SignChanges(Window(host_, 105, 195)), 2 * 1000 * 0.09, 2.0);
}

TEST_F(SoundKitTest, ALongToneIsKeptFedAFewTensOfMillisecondsAhead) {
  (void)sk::StartDriver(&host_, 1, 7);
  sk::SpeakerTone(440);
  size_t least = SIZE_MAX, most = 0;
  for (int step = 0; step < 100; ++step) {
    host_.AdvanceTime(10);
    least = std::min(least, host_.QueuedSamples());
    most = std::max(most, host_.QueuedSamples());
  }
  // Never run dry, never far ahead: an off is heard at once even where the queue can't be cut.
  EXPECT_GE(least, MsToSample(25));
  EXPECT_LE(most, MsToSample(50));
  sk::SpeakerOff();
  host_.AdvanceTime(50);
  EXPECT_NEAR(SignChanges(Window(host_, 0, 1000)), 2 * 440, 3.0);
}

TEST_F(SoundKitTest, SpeakerOffWithoutAToneIsLoggedAndSilent) {
  (void)sk::StartDriver(&host_, 1, 7);
  sk::SpeakerOff();
  host_.AdvanceTime(50);
  ASSERT_EQ(host_.SoundLog().size(), 1u);
  EXPECT_EQ(host_.SoundLog()[0].kind, SoundEvent::Kind::kSpeakerOff);
  EXPECT_EQ(Rms(Window(host_, 0, 50)), 0.0);
}

// --- FM ----------------------------------------------------------------------------------

TEST_F(SoundKitTest, FmNoteSoundsAtItsPitchThenReleasesBriefly) {
  const int notes[] = {80, 40, 60, 100};
  for (int note : notes) {
    SCOPED_TRACE(testing::Message() << "note " << note);
    host::HeadlessHost h;
    (void)sk::StartDriver(&h, 2, 7);
    sk::FmNoteOn(12, note, 127);
    WaitMs(h, 100);
    sk::FmNoteOff(12, note);
    h.AdvanceTime(400);
    sk::StopDriver();

    ASSERT_EQ(h.SoundLog().size(), 2u);
    EXPECT_EQ(h.SoundLog()[0].kind, SoundEvent::Kind::kFmNoteOn);
    EXPECT_EQ(h.SoundLog()[0].channel, 12);
    EXPECT_EQ(h.SoundLog()[0].value, note);
    EXPECT_EQ(h.SoundLog()[1].kind, SoundEvent::Kind::kFmNoteOff);
    EXPECT_EQ(h.SoundLog()[1].channel, 12);
    EXPECT_EQ(h.SoundLog()[1].value, note);
    EXPECT_EQ(h.SoundLog()[1].timeMs, 100u);

    const auto held = Window(h, 10, 100);
    EXPECT_GT(Rms(held), 1000.0);
    EXPECT_LT(Peak(held), 20000);
    EXPECT_NEAR(PitchHz(held, 50, 4000), NoteHz(note), NoteHz(note) * 0.02);
    for (uint32_t t = 5; t + 10 <= 100; t += 10) {
      EXPECT_GT(Rms(Window(h, t, t + 10.0)), 500.0) << "at " << t << " ms";
    }
    // The release rings on a little, then the note is over well before half a second.
    EXPECT_GT(Rms(Window(h, 100, 110)), 100.0);
    EXPECT_EQ(Rms(Window(h, 250, 500)), 0.0);
  }
}

TEST_F(SoundKitTest, FmReleaseJoinsTheHeldNoteWithoutAClick) {
  (void)sk::StartDriver(&host_, 2, 7);
  sk::FmNoteOn(12, 80, 127);
  WaitMs(host_, 100);
  sk::FmNoteOff(12, 80);
  host_.AdvanceTime(300);
  const auto around = Window(host_, 90, 120);
  int peak = Peak(around);
  int biggestStep = 0;
  for (size_t i = 0; i + 1 < around.size(); ++i) {
    biggestStep = std::max(biggestStep, std::abs(around[i + 1] - around[i]));
  }
  // A sine-like wave of 830 Hz moves at most about 2 pi f / rate of its peak per sample.
  EXPECT_LT(biggestStep, peak * 0.25);
}

// Above the MIDI range a "note" is a pitch in hertz, as the speaker takes it: the machine's
// beeps (246, 130) sound alike on both devices instead of at the chip's top pitch.
TEST_F(SoundKitTest, NotesAboveTheMidiRangeArePitchesInHertz) {
  for (const int hz : {246, 130, 200, 1000}) {
    SCOPED_TRACE(testing::Message() << "note " << hz);
    host::HeadlessHost h;
    (void)sk::StartDriver(&h, 2, 7);
    sk::FmNoteOn(12, hz, 127);
    WaitMs(h, 100);
    sk::FmNoteOff(12, hz);  // the same number releases it
    h.AdvanceTime(400);
    sk::StopDriver();
    ASSERT_EQ(h.SoundLog().size(), 2u);
    EXPECT_EQ(h.SoundLog()[0].value, hz);
    EXPECT_EQ(h.SoundLog()[1].value, hz);
    const auto held = Window(h, 10, 100);
    EXPECT_GT(Rms(held), 1000.0);
    EXPECT_NEAR(PitchHz(held, 50, 4000), hz, hz * 0.02);
    EXPECT_EQ(Rms(Window(h, 250, 500)), 0.0);
  }
}

TEST_F(SoundKitTest, NegativeNotesAreNoteZeroAndTheTopNoteStaysANote) {
  (void)sk::StartDriver(&host_, 2, 7);
  sk::FmNoteOn(12, -5, 127);
  sk::FmNoteOff(12, 0);
  ASSERT_EQ(host_.SoundLog().size(), 2u);
  EXPECT_EQ(host_.SoundLog()[0].value, 0);
  host_.ClearSoundLog();
  // Note 127 (about 12.5 kHz) is past the chip's top: it sounds at its highest pitch, far
  // above 127 Hz.
  sk::FmNoteOn(12, 127, 127);
  const uint32_t start = host_.NowMs();
  WaitMs(host_, 50);
  sk::FmNoteOff(12, 127);
  host_.AdvanceTime(400);
  ASSERT_EQ(host_.SoundLog().size(), 2u);
  EXPECT_EQ(host_.SoundLog()[0].value, 127);
  EXPECT_EQ(host_.SoundLog()[1].value, 127);
  const auto held = Window(host_, start + 10.0, start + 50.0);
  EXPECT_GT(SignChanges(held), 2 * 5000 * 40 / 1000);  // above 5 kHz
  EXPECT_EQ(Rms(Window(host_, start + 300.0, start + 450.0)), 0.0);
}

TEST_F(SoundKitTest, NoteOffForAnotherNoteLeavesTheNoteSounding) {
  (void)sk::StartDriver(&host_, 2, 7);
  sk::FmNoteOn(12, 80, 127);
  WaitMs(host_, 50);
  sk::FmNoteOff(12, 81);
  sk::FmNoteOff(0, 80);  // another kit channel
  WaitMs(host_, 300);
  EXPECT_GT(Rms(Window(host_, 300, 350)), 300.0);
  sk::FmNoteOff(12, 80);
  host_.AdvanceTime(300);
  EXPECT_EQ(Rms(Window(host_, 550, 650)), 0.0);
}

TEST_F(SoundKitTest, SofterVelocityGivesAQuieterNote) {
  double level[2];
  const int velocities[2] = {127, 40};
  for (int i = 0; i < 2; ++i) {
    host::HeadlessHost h;
    (void)sk::StartDriver(&h, 2, 7);
    sk::FmNoteOn(12, 69, velocities[i]);
    WaitMs(h, 100);
    sk::FmNoteOff(12, 69);
    h.AdvanceTime(300);
    sk::StopDriver();
    level[i] = Rms(Window(h, 10, 100));
  }
  EXPECT_GT(level[1], 0.0);
  EXPECT_LT(level[1], level[0] * 0.5);
}

TEST_F(SoundKitTest, BeepsBackToBackEachStartOnTime) {
  (void)sk::StartDriver(&host_, 2, 7);
  sk::FmNoteOn(12, 80, 127);
  WaitMs(host_, 100);
  sk::FmNoteOff(12, 80);
  sk::FmNoteOn(12, 40, 127);  // the release tail of the first must not delay the second
  WaitMs(host_, 100);
  sk::FmNoteOff(12, 40);
  host_.AdvanceTime(300);
  ASSERT_EQ(host_.SoundLog().size(), 4u);
  EXPECT_EQ(host_.SoundLog()[2].startSample, MsToSample(100));
  EXPECT_NEAR(PitchHz(Window(host_, 120, 200), 50, 4000), NoteHz(40), NoteHz(40) * 0.02);
}

TEST_F(SoundKitTest, ChangingFromSpeakerToFmAndBackReplacesTheSound) {
  (void)sk::StartDriver(&host_, 1, 7);
  sk::SpeakerTone(1000);
  WaitMs(host_, 50);
  sk::FmNoteOn(12, 57, 127);  // 220 Hz
  WaitMs(host_, 100);
  sk::SpeakerTone(240);
  WaitMs(host_, 100);
  sk::SpeakerOff();
  host_.AdvanceTime(200);
  EXPECT_NEAR(PitchHz(Window(host_, 60, 150), 50, 4000), 220.0, 220.0 * 0.02);
  EXPECT_NEAR(SignChanges(Window(host_, 155, 245)), 2 * 240 * 0.09, 2.0);
  EXPECT_EQ(Rms(Window(host_, 260, 450)), 0.0);
}

// --- Without an audio device ---------------------------------------------------------------

TEST_F(SoundKitTest, WithoutAudioBeepsAreLoggedTimedAndSilent) {
  host_.SetAudio(false);
  (void)sk::StartDriver(&host_, 2, 7);
  sk::FmNoteOn(12, 80, 127);
  WaitMs(host_, 100);
  sk::FmNoteOff(12, 80);
  sk::SpeakerTone(240);
  WaitMs(host_, 100);
  sk::SpeakerOff();
  host_.AdvanceTime(100);
  EXPECT_EQ(host_.NowMs(), 300u);
  ASSERT_EQ(host_.SoundLog().size(), 4u);
  EXPECT_EQ(host_.SoundLog()[1].timeMs, 100u);
  EXPECT_EQ(host_.SoundLog()[3].timeMs, 200u);
  EXPECT_TRUE(host_.Audio().empty());
}

}  // namespace
