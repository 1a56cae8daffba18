#include "numbers/select_words.h"

#include "numbers/bear_reward.h"
#include "numbers/number_words.h"
#include "platform/graphics_kit.h"
#include "shell/beeps.h"
#include "shell/hotspots.h"
#include "shell/input.h"
#include "shell/layout.h"
#include "shell/screen_helpers.h"
#include "shell/startup.h"

namespace numbers {

namespace {

namespace layout = shell::layout;

constexpr int16_t kBandHeight = 167;  // the band runs from the panel top to top + 167
constexpr int16_t kGroundColour = 3;
constexpr int16_t kLeftPanelFill = 11;
constexpr int16_t kGridFill = 5;
constexpr int16_t kLineColour = 0;
constexpr int16_t kWordColour = 15;
constexpr int16_t kHighlightColour = 10;
constexpr int16_t kAnswerColour = 0;
constexpr int16_t kTitleColour = 1;
constexpr int16_t kNumberColour = 4;
constexpr int16_t kButtonFill = 4;
constexpr int16_t kButtonText = 15;
constexpr int16_t kButtonBevel = 3;

constexpr int16_t kGridLeft = 317;
constexpr int16_t kGridRight = 635;
constexpr int16_t kRowHeight = 20;
constexpr int16_t kColumnLines[] = {395, 478, 560};

constexpr int kHelpArea = 32;
constexpr int kExitArea = 33;

constexpr int16_t kAnswerLeft = 10;
constexpr int16_t kAnswerFirstLine = 50;
constexpr int16_t kAnswerLineSpacing = 15;
constexpr int16_t kCharWidth = 8;

int16_t Below(int16_t top, int dy) { return static_cast<int16_t>(top + dy); }

void UseTextFont(int16_t foreground, int16_t background) {
  gk::SelectFont(&shell::resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(foreground, background);
}

void DrawWord(const layout::WordGridTable& grid, int k, bool highlighted) {
  UseTextFont(highlighted ? kHighlightColour : kWordColour, kGridFill);
  gk::DrawText(grid.origins[k].x, grid.origins[k].y, kGridWords[static_cast<size_t>(k)]);
}

// The two buttons below the answers, each label drawn as its plain and underlined parts.
void DrawButtons(int16_t top) {
  const int16_t labelY = Below(top, 139);
  shell::DrawRaisedButton(200, Below(top, 135), 250, Below(top, 156), kButtonFill, gk::kFillSolid,
                          kButtonBevel);
  shell::DrawRaisedButton(256, Below(top, 135), 306, Below(top, 156), kButtonFill, gk::kFillSolid,
                          kButtonBevel);
  UseTextFont(kButtonText, kButtonFill);
  gk::SetTextFlag(gk::kTextUnderline);
  gk::DrawText(211, labelY, "H");
  gk::DrawText(274, labelY, "x");
  gk::SetTextFlag(0);
  gk::DrawText(219, labelY, "elp");
  gk::DrawText(266, labelY, "E");
  gk::DrawText(282, labelY, "it");
}

void DrawPanel(int16_t top, std::string_view displayText, const layout::WordGridTable& grid) {
  shell::HiddenCursor hidden;
  gk::SetLineStyle(gk::kLineSolid, 1);
  gk::SetColour(kLineColour);
  gk::SetFill(gk::kFillSolid, kLeftPanelFill);
  gk::DrawBox(1, Below(top, 1), kGridLeft, Below(top, 161), gk::kBoxBoth);
  gk::SetFill(gk::kFillSolid, kGridFill);
  gk::DrawBox(kGridLeft, Below(top, 1), kGridRight, Below(top, 161), gk::kBoxBoth);
  for (int row = 1; row < 8; ++row) {
    const int y = top + 1 + kRowHeight * row;
    gk::DrawLine(kGridLeft, y, kGridRight, y);
  }
  for (const int16_t x : kColumnLines) gk::DrawLine(x, top + 1, x, top + 161);

  UseTextFont(kTitleColour, kLeftPanelFill);
  gk::DrawText(10, Below(top, 5), "Select the words to form");
  gk::DrawText(10, Below(top, 20), "the number:");
  UseTextFont(kNumberColour, kLeftPanelFill);
  gk::DrawText(112, Below(top, 20), displayText);
  DrawButtons(top);
  for (int k = 0; k < kGridWordCount; ++k) DrawWord(grid, k, k == 0);
}

// What one input asks of the exercise.
enum class Action { kNothing, kWord, kHelp, kLeave };
struct Request {
  Action action = Action::kNothing;
  int word = 0;  // the chosen cell, for kWord
};

struct Exercise {
  layout::WordGridTable grid;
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

Request ReadRequest(Exercise& exercise) {
  const shell::InputEvent input =
      shell::WaitForInput(layout::kLeaveCorner.x, layout::kLeaveCorner.y, true);
  if (input.key == shell::kKeyEsc || input.key == 'x' || input.key == 'X') return {Action::kLeave};
  if (input.left || input.right) {
    const int area = shell::FindHotspot(exercise.grid.rects, input.x, input.y);
    if (area == kHelpArea) return {Action::kHelp};
    if (area == kExitArea) return {Action::kLeave};
    if (area < 0) return {};
    // A click moves the highlight onto the word it chose, right or wrong.
    MoveHighlightTo(exercise, area);
    return {Action::kWord, area};
  }
  switch (input.key) {
    case shell::kKeyRight:
    case shell::kKeyUp:
    case shell::kKeyLeft:
    case shell::kKeyDown:
      MoveHighlightTo(exercise, MoveWordHighlight(exercise.highlight, input.key));
      return {};
    case shell::kKeyEnter:
      return {Action::kWord, exercise.highlight};
    case 'H':
    case 'h':
      return {Action::kHelp};
    default:
      return {};
  }
}

void WriteAnswer(const Exercise& exercise, std::string_view word) {
  shell::HiddenCursor hidden;
  UseTextFont(kAnswerColour, kLeftPanelFill);
  gk::DrawText(exercise.answerX, exercise.answerY, word);
}

// Asks for the words of one group in order; false when the child leaves.
bool FormGroup(Exercise& exercise, const std::vector<std::string>& expected) {
  size_t next = 0;
  while (next < expected.size()) {
    const Request request = ReadRequest(exercise);
    if (request.action == Action::kLeave) return false;
    if (request.action == Action::kNothing) continue;
    const std::string& word = expected[next];
    if (request.action == Action::kWord && kGridWords[static_cast<size_t>(request.word)] != word) {
      shell::LowBeep();
      continue;
    }
    WriteAnswer(exercise, word);
    ++next;
    if (next == expected.size()) {
      // Each group gets a line of its own.
      exercise.answerX = kAnswerLeft;
      exercise.answerY = static_cast<int16_t>(exercise.answerY + kAnswerLineSpacing);
    } else {
      exercise.answerX = static_cast<int16_t>(
          exercise.answerX + kCharWidth * static_cast<int>(word.size()) + kCharWidth);
    }
  }
  return true;
}

bool BandCoversLeaveSign(int16_t top) {
  const int signBottom = layout::kLeaveCorner.y + layout::kStopAreaHeight - 1;
  return top <= signBottom && top + kBandHeight >= layout::kLeaveCorner.y;
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::string current;
  for (const char c : text) {
    if (c != ' ') {
      current += c;
    } else if (!current.empty()) {
      words.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

int MoveWordHighlight(int current, int16_t key) {
  constexpr int kRows = 8;
  constexpr int kCells = kGridWordCount;
  switch (key) {
    case shell::kKeyRight:
      return current >= kCells - kRows ? current - (kCells - kRows) : current + kRows;
    case shell::kKeyLeft:
      return current < kRows ? current + (kCells - kRows) : current - kRows;
    case shell::kKeyUp:
      return current % kRows == 0 ? current + (kRows - 1) : current - 1;
    case shell::kKeyDown:
      return current % kRows == kRows - 1 ? current - (kRows - 1) : current + 1;
    default:
      return current;
  }
}

void SelectWords(const NumberRegister& number, std::string_view displayText, int16_t panelTop) {
  Exercise exercise{layout::WordGrid(panelTop), 0, kAnswerLeft, Below(panelTop, kAnswerFirstLine)};

  // A left click in the top-left corner leaves. A panel below the corner leaves the sign in
  // sight there; a panel that covers the corner keeps its title whole, so no sign is drawn over
  // it. The caller's screen gets its sign back with the band once the panel is gone.
  const bool signShownBefore = shell::LeaveSignShown();
  const bool panelHoldsCorner = BandCoversLeaveSign(panelTop);
  if (panelHoldsCorner) shell::RemoveLeaveSign();
  DrawPanel(panelTop, displayText, exercise.grid);
  if (!panelHoldsCorner) shell::DrawLeaveSign();

  bool rewarded = true;
  for (const RegisterGroup& group : RegisterGroups(number)) {
    // Blank and zero groups have no words and take no answer line.
    const std::vector<std::string> expected =
        SplitWords(GroupToWords(group.text, group.scale).text);
    if (!FormGroup(exercise, expected)) {
      rewarded = false;
      break;
    }
  }

  shell::FlushKeyboard();
  shell::FlushClicks();
  if (rewarded) BearReward(panelTop);
  shell::HiddenCursor hidden;
  if (!signShownBefore) shell::RemoveLeaveSign();
  shell::FillRect(kGroundColour, 0, panelTop, 639, Below(panelTop, kBandHeight));
  if (signShownBefore && panelHoldsCorner) shell::DrawLeaveSign();
}

}  // namespace numbers
