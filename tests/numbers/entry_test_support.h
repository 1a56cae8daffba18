// Helpers of the entry, counting and quiz tests: the machine started on the headless host,
// what the digit cells and the words box show, the beeps and the words said.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "shell/machine_test_support.h"
#include "shell/startup.h"

namespace entry_test {

// The machine as the activities find it: started, with the welcome card gone (the main loop
// erases it at the first key or click).
class ActivityMachine : public machine_test::StartedMachine {
 protected:
  void SetUp() override {
    StartedMachine::SetUp();
    if (!started_) return;
    shell::HideMouse();
    shell::FillRect(3, 25, 189, 353, 326);
    shell::ShowMouse();
  }
};

using host::SoundEvent;
using machine_test::At;

// Pixels of `colour` in digit cell i of the digit window.
inline int CellInk(const std::vector<uint8_t>& screen, int i, int colour) {
  const int x0 = shell::layout::DigitCells[i].x;
  int n = 0;
  for (int y = 112; y <= 153; ++y) {
    for (int x = x0; x < x0 + 45 && x <= 605; ++x) n += At(screen, x, y) == colour;
  }
  return n;
}

// "  ###" for cells 0..12: '#' where the cell holds a digit in `colour`; a screen the program
// never showed is no row of cells at all.
inline std::string InkedCells(const std::vector<uint8_t>& screen, int colour) {
  if (screen.size() != static_cast<size_t>(host::kScreenWidth) * host::kScreenHeight) {
    return "no screen";
  }
  std::string out;
  for (int i = 0; i < 13; ++i) out += CellInk(screen, i, colour) > 20 ? '#' : ' ';
  return out;
}

inline int Count(const std::vector<uint8_t>& screen, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += At(screen, x, y) == colour;
  }
  return n;
}

inline bool AllOf(const std::vector<uint8_t>& screen, int x1, int y1, int x2, int y2, int colour) {
  return Count(screen, x1, y1, x2, y2, colour) == (x2 - x1 + 1) * (y2 - y1 + 1);
}

// Lines of words in a words box: 15-pixel rows from `firstY` holding ink of colour 9.
inline int WordLines(const std::vector<uint8_t>& screen, int firstY) {
  int lines = 0;
  for (int line = 0; line < 5; ++line) {
    const int y = firstY + 15 * line;
    if (Count(screen, 15, y, 300, y + 13, 9) > 0) ++lines;
  }
  return lines;
}

// The FM notes of the sound card's beeps: HighBeep plays note 80, LowBeep note 40.
constexpr int kHighNote = 80;
constexpr int kLowNote = 40;
inline int Notes(const host::HeadlessHost& h, int note) {
  int n = 0;
  for (const SoundEvent& e : h.SoundLog()) {
    n += e.kind == SoundEvent::Kind::kFmNoteOn && e.value == note;
  }
  return n;
}

// The words said, as their recordings are named without ".VOC", lower case, joined by commas.
inline std::string Said(const host::HeadlessHost& h) {
  std::string out;
  for (const SoundEvent& e : h.SoundLog()) {
    if (e.kind != SoundEvent::Kind::kSpeech) continue;
    std::string name = e.name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".VOC") == 0)
      name.resize(name.size() - 4);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

}  // namespace entry_test

namespace entry_test {

// "" when the screens are the same, otherwise how many pixels differ and their bounding box.
// Two captures that hold no screen are not the same screen.
inline std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  constexpr size_t kPixels = static_cast<size_t>(host::kScreenWidth) * host::kScreenHeight;
  if (a.size() != kPixels || b.size() != kPixels) return "no screen to compare";
  int n = 0, x1 = 640, y1 = 350, x2 = -1, y2 = -1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int x = static_cast<int>(i % 640), y = static_cast<int>(i / 640);
    ++n;
    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
  }
  if (n == 0) return "";
  return std::to_string(n) + " pixels differ in (" + std::to_string(x1) + "," + std::to_string(y1) +
         ")-(" + std::to_string(x2) + "," + std::to_string(y2) + ")";
}

}  // namespace entry_test
