#include "numbers/counting.h"

#include <span>

#include "numbers/activities.h"
#include "numbers/number_entry.h"
#include "numbers/number_words.h"
#include "platform/graphics_kit.h"
#include "shell/hotspots.h"
#include "shell/input.h"
#include "shell/layout.h"
#include "shell/machine_screen.h"
#include "shell/screen_helpers.h"
#include "shell/startup.h"

namespace numbers {

namespace {

constexpr int16_t kGround = 3;
constexpr int16_t kCountColour = 4;
constexpr uint16_t kPauseMs = 1000;
constexpr shell::Rect kPromptLines = {22, 200, 280, 230};

void DrawPrompt(int16_t y, std::string_view text) {
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(5, kGround);
  (void)gk::DrawText(22, y, text);
}

void ErasePrompt() {
  shell::FillRect(kGround, kPromptLines.x1, kPromptLines.y1, kPromptLines.x2, kPromptLines.y2);
}

// 1..10 from the step prompt's one input ('0' and keypad 0 mean 10), 0 for anything else.
int16_t ChosenStep(const shell::InputEvent& event) {
  int16_t digit = -1;
  if (event.left || event.right) {
    // Only the keypad of the quiz layout counts; its side buttons are not on the screen.
    const std::span<const shell::Rect> table =
        shell::layout::EntryHotspots(shell::layout::EntryMode::kQuiz);
    const int16_t hit = shell::FindHotspot(table, event.x, event.y);
    if (hit >= 0 && hit < 10) digit = hit;
  } else if (event.key >= '0' && event.key <= '9') {
    digit = static_cast<int16_t>(event.key - '0');
  }
  if (digit < 0) return 0;
  return digit == 0 ? 10 : digit;
}

}  // namespace

void CountUpFrom(int16_t step, int32_t count) {
  if (step < 1 || count < 1 || count > kCountLimit) return;
  NumberRegister reg = kEmptyRegister;
  for (;;) {
    // Counts only grow, so the places left of this count are blank already.
    int16_t first = 12;
    for (int32_t rest = count;; rest /= 10) {
      reg[first] = static_cast<char>('0' + rest % 10);
      if (rest < 10 || first == 0) break;
      --first;
    }
    ShowRegister(reg, first, kCountColour);
    WriteOrSayNumber(reg, 0, 0, 0, 0, 0, shell::Rect{0, 0, 0, 0}, false, true);
    shell::TimedWait(kPauseMs, false);
    const shell::InputEvent event =
        shell::WaitForInput(shell::layout::kLeaveCorner.x, shell::layout::kLeaveCorner.y, false);
    if (event.key != 0 || event.left || event.right) return;
    if (count > kCountLimit - step) return;  // the next count would pass the limit
    count += step;
  }
}

void CountBy() {
  shell::ClearNumberWindow();
  {
    shell::HiddenCursor hidden;
    shell::FillRect(11, 580, 0, 639, 70);  // covers the stop sign
    shell::DrawLeaveSign();
    DrawPrompt(200, "Choose a number to count by,");
    DrawPrompt(215, "0 to 9, (use 0 for 10).");
  }
  const int16_t step = ChosenStep(
      shell::WaitForInput(shell::layout::kLeaveCorner.x, shell::layout::kLeaveCorner.y, true));
  if (step > 0) {
    {
      shell::HiddenCursor hidden;
      ErasePrompt();
      DrawPrompt(200, "Press any key or click to exit.");
    }
    CountUpFrom(step, step);
  }
  shell::HiddenCursor hidden;
  ErasePrompt();
  (void)gk::PutImage(shell::resources.machineImages[shell::kStopSign], shell::layout::kStopSign.x,
                     shell::layout::kStopSign.y);
  shell::RemoveLeaveSign();
}

}  // namespace numbers
