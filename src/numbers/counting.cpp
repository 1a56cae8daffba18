#include "numbers/counting.h"

#include <span>

#include "language/language.h"
#include "numbers/activities.h"
#include "numbers/number_entry.h"
#include "numbers/number_words.h"
#include "platform/graphics_kit.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/machine_screen.h"
#include "screen/resources.h"
#include "screen/screen_helpers.h"
#include "screen/screens.h"

namespace numbers {

namespace {

namespace ink = shell::ink;
namespace screens = shell::screens;

constexpr uint16_t kPauseMs = 1000;

void DrawPrompt(int line, std::string_view text) {
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(ink::kPrompt, ink::kGround);
  (void)gk::DrawText(screens::kCountPromptAt.x,
                     screens::kCountPromptAt.y + line * screens::kCountPromptStep, text);
}

void ErasePrompt() {
  const shell::Rect& lines = screens::kCountPromptLines;
  shell::FillRect(ink::kGround, lines.x1, lines.y1, lines.x2, lines.y2);
}

// 1..10 from the step prompt's one input ('0' and keypad 0 mean 10), 0 for anything else.
int16_t ChosenStep(const shell::InputEvent& event) {
  const int digit = screens::DigitOf(
      shell::CommandOf(screens::kCountStep, event).value_or(screens::EntryCommand::kNone));
  if (digit < 0) return 0;
  return static_cast<int16_t>(digit == 0 ? 10 : digit);
}

}  // namespace

void CountUpFrom(int16_t step, int32_t count) {
  if (step < 1 || count < 1 || count > kCountLimit) return;
  NumberRegister reg = kEmptyRegister;
  for (;;) {
    // Counts only grow, so the places left of this count are blank already.
    int16_t first = kRegisterDigits - 1;
    for (int32_t rest = count;; rest /= 10) {
      reg[first] = static_cast<char>('0' + rest % 10);
      if (rest < 10 || first == 0) break;
      --first;
    }
    ShowRegister(reg, first, ink::kCountDigits);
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
  const lang::Texts& texts = lang::Current().texts;
  shell::ClearNumberWindow();
  {
    shell::HiddenCursor hidden;
    const shell::Rect& cover = shell::layout::kStopSignCover;
    shell::FillRect(ink::kSky, cover.x1, cover.y1, cover.x2, cover.y2);
    shell::DrawLeaveSign();
    DrawPrompt(0, texts.countStepFirst);
    DrawPrompt(1, texts.countStepSecond);
  }
  const gk::Point leave = screens::kCountStep.leave;
  const int16_t step = ChosenStep(shell::WaitForInput(leave.x, leave.y, true));
  if (step > 0) {
    {
      shell::HiddenCursor hidden;
      ErasePrompt();
      DrawPrompt(0, texts.countRunning);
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
