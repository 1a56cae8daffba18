// Every screen of the program, described once: its controls and their buttons, its keys, its
// leave area and what it covers. The screens' code reads these and nothing else for where a
// click lands, what a key means and where a button is drawn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "screen/inks.h"
#include "screen/layout.h"
#include "screen/screen.h"

namespace shell::screens {

using layout::SideButton;

// --- The machine (the main loop). Its command numbers are the main loop's own.
enum MainCommand : int16_t {
  kCommandNone = -1,
  kCommandLabels = 0,
  kCommandEnterWindow = 1,
  kCommandEnterKeypad = 2,
  kCommandFacts = 3,
  kCommandQuiz = 4,
  kCommandCountBy = 5,
  kCommandOptions = 6,
};

inline constexpr std::array<Control<MainCommand>, 6> kMainControls = {{
    {kCommandLabels, {18, 0, 582, 108}},          // the label strip
    {kCommandEnterWindow, {18, 108, 605, 167}},   // the digit window
    {kCommandEnterKeypad, {400, 272, 495, 346}},  // the keypad
    {kCommandFacts, layout::kHandle},
    {kCommandQuiz, {521, 243, 576, 339}},     // the gauge and lights
    {kCommandCountBy, {404, 171, 465, 227}},  // above the keypad
}};
// F4 pulls the handle as a left click does.
inline constexpr std::array<KeyRow<MainCommand>, 7> kMainKeys = {{
    {kKeyEnter, kCommandEnterWindow},
    {kKeyF2, kCommandEnterWindow},
    {kKeyF1, kCommandCountBy},
    {kKeySpace, kCommandLabels},
    {kKeyF3, kCommandQuiz},
    {kKeyF4, kCommandFacts, true},
    {kKeyF10, kCommandOptions},
}};
inline constexpr Screen<MainCommand> kMain = {kMainControls, kMainKeys, layout::kStopSign};

// --- The quit prompt.
enum class QuitCommand : char { kYes, kNo };
constexpr ButtonLook kQuitButton = {ButtonStyle::kOutlined, ink::kDarkBlue, ink::kTeal,
                                    ink::kWhite};
inline constexpr std::array<Control<QuitCommand>, 2> kQuitControls = {{
    {QuitCommand::kYes,
     {126, 238, 162, 262},
     kQuitButton,
     &lang::Texts::quitYes,
     {132, 244},
     std::nullopt,
     1},
    {QuitCommand::kNo,
     {182, 238, 218, 262},
     kQuitButton,
     &lang::Texts::quitNo,
     {193, 244},
     std::nullopt,
     1},
}};
inline constexpr std::array<KeyRow<QuitCommand>, 1> kQuitKeys = {{{kKeyEsc, QuitCommand::kYes}}};
inline constexpr Screen<QuitCommand> kQuit = {kQuitControls, kQuitKeys, layout::kNoStopArea,
                                              Rect{78, 177, 264, 281}};
constexpr Rect kQuitBox = {81, 180, 261, 278};
constexpr gk::Point kQuitQuestionAt = {102, 205};

// --- The number entry, in its two modes, and the count step prompt, which has its keypad.
enum class EntryCommand : int16_t {
  kNone = -1,
  kDigit0 = 0,  // up to kDigit0 + 9: a digit from its key or the keypad
  kSay = 10,
  kWrite,
  kForm,
  kClear,
  kExit,
  kHelp,
};
constexpr EntryCommand DigitCommand(int digit) { return static_cast<EntryCommand>(digit); }
// The digit a command enters, or -1.
constexpr int DigitOf(EntryCommand command) {
  const int value = static_cast<int>(command);
  return value >= 0 && value <= 9 ? value : -1;
}

constexpr Control<EntryCommand> SideControl(EntryCommand command, int16_t top, int index,
                                            LabelOf label, int16_t labelX) {
  const Rect area = SideButton(top, index);
  return {command, area, kRaisedButton, label, {labelX, static_cast<int16_t>(area.y1 + 3)}};
}

namespace detail {
template <size_t N>
constexpr std::array<Control<EntryCommand>, 10 + N> WithKeypad(
    const std::array<Control<EntryCommand>, N>& buttons) {
  std::array<Control<EntryCommand>, 10 + N> all{};
  for (int d = 0; d < 10; ++d) all[static_cast<size_t>(d)] = {DigitCommand(d), layout::kKeypad[d]};
  for (size_t i = 0; i < N; ++i) all[10 + i] = buttons[i];
  return all;
}
constexpr std::array<KeyRow<EntryCommand>, 10> DigitKeys() {
  std::array<KeyRow<EntryCommand>, 10> keys{};
  for (int d = 0; d < 10; ++d) {
    keys[static_cast<size_t>(d)] = {static_cast<int16_t>('0' + d), DigitCommand(d)};
  }
  return keys;
}
}  // namespace detail

inline constexpr std::array<KeyRow<EntryCommand>, 10> kDigitKeys = detail::DigitKeys();

using lang::Texts;
constexpr int16_t kEntryTop = layout::kSideButtonsTop;
constexpr int16_t kFourTop = layout::kSideButtonsTopFour;

// Any number: Say, Write, Form, Clear, Exit.
inline constexpr auto kEntryAnyControls = detail::WithKeypad<5>({{
    SideControl(EntryCommand::kSay, kEntryTop, 0, &Texts::say, 333),
    SideControl(EntryCommand::kWrite, kEntryTop, 1, &Texts::write, 326),
    SideControl(EntryCommand::kForm, kEntryTop, 2, &Texts::form, 329),
    SideControl(EntryCommand::kClear, kEntryTop, 3, &Texts::clear, 324),
    SideControl(EntryCommand::kExit, kEntryTop, 4, &Texts::exit, 329),
}});
// The quiz: Say, Help, Clear, Exit on the screen; Help is searched last.
inline constexpr auto kEntryQuizControls = detail::WithKeypad<4>({{
    SideControl(EntryCommand::kSay, kFourTop, 0, &Texts::say, 333),
    SideControl(EntryCommand::kClear, kFourTop, 2, &Texts::clear, 324),
    SideControl(EntryCommand::kExit, kFourTop, 3, &Texts::exit, 329),
    SideControl(EntryCommand::kHelp, kFourTop, 1, &Texts::help, 329),
}});
// The top-right corner: the stop sign is covered while the entry runs and the quiz reward
// picture is drawn there; the hidden page keeps the original for Clear and the end.
constexpr Rect kEntryCorner = {500, 0, layout::kScreenRight, 117};
inline constexpr Screen<EntryCommand> kEntryAny = {kEntryAnyControls, kDigitKeys,
                                                   layout::kLeaveCorner, kEntryCorner};
inline constexpr Screen<EntryCommand> kEntryQuiz = {kEntryQuizControls, kDigitKeys,
                                                    layout::kLeaveCorner, kEntryCorner};
constexpr const Screen<EntryCommand>& EntryScreen(layout::EntryMode mode) {
  return mode == layout::EntryMode::kAny ? kEntryAny : kEntryQuiz;
}
constexpr gk::Point kEntryPromptAt = {22, 175};
constexpr Rect kEntryPromptLine = {22, 175, 300, 190};
// The band below the digit window that Form clears for the word grid, and the grid's top.
constexpr Rect kFormBand = {0, 169, layout::kScreenRight, layout::kScreenBottom};
constexpr int16_t kFormPanelTop = 186;

// The count step prompt: a digit from its key or the keypad.
inline constexpr auto kKeypadControls = detail::WithKeypad<0>({});
inline constexpr Screen<EntryCommand> kCountStep = {kKeypadControls, kDigitKeys,
                                                    layout::kLeaveCorner};
constexpr gk::Point kCountPromptAt = {22, 200};
constexpr int16_t kCountPromptStep = 15;
constexpr Rect kCountPromptLines = {22, 200, 280, 230};

// --- The facts.
enum class FactCommand : char { kNone, kSay, kWrite, kForm, kExit, kNextFact };
inline constexpr std::array<Control<FactCommand>, 5> kFactControls = {{
    {FactCommand::kSay, SideButton(kFourTop, 0), kRaisedButton, &Texts::say, {333, 260}},
    {FactCommand::kWrite, SideButton(kFourTop, 1), kRaisedButton, &Texts::write, {326, 283}},
    {FactCommand::kForm, SideButton(kFourTop, 2), kRaisedButton, &Texts::form, {329, 306}},
    {FactCommand::kExit, SideButton(kFourTop, 3), kRaisedButton, &Texts::exit, {329, 329}},
    {FactCommand::kNextFact, layout::kHandle},
}};
inline constexpr std::array<KeyRow<FactCommand>, 1> kFactKeys = {
    {{kKeyF4, FactCommand::kNextFact}}};
// The strip above the fact panel that the activity covers and gives back.
inline constexpr Screen<FactCommand> kFacts = {kFactControls, kFactKeys, layout::kLeaveCorner,
                                               Rect{0, 0, layout::kScreenRight, 170}};

// --- The word grid's Help and Exit, below a panel top line (the screen is drawn `top` lower).
// Their click areas are smaller than the buttons drawn round them.
enum class GridCommand : char { kChoose, kMove, kHelp, kLeave };
inline constexpr std::array<Control<GridCommand>, 2> kGridControls = {{
    {GridCommand::kHelp,
     {200, 135, 245, 153},
     kRaisedButton,
     &Texts::help,
     {211, 139},
     Rect{200, 135, 250, 156}},
    {GridCommand::kLeave,
     {256, 135, 301, 153},
     kRaisedButton,
     &Texts::exit,
     {266, 139},
     Rect{256, 135, 306, 156}},
}};
inline constexpr std::array<KeyRow<GridCommand>, 6> kGridKeys = {{
    {kKeyEsc, GridCommand::kLeave},
    {kKeyEnter, GridCommand::kChoose},
    {kKeyRight, GridCommand::kMove},
    {kKeyUp, GridCommand::kMove},
    {kKeyLeft, GridCommand::kMove},
    {kKeyDown, GridCommand::kMove},
}};
inline constexpr Screen<GridCommand> kWordGrid = {kGridControls, kGridKeys, layout::kLeaveCorner};

// --- The options window and the sound-device notice: drawn text, no controls.
constexpr Rect kOptionsWindow = {0, 0, 300, 180};
struct Notice {
  Rect box;
  gk::Point firstLine;
  int16_t lineStep;
};
constexpr Notice kSoundDeviceNotice = {{130, 200, 484, 257}, {140, 208}, 14};

}  // namespace shell::screens

