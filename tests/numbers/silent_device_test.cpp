// A sound device that stops taking samples (a page whose audio never starts, a sound server
// gone) while the whole program runs on the built data: saying the largest number ends, at
// the pace of speech, and the program still answers keys afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/headless_host.h"
#include "shell/machine_test_support.h"
#include "shell/program.h"

namespace {

using host::SoundEvent;

// The headless host, noting the time of every wait for input, and ending a run that waits out
// ten minutes of virtual time: a program stuck in a wait would otherwise never end.
class WatchedHost : public host::HeadlessHost {
 public:
  void WaitForEvent() override {
    inputWaits.push_back(NowMs());
    HeadlessHost::WaitForEvent();
  }
  void WaitUntil(uint32_t deadlineMs) override {
    if (NowMs() > kLimitMs) {
      std::fprintf(stderr, "the program is still waiting after %u ms\n", NowMs());
      std::abort();
    }
    HeadlessHost::WaitUntil(deadlineMs);
  }
  static constexpr uint32_t kLimitMs = 10 * 60 * 1000;
  std::vector<uint32_t> inputWaits;
};

TEST(SilentDevice, SayingTheLargestNumberEndsAndTheProgramStillAnswersKeys) {
  machine_test::DataCopy data;
  ASSERT_TRUE(data.Ready()) << data.Error();
  data.WriteSettings('2');
  const bool notice = machine_test::DataCopy::HasNotice();
  WatchedHost machine;
  machine.SetAudioStalled(true);
  if (notice) machine.PushKey(' ');
  machine.PushKey(13);  // the number entry
  machine.PushKeys("9999999999999");
  machine.PushKey('s');
  machine.PushKey(27);  // leaves the entry
  machine.PushKey(27);  // the quit prompt
  machine.PushKey('y');
  machine.PushKey(' ');
  EXPECT_EQ(shell::RunProgram(&machine), 0);
  EXPECT_EQ(machine.ScriptLeft(), 0u);

  std::vector<SoundEvent> words;
  for (const SoundEvent& e : machine.SoundLog()) {
    if (e.kind == SoundEvent::Kind::kSpeech) words.push_back(e);
  }
  ASSERT_EQ(words.size(), 21u);
  uint64_t samples = 0;
  for (const SoundEvent& e : words) samples += e.sampleCount;
  const uint32_t lengthMs = static_cast<uint32_t>(samples * 1000 / host::HeadlessHost::kAudioRate);
  // The wait for input that followed the speech.
  uint32_t saidMs = 0;
  for (const uint32_t t : machine.inputWaits) {
    if (t >= words.back().timeMs) {
      saidMs = t;
      break;
    }
  }
  ASSERT_GT(saidMs, 0u);
  const uint32_t tookMs = saidMs - words.front().timeMs;
  // Each word still takes its time, silently; none waits for the device much past it.
  EXPECT_GE(tookMs + 21 * 50, lengthMs);
  EXPECT_LE(tookMs, lengthMs + 1000);
}

}  // namespace
