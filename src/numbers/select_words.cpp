#include "numbers/select_words.h"

#include "language/language.h"
#include "numbers/bear_reward.h"
#include "numbers/number_words.h"
#include "platform/graphics_kit.h"
#include "screen/beeps.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/resources.h"
#include "screen/screen_helpers.h"
#include "screen/screens.h"

namespace numbers {

namespace {

namespace layout = shell::layout;
namespace screens = shell::screens;
namespace ink = shell::ink;
using screens::GridCommand;

constexpr int16_t kBandHeight = 167;  // the band runs from the panel top to top + 167
constexpr int16_t kLeftPanelFill = ink::kPaleBlue;
constexpr int16_t kGridFill = ink::kDeepPlum;
constexpr int16_t kLineColour = ink::kNearBlack;
constexpr int16_t kWordColour = ink::kWhite;
constexpr int16_t kHighlightColour = ink::kLightGreen;
constexpr int16_t kAnswerColour = ink::kNearBlack;
constexpr int16_t kTitleColour = ink::kDarkBlue;
constexpr int16_t kNumberColour = ink::kRed;

constexpr int16_t kGridLeft = 317;
constexpr int16_t kGridRight = 635;
constexpr int16_t kRowHeight = 20;
constexpr int16_t kColumnLines[] = {395, 478, 560};
constexpr gk::Point kTitleAt = {10, 5};
constexpr int16_t kTitleLineStep = 15;
constexpr int16_t kNumberX = 112;

constexpr int16_t kAnswerLeft = 10;
constexpr int16_t kAnswerFirstLine = 50;
constexpr int16_t kAnswerLineSpacing = 15;

int16_t Below(int16_t top, int dy) { return static_cast<int16_t>(top + dy); }

void UseTextFont(int16_t foreground, int16_t background) {
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(foreground, background);
}

const lang::Language& Language() { return lang::Current(); }

void DrawWord(const layout::WordGridTable& grid, int k, bool highlighted) {
  UseTextFont(highlighted ? kHighlightColour : kWordColour, kGridFill);
  const lang::UnitId unit = Language().grid.words[static_cast<size_t>(k)];
  gk::DrawText(grid.origins[k].x, grid.origins[k].y, lang::UnitText(Language(), unit));
}

void DrawPanel(int16_t top, std::string_view displayText, const layout::WordGridTable& grid) {
  shell::HiddenCursor hidden;
  gk::SetLineStyle(gk::kLineSolid, 1);
  gk::SetColour(kLineColour);
  gk::SetFill(gk::kFillSolid, kLeftPanelFill);
  gk::DrawBox(1, Below(top, 1), kGridLeft, Below(top, 161), gk::kBoxBoth);
  gk::SetFill(gk::kFillSolid, kGridFill);
  gk::DrawBox(kGridLeft, Below(top, 1), kGridRight, Below(top, 161), gk::kBoxBoth);
  for (int row = 1; row < layout::kGridRows; ++row) {
    const int y = top + 1 + kRowHeight * row;
    gk::DrawLine(kGridLeft, y, kGridRight, y);
  }
  for (const int16_t x : kColumnLines) gk::DrawLine(x, top + 1, x, top + 161);

  const lang::Texts& texts = Language().texts;
  UseTextFont(kTitleColour, kLeftPanelFill);
  gk::DrawText(kTitleAt.x, Below(top, kTitleAt.y), texts.selectFirst);
  gk::DrawText(kTitleAt.x, Below(top, kTitleAt.y + kTitleLineStep), texts.selectSecond);
  UseTextFont(kNumberColour, kLeftPanelFill);
  gk::DrawText(kNumberX, Below(top, kTitleAt.y + kTitleLineStep), displayText);
  shell::DrawButtons(screens::kWordGrid, top);
  gk::SetTextFlag(0);
  for (int k = 0; k < layout::kGridCells; ++k) DrawWord(grid, k, k == 0);
}

// What one input asks of the exercise.
struct Request {
  GridCommand command = GridCommand::kMove;
  bool any = false;  // false: the input asks nothing
  int word = 0;      // the chosen cell, for kChoose
};

struct Exercise {
  layout::WordGridTable grid;
  int16_t top;
  int highlight = 0;
  int16_t answerX = kAnswerLeft;
  int16_t answerY = 0;
};

void MoveHighlightTo(Exercise& exercise, int cell) {
  shell::HiddenCursor hidden;
  DrawWord(exercise.grid, exercise.highlight, false);
  DrawWord(exercise.grid, cell, true);
  exercise.highlight = cell;
}

// A click on a word cell chooses that word and moves the highlight onto it, right or wrong.
Request ClickedWord(Exercise& exercise, const shell::InputEvent& input) {
  const std::span<const shell::Rect> cells(exercise.grid.rects.data(), layout::kGridCells);
  const int16_t cell = shell::FindHotspot(cells, input.x, input.y);
  if (cell < 0) return {};
  MoveHighlightTo(exercise, cell);
  return {GridCommand::kChoose, true, cell};
}

Request ReadRequest(Exercise& exercise) {
  const shell::Screen<GridCommand>& screen = screens::kWordGrid;
  const shell::InputEvent input = shell::WaitForInput(screen.leave.x, screen.leave.y, true);
  const std::optional<GridCommand> command = shell::CommandOf(screen, input, exercise.top);
  if (!command) {
    return input.left || input.right ? ClickedWord(exercise, input) : Request{};
  }
  switch (*command) {
    case GridCommand::kMove: {
      const lang::WordGrid& shape = Language().grid;
      MoveHighlightTo(exercise,
                      MoveWordHighlight(exercise.highlight, input.key, shape.columns, shape.rows));
      return {};
    }
    case GridCommand::kChoose:
      return {GridCommand::kChoose, true, exercise.highlight};
    default:
      return {*command, true};
  }
}

// Writes a placed unit and moves on: straight on when the next unit joins it in one word, a
// space further when it starts a new word.
void WriteAnswer(Exercise& exercise, lang::UnitId unit, lang::UnitId next) {
  const std::string_view text = lang::UnitText(Language(), unit);
  {
    shell::HiddenCursor hidden;
    UseTextFont(kAnswerColour, kLeftPanelFill);
    gk::DrawText(exercise.answerX, exercise.answerY, text);
  }
  const bool joins = lang::JoinsNext(Language(), unit, next);
  exercise.answerX = static_cast<int16_t>(exercise.answerX + gk::TextWidth(text) +
                                          (joins ? 0 : layout::kCharWidth));
}

// Asks for the units of one line in order; false when the child leaves.
bool FormLine(Exercise& exercise, const lang::UnitLine& expected) {
  size_t next = 0;
  while (next < expected.size()) {
    const Request request = ReadRequest(exercise);
    if (!request.any) continue;
    if (request.command == GridCommand::kLeave) return false;
    const lang::UnitId unit = expected[next];
    if (request.command == GridCommand::kChoose &&
        Language().grid.words[static_cast<size_t>(request.word)] != unit) {
      shell::LowBeep();
      continue;
    }
    ++next;
    WriteAnswer(exercise, unit, next < expected.size() ? expected[next] : lang::UnitId{-1});
  }
  // Each line gets a line of its own.
  exercise.answerX = kAnswerLeft;
  exercise.answerY = static_cast<int16_t>(exercise.answerY + kAnswerLineSpacing);
  return true;
}

bool BandCoversLeaveSign(int16_t top) {
  return top <= layout::kLeaveArea.y2 && top + kBandHeight >= layout::kLeaveArea.y1;
}

}  // namespace

int MoveWordHighlight(int current, int16_t key, int columns, int rows) {
  const int cells = columns * rows;
  switch (key) {
    case shell::kKeyRight:
      return current >= cells - rows ? current - (cells - rows) : current + rows;
    case shell::kKeyLeft:
      return current < rows ? current + (cells - rows) : current - rows;
    case shell::kKeyUp:
      return current % rows == 0 ? current + (rows - 1) : current - 1;
    case shell::kKeyDown:
      return current % rows == rows - 1 ? current - (rows - 1) : current + 1;
    default:
      return current;
  }
}

void SelectWords(const NumberRegister& number, std::string_view displayText, int16_t panelTop) {
  Exercise exercise{layout::WordGrid(panelTop), panelTop, 0, kAnswerLeft,
                    Below(panelTop, kAnswerFirstLine)};

  // A left click in the top-left corner leaves. A panel below the corner leaves the sign in
  // sight there; a panel that covers the corner keeps its title whole, so no sign is drawn over
  // it. The caller's screen gets its sign back with the band once the panel is gone.
  const bool signShownBefore = shell::LeaveSignShown();
  const bool panelHoldsCorner = BandCoversLeaveSign(panelTop);
  if (panelHoldsCorner) shell::RemoveLeaveSign();
  DrawPanel(panelTop, displayText, exercise.grid);
  if (!panelHoldsCorner) shell::DrawLeaveSign();

  bool rewarded = true;
  // Zero gives no line and so no answer.
  for (const lang::UnitLine& line : Language().numberUnits(RegisterText(number))) {
    if (!FormLine(exercise, line)) {
      rewarded = false;
      break;
    }
  }

  shell::FlushKeyboard();
  shell::FlushClicks();
  if (rewarded) BearReward(panelTop);
  shell::HiddenCursor hidden;
  if (!signShownBefore) shell::RemoveLeaveSign();
  shell::FillRect(ink::kGround, 0, panelTop, layout::kScreenRight, Below(panelTop, kBandHeight));
  if (signShownBefore && panelHoldsCorner) shell::DrawLeaveSign();
}

}  // namespace numbers
