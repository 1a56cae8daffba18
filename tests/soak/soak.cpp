/*
 * Drives a program through long streams of random or replayed input on a headless host with
 * virtual time, and checks its screen, files, memory and responsiveness as it goes. Run copies the
 * data to a temporary folder, gets the reference screens from a calibration run, and forks a
 * child. There SoakHost feeds events and calls the checks in Child, whose results go into memory
 * shared with the parent. The parent polls a progress counter and turns the child's end into a
 * Result. The mapping and the references must exist before the fork. Shrink repeats Run with ever
 * shorter streams.
 */
#include "soak/soak.h"

#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <sstream>

#include "formats/dbf.h"
#include "formats/image_library.h"
#include "formats/ntx.h"
#include "formats/pcx.h"
#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "screen/machine_screen.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "shell/program_state.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes in use (its malloc keeps no mallinfo).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define SOAK_ASAN 1
#endif

namespace soak {

namespace fs = std::filesystem;

namespace {

// Screens are handled as one byte per pixel, row after row, so the pixel at (x, y) is at y * 640 +
// x.
constexpr int kWidth = 640;
constexpr int kHeight = 350;

// Scan codes of the PC's extended keys.
constexpr uint16_t kScanF1 = 59;
constexpr uint16_t kScanF10 = 68;
constexpr uint16_t kScanUp = 72, kScanLeft = 75, kScanRight = 77, kScanDown = 80;
constexpr uint16_t kNavigationScans[] = {71, 79, 73, 81, 82, 83};  // Home End PgUp PgDn Ins Del
constexpr uint16_t kScanF11 = 133, kScanF12 = 134;

constexpr uint32_t kDayMs = 86'400'000;

// Both corners belong to the box: AllowBox loops up to and including x2 and y2, and Click draws
// coordinates from the same closed ranges.
struct Box {
  int x1, y1, x2, y2;
};

// A pure function of its two inputs, with unsigned arithmetic that wraps by definition. TimeOfDay
// relies on this: the same seed and run number give the same clock time on a replay.
uint64_t Mix(uint64_t a, uint64_t b) {
  uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// ---------------------------------------------------------------------------------------------
// What the program's files must stay: checked whenever one of them changed on disk.

struct FileStamp {
  // A missing file keeps the defaults, so two looks at a missing file compare equal, while a file
  // that appears or vanishes shows as a change.
  bool exists = false;
  ino_t inode = 0;
  off_t size = 0;
  int64_t mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// Takes inode, size and time together, so a file replaced by another of the same length is still
// noticed.
FileStamp StampOf(const char* path) {
  struct stat st;
  FileStamp s;
  if (stat(path, &st) != 0) return s;
  s.exists = true;
  s.inode = st.st_ino;
  s.size = st.st_size;
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2,000,000,005. Two writes within
  // the same second can so be told apart.
  s.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return s;
}

// A file that cannot be opened gives an empty vector, not an error. The callers notice it by the
// size they compare or pass on to the parsers.
std::vector<uint8_t> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The number a numeric slot of the settings holds, read as the program reads it.
long SlotNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// Looks for the NUL within the slot's own N bytes only, so it never reads into the neighbouring
// slot.
template <size_t N>
bool Terminated(const char (&slot)[N]) {
  return std::memchr(slot, '\0', N) != nullptr;
}

// Returns an empty string when the file is in order, otherwise the description that Child::Fail
// reports. CheckFactFiles follows the same convention.
std::string CheckSettingsFile() {
  const std::vector<uint8_t> bytes = ReadAll("zorb.cfg");
  // The size must match before the memcpy below, which copies a whole struct out of the vector
  // whatever the vector holds.
  if (bytes.size() != sizeof(settings::ProgramSettings)) {
    return "zorb.cfg holds " + std::to_string(bytes.size()) + " bytes, not 13";
  }
  settings::ProgramSettings s;
  std::memcpy(&s, bytes.data(), sizeof s);
  std::string hex;
  for (uint8_t b : bytes) {
    // Two hex digits, a space and the NUL fill the four bytes exactly.
    char h[4];
    std::snprintf(h, sizeof h, "%02x ", b);
    hex += h;
  }
  // Comes before the slots are turned into text and numbers, so that the values below are read
  // from slots that end within themselves.
  if (!Terminated(s.minDigits) || !Terminated(s.maxDigits) || !Terminated(s.soundDevice) ||
      !Terminated(s.speechLevel) || !Terminated(s.speechOn)) {
    return "zorb.cfg has a slot without its NUL: " + hex;
  }
  const long minDigits = SlotNumber(settings::SlotText(s.minDigits));
  const long maxDigits = SlotNumber(settings::SlotText(s.maxDigits));
  const long level = SlotNumber(settings::SlotText(s.speechLevel));
  const char device = s.soundDevice[0];
  const char speech = s.speechOn[0];
  // The numbers are compared one by one with fixed limits. A slot with no digits reads as 0
  // through strtol and so fails the lower limit of 1. The speech slot may also be a blank.
  if (minDigits < 1 || minDigits > 13 || maxDigits < 1 || maxDigits > 13 || level < 1 ||
      level > 15 || (device != '1' && device != '2') ||
      (speech != 'Y' && speech != 'N' && speech != ' ')) {
    return "zorb.cfg holds a value out of range: " + hex;
  }
  return "";
}

// ZORB.DBF readable with every ORDER in 0..999, ZORB.NTX holding exactly its records in the
// order of ORDER with the keys the values give, ZFACT.DBF naming one of its records or none.
std::string CheckFactFiles(uint32_t expectedRecords) {
  const std::vector<uint8_t> dbf = ReadAll("ZORB.DBF");
  formats::DbfLayout layout;
  if (formats::ParseDbfHeader(dbf.data(), dbf.size(), &layout) != formats::kDbfOk) {
    return "ZORB.DBF: the header does not read";
  }
  const uint32_t records = formats::DbfRecordsPresent(layout, dbf.size());
  // Three counts must agree: the records that fit in the file, the count in its header, and the
  // count taken from the fresh copy before the child started. This also ensures that the loop
  // below stays within the bytes read.
  if (records != layout.recordCount || records != expectedRecords) {
    return "ZORB.DBF: " + std::to_string(records) + " records present, the header says " +
           std::to_string(layout.recordCount) + ", the data had " + std::to_string(expectedRecords);
  }
  const int orderIndex = formats::FindDbfField(layout, "ORDER");
  if (orderIndex < 0) return "ZORB.DBF: no ORDER field";
  const formats::DbfField& order = layout.fields[orderIndex];
  std::vector<int64_t> orders(records);
  for (uint32_t r = 0; r < records; ++r) {
    // Widened before the multiplication so that it is not done in 32 bits. With a header of 66
    // bytes and records of 20, r = 2 begins at 66 + 40 = 106.
    const size_t at = layout.headerLength + static_cast<size_t>(r) * layout.recordLength;
    const char* text = reinterpret_cast<const char*>(&dbf[at + order.offset]);
    orders[r] = formats::ParseDbfNumber(text, order.width, order.decimals);
    if (orders[r] < 0 || orders[r] > 999) {
      return "ZORB.DBF: record " + std::to_string(r + 1) + " has ORDER " +
             std::to_string(orders[r]);
    }
  }

  const std::vector<uint8_t> ntx = ReadAll("ZORB.NTX");
  formats::NtxHeader header;
  formats::NtxKeys keys;
  if (formats::ParseNtxHeader(ntx.data(), ntx.size(), &header) != formats::kNtxOk ||
      formats::ReadNtxKeys(ntx.data(), ntx.size(), header, &keys) != formats::kNtxOk) {
    return "ZORB.NTX: does not read (" + std::to_string(ntx.size()) + " bytes)";
  }
  std::string expression = header.keyExpression;
  // toupper is defined only for unsigned char values and EOF, so a char that may be negative is
  // converted first. The error message below still shows the expression as it stands in the file.
  for (char& c : expression) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (expression != "ORDER") return "ZORB.NTX: key expression " + header.keyExpression;
  // Equal counts, together with the range and duplicate tests in the loop, prove that the index
  // names each record exactly once.
  if (keys.Count() != records) {
    return "ZORB.NTX: " + std::to_string(keys.Count()) + " keys for " + std::to_string(records) +
           " records";
  }
  // Record numbers begin at 1, so there is one element more than there are records and element 0
  // stays unused.
  std::vector<bool> seen(records + 1, false);
  std::vector<char> expected(keys.keySize);
  for (size_t i = 0; i < keys.Count(); ++i) {
    const uint32_t recno = keys.recnos[i];
    if (recno < 1 || recno > records || seen[recno]) {
      return "ZORB.NTX: key " + std::to_string(i) + " names record " + std::to_string(recno);
    }
    seen[recno] = true;
    (void)formats::EncodeNtxNumber(orders[recno - 1], static_cast<int>(keys.keySize),
                                   header.keyDecimals, expected.data());
    // Keys lie back to back without separators, keySize bytes each: with a size of 3, key 2
    // occupies bytes 6 to 8.
    const char* key = &keys.keys[i * keys.keySize];
    // Compares raw bytes, so a key with the right number but a different padding is also an error.
    if (std::memcmp(key, expected.data(), keys.keySize) != 0) {
      return "ZORB.NTX: the key of record " + std::to_string(recno) + " is '" +
             std::string(key, keys.keySize) + "', its ORDER is " +
             std::to_string(orders[recno - 1]);
    }
    // Only a greater predecessor is an error. Equal neighbours pass, since two records may have
    // the same ORDER.
    if (i > 0 && std::memcmp(&keys.keys[(i - 1) * keys.keySize], key, keys.keySize) > 0) {
      return "ZORB.NTX: keys out of order at " + std::to_string(i);
    }
  }

  const std::vector<uint8_t> position = ReadAll("ZFACT.DBF");
  formats::DbfLayout positionLayout;
  if (formats::ParseDbfHeader(position.data(), position.size(), &positionLayout) !=
      formats::kDbfOk) {
    return "ZFACT.DBF: the header does not read";
  }
  const int recIndex = formats::FindDbfField(positionLayout, "FACT_REC");
  if (recIndex < 0 || positionLayout.fields.size() != 1) return "ZFACT.DBF: not one FACT_REC";
  const uint32_t positionRecords = formats::DbfRecordsPresent(positionLayout, position.size());
  // The file may be empty or hold a single record; an empty one skips the test of the value.
  if (positionRecords != positionLayout.recordCount || positionRecords > 1) {
    return "ZFACT.DBF: " + std::to_string(positionRecords) + " records";
  }
  if (positionRecords == 1) {
    const formats::DbfField& f = positionLayout.fields[recIndex];
    const char* text =
        reinterpret_cast<const char*>(&position[positionLayout.headerLength + f.offset]);
    const int64_t value = formats::ParseDbfNumber(text, f.width, f.decimals);
    // 0 is accepted as naming no record. The highest valid value is the record count itself,
    // because numbering begins at 1.
    if (value < 0 || value > records) {
      return "ZFACT.DBF: FACT_REC " + std::to_string(value) + " of " + std::to_string(records);
    }
  }
  return "";
}

// ---------------------------------------------------------------------------------------------
// The main screen: what the machine must look like whenever the main loop waits.

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// The three steps run in order, and each needs the result of the one before; the first negative
// return ends the chain. On failure `picture` is left as it was.
bool LoadPicture(formats::ImageLibrary* library, const char* name, Picture* picture) {
  formats::LibraryEntry entry;
  std::vector<uint8_t> data;
  formats::PcxPicture pcx;
  if (formats::FindEntry(library, name, &entry) < 0 ||
      formats::ReadEntryData(library, entry, &data) < 0 ||
      formats::DecodePcx(data.data(), data.size(), &pcx) < 0) {
    return false;
  }
  picture->width = pcx.width;
  picture->height = pcx.height;
  picture->pixels = std::move(pcx.pixels);
  return true;
}

// Per pixel, the set of colours (bit c for colour c) the main screen may show there.
using Allowed = std::vector<uint16_t>;

struct MainScreen {
  // With `ready` false and `error` empty the screens have not been worked out yet. Reference sets
  // one or the other, and the masks may be used only when `ready` is true.
  bool ready = false;
  std::string error;
  std::vector<uint8_t> first;  // before the first event of a run: untouched, labels shown
  Allowed shown, hidden;       // after it, with the labels shown or hidden
};

// Adds colours to the masks and never takes any away, so the order of calls does not matter. Parts
// of a box beyond the screen are cut off.
void AllowBox(Allowed* allowed, const Box& b, uint16_t colours) {
  for (int y = std::max(0, b.y1); y <= std::min(kHeight - 1, b.y2); ++y) {
    for (int x = std::max(0, b.x1); x <= std::min(kWidth - 1, b.x2); ++x) {
      (*allowed)[y * kWidth + x] |= colours;
    }
  }
}

// The lamp interiors as the machine animation floods them: from each lamp's point up to a
// border of colour 0.
void AllowLamps(const std::vector<uint8_t>& reference, Allowed* allowed, uint16_t colours) {
  const int xs[3] = {531, 548, 565};
  const int ys[3] = {289, 306, 323};
  // Shared by the nine fills, so areas that meet are walked once, and a pixel pushed by several
  // neighbours is dropped when it comes up again.
  std::vector<bool> done(reference.size(), false);
  for (int lx : xs) {
    for (int ly : ys) {
      // An explicit stack instead of recursion: a large area would otherwise nest one call per
      // pixel.
      std::vector<std::pair<int, int>> stack = {{lx, ly}};
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const size_t i = static_cast<size_t>(y) * kWidth + x;
        // The border is read from the reference picture and not from the masks, so colours already
        // added to `allowed` cannot open or close a lamp.
        if (done[i] || reference[i] == 0) continue;
        done[i] = true;
        (*allowed)[i] |= colours;
        stack.push_back({x + 1, y});
        stack.push_back({x - 1, y});
        stack.push_back({x, y + 1});
        stack.push_back({x, y - 1});
      }
    }
  }
}

// What activities legitimately leave behind on the machine: the last count in the digit
// window, the lamps, machine parts and puffs as the animation left them, and the areas that
// the activities clear to the ground colour 3 when they end.
Allowed AllowedFrom(const std::vector<uint8_t>& reference,
                    const std::vector<std::pair<Picture, std::pair<int, int>>>& parts) {
  Allowed allowed(reference.size());
  // Begins with exactly the reference colour: a pixel of colour 7 gets the mask 0x0080. The & 15
  // keeps the shift within the 16 bits.
  for (size_t i = 0; i < reference.size(); ++i) allowed[i] = uint16_t(1u << (reference[i] & 15));
  AllowBox(&allowed, {21, 112, 605, 153}, (1u << 4) | (1u << 15));  // the count, in colour 4
  uint16_t lights = 0;
  for (int c : {1, 3, 4, 10, 11, 12, 13, 2}) lights |= uint16_t(1u << c);
  AllowLamps(reference, &allowed, lights);
  // Several pictures share one position, and any of them may be the last one drawn. Their colours
  // are therefore merged pixel by pixel instead of one picture being chosen.
  for (const auto& [picture, at] : parts) {
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const int sx = at.first + x, sy = at.second + y;
        // Drops what would stick out at the right or the bottom. Without it a wide part would wrap
        // into the next row, and a low one would write past the masks.
        if (sx >= kWidth || sy >= kHeight) continue;
        allowed[sy * kWidth + sx] |= uint16_t(1u << (picture.pixels[y * picture.width + x] & 15));
      }
    }
  }
  const Box cleared[] = {
      {328, 91, 411, 136},  {371, 136, 411, 195},  // after each fact, over the animation's path
      {1, 250, 308, 346},                          // the words box of the entry and the facts
      {1, 205, 308, 301},                          // the quiz's words
      {1, 313, 308, 349},                          // "Indexing..." erased
      {15, 167, 365, 246},                         // the fact panel
      {318, 234, 370, 346},                        // the side buttons
      {22, 175, 300, 190},                         // the entry's prompt
      {22, 200, 280, 230},                         // the counting's prompt
  };
  // Colour 3 is an addition here: pixels in these boxes may still show the machine, since an
  // activity may not have run at all.
  for (const Box& b : cleared) AllowBox(&allowed, b, 1u << 3);
  return allowed;
}

// Runs the program once with Space, Space, Esc, "y": the screens at its three main-loop waits
// are the references (untouched; cleared with the labels hidden; cleared with them shown).
class CalibrationHost : public host::HeadlessHost {
 public:
  // The copy is taken before the base class waits, while the screen still shows the state before
  // the next key. Waits outside the main loop are not recorded, which keeps the three indices used
  // by Reference meaningful.
  void WaitForEvent() override {
    if (shell::programState.mainLoop.awaitingCommand) screens.push_back(Pixels());
    HeadlessHost::WaitForEvent();
  }
  std::vector<std::vector<uint8_t>> screens;
};

// Worked out once per process and then returned from the static, so the many Run calls of Shrink
// calibrate only once. A failure is kept as well and is not tried again.
const MainScreen& Reference(const fs::path& dataCopy) {
  static MainScreen screen;
  if (screen.ready || !screen.error.empty()) return screen;
  const fs::path previous = fs::current_path();
  // The program and OpenLibrary use bare file names, so the current folder decides which data they
  // see. It is put back at the end, before the caller removes the copy.
  fs::current_path(dataCopy);
  {
    CalibrationHost machine;
    // The fifth key, a Space, is for the exit text that follows the confirmed quit.
    for (int key : {32, 32, 27, int{'y'}, 32}) machine.PushKey(key);
    shell::RunProgram(&machine);
    host::SetCurrent(nullptr);
    // The references are picked by position below, so one wait more or less would assign the wrong
    // screen to a label state.
    if (machine.screens.size() != 3) {
      screen.error = "the calibration run waited " + std::to_string(machine.screens.size()) +
                     " times at the main loop, not 3";
    } else {
      screen.first = machine.screens[0];
      std::vector<std::pair<Picture, std::pair<int, int>>> parts;
      formats::ImageLibrary library{};
      if (formats::OpenLibrary(&library, "zorb.gxl") < 0) {
        screen.error = "cannot open zorb.gxl";
      } else {
        const std::pair<const char*, std::pair<int, int>> names[] = {
            {"handle1.pcx", {593, 243}}, {"handle2.pcx", {593, 243}}, {"handle3.pcx", {593, 243}},
            {"dial1.pcx", {385, 236}},   {"dial2.pcx", {385, 236}},   {"dial3.pcx", {385, 236}},
            {"dial4.pcx", {385, 236}},   {"switch1.pcx", {459, 237}}, {"switch2.pcx", {459, 237}},
            {"switch3.pcx", {459, 237}}, {"switch4.pcx", {459, 237}}, {"gauge1.pcx", {525, 247}},
            {"gauge2.pcx", {525, 247}},  {"gauge3.pcx", {525, 247}},  {"puff1.pcx", {387, 180}},
            {"puff2.pcx", {377, 137}},   {"puff3.pcx", {327, 90}}};
        for (const auto& [name, at] : names) {
          Picture p;
          // The loop goes on after a failure with an empty picture. That is harmless because
          // `ready` is set only while `error` is empty; the last name that failed is the one
          // reported.
          if (!LoadPicture(&library, name, &p)) screen.error = std::string("cannot load ") + name;
          parts.push_back({std::move(p), at});
        }
        formats::CloseLibrary(&library);
      }
      if (screen.error.empty()) {
        screen.hidden = AllowedFrom(machine.screens[1], parts);
        screen.shown = AllowedFrom(machine.screens[2], parts);
        screen.ready = true;
      }
    }
  }
  fs::current_path(previous);
  return screen;
}

// ---------------------------------------------------------------------------------------------
// The child process: the runs of the program, their host and their checks.

// What the child reports to the driver, in memory both share.
struct Shared {
  uint64_t progress;  // bumped at every call of the host: the program is not stuck in a loop
  // virtualMs is the clock of a single run as CheckHang last saw it, and starts again with the
  // next host. virtualTotalMs adds up the runs that returned. `events` is also the read position
  // in a replayed stream.
  uint64_t events, runs, waits, mainChecks, virtualMs, virtualTotalMs;
  uint64_t screens[kScreenCount];
  uint64_t heapFirst, heapMax, heapLast, rssFirst, rssMax, rssLast;
  // Element k holds the heap after run 2^k, so 40 elements reach up to run 2^39. Growth over
  // doubling intervals stands out from a plateau.
  uint64_t heapAtRuns[40];
  int finished;  // 1: the child ended its runs normally
  // Plain arrays, not strings: a string's text could lie in the child's own heap, where the parent
  // cannot read it.
  char kind[32];
  char failure[2048];
};

uint64_t HeapInUse() {
#ifdef SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  // glibc counts blocks that it maps separately apart from those in its arenas, so large
  // allocations show up only in the second figure.
  return m.uordblks + m.hblkhd;
#endif
}

// The second field of statm is the resident size in pages: 2,500 pages of 4,096 bytes are
// 10,240,000 bytes. If the file cannot be read the result is 0.
uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

class Child;

// Lives for one run of the program, while the Child behind it spans them all. The calls by which
// the program waits or reads a key are the points where events are handed in, time limits tested
// and the checks started.
class SoakHost : public host::HeadlessHost {
 public:
  explicit SoakHost(Child* child) : child_(child) {}
  void SetFrame(const host::Frame& frame) override {
    // Kept here because the checks and Classify read the pixels straight from it, without going
    // through the base class.
    frame_ = frame;
    HeadlessHost::SetFrame(frame);
  }
  void WaitForEvent() override;
  int ReadKey() override;
  void WaitUntil(uint32_t deadlineMs) override;
  // A click counts as taken when the program asks for releases and gets at least one, as a key
  // does in ReadKey. Queries that find nothing leave the hang timer alone.
  host::MouseRelease QueryRelease(host::MouseButton button) override {
    const host::MouseRelease r = HeadlessHost::QueryRelease(button);
    if (r.count > 0) Taken();
    return r;
  }
  const uint8_t* Screen() const { return frame_.pixels; }

