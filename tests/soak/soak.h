// A child who bangs on every key: the whole program, on the built data and the headless host,
// fed a seeded stream of random keys and clicks, started again each time it ends, checked
// every time it waits for input. Each run of the stream happens in a child process, so a crash
// or a hang is reported instead of taking the driver down, and a failing stream can be replayed
// exactly and shrunk to the shortest list of events that still fails.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace soak {

// One thing the child does, gapMs after the one before it.
struct Event {
  enum class Kind : uint8_t { kKey, kExtended, kClick };
  Kind kind = Kind::kKey;
  uint16_t code = 0;   // ASCII code, or the scan code of an extended key
  uint8_t button = 0;  // 0 left, 1 right
  int16_t x = 0, y = 0;
  uint32_t gapMs = 0;
  bool operator==(const Event&) const = default;
};
std::string Describe(const Event& event);

// The seeded stream: every key the program knows and others, clicks of either button anywhere
// and, more often, on the places the screens react to, and now and then a burst of events a
// few milliseconds apart that lands in the middle of speech or an animation, or a key held down.
class Generator {
 public:
  explicit Generator(uint64_t seed);
  Event Next();

 private:
  Event Key();
  Event Click();
  std::mt19937_64 rng_;
  int burst_ = 0;
  int held_ = 0;  // repeats left of a key held down
  Event heldKey_;
};
std::vector<Event> Generate(uint64_t seed, size_t count);

// The screens a run is counted as reaching, told apart by what they draw.
enum Screen {
  kMainScreen,
  kQuitPrompt,
  kEntryAny,
  kQuiz,
  kQuizReward,
  kCountStep,
  kCounted,
  kWordGridEntry,
  kWordGridFact,
  kBear,
  kFacts,
  kOptions,
  kDeviceNotice,
  kExitText,
  kScreenCount
};
const char* ScreenName(int screen);

// What a run shows when it waits for input with nothing pending.
struct Moment {
  bool mainWait = false;            // the main loop's wait for a command
  const uint8_t* pixels = nullptr;  // 640 x 350 palette indices
  int16_t labelsShown = 0;
};
// A check of one's own, run at every moment; a non-empty answer is a failure of kind
// "planted". For testing the driver itself.
using Fault = std::function<std::string(const Moment&)>;

struct Options {
  uint64_t seed = 1;       // of the stream, and of the time of day each program run starts at
  uint64_t events = 1000;  // generated, when replay is null
  const std::vector<Event>* replay = nullptr;  // otherwise exactly these
  Fault planted;
  uint32_t hangLimitMs = 120000;    // input unread for longer (virtual time) is a hang
  unsigned wallLimitSeconds = 120;  // the program busy this long without asking the host: a hang
  uint64_t progressEvery = 0;       // a line on standard error every n events
};

struct Result {
  bool passed = false;
  std::string kind;     // of a failure: crash, hang, main screen, settings, facts, files, planted
  std::string failure;  // what was seen
  uint64_t events = 0;  // handed to the program; on a failure, up to the one it followed
  uint64_t runs = 0;    // program runs that ended
  uint64_t waits = 0;   // moments the program waited for input with nothing pending
  uint64_t mainChecks = 0;  // of them at the main loop, where the screen was compared
  uint64_t virtualMs = 0;   // the program's clock over all its runs
  uint64_t screens[kScreenCount] = {};
  // Heap in use and resident size each time a program run had ended: the first, the largest
  // and the last figure, in bytes.
  uint64_t heapFirst = 0, heapMax = 0, heapLast = 0;
  uint64_t rssFirst = 0, rssMax = 0, rssLast = 0;
  // The heap in use after runs 1, 2, 4, 8, ... (entry k after run 2^k), while there were runs.
  std::vector<uint64_t> heapAtRuns;
  double seconds = 0;
};

Result Run(const Options& options);

// The shortest sublist of events found (delta debugging down to single events, then runs of two
// to four neighbours) whose replay still fails with the given kind. `trials` counts the replays.
std::vector<Event> Shrink(const std::vector<Event>& events, const Options& options,
                          const std::string& kind, uint64_t* trials = nullptr);

// A replay file: the seed, then one event a line.
bool SaveEvents(const std::string& path, uint64_t seed, const std::vector<Event>& events);
bool LoadEvents(const std::string& path, uint64_t* seed, std::vector<Event>* events);

std::string Summary(const Result& result);

}  // namespace soak
