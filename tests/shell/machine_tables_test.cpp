// The hotspot tables of the activity screens and the digit cells: which click means what.
#include <gtest/gtest.h>

#include <set>

#include "platform/graphics_kit.h"
#include "screen/hotspots.h"
#include "screen/machine_screen.h"

namespace {

using shell::FindHotspot;
using shell::layout::EntryHotspots;
using shell::layout::EntryMode;

EntryMode Mode(char c) { return c == 'A' ? EntryMode::kAny : EntryMode::kQuiz; }

struct Click {
  char mode;
  int x, y;
  int expected;
  const char* what;
};

class EntryClick : public testing::TestWithParam<Click> {};

TEST_P(EntryClick, FindsTheEntry) {
  const Click c = GetParam();
  EXPECT_EQ(FindHotspot(EntryHotspots(Mode(c.mode)), c.x, c.y), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keypad, EntryClick,
    testing::Values(
        // (430, 327) is a corner shared by keys 0, 1 and 2: the first in the table wins.
        Click{'A', 430, 327, 0, "corner of 0, 1 and 2"}, Click{'X', 430, 327, 0, "same in 'X'"},
        Click{'A', 415, 336, 0, "0"}, Click{'A', 415, 317, 1, "1"}, Click{'A', 446, 317, 2, "2"},
        Click{'A', 478, 317, 3, "3"}, Click{'A', 415, 299, 4, "4"}, Click{'A', 446, 299, 5, "5"},
        Click{'A', 478, 299, 6, "6"}, Click{'A', 415, 281, 7, "7"}, Click{'A', 446, 281, 8, "8"},
        Click{'A', 478, 281, 9, "9"}, Click{'A', 462, 308, 2, "corner of 2, 3, 5 and 6"},
        Click{'A', 495, 327, 3, "bottom-right corner of 3"},
        Click{'A', 462, 346, -1, "below 2 and 3, beside 0"},
        Click{'A', 399, 300, -1, "left of the keypad"}));

INSTANTIATE_TEST_SUITE_P(
    SideButtonsAnyNumber, EntryClick,
    testing::Values(Click{'A', 344, 244, 10, "Say"}, Click{'A', 344, 267, 11, "Write"},
                    Click{'A', 344, 290, 12, "Form"}, Click{'A', 344, 313, 13, "Clear"},
                    Click{'A', 344, 336, 14, "Exit"}, Click{'A', 318, 234, 10, "Say's corner"},
                    Click{'A', 370, 346, 14, "Exit's corner"},
                    Click{'A', 344, 255, -1, "gap between Say and Write"},
                    Click{'A', 344, 233, -1, "above the column"}));

INSTANTIATE_TEST_SUITE_P(SideButtonsOtherModes, EntryClick,
                         testing::Values(Click{'X', 344, 267, 10, "first button, Say"},
                                         Click{'X', 344, 290, 13, "second button, Help"},
                                         Click{'X', 344, 313, 11, "third button, Clear"},
                                         Click{'X', 344, 336, 12, "fourth button, Exit"},
                                         Click{'X', 344, 244, -1, "where mode 'A' has Say"},
                                         Click{'X', 344, 278, -1, "gap between Say and Help"}));

TEST(EntryHotspots, CountFollowsTheMode) {
  EXPECT_EQ(EntryHotspots(EntryMode::kAny).size(), 15u);
  EXPECT_EQ(EntryHotspots(EntryMode::kQuiz).size(), 14u);
}

TEST(FactHotspots, ButtonsAndHandle) {
  const struct {
    int x, y, expected;
  } kClicks[] = {{344, 267, 0}, {344, 290, 1}, {344, 313, 2},  {344, 336, 3},  {607, 270, 4},
                 {590, 243, 4}, {625, 299, 4}, {344, 244, -1}, {626, 270, -1}, {344, 301, -1}};
  for (const auto& c : kClicks) {
    EXPECT_EQ(FindHotspot(shell::layout::kFactHotspots, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST(WordGrid, ReturnsTheBottomLine) {
  EXPECT_EQ(shell::layout::WordGrid(0).bottom, 153);
  EXPECT_EQ(shell::layout::WordGrid(186).bottom, 339);
}

TEST(WordGrid, EachWordOriginLiesInItsOwnButton) {
  for (int top : {0, 186}) {
    const auto grid = shell::layout::WordGrid(static_cast<int16_t>(top));
    for (int n = 0; n < 32; ++n) {
      const gk::Point origin = grid.origins[n];
      EXPECT_EQ(FindHotspot(grid.rects, origin.x, origin.y), n) << "word " << n << " top " << top;
    }
  }
}

TEST(WordGrid, ColumnsRowsAndButtons) {
  const auto grid = shell::layout::WordGrid(186);
  // Word 8c + r: column c, row r.
  EXPECT_EQ(grid.origins[0].x, 320);
  EXPECT_EQ(grid.origins[0].y, 191);
  EXPECT_EQ(grid.origins[7].y, 191 + 140);
  EXPECT_EQ(grid.origins[8].x, 402);
  EXPECT_EQ(grid.origins[16].x, 484);
  EXPECT_EQ(grid.origins[31].x, 568);
  EXPECT_EQ(grid.origins[31].y, 331);
  const int16_t left[4] = {317, 395, 478, 560};
  const int16_t right[4] = {395, 478, 560, 635};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 8; ++r) {
      const shell::Rect& rect = grid.rects[8 * c + r];
      EXPECT_EQ(rect.x1, left[c]);
      EXPECT_EQ(rect.x2, right[c]);
      EXPECT_EQ(rect.y1, 187 + 20 * r);
      EXPECT_EQ(rect.y2, 207 + 20 * r);
    }
  }
  EXPECT_EQ(FindHotspot(grid.rects, 222, 330), 32);  // Help
  EXPECT_EQ(FindHotspot(grid.rects, 278, 330), 33);  // Exit
  EXPECT_EQ(FindHotspot(grid.rects, 250, 330), -1);  // between them
  EXPECT_EQ(FindHotspot(grid.rects, 222, 340), -1);  // below Help
}

TEST(DigitCells, ThirteenCellsFromTrillionsToOnes) {
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(shell::layout::DigitCells[i].x, 35 + 45 * i) << i;
    EXPECT_EQ(shell::layout::DigitCells[i].y, 110) << i;
  }
}

TEST(RandomLightColour, PicksFromTheListByTheKitsRandomNumber) {
  constexpr int16_t kList[8] = {1, 3, 4, 10, 11, 12, 13, 2};
  std::set<int> seen;
  for (uint32_t seed : {1u, 77u, 123456u}) {
    gk::SeedRandom(seed);
    std::vector<int> picks;
    for (int i = 0; i < 200; ++i) picks.push_back(gk::Random(8));
    gk::SeedRandom(seed);
    for (int i = 0; i < 200; ++i) {
      const int16_t colour = shell::RandomLightColour();
      ASSERT_EQ(colour, kList[picks[i]]) << "seed " << seed << " pick " << i;
      seen.insert(colour);
    }
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 10, 11, 12, 13}));
}

}  // namespace