 private:
  void Refill();
  void Idle();
  void Taken();
  void CheckHang();
  void WindDown();
  // Without a frame the result is -1, which equals no colour. Coordinates are not checked, so new
  // probes must stay within 640 by 350.
  int ScreenAt(int x, int y) const { return frame_.pixels ? frame_.pixels[y * kWidth + x] : -1; }
  int Classify() const;

  Child* child_;
  host::Frame frame_;
  uint32_t nextAtMs_ = 0;  // when the last event handed to the host arrives
  uint32_t lastTakenMs_ = 0;
  uint32_t lastIdleMs_ = 0;  // when the program last waited for input with nothing pending
  // Has a meaning only while pending_ is true; CheckHang sets it when input first becomes pending.
  uint32_t pendingSinceMs_ = 0;
  bool pending_ = false;
  int windDownKeys_ = 0;
};

// Holds what must carry over from run to run: the position in the event stream, the file stamps
// and the counters. It keeps a reference to the options, which must outlive it.
class Child {
 public:
  Child(const Options& options, Shared* shared, uint32_t factRecords)
      : options_(options), shared_(shared), generator_(options.seed), factRecords_(factRecords) {}

  // The next event of the stream, false when it is over.
  bool Pull(Event* event) {
    // The shared event counter serves as the index, so it is raised only after the event has been
    // fetched. The limits here must match those in Exhausted, or the runs would end before or
    // after the stream does.
    if (options_.replay != nullptr) {
      if (shared_->events >= options_.replay->size()) return false;
      *event = (*options_.replay)[shared_->events];
    } else {
      if (shared_->events >= options_.events) return false;
      *event = generator_.Next();
    }
    ++shared_->events;
    // A value of 0 turns the reports off, and the test also keeps the modulo from dividing by
    // zero.
    if (options_.progressEvery && shared_->events % options_.progressEvery == 0) {
      std::fprintf(stderr, "soak: %llu events, %llu runs, %llu waits\n",
                   static_cast<unsigned long long>(shared_->events),
                   static_cast<unsigned long long>(shared_->runs),
                   static_cast<unsigned long long>(shared_->waits));
    }
    return true;
  }
  bool Exhausted() const {
    return shared_->events >=
           (options_.replay != nullptr ? options_.replay->size() : options_.events);
  }

