// The select-the-words exercise on the headless host: the panel and grid, the words asked for
// group by group, the highlight, Help, leaving, and the band erased at the end.
#include "numbers/select_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise_test_support.h"
#include "numbers_test_support.h"
#include "screen/screen_helpers.h"

namespace {

using exercise_test::At;
using exercise_test::Cell;
using exercise_test::Click;
using exercise_test::ClickCell;
using exercise_test::ShowsText;
using host::MouseButton;
using numbers_test::Register;

constexpr int16_t kEntryTop = 186;
constexpr int kGround = 3;

// The grid's words, column by column.
const char* const kWords[32] = {
    "one",       "two",      "three",    "four",    "five",     "six",      "seven",   "eight",
    "nine",      "ten",      "eleven",   "twelve",  "thirteen", "fourteen", "fifteen", "sixteen",
    "seventeen", "eighteen", "nineteen", "twenty",  "thirty",   "forty",    "fifty",   "sixty",
    "seventy",   "eighty",   "ninety",   "hundred", "thousand", "million",  "billion", "trillion"};

TEST(MoveWordHighlight, MovesOneCellAndWrapsAtEveryEdge) {
  struct Case {
    int from;
    int16_t key;
    int to;
  };
  constexpr int16_t kRight = 4, kUp = 5, kLeft = 19, kDown = 24;
  const Case cases[] = {
      // Inside the grid.
      {0, kRight, 8},
      {9, kRight, 17},
      {23, kRight, 31},
      {8, kLeft, 0},
      {31, kLeft, 23},
      {1, kUp, 0},
      {31, kUp, 30},
      {0, kDown, 1},
      {30, kDown, 31},
      // Seventeen is the top of column 2: up goes to sixty; right on trillion goes to eight.
      {16, kUp, 23},
      {31, kRight, 7},
      // The other edges.
      {24, kRight, 0},
      {27, kRight, 3},
      {0, kLeft, 24},
      {7, kLeft, 31},
      {3, kLeft, 27},
      {0, kUp, 7},
      {8, kUp, 15},
      {24, kUp, 31},
      {7, kDown, 0},
      {15, kDown, 8},
      {23, kDown, 16},
      {31, kDown, 24},
      // Keys that are no arrows.
      {5, 13, 5},
      {5, 'h', 5},
      {5, 72, 5},
      {5, 80, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numbers::MoveWordHighlight(c.from, c.key, 4, 8), c.to)
        << "from " << c.from << " key " << c.key;
  }
}

// Answer line `line` holds exactly `text` (in colour 0 on 11 from x 10) and nothing after it.
testing::AssertionResult AnswerLine(const std::vector<uint8_t>& screen, int16_t top, int line,
                                    const std::string& text) {
  const int y = top + 50 + 15 * line;
  const int end = 10 + 8 * static_cast<int>(text.size());
  if (!text.empty()) {
    testing::AssertionResult shown = ShowsText(screen, 10, y, text, 0, 11);
    if (!shown) return shown << " on answer line " << line;
  }
  for (int py = y; py < y + 14; ++py) {
    for (int px = (text.empty() ? 2 : end); px < 317; ++px) {
      if (At(screen, px, py) != 11) {
        return testing::AssertionFailure()
               << "answer line " << line << " (\"" << text << "\") has colour "
               << At(screen, px, py) << " at (" << px << ", " << py << ")";
      }
    }
  }
  return testing::AssertionSuccess();
}

// The cells whose word is drawn in the highlight colour.
std::vector<int> HighlightedCells(const std::vector<uint8_t>& screen, int16_t top) {
  std::vector<int> cells;
  const auto grid = shell::layout::WordGrid(top);
  for (int k = 0; k < 32; ++k) {
    const gk::Point o = grid.origins[k];
    bool lit = false;
    for (int y = o.y; y < o.y + 14 && !lit; ++y) {
      for (int x = o.x; x < o.x + 8 * 9 && !lit; ++x) lit = At(screen, x, y) == 10;
    }
    if (lit) cells.push_back(k);
  }
  return cells;
}

int CellOf(std::string_view word) {
  for (int k = 0; k < 32; ++k) {
    if (kWords[k] == word) return k;
  }
  ADD_FAILURE() << "no cell for " << word;
  return 0;
}

bool Band(const std::vector<uint8_t>& screen, int16_t top, int colour) {
  for (int y = top; y <= std::min(top + 167, 349); ++y) {
    for (int x = 0; x < 640; ++x) {
      if (At(screen, x, y) != colour) return false;
    }
  }
  return true;
}

// Rows outside the band are as they were before the exercise.
bool SameOutsideBand(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int16_t top) {
  for (int y = 0; y < 350; ++y) {
    if (y >= top && y <= top + 167) continue;
    for (int x = 0; x < 640; ++x) {
      if (At(a, x, y) != At(b, x, y)) return false;
    }
  }
  return true;
}

// The sign's own pixels (its sky colour 11 lets the ground show through).
bool LeaveSignAt(const std::vector<uint8_t>& screen) {
  const gk::Image& sign = shell::resources.leaveSign;
  if (!gk::ImageLoaded(sign)) return false;
  for (int y = 0; y < sign.height; ++y) {
    for (int x = 0; x < sign.width; ++x) {
      const uint8_t colour = sign.pixels[static_cast<size_t>(y) * sign.width + x];
      if (colour != 11 && At(screen, x, y) != colour) return false;
    }
  }
  return true;
}

class SelectWordsTest : public exercise_test::ExerciseMachine {
 protected:
  void SetUp() override {
    ExerciseMachine::SetUp();
    if (!started_) return;
    ASSERT_TRUE(gk::ImageLoaded(shell::resources.leaveSign));
  }

