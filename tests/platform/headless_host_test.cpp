#include "platform/headless_host.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/graphics_kit.h"
#include "platform/quit.h"

namespace {

using host::HeadlessHost;
using host::MouseButton;

TEST(HeadlessHost, ReleasesOneUntimedStepPerWaitForInput) {
  HeadlessHost h;
  h.PushKeys("ab");
  h.PushClick(MouseButton::kLeft, 10, 20);
  EXPECT_FALSE(h.KeyPending());  // nothing is typed before the program waits
  h.WaitForEvent();
  ASSERT_TRUE(h.KeyPending());
  EXPECT_EQ(h.ReadKey(), 'a');
  EXPECT_FALSE(h.KeyPending());
  EXPECT_EQ(h.ReadKey(), 'b');  // a blocking read waits for the next step
  h.WaitForEvent();
  const host::MouseRelease r = h.QueryRelease(MouseButton::kLeft);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 20);
  EXPECT_EQ(h.QueryRelease(MouseButton::kLeft).count, 0);  // read and cleared
  EXPECT_EQ(h.ScriptLeft(), 0u);
}

TEST(HeadlessHost, ExtendedKeyArrivesAsZeroThenScanCode) {
  HeadlessHost h;
  h.PushExtendedKey(59);
  EXPECT_EQ(h.ReadKey(), 0);
  EXPECT_EQ(h.ReadKey(), 59);
}

TEST(HeadlessHost, TimedExtendedKeyArrivesWholeAtItsTime) {
  HeadlessHost h;
  h.PushExtendedKeyAt(700, 68);
  EXPECT_FALSE(h.InputPending());
  h.WaitUntil(5000);
  EXPECT_EQ(h.NowMs(), 700u);
  ASSERT_TRUE(h.InputPending());
  EXPECT_EQ(h.ReadKey(), 0);
  EXPECT_EQ(h.ReadKey(), 68);
  EXPECT_FALSE(h.InputPending());
  h.ClickNow(MouseButton::kRight, 1, 1);
  EXPECT_TRUE(h.InputPending());  // a release counts as input too
}

TEST(HeadlessHost, TimedWaitJumpsButStopsAtTimedInput) {
  HeadlessHost h;
  h.WaitUntil(400);
  EXPECT_EQ(h.NowMs(), 400u);
  h.PushKeyAt(1000, 'x');
  h.WaitUntil(5000);
  EXPECT_EQ(h.NowMs(), 1000u);
  EXPECT_TRUE(h.KeyPending());
  h.WaitUntil(5000);  // the key is already pending: it does not end this wait
  EXPECT_EQ(h.NowMs(), 5000u);
}

TEST(HeadlessHost, PendingInputDoesNotCutATimedWaitShort) {
  HeadlessHost h;
  h.PressNow('k');
  h.WaitUntil(300);
  EXPECT_EQ(h.NowMs(), 300u);
  EXPECT_TRUE(h.KeyPending());
}

TEST(HeadlessHost, ReadKeyWaitsPastPendingClicksForAKey) {
  HeadlessHost h;
  h.ClickNow(MouseButton::kLeft, 3, 4);
  h.PushKey('q');
  EXPECT_EQ(h.ReadKey(), 'q');
  EXPECT_EQ(h.QueryRelease(MouseButton::kLeft).count, 1);
}

TEST(HeadlessHost, WaitForEventJumpsToTheNextTimedStep) {
  HeadlessHost h;
  h.PushClickAt(250, MouseButton::kRight, 1, 2);
  h.WaitForEvent();
  EXPECT_EQ(h.NowMs(), 250u);
  EXPECT_EQ(h.QueryRelease(MouseButton::kRight).count, 1);
}

TEST(HeadlessHost, NoMouseReportsNothingAndClicksDoNotEndAWait) {
  HeadlessHost h;
  h.SetMouse(false);
  h.ClickNow(MouseButton::kLeft, 5, 5);
  EXPECT_EQ(h.QueryRelease(MouseButton::kLeft).count, 0);
  h.PushClick(MouseButton::kLeft, 5, 5);
  h.PushKey('k');
  h.WaitForEvent();  // the click goes nowhere
  h.WaitForEvent();
  EXPECT_TRUE(h.KeyPending());
}