  // Ends the child at once, so callers need no path for going on. The texts are stored first and
  // cut to 31 and 2,047 characters. _exit skips the exit handlers inherited from the parent, hence
  // the explicit flush. Run recognises status 3 as a failure that has a report.
  [[noreturn]] void Fail(const std::string& kind, const std::string& what) {
    std::snprintf(shared_->kind, sizeof shared_->kind, "%s", kind.c_str());
    std::snprintf(shared_->failure, sizeof shared_->failure, "%s", what.c_str());
    std::fflush(nullptr);
    _exit(3);
  }

  void Bump() { ++shared_->progress; }

  // The program waits for input with nothing pending.
  void Met(int screen) { ++shared_->screens[screen]; }

  // The screen is compared only at the main loop, since just that state has a reference. The
  // planted check, if there is one, comes last and sees the same pixels.
  void Idle(SoakHost* host) {
    ++shared_->waits;
    if (shell::programState.mainLoop.awaitingCommand) CheckMainScreen(host);
    CheckFiles(false);
    if (options_.planted) {
      Moment m;
      m.mainWait = shell::programState.mainLoop.awaitingCommand;
      m.pixels = host->Screen();
      m.labelsShown = shell::labelsShown;
      const std::string what = options_.planted(m);
      if (!what.empty()) Fail("planted", what);
    }
  }

