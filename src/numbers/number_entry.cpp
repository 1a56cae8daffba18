// The number entry: digits shifted into the register from the right like a calculator, from
// the keyboard or the machine's keypad, then said, written or formed from words; in the quiz
// every digit must match the hidden number.
#include "numbers/number_entry.h"

#include <span>

#include "numbers/activities.h"
#include "numbers/number_words.h"
#include "numbers/select_words.h"
#include "platform/graphics_kit.h"
#include "screen/beeps.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/machine_screen.h"
#include "screen/resources.h"
#include "screen/screen_helpers.h"
#include "screen/screens.h"

namespace numbers {

namespace {

using shell::layout::EntryMode;
using shell::screens::EntryCommand;
namespace ink = shell::ink;
namespace layout = shell::layout;
namespace screens = shell::screens;

constexpr shell::Rect kCorner = screens::kEntryCorner;
constexpr gk::Point kRewardAt = {505, 0};
constexpr int16_t kLastDigit = kRegisterDigits - 1;

void CopyCorner(int from, int to) {
  (void)gk::CopyPage(from, kCorner.x1, kCorner.y1, kCorner.x2, kCorner.y2, to, kCorner.x1,
                     kCorner.y1);
}

void ClearWordsBox() { shell::ClearTextPanel(layout::kWordsBox.x1, layout::kWordsBox.y1); }

void WriteOrSay(const NumberRegister& reg, bool draw, bool speak) {
  WriteOrSayNumber(reg, layout::kWordsAt.x, layout::kWordsAt.y, ink::kWordsBox, ink::kWords,
                   ink::kWordsBox, layout::kWordsBox, draw, speak);
}

// The bear that rewards a quiz number typed without Help. The entry keeps whatever sprite
// transparent colour is in force; the picture looks the same with each of them.
void ShowQuizReward() {
  shell::HiddenCursor hidden;
  gk::Image picture;
  if (shell::LoadImageWithFallback(&shell::resources.imageLibrary, "zbbear4.pcx", &picture) < 0) {
    return;
  }
  gk::Sprite sprite;
  if (shell::MakeSpriteWithFallback(&sprite, picture) >= 0) {
    (void)gk::PutSprite(sprite, kRewardAt.x, kRewardAt.y);
    gk::FreeSprite(&sprite);
  }
  gk::ImageFree(&picture);
}

// Form: the exercise works on a cleared band below the digit window, which comes back after.
void FormWords(const NumberRegister& reg) {
  const shell::Rect& bandArea = screens::kFormBand;
  shell::SavedRect band(bandArea);
  {
    shell::HiddenCursor hidden;
    shell::FillRect(ink::kGround, bandArea.x1, bandArea.y1, bandArea.x2, bandArea.y2);
  }
  const std::string text = FormatGrouped(reg, lang::Current().grouping);
  SelectWords(reg, text, screens::kFormPanelTop);
  band.Restore();
}

struct Entry {
  EntryMode mode;
  const NumberRegister& target;
  int16_t first;
  NumberRegister reg = kEmptyRegister;
  int16_t free = kLastDigit;
  int16_t targetIndex = 0;
  bool full = false;
  bool helpUsed = false;

  bool Quiz() const { return mode == EntryMode::kQuiz; }

  void Reset() {
    reg = kEmptyRegister;
    free = kLastDigit;
    targetIndex = first;
    full = false;
  }

  void Clear() {
    {
      shell::HiddenCursor hidden;
      CopyCorner(1, 0);  // takes away a reward picture
    }
    if (!Quiz()) ClearWordsBox();
    shell::ClearNumberWindow();
    Reset();
  }

