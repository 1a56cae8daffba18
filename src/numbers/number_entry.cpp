// The number entry: digits shifted into the register from the right like a calculator, from
// the keyboard or the machine's keypad, then said, written or formed from words; in the quiz
// every digit must match the hidden number.
#include "numbers/number_entry.h"

#include <span>

#include "numbers/activities.h"
#include "numbers/number_words.h"
#include "numbers/select_words.h"
#include "platform/graphics_kit.h"
#include "shell/beeps.h"
#include "shell/hotspots.h"
#include "shell/input.h"
#include "shell/layout.h"
#include "shell/machine_screen.h"
#include "shell/screen_helpers.h"
#include "shell/startup.h"

namespace numbers {

namespace {

using shell::layout::EntryMode;

constexpr int16_t kGround = 3;
constexpr int16_t kWindowWhite = 15;
constexpr int16_t kEntryDigitColour = 5;

// The top-right corner: the stop sign is covered while the entry runs and the quiz reward
// picture is drawn there; page 1 keeps the original for Clear and the end.
constexpr shell::Rect kCorner = {500, 0, 639, 117};
constexpr shell::Rect kStopSignCover = {580, 0, 639, 70};
constexpr gk::Point kRewardAt = {505, 0};

constexpr gk::Point kPromptAt = {22, 175};
constexpr shell::Rect kPromptLine = {22, 175, 300, 190};

// The words box of Write and the band the select-the-words exercise covers.
constexpr shell::Rect kWordsBox = {3, 252, 307, 344};
constexpr gk::Point kWordsAt = {15, 263};
constexpr int16_t kWordsBoxFill = 5;
constexpr int16_t kWordsColour = 9;
constexpr shell::Rect kFormBand = {0, 169, 639, 349};
constexpr int16_t kFormPanelTop = 186;

enum class Command { kNone, kSay, kWrite, kForm, kClear, kExit, kHelp };

// Side-button hotspots after the ten keypad keys, in table order.
constexpr Command kAnyButtons[] = {Command::kSay, Command::kWrite, Command::kForm, Command::kClear,
                                   Command::kExit};
constexpr Command kQuizButtons[] = {Command::kSay, Command::kClear, Command::kExit, Command::kHelp};

void CopyCorner(int from, int to) {
  (void)gk::CopyPage(from, kCorner.x1, kCorner.y1, kCorner.x2, kCorner.y2, to, kCorner.x1,
                     kCorner.y1);
}

void ClearWordsBox() { shell::ClearTextPanel(kWordsBox.x1, kWordsBox.y1); }

void WriteOrSay(const NumberRegister& reg, bool draw, bool speak) {
  WriteOrSayNumber(reg, kWordsAt.x, kWordsAt.y, kWordsBoxFill, kWordsColour, kWordsBoxFill,
                   kWordsBox, draw, speak);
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
  shell::SavedRect band(kFormBand.x1, kFormBand.y1, kFormBand.x2, kFormBand.y2);
  {
    shell::HiddenCursor hidden;
    shell::FillRect(kGround, kFormBand.x1, kFormBand.y1, kFormBand.x2, kFormBand.y2);
  }
  const std::string text = FormatWithCommas(reg);
  SelectWords(reg, text, kFormPanelTop);
  band.Restore();
}

struct Entry {
  EntryMode mode;
  const NumberRegister& target;
  int16_t first;
  NumberRegister reg = kEmptyRegister;
  int16_t free = 12;
  int16_t targetIndex = 0;
  bool full = false;
  bool helpUsed = false;

  bool Quiz() const { return mode == EntryMode::kQuiz; }