  void CheckMainScreen(SoakHost* host) {
    ++shared_->mainChecks;
    // SetReference must have been called before the first wait.
    const MainScreen& ref = *reference_;
    const uint8_t* pixels = host->Screen();
    if (pixels == nullptr) Fail("main screen", "nothing on the display");
    if (!gk::InGraphics()) Fail("main screen", "the display is in text mode");
    if (!host->CursorVisible()) Fail("main screen", "the mouse cursor is hidden");
    // Before the first event nothing can have changed the picture, so each pixel has to match
    // exactly. Afterwards a pixel only has to show one of its allowed colours.
    if (shell::programState.mainLoop.firstEvent) {
      for (size_t i = 0; i < ref.first.size(); ++i) {
        if (pixels[i] != ref.first[i]) {
          Fail("main screen", "before the first event, pixel (" + std::to_string(i % kWidth) +
                                  ", " + std::to_string(i / kWidth) + ") is " +
                                  std::to_string(pixels[i]) + ", not " +
                                  std::to_string(ref.first[i]));
        }
      }
      return;
    }
    const Allowed& allowed = shell::labelsShown ? ref.shown : ref.hidden;
    for (size_t i = 0; i < allowed.size(); ++i) {
      // With the mask 0x0018 colours 3 and 4 pass; colour 5 tests bit 0x0020 and fails.
      if (!(allowed[i] & (1u << (pixels[i] & 15)))) {
        // Counted only once a wrong pixel is found, to tell a stray dot from a wrong screen in the
        // report.
        int wrong = 0;
        for (size_t k = 0; k < allowed.size(); ++k)
          wrong += !(allowed[k] & (1u << (pixels[k] & 15)));
        Fail("main screen", "pixel (" + std::to_string(i % kWidth) + ", " +
                                std::to_string(i / kWidth) + ") is " + std::to_string(pixels[i]) +
                                " (labels " + (shell::labelsShown ? "shown" : "hidden") + "), " +
                                std::to_string(wrong) + " pixels differ from the machine");
      }
    }
  }

  // Reads the files again when one of them changed since the last look, or when `force`.
  void CheckFiles(bool force) {
    const FileStamp settings = StampOf("zorb.cfg");
    // The stored stamp begins as that of a missing file. A run may therefore wait before zorb.cfg
    // has been written, but the forced look at the end of a run insists that it exists.
    if (force || !(settings == settingsStamp_)) {
      settingsStamp_ = settings;
      if (!settings.exists) Fail("settings", "zorb.cfg is missing");
      const std::string what = CheckSettingsFile();
      if (!what.empty()) Fail("settings", what);
    }
    const std::array<FileStamp, 3> facts = {StampOf("ZORB.DBF"), StampOf("ZORB.NTX"),
                                            StampOf("ZFACT.DBF")};
    // The three files are judged together, as index and position are checked against the records.
    // A change to one of them rereads them all.
    if (force || facts != factStamps_) {
      factStamps_ = facts;
      const std::string what = CheckFactFiles(factRecords_);
      if (!what.empty()) Fail("facts", what);
    }
  }