  void AcceptDigit(char key) {
    if (full || (key == '0' && free == kLastDigit)) return;  // no 14th digit, no leading zero
    if (!Quiz()) ClearWordsBox();                            // written words no longer match
    if (Quiz() && key != target[targetIndex]) {
      shell::LowBeep();
      return;
    }
    for (int k = free; k < kLastDigit; ++k) reg[k] = reg[k + 1];
    reg[kLastDigit] = key;
    ShowRegister(reg, free, ink::kEntryDigits);
    if (Quiz() && RegisterText(reg) == RegisterText(target)) {
      shell::HighBeep();
      if (!helpUsed) ShowQuizReward();
      full = true;
      free = 0;
    }
    if (free == 0) {
      shell::HighBeep();
      full = true;
    } else {
      --free;
      ++targetIndex;
    }
  }
};

}  // namespace

void ShowRegister(const NumberRegister& reg, int16_t first, int16_t colour) {
  shell::HideMouse();
  shell::ClearNumberWindow();
  gk::SelectFont(&shell::resources.titleFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(colour, ink::kDigitWindow);
  for (int i = kLastDigit; i >= first && i >= 0; --i) {
    (void)gk::DrawChar(shell::layout::DigitCells[i].x, shell::layout::DigitCells[i].y, reg[i]);
  }
  shell::ShowMouse();
}

std::string FormatGrouped(const NumberRegister& reg, const lang::DigitGrouping& grouping) {
  const std::string_view text = RegisterText(reg);
  const size_t lastSpace = text.find_last_of(' ');
  const std::string_view digits =
      lastSpace == std::string_view::npos ? text : text.substr(lastSpace + 1);
  const bool grouped = digits.size() >= static_cast<size_t>(grouping.fromDigits);
  std::string out;
  out.reserve(17);
  for (size_t i = 0; i < digits.size(); ++i) {
    const size_t fromRight = digits.size() - i;
    out += digits[i];
    if (grouped && fromRight > 1 && (fromRight - 1) % 3 == 0) out += grouping.separator;
  }
  return out;
}

void EnterNumber(std::string_view prompt, EntryMode mode, NumberRegister& target, int16_t first) {
  // A quiz number's first digit lies within the register; any number ignores both.
  if (first < 0 || first > kLastDigit || mode == EntryMode::kAny) first = 0;
  Entry entry{mode, target, first};
  entry.targetIndex = first;

  shell::ClearNumberWindow();
  shell::HideMouse();
  const shell::Rect& cover = layout::kStopSignCover;
  shell::FillRect(ink::kSky, cover.x1, cover.y1, cover.x2, cover.y2);
  CopyCorner(0, 1);
  shell::DrawLeaveSign();
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(ink::kPrompt, ink::kGround);
  (void)gk::DrawText(screens::kEntryPromptAt.x, screens::kEntryPromptAt.y, prompt);
  shell::ShowMouse();
  shell::DrawEntryButtons(true, mode);

  const shell::Screen<EntryCommand>& screen = screens::EntryScreen(mode);
  for (bool leaving = false; !leaving;) {
    const shell::InputEvent event = shell::WaitForInput(screen.leave.x, screen.leave.y, true);
    if (event.key == shell::kKeyEsc) break;
    const EntryCommand command = shell::CommandOf(screen, event).value_or(EntryCommand::kNone);
    int digit = screens::DigitOf(command);
    const bool empty = RegisterEmpty(entry.reg);
    switch (command) {
      case EntryCommand::kSay:
      case EntryCommand::kWrite:
      case EntryCommand::kForm:
        if (empty) {
          shell::LowBeep();
        } else if (command == EntryCommand::kForm) {
          FormWords(entry.reg);
        } else {
          WriteOrSay(entry.reg, command == EntryCommand::kWrite, command == EntryCommand::kSay);
        }
        break;
      case EntryCommand::kClear:
        entry.Clear();
        break;
      case EntryCommand::kExit:
        leaving = true;
        break;
      case EntryCommand::kHelp: {
        const char next = target[entry.targetIndex];
        digit = next >= '0' && next <= '9' ? next - '0' : -1;
        entry.helpUsed = true;
        break;
      }
      default:
        break;
    }
    // Keys typed during speech or a beep are not meant for what comes next.
    shell::FlushKeyboard();
    shell::FlushClicks();
    if (!leaving && digit >= 0) entry.AcceptDigit(static_cast<char>('0' + digit));
  }

  shell::FlushKeyboard();
  shell::FlushClicks();
  if (mode == EntryMode::kAny) {
    ClearWordsBox();
    shell::ClearNumberWindow();
  }
  shell::HideMouse();
  const shell::Rect& promptLine = screens::kEntryPromptLine;
  shell::FillRect(ink::kGround, promptLine.x1, promptLine.y1, promptLine.x2, promptLine.y2);
  CopyCorner(1, 0);
  (void)gk::PutImage(shell::resources.machineImages[shell::kStopSign], shell::layout::kStopSign.x,
                     shell::layout::kStopSign.y);
  shell::RemoveLeaveSign();
  shell::ShowMouse();
  shell::DrawEntryButtons(false, mode);
}

}  // namespace numbers
