// Helpers of the select-the-words and bear tests: the machine started on a headless host that
// also notes the memory the kit holds whenever the program waits for input, the word cells'
// places, and the bear frames found on a screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "facts/fact_tables.h"
#include "numbers/bear_reward.h"
#include "platform/graphics_kit.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/machine_screen.h"
#include "screen/resources.h"
#include "screen/screens.h"
#include "settings/settings.h"
#include "shell/machine_test_support.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace exercise_test {

using machine_test::At;

// Memory kinds' bytes left, as the kit counts them.
struct MemoryLeft {
  long long conventional = 0;
  long long ems = 0;
  long long xms = 0;
};
inline MemoryLeft CurrentMemoryLeft() {
  const gk::MemoryModel& model = gk::CurrentMemoryModel();
  return {model.conventionalBytes, model.emsBytes, model.xmsBytes};
}

class MemoryProbeHost : public machine_test::ProbeHost {
 public:
  void WaitForEvent() override {
    memoryAtWaits_.push_back(CurrentMemoryLeft());
    ProbeHost::WaitForEvent();
  }
  const std::vector<MemoryLeft>& MemoryAtWaits() const { return memoryAtWaits_; }

 private:
  std::vector<MemoryLeft> memoryAtWaits_;
};

// The machine after start-up (main picture, stop sign, labels), with every memory kind given a
// large but counted budget, so that tests can see what a screen holds.
class ExerciseMachine : public testing::Test {
 protected:
  static constexpr long long kBudget = 1LL << 30;

  // The memory the machine starts with (the kit keeps the model across start-ups).
  virtual gk::MemoryModel Memory() const {
    gk::MemoryModel model;
    model.conventionalBytes = kBudget;
    model.emsBytes = kBudget;
    model.xmsBytes = kBudget;
    return model;
  }

  void SetUp() override {
    ASSERT_TRUE(data_.Ready()) << data_.Error();
    data_.WriteSettings('2');
    gk::SetMemoryModel(Memory());
    ASSERT_TRUE(machine_test::StartOn(&host_)) << host_.Stdout();
    started_ = true;
    machine_test::ShowMachine();
    host_.ClearSoundLog();
  }

  void TearDown() override {
    if (started_) machine_test::ShutDownOn(&host_);
    gk::SetMemoryModel(gk::MemoryModel{});
  }

  // Hands the pushed steps to the probe, so that Screen(n) is the screen after step n.
  void Script() { host_.Script(host_.ScriptLeft()); }

  std::vector<uint8_t> Page() const {
    const uint8_t* page = gk::PagePixels(0);
    return {page, page + host::kScreenWidth * host::kScreenHeight};
  }

  machine_test::DataCopy data_;
  MemoryProbeHost host_;
  bool started_ = false;
};

inline void Click(host::HeadlessHost& h, int x, int y,
                  host::MouseButton button = host::MouseButton::kLeft) {
  h.PushClick(button, x, y);
}

// Draws `text` with the kit's own text drawing over the live page at (x, y) and tells whether
// `screen` held the same character cells there.
inline testing::AssertionResult ShowsText(const std::vector<uint8_t>& screen, int x, int y,
                                          std::string_view text, int foreground, int background,
                                          bool underline = false) {
  if (screen.empty()) return testing::AssertionFailure() << "no screen";
  shell::HideMouse();
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(underline ? gk::kTextUnderline : 0);
  gk::SetTextColours(foreground, background);
  gk::DrawText(x, y, text);
  gk::SetTextFlag(0);
  shell::ShowMouse();
  const int width = gk::TextWidth(text);
  const int height = shell::resources.textFont.height;
  const uint8_t* page = gk::PagePixels(0);
  for (int py = y; py < y + height; ++py) {
    for (int px = x; px < x + width; ++px) {
      if (At(screen, px, py) != page[py * host::kScreenWidth + px]) {
        return testing::AssertionFailure()
               << '"' << text << "\" differs at (" << px << ", " << py << "): colour "
               << At(screen, px, py) << " for " << int(page[py * host::kScreenWidth + px]);
      }
    }
  }
  return testing::AssertionSuccess();
}

inline shell::Rect Cell(int16_t top, int k) { return shell::layout::WordGrid(top).rects[k]; }
inline void ClickCell(host::HeadlessHost& h, int16_t top, int k) {
  const shell::Rect r = Cell(top, k);
  Click(h, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
}

// Whether the bear frame `frame` (0..2, "zbbear1.pcx".."zbbear3.pcx") stands with its top-left
// corner at (x, y): every pixel of the bear itself is on the screen there.
inline bool BearAt(const std::vector<uint8_t>& screen, int frame, int x, int y) {
  const pictures::Picture* bear = pictures::Need("zbbear" + std::to_string(frame + 1) + ".pcx");
  if (bear == nullptr || screen.empty()) return false;
  int inked = 0;
  for (int by = 0; by < bear->height; ++by) {
    for (int bx = 0; bx < bear->width; ++bx) {
      const int colour = bear->At(bx, by);
      if (colour == 14) continue;
      const int sx = x + bx, sy = y + by;
      if (sx >= host::kScreenWidth || sy >= host::kScreenHeight) continue;
      if (At(screen, sx, sy) != colour) return false;
      ++inked;
    }
  }
  return inked > 0;
}

// Every bear standing at a point of the path on `screen`, as (point, frame) pairs.
struct BearSeen {
  int point;
  int frame;
};
// The walk: 17 points from x 10 in steps of 20, along y 43 under a panel at the top of the
// screen and along y 228 otherwise.
constexpr int kPathPoints = 17;
inline int PathX(int point) { return 10 + 20 * point; }
inline int PathY(int16_t panelTop) { return panelTop == 0 ? 43 : 228; }

inline std::vector<BearSeen> BearsOnPath(const std::vector<uint8_t>& screen, int16_t panelTop) {
  std::vector<BearSeen> seen;
  for (int p = 0; p < kPathPoints; ++p) {
    for (int f = 0; f < 3; ++f) {
      if (BearAt(screen, f, PathX(p), PathY(panelTop))) seen.push_back({p, f});
    }
  }
  return seen;
}

}  // namespace exercise_test