  // After a run: the files, nothing left beside them, the memory.
  void AfterRun() {
    ++shared_->runs;
    CheckFiles(true);
    static const std::set<std::string> kKnown = {"zorb.gxl", "zorb.rsc", "zorb.cfg",
                                                 "ZORB.DBF", "ZORB.NTX", "ZFACT.DBF"};
    for (const auto& entry : fs::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (!kKnown.count(name)) Fail("files", "left in the data folder after a run: " + name);
    }
    const uint64_t heap = HeapInUse();
    const uint64_t rss = ResidentBytes();
    // The baseline is taken after one complete run, so what the program sets up once and keeps is
    // already in it.
    if (shared_->runs == 1) {
      shared_->heapFirst = heap;
      shared_->rssFirst = rss;
    }
    shared_->heapMax = std::max(shared_->heapMax, heap);
    shared_->rssMax = std::max(shared_->rssMax, rss);
    shared_->heapLast = heap;
    shared_->rssLast = rss;
    // True for powers of two: 8 & 7 is 0, and 8 has three trailing zero bits, so run 8 goes to
    // element 3. For run 6, 6 & 5 is 4 and nothing is stored. `runs` is at least 1 here.
    if ((shared_->runs & (shared_->runs - 1)) == 0) {
      shared_->heapAtRuns[std::countr_zero(shared_->runs)] = heap;
    }
  }

  // `runs` counts finished runs, so the time of day differs from run to run and is still
  // repeatable for a given seed.
  uint32_t TimeOfDay() const {
    return static_cast<uint32_t>(Mix(options_.seed, shared_->runs) % kDayMs);
  }
  const Options& options() const { return options_; }
  Shared* shared() { return shared_; }
  void SetReference(const MainScreen* reference) { reference_ = reference; }

