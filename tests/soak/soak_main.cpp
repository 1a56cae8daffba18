// The long soak: `soak --events 1000000` runs the program on a seeded random stream and prints
// what it reached. A failure names its seed and event; --replay FILE runs a saved stream again
// and --shrink cuts a failing stream down to the fewest events that still fail, saved to --save.
//   soak [--seed N] [--events N] [--replay FILE] [--shrink] [--save FILE] [--progress N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "soak/soak.h"

int main(int argc, char** argv) {
  soak::Options options;
  options.seed = 1;
  options.events = 100000;
  std::string replayPath, savePath = "soak-failure.txt";
  bool shrink = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--seed" && value) {
      options.seed = std::strtoull(value, nullptr, 10);
      ++i;
    } else if (arg == "--events" && value) {
      options.events = std::strtoull(value, nullptr, 10);
      ++i;
    } else if (arg == "--replay" && value) {
      replayPath = value;
      ++i;
    } else if (arg == "--save" && value) {
      savePath = value;
      ++i;
    } else if (arg == "--progress" && value) {
      options.progressEvery = std::strtoull(value, nullptr, 10);
      ++i;
    } else if (arg == "--shrink") {
      shrink = true;
    } else {
      std::fprintf(stderr,
                   "usage: soak [--seed N] [--events N] [--replay FILE] [--shrink] [--save FILE] "
                   "[--progress N]\n");
      return 2;
    }
  }
  std::vector<soak::Event> replay;
  if (!replayPath.empty()) {
    if (!soak::LoadEvents(replayPath, &options.seed, &replay)) {
      std::fprintf(stderr, "soak: cannot read %s\n", replayPath.c_str());
      return 2;
    }
    options.replay = &replay;
  }
  std::printf("soak: seed %llu, %llu events%s\n", static_cast<unsigned long long>(options.seed),
              static_cast<unsigned long long>(options.replay ? replay.size() : options.events),
              options.replay ? (" from " + replayPath).c_str() : "");
  std::fflush(stdout);
  const soak::Result result = soak::Run(options);
  std::printf("%s", soak::Summary(result).c_str());
  if (result.passed) return 0;
  std::printf("failed after event %llu of seed %llu\n",
              static_cast<unsigned long long>(result.events),
              static_cast<unsigned long long>(options.seed));
  if (shrink) {
    std::vector<soak::Event> failing =
        options.replay ? std::vector<soak::Event>(replay.begin(), replay.begin() + result.events)
                       : soak::Generate(options.seed, result.events);
    uint64_t trials = 0;
    const std::vector<soak::Event> shortest = soak::Shrink(failing, options, result.kind, &trials);
    std::printf("shrunk from %zu to %zu events in %llu replays:\n", failing.size(), shortest.size(),
                static_cast<unsigned long long>(trials));
    for (const soak::Event& e : shortest) std::printf("  %s\n", soak::Describe(e).c_str());
    if (soak::SaveEvents(savePath, options.seed, shortest)) {
      std::printf("saved to %s (soak --replay %s)\n", savePath.c_str(), savePath.c_str());
    }
  }
  return 1;
}