TEST(HeadlessHost, AudioTimelineKeepsSilenceBetweenQueuedSounds) {
  HeadlessHost h;
  const int16_t a[3] = {100, 200, 300};
  h.QueueAudio(a, 3);
  EXPECT_EQ(h.QueuedSamples(), 3u);
  h.WaitUntil(10);  // 441 samples played: the queue ran dry long ago
  EXPECT_EQ(h.QueuedSamples(), 0u);
  EXPECT_EQ(h.StreamPosition(), 441u);
  h.QueueAudio(a, 3);
  ASSERT_EQ(h.Audio().size(), 444u);
  EXPECT_EQ(h.Audio()[2], 300);
  EXPECT_EQ(h.Audio()[3], 0);
  EXPECT_EQ(h.Audio()[441], 100);
  h.ClearAudio();
  EXPECT_EQ(h.QueuedSamples(), 0u);
}

TEST(HeadlessHost, WithoutKeepingSoundOnlyThePositionsMove) {
  HeadlessHost h;
  h.SetKeepSound(false);
  const int16_t a[3] = {100, 200, 300};
  h.QueueAudio(a, 3);
  EXPECT_EQ(h.QueuedSamples(), 3u);
  host::SoundEvent tone;
  tone.kind = host::SoundEvent::Kind::kSpeakerTone;
  h.LogSound(tone);
  h.WaitUntil(10);
  EXPECT_EQ(h.StreamPosition(), 441u);
  h.QueueAudio(a, 3);
  EXPECT_EQ(h.QueuedSamples(), 3u);
  EXPECT_TRUE(h.Audio().empty());
  EXPECT_TRUE(h.SoundLog().empty());
}

int pumpCalls = 0;
bool CountingPump() {
  ++pumpCalls;
  return true;
}

TEST(HeadlessHost, PumpRunsAtLeastEveryTenMillisecondsOfWaiting) {
  HeadlessHost h;
  pumpCalls = 0;
  h.SetAudioPump(CountingPump);
  h.WaitUntil(100);
  EXPECT_GE(pumpCalls, 10);
}

TEST(HeadlessHost, FramesAreCapturedWhenTheDisplayChanged) {
  HeadlessHost h;
  static uint8_t pixels[host::kScreenWidth * host::kScreenHeight] = {};
  static host::Rgb palette[16] = {};
  static uint64_t version = 1;
  h.SetFrame({pixels, palette, &version});
  h.SetFrameCapture(true);
  h.WaitUntil(10);
  h.WaitUntil(20);  // unchanged: no new frame
  pixels[5] = 7;
  ++version;
  h.WaitUntil(30);
  ASSERT_EQ(h.Frames().size(), 2u);
  EXPECT_EQ(h.Frames()[1].pixels[5], 7);
  EXPECT_EQ(h.Frames()[1].timeMs, 20u);
  EXPECT_EQ(h.Pixel(5, 0), 7);
}

TEST(HeadlessHostDeathTest, EmptyScriptWhileWaitingAborts) {
  EXPECT_DEATH(
      {
        HeadlessHost h;
        h.ReadKey();
      },
      "script is empty");
}

void SaveMarker() { std::fputs("saved\n", stderr); }

TEST(HeadlessHostDeathTest, ClosingTheWindowRunsTheSaversAndExitsWithZero) {
  EXPECT_EXIT(
      {
        HeadlessHost h;
        quit::AddSaver(SaveMarker);
        h.PushQuit();
        h.ReadKey();
      },
      testing::ExitedWithCode(0), "saved");
}

}  // namespace

namespace {

// The kit's clock for seeding is the time of day, not the time since the program started (which
// is nearly the same at every start, so every run would draw the same numbers).
TEST(TimeOfDay, SeedsComeFromTheWallClock) {
  host::HeadlessHost h;
  h.SetTimeOfDay(12 * 3600 * 1000);
  ASSERT_EQ(gk::Initialise(&h), 0);
  h.AdvanceTime(250);
  EXPECT_EQ(gk::TimeMs(), 12u * 3600 * 1000 + 250);

  class WallClock : public host::HeadlessHost {
   public:
    uint32_t TimeOfDayMs() override { return host::Host::TimeOfDayMs(); }
  } real;
  EXPECT_LT(real.TimeOfDayMs(), 24u * 3600 * 1000);
}

}  // namespace