 private:
  const Options& options_;
  Shared* shared_;
  Generator generator_;
  uint32_t factRecords_;
  const MainScreen* reference_ = nullptr;
  FileStamp settingsStamp_;
  std::array<FileStamp, 3> factStamps_;
};

// The next event is always waiting in the host's timed script, at its time after the one
// before: a child goes on at its own pace whatever the program is doing.
void SoakHost::Refill() {
  // At most one event is in the script at a time. None is pulled at the exit text, where it would
  // be lost to a program that is already ending.
  if (ScriptLeft() > 0 || !gk::InGraphics()) return;
  Event e;
  if (!child_->Pull(&e)) return;
  // Counted from the previous event's time, not from now: gaps of 40 and 100 ms give 40 and 140
  // even if the program was busy until 300. Input can thus already be due when it is handed over.
  nextAtMs_ += e.gapMs;
  const uint32_t at = nextAtMs_;
  switch (e.kind) {
    case Event::Kind::kKey:
      PushKeyAt(at, e.code);
      break;
    case Event::Kind::kExtended:
      PushExtendedKeyAt(at, e.code);
      break;
    case Event::Kind::kClick:
      PushClickAt(at, e.button ? host::MouseButton::kRight : host::MouseButton::kLeft, e.x, e.y);
      break;
  }
}

void SoakHost::CheckHang() {
  // Comes first, so that the parent's real-time limit is reset by any call that reaches this
  // point, whatever the virtual clock says.
  child_->Bump();
  child_->shared()->virtualMs = NowMs();
  if (!gk::InGraphics()) lastIdleMs_ = NowMs();  // the exit text: nothing is running
  if (!gk::InGraphics() || !InputPending()) {
    pending_ = false;
    return;
  }
  // Remembers when input began to wait. The start is not moved while something stays pending.
  if (!pending_) {
    pending_ = true;
    pendingSinceMs_ = NowMs();
  }
  // Unsigned differences, so they stay right even if the 32-bit clock wraps around.
  const uint32_t now = NowMs();
  const uint32_t limit = child_->options().hangLimitMs;
  // Applies only while input is pending: a long animation is acceptable as long as nobody is
  // waiting for an answer.
  if (now - lastIdleMs_ > limit) {
    child_->Fail("hang", "busy for " + std::to_string(now - lastIdleMs_) +
                             " ms of virtual time without waiting for input");
  }
  // Both times must exceed the limit. A dense stream can keep something pending without a break,
  // which is fine while the program goes on reading; and after a long quiet spell new input gets
  // the full time before it counts as ignored.
  if (now - pendingSinceMs_ > limit && now - lastTakenMs_ > limit) {
    child_->Fail("hang", "input left unread for " + std::to_string(now - lastTakenMs_) +
                             " ms of virtual time");
  }
}

// The stream is over: Esc until the program ends (the quit prompt takes it as yes; every
// activity leaves on it), the Space Bar at the exit text.
void SoakHost::WindDown() {
  // Acts only when the queue, the script and the stream are all empty, so the last real events are
  // handled before the first Esc.
  if (InputPending() || ScriptLeft() > 0 || !child_->Exhausted()) return;
  // The count belongs to the host and so to this one run; the 501st key is not pressed but
  // reported.
  if (++windDownKeys_ > 500) child_->Fail("hang", "the program does not end after 500 Esc keys");
  PressNow(gk::InGraphics() ? 27 : ' ');
}

// Recognises the screen by the colours of a few fixed pixels. The first match wins, so the order
// of the tests is part of the result. A screen that fits none of them gives -1 and is not counted.
int SoakHost::Classify() const {
  if (!gk::InGraphics()) return kExitText;
  if (shell::programState.mainLoop.awaitingCommand) {
    // Samples every fourth row and every second column of the digit window. One dot of colour 4
    // means that a count is still showing.
    for (int y = 115; y < 153; y += 4) {
      for (int x = 21; x < 606; x += 2) {
        if (ScreenAt(x, y) == 4) return kCounted;
      }
    }
    return kMainScreen;
  }
  auto at = [this](int x, int y) { return ScreenAt(x, y); };
  if (at(90, 190) == 4 && at(150, 180) == 8) return kQuitPrompt;
  if (at(300, 203) == 11 && at(480, 250) == 11 && at(131, 201) == 11) return kDeviceNotice;
  if (at(150, 178) == 4 && at(299, 100) == 4 && at(300, 100) == 15) return kOptions;
  // The word grid appears at two heights, 186 rows apart, so the same two probes serve for both.
  for (int top : {0, 186}) {
    if (at(300, top + 10) == 11 && at(400, top + 2) == 5) {
      // The bear ends its walk at x = 330 over the grid, whose own colours are 0, 5, 10, 15.
      const int y = top == 0 ? 43 : 228;
      for (int dy = 4; dy < 30; dy += 2) {
        for (int dx = 4; dx < 30; dx += 2) {
          const int c = at(330 + dx, y + dy);
          if (c != 0 && c != 5 && c != 10 && c != 15) return kBear;
        }
      }
      return top == 0 ? kWordGridFact : kWordGridEntry;
    }
  }
  const bool fourButtons = at(360, 265) == 4 && at(360, 240) != 4;
  // Stands before the tests that use fourButtons, which requires this same pixel to have another
  // colour.
  if (at(360, 240) == 4) return kEntryAny;
  if (fourButtons && at(20, 200) == 9) return kFacts;
  if (fourButtons) {
    for (int x = 505; x < 635; x += 2) {
      // Looks through the upper right area for a colour other than 11, 15 and 0. One such pixel
      // separates the reward from the plain quiz.
      for (int y = 2; y < 110; y += 4) {
        const int c = at(x, y);
        if (c != 11 && c != 15 && c != 0) return kQuizReward;
      }
    }
    return kQuiz;
  }
  if (at(600, 30) == 11) return kCountStep;
  return -1;
}

void SoakHost::Idle() {
  lastIdleMs_ = NowMs();
  child_->Idle(this);
}

// Input read: counted on the screen it was read on.
void SoakHost::Taken() {
  // Must run while the screen still shows what the input was meant for. ReadKey therefore calls it
  // before it hands the key to the program.
  lastTakenMs_ = NowMs();
  const int screen = Classify();
  if (screen >= 0) child_->Met(screen);
}

void SoakHost::WaitForEvent() {
  CheckHang();
  Refill();
  // After Refill, because an event may already be due, and then the program is not idle. Before
  // WindDown, because the key pressed there would make input pending and the last checks would be
  // skipped.
  if (!InputPending()) Idle();
  WindDown();
  HeadlessHost::WaitForEvent();
}

int SoakHost::ReadKey() {
  CheckHang();
  if (!KeyPending()) {
    Idle();
    // An event from the stream may be a click, which does not end a wait for a key, so events are
    // pulled until a key is there.
    while (!KeyPending()) {
      if (!gk::InGraphics()) {
        PressNow(' ');  // the exit text waits for the Space Bar
        break;
      }
      Refill();
      if (ScriptLeft() > 0) {
        // Jumps the virtual clock to the arrival of the next event. If that time has passed the
        // step is 0; the plain unsigned difference would wrap to a huge one.
        AdvanceTime(nextAtMs_ > NowMs() ? nextAtMs_ - NowMs() : 0);
      } else {
        WindDown();
      }
      CheckHang();
    }
  }
  Taken();
  return HeadlessHost::ReadKey();
}

// A timed wait does not count as waiting for input, so lastIdleMs_ stays put and an animation made
// of such waits can run into the hang limit. Events are still handed in, so that they can arrive
// during the wait.
void SoakHost::WaitUntil(uint32_t deadlineMs) {
  CheckHang();
  Refill();
  WindDown();
  HeadlessHost::WaitUntil(deadlineMs);
}

void ChildMain(const Options& options, Shared* shared, const MainScreen* reference,
               uint32_t factRecords) {
  Child child(options, shared, factRecords);
  child.SetReference(reference);
  // One child plays as many runs as the stream needs: when a run ends early, the next one goes on
  // with the following event. An empty stream starts no run and ends normally.
  while (!child.Exhausted()) {
    {
      SoakHost machine(&child);
      machine.SetKeepSound(false);
      machine.SetTimeOfDay(child.TimeOfDay());
      shell::RunProgram(&machine);
      host::SetCurrent(nullptr);
      // Read before the block ends, because the clock goes away with the host. AfterRun comes
      // after the block, so the host's own memory is not part of the heap figure.
      shared->virtualTotalMs += machine.NowMs();
    }
    child.AfterRun();
  }
  shared->finished = 1;
  std::fflush(nullptr);
  // Never returns to Run, whose remaining code is for the parent. The flush above is needed
  // because _exit leaves stdio buffers unwritten.
  _exit(0);
}

uint32_t RecordsOf(const fs::path& dbf) {
  const std::vector<uint8_t> bytes = ReadAll(dbf.c_str());
  formats::DbfLayout layout;
  if (formats::ParseDbfHeader(bytes.data(), bytes.size(), &layout) != formats::kDbfOk) return 0;
  return formats::DbfRecordsPresent(layout, bytes.size());
}

// A private copy of the built data (without settings) in the system's temporary folder.
class DataCopy {
 public:
  DataCopy() {
    const fs::path source = BROVIK_DATA_DIR;
    // mkdtemp replaces the six X's in place, which is why the pattern is a writable string and is
    // used as the folder's name afterwards.
    std::string pattern = (fs::temp_directory_path() / "brovik_soak_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    // The settings, the index and the position file are not copied. The forced check after a run
    // requires them, so the program has to create them itself.
    for (const char* name : {"zorb.gxl", "zorb.rsc", "ZORB.DBF"}) {
      std::error_code ec;
      fs::copy_file(source / name, folder_ / name, ec);
      if (ec) error_ = std::string("cannot copy ") + name + " from " + source.string();
    }
  }
  ~DataCopy() {
    // The overload with an error code does not throw for file system errors, which matters in a
    // destructor.
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  const fs::path& Folder() const { return folder_; }
  std::string Error() const { return folder_.empty() ? "no temporary folder" : error_; }

 private:
  fs::path folder_;
  std::string error_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

std::string Describe(const Event& e) {
  std::ostringstream out;
  out << "+" << e.gapMs << "ms ";
  switch (e.kind) {
    case Event::Kind::kKey:
      // Space is left out and appears as "key 32", since a quoted blank is easy to miss in a
      // report.
      if (e.code > 32 && e.code < 127) {
        out << "key '" << static_cast<char>(e.code) << "'";
      } else {
        out << "key " << e.code;
      }
      break;
    case Event::Kind::kExtended:
      if (e.code >= kScanF1 && e.code <= kScanF10) {
        // Scan code 59 gives F1, and 68 gives 68 - 59 + 1 = F10.
        out << "F" << (e.code - kScanF1 + 1);
      } else {
        out << "extended " << e.code;
      }
      break;
    case Event::Kind::kClick:
      out << (e.button ? "right" : "left") << " click " << e.x << "," << e.y;
      break;
  }
  return out.str();
}

// The seed fixes the whole stream, as long as the standard library stays the same: the standard
// does not prescribe how its distributions turn random bits into values.
Generator::Generator(uint64_t seed) : rng_(seed) {}

Event Generator::Next() {
  std::uniform_real_distribution<double> unit(0, 1);
  // A held key goes before everything else and leaves burst_ untouched, so an interrupted burst
  // continues after the last repeat.
  if (held_ > 0) {
    // A key held down repeats at the keyboard's rate, about 30 a second.
    --held_;
    Event e = heldKey_;
    e.gapMs = std::uniform_int_distribution<uint32_t>(30, 40)(rng_);
    return e;
  }
  // About 55 events in 100 are keys and the rest clicks. Adding, removing or reordering a draw in
  // this method changes the stream that a known seed produces.
  Event e = unit(rng_) < 0.55 ? Key() : Click();
  // About one key in fifty is held. The key itself still gets an ordinary gap below; its 5 to 40
  // repeats come from the next calls.
  if (e.kind != Event::Kind::kClick && unit(rng_) < 0.02) {
    held_ = std::uniform_int_distribution<int>(5, 40)(rng_);
    heldKey_ = e;
  }
  if (burst_ > 0) {
    --burst_;
    e.gapMs = std::uniform_int_distribution<uint32_t>(10, 120)(rng_);
    return e;
  }
  const double r = unit(rng_);
  // The thresholds add up: 6 % open a burst of 2 to 12 further quick events, 66 % wait up to 0.8
  // s, 25 % up to 4 s and 3 % up to 30 s.
  if (r < 0.06) {
    burst_ = std::uniform_int_distribution<int>(2, 12)(rng_);
    e.gapMs = std::uniform_int_distribution<uint32_t>(10, 400)(rng_);
  } else if (r < 0.72) {
    e.gapMs = std::uniform_int_distribution<uint32_t>(40, 800)(rng_);
  } else if (r < 0.97) {
    e.gapMs = std::uniform_int_distribution<uint32_t>(800, 4000)(rng_);
  } else {
    e.gapMs = std::uniform_int_distribution<uint32_t>(4000, 30000)(rng_);
  }
  return e;
}

Event Generator::Key() {
  Event e;
  auto pick = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); };
  static const char kLetters[] = "SsWwFfCcXxHh";
  static const char kAnswers[] = "YyNn";
  static const uint8_t kOther[] = {'+', '-', '.', 8, 9, 127};
  static const uint8_t kArrowCodes[] = {4, 5, 19, 24};
  // Weights of the kinds below, out of 100.
  const int r = pick(100);
  // Each limit includes the shares before it: r = 36 is still a letter, while 37 begins the 3 %
  // for the answers. Widening one kind means moving the limits that follow.
  if (r < 20) {
    e.code = static_cast<uint16_t>('0' + pick(10));
  } else if (r < 37) {
    // 12 is the number of letters without the closing NUL. This count and those of the other
    // tables must be changed together with their contents.
    e.code = static_cast<uint8_t>(kLetters[pick(12)]);
  } else if (r < 40) {
    e.code = static_cast<uint8_t>(kAnswers[pick(4)]);
  } else if (r < 45) {
    e.code = 13;
  } else if (r < 47) {
    e.code = 27;
  } else if (r < 50) {
    e.code = ' ';
  } else if (r < 64) {
    e.kind = Event::Kind::kExtended;
    // F1 to F4 and F10 start activities: twice as likely as F5 to F9.
    static const uint16_t kFunction[] = {59, 60, 61, 62, 68, 59, 60, 61,
                                         62, 68, 63, 64, 65, 66, 67};
    e.code = kFunction[pick(15)];
  } else if (r < 73) {
    e.kind = Event::Kind::kExtended;
    static const uint16_t kArrows[] = {kScanUp, kScanLeft, kScanRight, kScanDown};
    e.code = kArrows[pick(4)];
  } else if (r < 75) {
    e.code = kArrowCodes[pick(4)];
  } else if (r < 79) {
    e.kind = Event::Kind::kExtended;
    e.code = kNavigationScans[pick(6)];
  } else if (r < 82) {
    e.code = kOther[pick(6)];
  } else if (r < 94) {
    // 33 to 126, so the Space Bar is not among them.
    e.code = static_cast<uint16_t>(33 + pick(94));  // any printable character
  } else if (r < 97) {
    e.code = static_cast<uint16_t>(1 + pick(255));  // any byte but the extended-key prefix
  } else if (r < 99) {
    e.kind = Event::Kind::kExtended;
    e.code = static_cast<uint16_t>(1 + pick(255));
  } else {
    e.kind = Event::Kind::kExtended;
    e.code = pick(2) ? kScanF11 : kScanF12;
  }
  return e;
}

Event Generator::Click() {
  Event e;
  e.kind = Event::Kind::kClick;
  auto pick = [this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); };
  // One click in four is with the right button.
  e.button = pick(0, 3) == 0 ? 1 : 0;
  // The places the screens react to, each with its weight.
  struct Area {
    Box box;
    int weight;
  };
  static const Area kAreas[] = {
      {{0, 0, 639, 349}, 25},      // anywhere
      {{18, 0, 582, 108}, 3},      // the label strip
      {{18, 108, 605, 167}, 4},    // the digit window
      {{404, 171, 465, 227}, 4},   // above the keypad: counting
      {{583, 0, 628, 60}, 2},      // the stop sign
      {{0, 0, 45, 60}, 4},         // the leave corner
      {{400, 272, 495, 346}, 14},  // the keypad
      {{521, 243, 576, 339}, 5},   // the gauge and lights
      {{590, 243, 625, 299}, 6},   // the handle
      {{318, 234, 370, 346}, 14},  // the side buttons
      {{317, 1, 635, 161}, 6},     // the word grid at the top
      {{317, 187, 635, 347}, 8},   // the word grid below the digit window
      {{200, 135, 301, 153}, 3},   // its Help and Exit at the top
      {{200, 321, 301, 339}, 4},   // and below
      {{126, 238, 218, 262}, 2},   // the quit prompt's buttons
  };
  // Summed from the table, so a weight can be changed without adjusting anything else.
  int total = 0;
  for (const Area& a : kAreas) total += a.weight;
  int r = pick(0, total - 1);
  for (const Area& a : kAreas) {
    // Walks the table and takes off the weights passed. With r = 30, 25 and then 3 are subtracted,
    // and the remaining 2 is below the digit window's 4, so the point is drawn from that box.
    if (r < a.weight) {
      e.x = static_cast<int16_t>(pick(a.box.x1, a.box.x2));
      e.y = static_cast<int16_t>(pick(a.box.y1, a.box.y2));
      break;
    }
    r -= a.weight;
  }
  return e;
}

// Gives the same events as the child's own generator with this seed, so a seeded stream can be
// turned into a list for replay and shrinking.
std::vector<Event> Generate(uint64_t seed, size_t count) {
  Generator g(seed);
  std::vector<Event> events(count);
  for (Event& e : events) e = g.Next();
  return events;
}

const char* ScreenName(int screen) {
  // The names are looked up by position and have to follow the order of the screen constants.
  static const char* const kNames[kScreenCount] = {"main screen",
                                                   "quit prompt",
                                                   "number entry",
                                                   "quiz",
                                                   "quiz reward",
                                                   "count step",
                                                   "main after counting",
                                                   "word grid (entry)",
                                                   "word grid (fact)",
                                                   "bear",
                                                   "facts",
                                                   "options",
                                                   "device notice",
                                                   "exit text"};
  return screen >= 0 && screen < kScreenCount ? kNames[screen] : "?";
}

Result Run(const Options& options) {
  Result result;
  const auto start = std::chrono::steady_clock::now();
  // Declared in the outer scope, so the folder is removed only when Run returns, after the wait
  // for the child is over.
  DataCopy data;
  if (!data.Error().empty()) {
    result.kind = "setup";
    result.failure = data.Error();
    return result;
  }
  const uint32_t factRecords = RecordsOf(data.Folder() / "ZORB.DBF");
  const MainScreen* reference = nullptr;
  {
    // The references come from a run of their own, in a copy of their own.
    DataCopy calibration;
    // Points to a static in Reference, so it stays valid when the calibration folder is removed,
    // and the forked child finds it at the same address.
    reference = &Reference(calibration.Folder());
  }
  if (!reference->ready) {
    result.kind = "setup";
    result.failure = reference->error;
    return result;
  }

  void* memory =
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    result.kind = "setup";
    result.failure = "mmap failed";
    return result;
  }
  // The empty braces set the counters and texts to zero before either process uses them.
  Shared* shared = new (memory) Shared{};
  // Output still buffered here would be copied by the fork and written by both processes.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Only the child changes its folder; the parent's stays as it was.
    if (chdir(data.Folder().c_str()) != 0) _exit(4);
    ChildMain(options, shared, reference, factRecords);
  }
  int status = 0;
  // Differs from the counter's starting value, so the first look counts as a change and starts the
  // timer.
  uint64_t lastProgress = ~0ull;
  auto lastChange = std::chrono::steady_clock::now();
  bool killed = false;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || done < 0) break;
    // The child changes this value at the same time, so it is loaded atomically to make the loop
    // see a fresh number.
    const uint64_t progress = __atomic_load_n(&shared->progress, __ATOMIC_RELAXED);
    const auto now = std::chrono::steady_clock::now();
    if (progress != lastProgress) {
      lastProgress = progress;
      lastChange = now;
    } else if (now - lastChange > std::chrono::seconds(options.wallLimitSeconds)) {
      // The loop is not left here: waitpid still has to collect the child, and its status ends the
      // loop.
      kill(pid, SIGKILL);
      killed = true;
    }
    // With no descriptors to watch, this is a pause of 20 ms between two looks.
    poll(nullptr, 0, 20);
  }
  result.events = shared->events;
  result.runs = shared->runs;
  result.waits = shared->waits;
  result.mainChecks = shared->mainChecks;
  result.virtualMs = shared->virtualTotalMs + (shared->finished ? 0 : shared->virtualMs);
  std::copy(shared->screens, shared->screens + kScreenCount, result.screens);
  result.heapFirst = shared->heapFirst;
  result.heapMax = shared->heapMax;
  result.heapLast = shared->heapLast;
  result.rssFirst = shared->rssFirst;
  result.rssMax = shared->rssMax;
  result.rssLast = shared->rssLast;
  // Takes only the elements that were reached: after 5 runs these are k = 0, 1 and 2, for runs 1,
  // 2 and 4.
  for (uint64_t k = 0; k < 40 && (1ull << k) <= shared->runs; ++k) {
    result.heapAtRuns.push_back(shared->heapAtRuns[k]);
  }
  // Tested before the status, since a child killed by the limit would otherwise look like a crash.
  if (killed) {
    result.kind = "hang";
    result.failure = "the program was busy for " + std::to_string(options.wallLimitSeconds) +
                     " s of real time without asking the host for anything";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && shared->finished) {
    // Needs the `finished` mark as well as status 0, so a program that calls exit(0) by itself
    // does not pass.
    result.passed = true;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
    // Copied into the result's own strings before the shared memory is unmapped.
    result.kind = shared->kind;
    result.failure = shared->failure;
  } else {
    result.kind = "crash";
    result.failure = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                         : "exit code " + std::to_string(WEXITSTATUS(status));
  }
  munmap(memory, sizeof(Shared));
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

