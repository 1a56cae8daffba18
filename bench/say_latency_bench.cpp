// The time from the Say key's event to the first sample of the spoken number being handed to
// the audio device, on the real SDL host running the whole program: Enter opens the number
// entry, 5 is typed, then each iteration pushes an S key event and times how long it takes
// until the program queues the first word's samples. The device then starts them within one
// of its buffers (1024 samples at 44,100 Hz, 23.2 ms, as the host opens it), so the figure to
// hold is this time <= 5 ms: key to sound within one buffer plus 5 ms.
//
// Needs a display; with none at hand, a private X server:
//
//   export SDL_RENDER_DRIVER=software
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/<dir>/bench/say_latency_bench
//
// (SDL_AUDIODRIVER=dummy where there is no sound card: the dummy device takes its buffers at
// the same pace. With sanitizers on, add ASAN_OPTIONS=detect_leaks=0.)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl_host.h"
#include "sdl_program_driver.h"
#include "shell/program.h"

namespace {

using bench_driver::Clock;

// The SDL host, noting when the program first queues audio after the key was sent and when it
// waits for input again.
class TimedHost : public host::SdlHost {
 public:
  void QueueAudio(const int16_t* samples, size_t count) override {
    if (armed.load() && !handed.load()) {
      handedAt = Clock::now();
      handed.store(true);
    }
    SdlHost::QueueAudio(samples, count);
  }
  int ReadKey() override {
    const int key = SdlHost::ReadKey();
    if (armed.load() && !handed.load()) readAt = Clock::now();
    return key;
  }
  void WaitForEvent() override {
    waiting.store(true);
    SdlHost::WaitForEvent();
  }

  std::atomic<bool> armed{false};
  std::atomic<bool> handed{false};
  std::atomic<bool> waiting{false};
  Clock::time_point handedAt;
  Clock::time_point readAt;  // when the program took the key
};

TimedHost* theHost = nullptr;

bool KeyAndSettle(SDL_Keycode sym) { return bench_driver::KeyAndSettle(sym, theHost->waiting); }

void BM_SayKeyToFirstSample(benchmark::State& state) {
  std::vector<double> times;
  std::vector<double> work;  // from the program reading the key to the samples queued
  for (auto _ : state) {
    theHost->handed.store(false);
    theHost->armed.store(true);
    theHost->waiting.store(false);
    const Clock::time_point sent = Clock::now();
    bench_driver::PushKey(SDLK_s);
    const auto limit = sent + std::chrono::seconds(5);
    while (!theHost->handed.load() && Clock::now() < limit) std::this_thread::yield();
    theHost->armed.store(false);
    if (!theHost->handed.load()) {
      state.SkipWithError("no speech was queued within 5 s");
      break;
    }
    const double seconds = std::chrono::duration<double>(theHost->handedAt - sent).count();
    times.push_back(seconds * 1000.0);
    work.push_back(
        std::chrono::duration<double, std::milli>(theHost->handedAt - theHost->readAt).count());
    state.SetIterationTime(seconds);
    // The word plays to its end before the entry reads keys again.
    const auto settle = Clock::now() + std::chrono::seconds(10);
    while (!theHost->waiting.load() && Clock::now() < settle) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  const double bound = 5.0;
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p90_ms"] = times[times.size() * 9 / 10];
  state.counters["worst_ms"] = times.back();
  state.counters["over_5ms"] =
      static_cast<double>(times.end() - std::upper_bound(times.begin(), times.end(), bound));
  std::sort(work.begin(), work.end());
  state.counters["work_median_ms"] = work[work.size() / 2];
  state.counters["work_worst_ms"] = work.back();
  state.counters["buffer_ms"] = 1024.0 * 1000.0 / 44100.0;
}
BENCHMARK(BM_SayKeyToFirstSample)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  bench_driver::DataFolderCopy folder(BROVIK_DATA_DIR);
  if (!folder.Ok()) return 1;

  TimedHost machine;
  if (!machine.Ok()) {
    std::fprintf(stderr, "say_latency_bench: %s\n", machine.Error().c_str());
    return 1;
  }
  theHost = &machine;
  benchmark::AddCustomContext(
      "sdl_audio", SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "none");
  // The benchmark drives the program from its own thread; SDL's window stays with this one.
  std::thread driver([] {
    bench_driver::AwaitWaiting(theHost->waiting, std::chrono::seconds(60));
    const bool ready = KeyAndSettle(SDLK_RETURN) && KeyAndSettle(SDLK_5);
    if (ready) benchmark::RunSpecifiedBenchmarks();
    KeyAndSettle(SDLK_x);
    KeyAndSettle(SDLK_ESCAPE);
    KeyAndSettle(SDLK_y);
    bench_driver::PushKey(SDLK_SPACE);  // shutdown waits for it
  });
  shell::RunProgram(&machine);
  driver.join();
  benchmark::Shutdown();
  return 0;
}