namespace shell::layout {

// The click areas of the entry and the facts in table order (what the tests of the tables see).
inline constexpr auto kEntryHotspotsAny = AreasOf(screens::kEntryAnyControls);
inline constexpr auto kEntryHotspotsQuiz = AreasOf(screens::kEntryQuizControls);
inline constexpr auto kFactHotspots = AreasOf(screens::kFactControls);
inline constexpr auto kMainHotspots = AreasOf(screens::kMainControls);

constexpr std::span<const Rect> EntryHotspots(EntryMode mode) {
  if (mode == EntryMode::kAny) return kEntryHotspotsAny;
  return kEntryHotspotsQuiz;
}

// The word grid below a panel top line: the language's columns x rows of buttons 20 pixels
// high in x 317..635, word n in column n / rows, row n % rows; after the cells come the click
// areas of Help and Exit. English keeps its four columns of eight exactly where they always
// were; another language's columns are as wide as their longest words, the spare width shared
// out.
constexpr int kMaxGridColumns = 8;
constexpr int kMaxGridCells = 64;
constexpr int16_t kGridLeft = 317;
constexpr int16_t kGridRight = 635;
constexpr int16_t kGridRowHeight = 20;
struct WordGridTable {
  int columns = 0;
  int rows = 0;
  int cells = 0;
  std::array<int16_t, kMaxGridColumns + 1> columnEdges{};  // the lines between columns
  std::array<gk::Point, kMaxGridCells> origins{};
  // Cells, then Help and Exit; the rest never hit (x1 > x2).
  std::array<Rect, kMaxGridCells + 2> rects{};
  int16_t gridBottom = 0;  // the grid box's lower edge: top + 161 for eight rows
  int16_t buttonsDy = 0;   // how much lower than described Help and Exit are drawn: top
  int16_t bottom = 0;      // the lower edge of Help and Exit's click areas: top + 153
};

// The x of each column's left edge and text: given by the language, or spread by its words.
std::array<lang::GridColumn, kMaxGridColumns> GridColumns(const lang::Language& language);

// The table for `language`'s grid below `top`.
WordGridTable WordGrid(int16_t top, const lang::Language& language);
inline WordGridTable WordGrid(int16_t top) { return WordGrid(top, lang::Current()); }

// Where a panel asked for at `top` stands: there, unless its grid would run off the bottom
// of the screen, then as high as that needs (English's eight rows fit at 186).
int16_t WordPanelTop(int16_t top, const lang::Language& language);

}  // namespace shell::layout
