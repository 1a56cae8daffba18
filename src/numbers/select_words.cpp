#include "numbers/select_words.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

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

// The band runs from the panel top to 6 rows below the grid: top + 167 for eight rows, which
// is what the callers keep and give back.
constexpr int16_t kBandBelowGrid = 6;
constexpr int16_t kCallerBandHeight = 167;
constexpr int16_t kLeftPanelFill = ink::kPaleBlue;
constexpr int16_t kGridFill = ink::kDeepPlum;
constexpr int16_t kLineColour = ink::kNearBlack;
constexpr int16_t kWordColour = ink::kWhite;
constexpr int16_t kHighlightColour = ink::kLightGreen;
constexpr int16_t kAnswerColour = ink::kNearBlack;
constexpr int16_t kTitleColour = ink::kDarkBlue;
constexpr int16_t kNumberColour = ink::kRed;

constexpr int16_t kGridLeft = layout::kGridLeft;
constexpr int16_t kGridRight = layout::kGridRight;
constexpr int16_t kRowHeight = layout::kGridRowHeight;
constexpr gk::Point kTitleAt = {10, 5};
constexpr int16_t kTitleLineStep = 15;
constexpr int16_t kNumberX = 112;

constexpr int16_t kAnswerLeft = 10;
constexpr int16_t kAnswerFirstLine = 50;

int16_t Below(int16_t top, int dy) { return static_cast<int16_t>(top + dy); }

void UseTextFont(int16_t foreground, int16_t background) {
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(foreground, background);
}

const lang::Language& Language() { return lang::Current(); }

// The unit on button k; -1 for an empty button.
lang::UnitId WordOf(int k) {
  const std::span<const lang::UnitId> words = Language().grid.words;
  return k >= 0 && static_cast<size_t>(k) < words.size() ? words[static_cast<size_t>(k)]
                                                         : lang::UnitId{-1};
}

void DrawWord(const layout::WordGridTable& grid, int k, bool highlighted) {
  UseTextFont(highlighted ? kHighlightColour : kWordColour, kGridFill);
  gk::DrawText(grid.origins[k].x, grid.origins[k].y, lang::UnitText(Language(), WordOf(k)));
}

void DrawPanel(int16_t top, std::string_view displayText, const layout::WordGridTable& grid) {
  shell::HiddenCursor hidden;
  gk::SetLineStyle(gk::kLineSolid, 1);
  gk::SetColour(kLineColour);
  gk::SetFill(gk::kFillSolid, kLeftPanelFill);
  gk::DrawBox(1, Below(top, 1), kGridLeft, grid.gridBottom, gk::kBoxBoth);
  gk::SetFill(gk::kFillSolid, kGridFill);
  gk::DrawBox(kGridLeft, Below(top, 1), kGridRight, grid.gridBottom, gk::kBoxBoth);
  for (int row = 1; row < grid.rows; ++row) {
    const int y = top + 1 + kRowHeight * row;
    gk::DrawLine(kGridLeft, y, kGridRight, y);
  }
  for (int c = 1; c < grid.columns; ++c) {
    gk::DrawLine(grid.columnEdges[c], top + 1, grid.columnEdges[c], grid.gridBottom);
  }

  const lang::Texts& texts = Language().texts;
  UseTextFont(kTitleColour, kLeftPanelFill);
  gk::DrawText(kTitleAt.x, Below(top, kTitleAt.y), texts.selectFirst);
  gk::DrawText(kTitleAt.x, Below(top, kTitleAt.y + kTitleLineStep), texts.selectSecond);
  UseTextFont(kNumberColour, kLeftPanelFill);
  gk::DrawText(kNumberX, Below(top, kTitleAt.y + kTitleLineStep), displayText);
  shell::DrawButtons(screens::kWordGrid, grid.buttonsDy);
  gk::SetTextFlag(0);
  for (int k = 0; k < grid.cells; ++k) DrawWord(grid, k, k == 0);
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
  int16_t answerY = 0;  // the top of the answer's place
  WordsPlacement answer{};
};

void MoveHighlightTo(Exercise& exercise, int cell) {
  shell::HiddenCursor hidden;
  DrawWord(exercise.grid, exercise.highlight, false);
  DrawWord(exercise.grid, cell, true);
  exercise.highlight = cell;
}

// A click on a word cell chooses that word and moves the highlight onto it, right or wrong.
Request ClickedWord(Exercise& exercise, const shell::InputEvent& input) {
  const std::span<const shell::Rect> cells(exercise.grid.rects.data(),
                                           static_cast<size_t>(exercise.grid.cells));
  const int16_t cell = shell::FindHotspot(cells, input.x, input.y);
  if (cell < 0) return {};
  MoveHighlightTo(exercise, cell);
  return {GridCommand::kChoose, true, cell};
}

Request ReadRequest(Exercise& exercise) {
  const shell::Screen<GridCommand>& screen = screens::kWordGrid;
  const shell::InputEvent input = shell::WaitForInput(screen.leave.x, screen.leave.y, true);
  const std::optional<GridCommand> command =
      shell::CommandOf(screen, input, exercise.grid.buttonsDy);
  if (!command) {
    return input.left || input.right ? ClickedWord(exercise, input) : Request{};
  }
  switch (*command) {
    case GridCommand::kMove: {
      MoveHighlightTo(exercise, MoveWordHighlight(exercise.highlight, input.key,
                                                  exercise.grid.columns, exercise.grid.rows));
      return {};
    }
    case GridCommand::kChoose:
      return {GridCommand::kChoose, true, exercise.highlight};
    default:
      return {*command, true};
  }
}

