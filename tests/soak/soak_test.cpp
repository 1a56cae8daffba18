// The soak on a fixed seed under the sanitizers, its exact replay, and the shrinking of a failing
// stream to the events that matter.
#include "soak/soak.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Soak, FixedSeedReachesEveryScreenAndKeepsEverythingSound) {
  soak::Options options;
  options.seed = 29;
  options.events = 15000;  // about 30 s of one core under the sanitizers
  const soak::Result r = soak::Run(options);
  std::printf("%s", soak::Summary(r).c_str());
  ASSERT_TRUE(r.passed) << r.kind << " after event " << r.events << " of seed " << options.seed
                        << ": " << r.failure;
  EXPECT_EQ(r.events, options.events);
  EXPECT_GE(r.runs, 10u);
  EXPECT_GE(r.mainChecks, 1000u);
  for (int s = 0; s < soak::kScreenCount; ++s) {
    EXPECT_GT(r.screens[s], 0u) << "never reached: " << soak::ScreenName(s);
  }
  // Every run gives back what it took: the heap in use after each run is the same.
  EXPECT_LE(r.heapMax, r.heapFirst + 16 * 1024);
}

bool SameRun(const soak::Result& a, const soak::Result& b) {
  if (a.passed != b.passed || a.events != b.events || a.runs != b.runs || a.waits != b.waits ||
      a.mainChecks != b.mainChecks || a.virtualMs != b.virtualMs) {
    return false;
  }
  for (int s = 0; s < soak::kScreenCount; ++s) {
    if (a.screens[s] != b.screens[s]) return false;
  }
  return true;
}

TEST(Soak, AStreamReplaysExactlyFromItsSeedAndFromItsFile) {
  soak::Options generated;
  generated.seed = 7;
  generated.events = 600;
  const soak::Result first = soak::Run(generated);
  ASSERT_TRUE(first.passed) << first.kind << ": " << first.failure;

  const std::vector<soak::Event> events = soak::Generate(generated.seed, generated.events);
  const fs::path file =
      fs::temp_directory_path() / ("brovik_soak_replay_" + std::to_string(getpid()) + ".txt");
  ASSERT_TRUE(soak::SaveEvents(file.string(), generated.seed, events));
  uint64_t seed = 0;
  std::vector<soak::Event> loaded;
  const bool read = soak::LoadEvents(file.string(), &seed, &loaded);
  fs::remove(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(seed, generated.seed);
  EXPECT_EQ(loaded, events);

  soak::Options replayed;
  replayed.seed = seed;
  replayed.replay = &loaded;
  const soak::Result again = soak::Run(replayed);
  EXPECT_TRUE(SameRun(first, again)) << soak::Summary(first) << soak::Summary(again);
  EXPECT_TRUE(SameRun(first, soak::Run(generated)));
}

// A planted fault: a count left in the digit window while the labels are hidden, which only a
// few events in the right order reach (labels off, counting, a step, anything to stop it).
std::string CountWithoutLabels(const soak::Moment& m) {
  if (!m.mainWait || m.labelsShown) return "";
  for (int y = 112; y <= 153; ++y) {
    for (int x = 21; x <= 605; ++x) {
      if (m.pixels[y * 640 + x] == 4) return "a count with the labels hidden";
    }
  }
  return "";
}

TEST(Soak, AFailingStreamShrinksToTheEventsThatMatter) {
  soak::Options options;
  options.seed = 15;
  options.events = 2000;
  options.planted = CountWithoutLabels;
  const soak::Result r = soak::Run(options);
  ASSERT_FALSE(r.passed);
  ASSERT_EQ(r.kind, "planted") << r.failure;
  ASSERT_GT(r.events, 50u) << "a seed that needs some searching shows the shrinking better";

  const std::vector<soak::Event> failing = soak::Generate(options.seed, r.events);
  uint64_t trials = 0;
  const std::vector<soak::Event> shortest = soak::Shrink(failing, options, "planted", &trials);
  std::printf("shrunk %zu events to %zu in %llu replays:\n", failing.size(), shortest.size(),
              static_cast<unsigned long long>(trials));
  for (const soak::Event& e : shortest) std::printf("  %s\n", soak::Describe(e).c_str());
  // Labels off, counting, a step (and perhaps what stops it, or the driver's own Esc does).
  EXPECT_LE(shortest.size(), 4u);
  EXPECT_GE(shortest.size(), 3u);

  soak::Options replay = options;
  replay.replay = &shortest;
  const soak::Result again = soak::Run(replay);
  EXPECT_FALSE(again.passed);
  EXPECT_EQ(again.kind, "planted");
  // None of the events left can go.
  for (size_t i = 0; i < shortest.size(); ++i) {
    std::vector<soak::Event> without = shortest;
    without.erase(without.begin() + static_cast<long>(i));
    replay.replay = &without;
    EXPECT_TRUE(soak::Run(replay).passed) << "event " << i << " was not needed";
  }
}

}  // namespace