  void Reset() {
    reg = kEmptyRegister;
    free = 12;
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
    if (full || (key == '0' && free == 12)) return;  // no 14th digit, no leading zero
    if (!Quiz()) ClearWordsBox();                    // written words no longer match
    if (Quiz() && key != target[targetIndex]) {
      shell::LowBeep();
      return;
    }
    for (int k = free; k < 12; ++k) reg[k] = reg[k + 1];
    reg[12] = key;
    ShowRegister(reg, free, kEntryDigitColour);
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

// What a key means in the entry; digits stay keys.
Command KeyCommand(EntryMode mode, int16_t& key) {
  if (mode == EntryMode::kQuiz) {
    switch (key) {
      case 'F':
      case 'f':
      case 'W':
      case 'w':
        key = ' ';  // no Write or Form in the quiz
        break;
      case 'H':
      case 'h':
        return Command::kHelp;
      default:
        break;
    }
  }
  switch (key) {
    case 'S':
    case 's':
      return Command::kSay;
    case 'W':
    case 'w':
      return Command::kWrite;
    case 'F':
    case 'f':
      return Command::kForm;
    case 'C':
    case 'c':
      return Command::kClear;
    case 'X':
    case 'x':
      return Command::kExit;
    default:
      return Command::kNone;
  }
}

// What a click means: a keypad key becomes its digit key, a side button its command.
Command ClickCommand(EntryMode mode, const shell::InputEvent& event, int16_t& key) {
  const std::span<const shell::Rect> table = shell::layout::EntryHotspots(mode);
  const int16_t hit = shell::FindHotspot(table, event.x, event.y);
  if (hit < 0) return Command::kNone;
  if (hit < 10) {
    key = static_cast<int16_t>('0' + hit);
    return Command::kNone;
  }
  if (mode == EntryMode::kAny) return kAnyButtons[hit - 10];
  return kQuizButtons[hit - 10];
}

}  // namespace

void ShowRegister(const NumberRegister& reg, int16_t first, int16_t colour) {
  shell::HideMouse();
  shell::ClearNumberWindow();
  gk::SelectFont(&shell::resources.titleFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(colour, kWindowWhite);
  for (int i = 12; i >= first && i >= 0; --i) {
    (void)gk::DrawChar(shell::layout::DigitCells[i].x, shell::layout::DigitCells[i].y, reg[i]);
  }
  shell::ShowMouse();
}

std::string FormatWithCommas(const NumberRegister& reg) {
  const std::string_view text = RegisterText(reg);
  const size_t lastSpace = text.find_last_of(' ');
  const std::string_view digits =
      lastSpace == std::string_view::npos ? text : text.substr(lastSpace + 1);
  std::string out;
  out.reserve(17);
  for (size_t i = 0; i < digits.size(); ++i) {
    const size_t fromRight = digits.size() - i;
    out += digits[i];
    if (fromRight > 1 && (fromRight - 1) % 3 == 0) out += ',';
  }
  return out;
}

void EnterNumber(std::string_view prompt, EntryMode mode, NumberRegister& target, int16_t first) {
  // A quiz number's first digit lies within the register; any number ignores both.
  if (first < 0 || first > 12 || mode == EntryMode::kAny) first = 0;
  Entry entry{mode, target, first};
  entry.targetIndex = first;

  shell::ClearNumberWindow();
  shell::HideMouse();
  shell::FillRect(11, kStopSignCover.x1, kStopSignCover.y1, kStopSignCover.x2, kStopSignCover.y2);
  CopyCorner(0, 1);
  shell::DrawLeaveSign();
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(5, kGround);
  (void)gk::DrawText(kPromptAt.x, kPromptAt.y, prompt);
  shell::ShowMouse();
  shell::DrawEntryButtons(true, mode);

  for (bool leaving = false; !leaving;) {
    const shell::InputEvent event =
        shell::WaitForInput(shell::layout::kLeaveCorner.x, shell::layout::kLeaveCorner.y, true);
    int16_t key = event.key;
    if (key == shell::kKeyEsc) break;
    const Command command =
        (event.left || event.right) ? ClickCommand(mode, event, key) : KeyCommand(mode, key);
    const bool empty = RegisterEmpty(entry.reg);
    switch (command) {
      case Command::kSay:
      case Command::kWrite:
      case Command::kForm:
        if (empty) {
          shell::LowBeep();
        } else if (command == Command::kForm) {
          FormWords(entry.reg);
        } else {
          WriteOrSay(entry.reg, command == Command::kWrite, command == Command::kSay);
        }
        break;
      case Command::kClear:
        entry.Clear();
        break;
      case Command::kExit:
        leaving = true;
        break;
      case Command::kHelp:
        key = target[entry.targetIndex];
        entry.helpUsed = true;
        break;
      case Command::kNone:
        break;
    }
    // Keys typed during speech or a beep are not meant for what comes next.
    shell::FlushKeyboard();
    shell::FlushClicks();
    if (!leaving && key >= '0' && key <= '9') entry.AcceptDigit(static_cast<char>(key));
  }

  shell::FlushKeyboard();
  shell::FlushClicks();
  if (mode == EntryMode::kAny) {
    ClearWordsBox();
    shell::ClearNumberWindow();
  }
  shell::HideMouse();
  shell::FillRect(kGround, kPromptLine.x1, kPromptLine.y1, kPromptLine.x2, kPromptLine.y2);
  CopyCorner(1, 0);
  (void)gk::PutImage(shell::resources.machineImages[shell::kStopSign], shell::layout::kStopSign.x,
                     shell::layout::kStopSign.y);
  shell::RemoveLeaveSign();
  shell::ShowMouse();
  shell::DrawEntryButtons(false, mode);
}

}  // namespace numbers