// Writes a chosen unit at its place in the laid-out answer, with the hyphen of a word that
// goes on on the next line.
void WriteAnswer(const Exercise& exercise, const lang::PlacedUnit& placed) {
  std::string text(lang::UnitText(Language(), placed.unit));
  if (placed.hyphenAfter) text += '-';
  shell::HiddenCursor hidden;
  UseTextFont(kAnswerColour, kLeftPanelFill);
  if (exercise.answer.inkOnly) gk::SetTextFlag(gk::kTextInkOnly);
  gk::DrawText(kAnswerLeft + layout::kCharWidth * placed.column,
               exercise.answer.firstY + exercise.answer.spacing * placed.line, text);
  gk::SetTextFlag(0);
}

// Asks for the units in order, each group's units one after the other; false when the child
// leaves.
bool FormAnswer(Exercise& exercise) {
  const std::vector<lang::PlacedUnit>& expected = exercise.answer.placed;
  size_t next = 0;
  while (next < expected.size()) {
    const Request request = ReadRequest(exercise);
    if (!request.any) continue;
    if (request.command == GridCommand::kLeave) return false;
    if (request.command == GridCommand::kChoose && WordOf(request.word) != expected[next].unit) {
      shell::LowBeep();
      continue;
    }
    WriteAnswer(exercise, expected[next]);
    ++next;
  }
  return true;
}

// The answer's place: left of Help and Exit, from 50 rows below the panel's top to the buttons'
// row, letters kept 2 pixels inside the left panel's edge.
WordsPlacement AnswerLayout(const Exercise& exercise, const lang::NumberUnits& groups) {
  const int width = (kGridLeft - 2 - kAnswerLeft + 1) / layout::kCharWidth;
  const int16_t buttonsTop = exercise.grid.rects[static_cast<size_t>(exercise.grid.cells)].y1;
  return PlaceWords(Language(), groups, width, exercise.answerY, exercise.answerY,
                    static_cast<int16_t>(buttonsTop - 1));
}

int16_t BandBottom(const Exercise& exercise) {
  return std::min<int16_t>(Below(exercise.grid.gridBottom, kBandBelowGrid), layout::kScreenBottom);
}

bool BandCoversLeaveSign(const Exercise& exercise) {
  return exercise.top <= layout::kLeaveArea.y2 && BandBottom(exercise) >= layout::kLeaveArea.y1;
}

// A grid taller than eight rows needs more of the screen than the band the caller keeps (top to
// top + 167): the panel grows upward from a low top, downward from the top of the screen. What
// lies in the rows beyond the caller's band is kept here and given back.
class RowsBeyondBand {
 public:
  RowsBeyondBand(int16_t callerTop, const Exercise& exercise) {
    const int16_t callerBottom = Below(callerTop, kCallerBandHeight);
    if (exercise.top < callerTop) Keep(0, exercise.top, Below(callerTop, -1));
    if (BandBottom(exercise) > callerBottom) Keep(1, Below(callerBottom, 1), BandBottom(exercise));
  }
  ~RowsBeyondBand() {
    for (Part& part : parts_) {
      if (!gk::ImageLoaded(part.image)) continue;
      (void)gk::PutImage(part.image, 0, part.y);
      gk::ImageFree(&part.image);
    }
  }
  RowsBeyondBand(const RowsBeyondBand&) = delete;
  RowsBeyondBand& operator=(const RowsBeyondBand&) = delete;

 private:
  struct Part {
    gk::Image image;
    int16_t y = 0;
  };
  // Without memory for them the rows are not kept; the exercise still runs.
  void Keep(size_t part, int16_t y1, int16_t y2) {
    parts_[part].y = y1;
    (void)gk::GetImage(&parts_[part].image, 0, y1, layout::kScreenRight, y2, gk::kConventional);
  }
  std::array<Part, 2> parts_;
};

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

void SelectWords(const NumberRegister& number, std::string_view displayText, int16_t callerTop) {
  const int16_t panelTop = layout::WordPanelTop(callerTop, Language());
  Exercise exercise{layout::WordGrid(panelTop), panelTop, 0, Below(panelTop, kAnswerFirstLine)};
  shell::HideMouse();
  RowsBeyondBand beyond(callerTop, exercise);
  shell::ShowMouse();

  // A left click in the top-left corner leaves. A panel below the corner leaves the sign in
  // sight there; a panel that covers the corner keeps its title whole, so no sign is drawn over
  // it. The caller's screen gets its sign back with the band once the panel is gone.
  const bool signShownBefore = shell::LeaveSignShown();
  const bool panelHoldsCorner = BandCoversLeaveSign(exercise);
  if (panelHoldsCorner) shell::RemoveLeaveSign();
  DrawPanel(panelTop, displayText, exercise.grid);
  if (!panelHoldsCorner) shell::DrawLeaveSign();

  // Zero gives no line and so no answer.
  exercise.answer = AnswerLayout(exercise, Language().numberUnits(RegisterText(number)));
  const bool rewarded = FormAnswer(exercise);

  shell::FlushKeyboard();
  shell::FlushClicks();
  if (rewarded) BearReward(panelTop);
  shell::HiddenCursor hidden;
  if (!signShownBefore) shell::RemoveLeaveSign();
  shell::FillRect(ink::kGround, 0, panelTop, layout::kScreenRight,
                  std::max<int16_t>(BandBottom(exercise), Below(panelTop, kCallerBandHeight)));
  if (signShownBefore && panelHoldsCorner) shell::DrawLeaveSign();
}

}  // namespace numbers