// Expects a stream that fails with `kind`, and does not test that first. It removes pieces of the
// stream and keeps a shorter one only if it still fails; each trial is a complete Run.
std::vector<Event> Shrink(const std::vector<Event>& events, const Options& options,
                          const std::string& kind, uint64_t* trials) {
  uint64_t count = 0;
  auto fails = [&](const std::vector<Event>& candidate) {
    Options o = options;
    o.replay = &candidate;
    o.progressEvery = 0;
    ++count;
    const Result r = Run(o);
    // Asks for the same kind of failure, so that the search does not slip to a different problem
    // on the way.
    return !r.passed && r.kind == kind;
  };
  std::vector<Event> current = events;
  size_t chunks = 2;
  while (current.size() >= 2) {
    const size_t size = current.size();
    chunks = std::min(chunks, size);
    bool reduced = false;
    // Removing one chunk of `chunks` at a time (the complement of each piece).
    for (size_t c = 0; c < chunks; ++c) {
      // Computed from the whole size, so the pieces leave no gap when it does not divide evenly:
      // 10 events in 3 chunks give 0-3, 3-6 and 6-10.
      const size_t begin = size * c / chunks;
      const size_t end = size * (c + 1) / chunks;
      std::vector<Event> candidate(current.begin(), current.begin() + begin);
      candidate.insert(candidate.end(), current.begin() + end, current.end());
      if (fails(candidate)) {
        current = std::move(candidate);
        // One piece is gone, so one chunk fewer keeps the piece size about the same. Below 2 the
        // only chunk would be the whole stream.
        chunks = std::max<size_t>(chunks - 1, 2);
        reduced = true;
        break;
      }
    }
    if (reduced) continue;
    if (chunks >= size) break;  // no single event can go
    // Nothing could go at this size, so the pieces are halved, at the finest down to single
    // events.
    chunks = std::min(size, chunks * 2);
  }
  // No single event can go now; a run of a few neighbours still may (an Esc that is harmless
  // only because of the click before it).
  for (size_t width = 2; width <= 4 && width < current.size();) {
    bool reduced = false;
    for (size_t begin = 0; begin + width <= current.size(); ++begin) {
      std::vector<Event> candidate(current.begin(), current.begin() + begin);
      candidate.insert(candidate.end(), current.begin() + begin + width, current.end());
      if (fails(candidate)) {
        current = std::move(candidate);
        reduced = true;
        break;
      }
    }
    // A removal brings new neighbours together, so the search begins again with pairs. It ends
    // because each round either shortens the stream or widens the window.
    width = reduced ? 2 : width + 1;
  }
  if (current.size() == 1 && fails({})) current.clear();
  if (trials) *trials = count;
  return current;
}