  int LowBeeps() const {
    int beeps = 0;
    for (const host::SoundEvent& e : host_.SoundLog()) {
      beeps += e.kind == host::SoundEvent::Kind::kFmNoteOn && e.value == 40;
    }
    return beeps;
  }
};

// The number formed by clicks on the grid: the clicked words in order, wrong ones among them.
struct FormCase {
  uint64_t number;
  const char* text;
  std::vector<std::vector<std::string>> groups;  // the words asked for, group by group
  std::vector<std::string> clicks;
};

class FormByClicks : public SelectWordsTest, public testing::WithParamInterface<FormCase> {};

TEST_P(FormByClicks, AcceptsOnlyTheNextWordAndWritesEachGroupOnItsLine) {
  const FormCase& c = GetParam();
  for (const std::string& word : c.clicks) ClickCell(host_, kEntryTop, CellOf(word));
  host_.PushKey(' ');  // ends the bear
  Script();
  const std::vector<uint8_t> before = Page();
  numbers::SelectWords(Register(c.number), c.text, kEntryTop);
  const std::vector<uint8_t> after = Page();

  size_t group = 0, next = 0;
  int wrong = 0;
  std::vector<std::string> lines(5);
  for (size_t step = 0; step < c.clicks.size(); ++step) {
    const std::string& word = c.clicks[step];
    ASSERT_LT(group, c.groups.size()) << "click " << step << " after the last word";
    if (word == c.groups[group][next]) {
      lines[group] += (next > 0 ? " " : "") + word;
      if (++next == c.groups[group].size()) {
        ++group;
        next = 0;
      }
    } else {
      ++wrong;
    }
    const std::vector<uint8_t>& screen = host_.Screen(step + 1);
    SCOPED_TRACE("after clicking " + word + " (click " + std::to_string(step + 1) + ")");
    EXPECT_EQ(HighlightedCells(screen, kEntryTop), std::vector<int>{CellOf(word)});
    // The bear may stand on the lines' right end only after the last word.
    for (int line = 0; line < 5; ++line) {
      EXPECT_TRUE(AnswerLine(screen, kEntryTop, line, lines[line]));
    }
  }
  EXPECT_EQ(group, c.groups.size()) << "the number was not complete after the clicks";
  EXPECT_EQ(LowBeeps(), wrong);
  // The bear at the end of the lower walk (16 steps: the second frame), then the band erased.
  EXPECT_TRUE(exercise_test::BearAt(host_.Screen(c.clicks.size()), 1, 330, 228));
  EXPECT_TRUE(Band(after, kEntryTop, kGround));
  EXPECT_TRUE(SameOutsideBand(before, after, kEntryTop));
  EXPECT_EQ(host_.ScriptLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormByClicks,
    testing::Values(
        // The zero thousands group is skipped and takes no line.
        FormCase{1000001,
                 "1,000,001",
                 {{"one", "million"}, {"one"}},
                 {"one", "thousand", "million", "thousand", "one"}},
        // A teen after a hundred.
        FormCase{115,
                 "115",
                 {{"one", "hundred", "fifteen"}},
                 {"one", "hundred", "ten", "five", "fifteen"}},
        // The same word twice.
        FormCase{
            1001, "1,001", {{"one", "thousand"}, {"one"}}, {"one", "thousand", "hundred", "one"}},
        FormCase{20000000000000 / 10,
                 "2,000,000,000,000",
                 {{"two", "trillion"}},
                 {"trillion", "two", "billion", "trillion"}}),
    [](const testing::TestParamInfo<FormCase>& info) {
      return "n" + std::to_string(info.param.number);
    });

TEST_F(SelectWordsTest, DrawsThePanelTitleNumberButtonsAndWords) {
  for (const int16_t top : {kEntryTop, int16_t{0}}) {
    SCOPED_TRACE("panel top " + std::to_string(top));
    host_.PushKey(27);
    Script();
    numbers::SelectWords(Register(1234567), "1,234,567", top);
    const std::vector<uint8_t> screen = host_.Screen(0);
    host_.ClearSoundLog();
    ASSERT_FALSE(screen.empty());
    auto y = [&](int dy) { return top + dy; };
    // Left panel and grid box: outlines in 0, fills 11 and 5.
    EXPECT_EQ(At(screen, 1, y(100)), 0);
    EXPECT_EQ(At(screen, 150, y(1)), 0);
    EXPECT_EQ(At(screen, 150, y(161)), 0);
    EXPECT_EQ(At(screen, 2, y(100)), 11);
    EXPECT_EQ(At(screen, 316, y(2)), 11);
    EXPECT_EQ(At(screen, 635, y(100)), 0);
    EXPECT_EQ(At(screen, 634, y(160)), 5);
    EXPECT_EQ(At(screen, 380, y(10)), 5);
    for (int row = 1; row < 8; ++row) {
      EXPECT_EQ(At(screen, 318, y(1 + 20 * row)), 0);
      EXPECT_EQ(At(screen, 634, y(1 + 20 * row)), 0);
      EXPECT_EQ(At(screen, 634, y(2 + 20 * row)), 5);
    }
    for (const int x : {395, 478, 560}) {
      EXPECT_EQ(At(screen, x, y(2)), 0);
      EXPECT_EQ(At(screen, x, y(160)), 0);
      EXPECT_EQ(At(screen, x + 1, y(160)), 5);
    }
    // Help and Exit: raised boxes of colour 4 with a 3-pixel bevel.
    for (const int x1 : {200, 256}) {
      EXPECT_EQ(At(screen, x1, y(135)), 15);
      EXPECT_EQ(At(screen, x1 + 2, y(145)), 15);
      EXPECT_EQ(At(screen, x1 + 50, y(145)), 8);
      EXPECT_EQ(At(screen, x1 + 25, y(156)), 8);
      EXPECT_EQ(At(screen, x1 + 48, y(150)), 8);
      EXPECT_EQ(At(screen, x1 + 4, y(140)), 4);
    }
    // Whole at either height: at the top of the screen no leave sign hides its beginning.
    EXPECT_TRUE(ShowsText(screen, 10, y(5), "Select the words to form", 1, 11));
    EXPECT_TRUE(ShowsText(screen, 10, y(20), "the number:", 1, 11));
    EXPECT_TRUE(ShowsText(screen, 112, y(20), "1,234,567", 4, 11));
    EXPECT_TRUE(ShowsText(screen, 211, y(139), "H", 15, 4, true));
    EXPECT_TRUE(ShowsText(screen, 219, y(139), "elp", 15, 4));
    EXPECT_TRUE(ShowsText(screen, 266, y(139), "E", 15, 4));
    EXPECT_TRUE(ShowsText(screen, 274, y(139), "x", 15, 4, true));
    EXPECT_TRUE(ShowsText(screen, 282, y(139), "it", 15, 4));
    const auto grid = shell::layout::WordGrid(top);
    for (int k = 0; k < 32; ++k) {
      EXPECT_TRUE(
          ShowsText(screen, grid.origins[k].x, grid.origins[k].y, kWords[k], k == 0 ? 10 : 15, 5));
    }
    // The two columns' first and last words stand where a child reads them.
    EXPECT_EQ(grid.origins[16].x, 484);
    EXPECT_EQ(grid.origins[23].y, top + 145);
  }
}

TEST_F(SelectWordsTest, ArrowsMoveTheHighlightAndEnterChoosesIt) {
  // The number 2: Enter on "one" is wrong; the arrows come as extended keys and as the
  // control characters with the same codes.
  host_.PushKey(13);                        // wrong: one
  host_.PushExtendedKey(keys::kScanUp);     // eight
  host_.PushKey(19);                        // left: trillion
  host_.PushExtendedKey(keys::kScanRight);  // eight
  host_.PushKey(4);                         // right: sixteen
  host_.PushExtendedKey(keys::kScanLeft);   // eight
  host_.PushKey(24);                        // down: one
  host_.PushExtendedKey(keys::kScanDown);   // two
  host_.PushKey(5);                         // up: one
  host_.PushKey(24);                        // two
  host_.PushKey('q');                       // means nothing
  host_.PushKey(13);                        // right: two
  host_.PushKey(' ');                       // ends the bear
  Script();
  numbers::SelectWords(Register(2), "2", kEntryTop);
  machine_test::SaveScreen("select_words_highlight", host_.Screen(5));
  const std::vector<int> expected = {0, 0, 7, 31, 7, 15, 7, 0, 1, 0, 1, 1};
  for (size_t step = 0; step < expected.size(); ++step) {
    EXPECT_EQ(HighlightedCells(host_.Screen(step), kEntryTop), std::vector<int>{expected[step]})
        << "before step " << step + 1;
  }
  // Enter on a wrong word beeps and writes nothing.
  EXPECT_TRUE(AnswerLine(host_.Screen(1), kEntryTop, 0, ""));
  EXPECT_TRUE(AnswerLine(host_.Screen(12), kEntryTop, 0, "two"));
  EXPECT_EQ(LowBeeps(), 1);
  EXPECT_EQ(host_.ScriptLeft(), 0u);
}

TEST_F(SelectWordsTest, HelpOnEveryWordCompletesTheNumberWithTheBear) {
  const shell::Rect help = Cell(kEntryTop, 32);
  const std::vector<std::string> lines = {
      "one trillion", "two hundred thirty four billion", "five hundred sixty seven million",
      "eight hundred ninety thousand", "one hundred twenty three"};
  // 20 words, asked for with both letters and clicks anywhere on the Help area, either button.
  for (int i = 0; i < 20; ++i) {
    switch (i % 6) {
      case 0:
        host_.PushKey('H');
        break;
      case 1:
        host_.PushKey('h');
        break;
      case 2:
        Click(host_, help.x1, help.y1);
        break;
      case 3:
        Click(host_, help.x2, help.y2, MouseButton::kRight);
        break;
      case 4:
        Click(host_, (help.x1 + help.x2) / 2, (help.y1 + help.y2) / 2);
        break;
      default:
        // Right of the click area, on the button's drawn edge: nothing; then the letter.
        Click(host_, help.x2 + 1, help.y2);
        host_.PushKey('h');
        break;
    }
  }
  host_.PushKey(27);  // Esc ends the bear like any key
  Script();
  const std::vector<uint8_t> before = Page();
  numbers::SelectWords(Register(1234567890123), "1,234,567,890,123", kEntryTop);
  const std::vector<uint8_t> after = Page();
  const size_t last = 23;  // 20 Helps and 3 clicks beside the button
  ASSERT_FALSE(host_.Screen(last).empty()) << "no wait after the last Help";
  machine_test::SaveScreen("select_words_partial", host_.Screen(12));
  machine_test::SaveScreen("select_words_bear", host_.Screen(last));
  for (int line = 0; line < 5; ++line) {
    EXPECT_TRUE(AnswerLine(host_.Screen(last), kEntryTop, line, lines[line]));
  }
  // Help moves no highlight.
  EXPECT_EQ(HighlightedCells(host_.Screen(last), kEntryTop), std::vector<int>{0});
  EXPECT_TRUE(exercise_test::BearAt(host_.Screen(last), 1, 330, 228));
  EXPECT_EQ(LowBeeps(), 0);
  EXPECT_TRUE(Band(after, kEntryTop, kGround));
  EXPECT_TRUE(SameOutsideBand(before, after, kEntryTop));
  EXPECT_EQ(host_.ScriptLeft(), 0u);
}

TEST_F(SelectWordsTest, LeavingInTheLastGroupShowsNoBear) {
  struct Leave {
    const char* what;
    int key;  // 0: a click
    int x, y;
    MouseButton button;
  };
  const shell::Rect exit = Cell(kEntryTop, 33);
  const Leave leaves[] = {
      {"Esc", 27, 0, 0, MouseButton::kLeft},
      {"x", 'x', 0, 0, MouseButton::kLeft},
      {"X", 'X', 0, 0, MouseButton::kLeft},
      {"Exit, top left", 0, exit.x1, exit.y1, MouseButton::kLeft},
      {"Exit, bottom right", 0, exit.x2, exit.y2, MouseButton::kLeft},
      {"Exit, right button", 0, (exit.x1 + exit.x2) / 2, exit.y1 + 5, MouseButton::kRight},
      {"the leave corner", 0, 0, 0, MouseButton::kLeft},
      {"the leave corner's far end", 0, 45, 60, MouseButton::kLeft},
  };
  for (const Leave& leave : leaves) {
    SCOPED_TRACE(leave.what);
    const std::vector<uint8_t> before = Page();
    ClickCell(host_, kEntryTop, CellOf("one"));
    ClickCell(host_, kEntryTop, CellOf("thousand"));
    if (leave.key != 0) {
      host_.PushKey(leave.key);
    } else {
      Click(host_, leave.x, leave.y, leave.button);
    }
    host_.PushKey('q');  // would end a bear; stays unread when there is none
    numbers::SelectWords(Register(1001), "1,001", kEntryTop);
    ASSERT_EQ(host_.ScriptLeft(), 1u);
    EXPECT_TRUE(Band(Page(), kEntryTop, kGround));
    EXPECT_TRUE(SameOutsideBand(before, Page(), kEntryTop));
    EXPECT_EQ(shell::WaitForInput(0, 0, true).key, 'q');
  }
  // Clicks just outside Exit and the corner, and a right click in the corner, do not leave:
  // the number is then finished and rewarded.
  host_.ClearSoundLog();
  Click(host_, exit.x2 + 1, exit.y2);
  Click(host_, 46, 30);
  Click(host_, 20, 61);
  Click(host_, 0, 0, MouseButton::kRight);
  ClickCell(host_, kEntryTop, CellOf("one"));
  host_.PushKey(' ');
  Script();
  numbers::SelectWords(Register(1), "1", kEntryTop);
  EXPECT_EQ(host_.ScriptLeft(), 0u);
  EXPECT_EQ(LowBeeps(), 0);
  EXPECT_TRUE(exercise_test::BearAt(host_.Screen(5), 1, 330, 228));
}

TEST_F(SelectWordsTest, InputLeftPendingWhenItEndsIsDiscarded) {
  // A wrong word beeps for 100 ms; X, another key and a click arrive during the beep. X
  // leaves, and what came with it does not reach the screen the child returns to.
  const uint32_t now = host_.NowMs();
  ClickCell(host_, kEntryTop, CellOf("two"));
  host_.PushKeyAt(now + 30, 'X');
  host_.PushKeyAt(now + 60, 'q');
  host_.PushClickAt(now + 70, MouseButton::kLeft, 500, 300);
  numbers::SelectWords(Register(1), "1", kEntryTop);
  EXPECT_EQ(LowBeeps(), 1);
  EXPECT_EQ(host_.ScriptLeft(), 0u);
  const shell::InputEvent left = shell::WaitForInput(0, 0, false);
  EXPECT_EQ(left.key, 0);
  EXPECT_FALSE(left.left);
}

TEST_F(SelectWordsTest, WordCellsAreHitAtTheirCentresAndEdges) {
  // Shared edges go to the lower-numbered cell, so a cell's own edges are its bottom and right
  // lines, and one pixel inside its top and left lines where a neighbour owns those.
  std::vector<int> expected;
  for (int k = 0; k < 32; ++k) {
    const shell::Rect r = Cell(kEntryTop, k);
    const int left = k < 8 ? r.x1 : r.x1 + 1;
    const int top = k % 8 == 0 ? r.y1 : r.y1 + 1;
    const int cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
    for (const auto& [x, y] : {std::pair{cx, cy},
                               {left, cy},
                               {r.x2, cy},
                               {cx, top},
                               {cx, r.y2},
                               {left, top},
                               {r.x2, r.y2}}) {
      Click(host_, x, y);
      expected.push_back(k);
    }
  }
  // The shared edges themselves.
  Click(host_, 395, kEntryTop + 30);  // column 0 | 1, row 1: two
  expected.push_back(1);
  Click(host_, 500, kEntryTop + 41);  // row 1 | 2 in column 2: eighteen
  expected.push_back(17);
  host_.PushKey(27);
  Script();
  // Nine, hundred, one: the clicks go through the cells in order, so "one" never comes again
  // and the exercise stays open.
  numbers::SelectWords(Register(901), "901", kEntryTop);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(HighlightedCells(host_.Screen(i + 1), kEntryTop), std::vector<int>{expected[i]})
        << "click " << i + 1;
  }
}

// At the top of the screen the panel takes the corner: no sign over its title. The band it
// leaves behind is the caller's again, with the sign when the caller showed one. The corner
// still leaves.
TEST_F(SelectWordsTest, PanelAtTheTopCoversTheBandWithoutTheLeaveSign) {
  const gk::Image& sign = shell::resources.leaveSign;
  for (const bool signBefore : {false, true}) {
    SCOPED_TRACE(signBefore ? "sign shown before" : "no sign before");
    shell::FillRect(kGround, 0, 0, 639, 167);
    if (signBefore) shell::DrawLeaveSign();
    ASSERT_EQ(shell::LeaveSignShown(), signBefore);
    const std::vector<uint8_t> before = Page();
    host_.PushKey('h');
    host_.PushKey(' ');  // ends the bear
    Script();
    numbers::SelectWords(Register(5), "5", 0);
    const std::vector<uint8_t> after = Page();
    // The screen as the caller had it: the whole band the ground, the sign back if it was there.
    EXPECT_EQ(after, before);
    EXPECT_EQ(Band(after, 0, kGround), !signBefore);
    EXPECT_EQ(LeaveSignAt(after), signBefore);
    EXPECT_EQ(shell::LeaveSignShown(), signBefore);
    shell::RemoveLeaveSign();
    EXPECT_TRUE(Band(Page(), 0, kGround));
    machine_test::SaveScreen("select_words_top", host_.Screen(0));
    machine_test::SaveScreen("select_words_top_bear", host_.Screen(1));
    EXPECT_FALSE(LeaveSignAt(host_.Screen(0)));
    EXPECT_TRUE(ShowsText(host_.Screen(0), 10, 5, "Select the words to form", 1, 11));
    EXPECT_TRUE(ShowsText(host_.Screen(0), 10, 20, "the number:", 1, 11));
    EXPECT_TRUE(ShowsText(host_.Screen(0), 112, 20, "5", 4, 11));
    EXPECT_TRUE(AnswerLine(host_.Screen(1), 0, 0, "five"));
    // The bear walks along the upper path and stops at its end.
    EXPECT_TRUE(exercise_test::BearAt(host_.Screen(1), 1, 330, 43));
  }
  // The corner leaves the exercise all the same, without the bear.
  ASSERT_TRUE(gk::ImageLoaded(sign));
  host_.PushClick(host::MouseButton::kLeft, 45, 60);
  Script();
  numbers::SelectWords(Register(5), "5", 0);
  EXPECT_EQ(host_.ScriptLeft(), 0u);
  EXPECT_TRUE(Band(Page(), 0, kGround));
}

TEST_F(SelectWordsTest, LowerPanelShowsTheLeaveSignWhileItRuns) {
  const std::vector<uint8_t> before = Page();
  host_.PushKey(27);
  Script();
  numbers::SelectWords(Register(5), "5", kEntryTop);
  EXPECT_TRUE(LeaveSignAt(host_.Screen(0)));
  EXPECT_FALSE(shell::LeaveSignShown());
  EXPECT_TRUE(SameOutsideBand(before, Page(), kEntryTop));
}

}  // namespace