bool SaveEvents(const std::string& path, uint64_t seed, const std::vector<Event>& events) {
  std::ofstream out(path);
  out << "brovik-soak 1 seed " << seed << "\n";
  for (const Event& e : events) {
    // The button is converted to int because a uint8_t would be written as a character. What
    // follows the six numbers is for the reader, and LoadEvents ignores it.
    out << static_cast<int>(e.kind) << ' ' << e.code << ' ' << static_cast<int>(e.button) << ' '
        << e.x << ' ' << e.y << ' ' << e.gapMs << "  # " << Describe(e) << "\n";
  }
  return static_cast<bool>(out);
}

bool LoadEvents(const std::string& path, uint64_t* seed, std::vector<Event>* events) {
  std::ifstream in(path);
  std::string magic, word;
  int version = 0;
  if (!(in >> magic >> version >> word >> *seed) || magic != "brovik-soak" || version != 1) {
    return false;
  }
  // Only after the header has been accepted, so a file of another format leaves the caller's
  // events alone.
  events->clear();
  std::string line;
  // Takes what remains of the header line after the seed, so the loop starts with the first event.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int kind, code, button, x, y;
    uint32_t gap;
    // A line that does not begin with six numbers, such as a blank one, is skipped rather than
    // refused.
    if (!(fields >> kind >> code >> button >> x >> y >> gap)) continue;
    // Checked before the cast, which would otherwise make a Kind that none of the switches
    // handles.
    if (kind < 0 || kind > 2) return false;
    Event e;
    e.kind = static_cast<Event::Kind>(kind);
    e.code = static_cast<uint16_t>(code);
    e.button = static_cast<uint8_t>(button);
    e.x = static_cast<int16_t>(x);
    e.y = static_cast<int16_t>(y);
    e.gapMs = gap;
    events->push_back(e);
  }
  return true;
}

std::string Summary(const Result& r) {
  std::ostringstream out;
  out << (r.passed ? "passed" : "FAILED (" + r.kind + "): " + r.failure) << "\n";
  // Dividing by a floating-point number keeps the fraction: 5,400,000 ms are shown as 1.5 hours.
  out << r.events << " events, " << r.runs << " program runs, " << r.waits << " waits for input ("
      << r.mainChecks << " at the main loop, screen compared), " << r.virtualMs / 3600000.0
      << " hours of virtual time, " << r.seconds << " s of real time\n";
  out << "input taken on each screen:";
  for (int s = 0; s < kScreenCount; ++s) out << " " << ScreenName(s) << " " << r.screens[s] << ";";
  out << "\nheap in use after a run: first " << r.heapFirst << ", largest " << r.heapMax
      << ", last " << r.heapLast << " bytes; resident: first " << r.rssFirst / 1024
      << " KiB, largest " << r.rssMax / 1024 << " KiB, last " << r.rssLast / 1024 << " KiB\n";
  out << "heap in use after run 1, 2, 4, ...:";
  for (uint64_t h : r.heapAtRuns) out << " " << h;
  out << "\n";
  return out.str();
}

}  // namespace soak
