// The word grid's places, from the language's shape and words.
#include <algorithm>

#include "screen/screens.h"

namespace shell::layout {

namespace {

// The text font's letters are 8 pixels apart with the last column blank; a word keeps 2 pixels
// clear of its cell's lines on either side.
constexpr int kWordMargin = 2;
constexpr int16_t kTextDown = 5;
// Where eight rows end below the panel top: Help and Exit are described for that grid.
constexpr int16_t kEightRowsBottom = 161;

int WordWidth(const lang::Language& language, lang::UnitId unit) {
  return kCharWidth * static_cast<int>(lang::LetterCount(lang::UnitText(language, unit))) - 1;
}

std::array<lang::GridColumn, kMaxGridColumns> SpreadColumns(const lang::Language& language) {
  const lang::WordGrid& shape = language.grid;
  const int columns = std::min(shape.columns, kMaxGridColumns);
  std::array<int, kMaxGridColumns> need{};
  int spare = kGridRight - kGridLeft;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < shape.rows; ++r) {
      const size_t k = static_cast<size_t>(c * shape.rows + r);
      if (k < shape.words.size()) need[c] = std::max(need[c], WordWidth(language, shape.words[k]));
    }
    need[c] += 2 * kWordMargin + 1;  // the line on the left belongs to the column
    spare -= need[c];
  }
  // The spare width goes to every column alike, the odd pixels to the first ones; each word
  // sits in the middle of its column's margin.
  std::array<lang::GridColumn, kMaxGridColumns> placed{};
  int left = kGridLeft;
  for (int c = 0; c < columns; ++c) {
    const int extra = std::max(spare, 0) / columns + (c < std::max(spare, 0) % columns ? 1 : 0);
    placed[c] = {static_cast<int16_t>(left),
                 static_cast<int16_t>(left + 1 + kWordMargin + extra / 2)};
    left += need[c] + extra;
  }
  return placed;
}

}  // namespace

std::array<lang::GridColumn, kMaxGridColumns> GridColumns(const lang::Language& language) {
  const lang::WordGrid& shape = language.grid;
  if (shape.placed.empty()) return SpreadColumns(language);
  std::array<lang::GridColumn, kMaxGridColumns> placed{};
  std::copy_n(shape.placed.begin(), std::min<size_t>(shape.placed.size(), kMaxGridColumns),
              placed.begin());
  return placed;
}

WordGridTable WordGrid(int16_t top, const lang::Language& language) {
  const lang::WordGrid& shape = language.grid;
  WordGridTable grid;
  grid.columns = std::min(shape.columns, kMaxGridColumns);
  grid.rows = std::min(shape.rows, kMaxGridCells / std::max(grid.columns, 1));
  grid.cells = grid.columns * grid.rows;
  const std::array<lang::GridColumn, kMaxGridColumns> placed = GridColumns(language);
  for (int c = 0; c < grid.columns; ++c) grid.columnEdges[c] = placed[c].left;
  grid.columnEdges[grid.columns] = kGridRight;
  grid.rects.fill(Rect{1, 1, 0, 0});
  for (int c = 0; c < grid.columns; ++c) {
    for (int r = 0; r < grid.rows; ++r) {
      const int n = grid.rows * c + r;
      const int16_t y1 = static_cast<int16_t>(top + 1 + kGridRowHeight * r);
      grid.origins[n] = {placed[c].textX,
                         static_cast<int16_t>(top + kTextDown + kGridRowHeight * r)};
      grid.rects[n] = {grid.columnEdges[c], y1, grid.columnEdges[c + 1],
                       static_cast<int16_t>(y1 + kGridRowHeight)};
    }
  }
  grid.gridBottom = static_cast<int16_t>(top + 1 + kGridRowHeight * grid.rows);
  // Help and Exit keep their place above the grid's lower edge, at the foot of the left panel.
  grid.buttonsDy = static_cast<int16_t>(grid.gridBottom - kEightRowsBottom);
  for (size_t i = 0; i < screens::kGridControls.size(); ++i) {
    Rect area = screens::kGridControls[i].area;
    area.y1 = static_cast<int16_t>(area.y1 + grid.buttonsDy);
    area.y2 = static_cast<int16_t>(area.y2 + grid.buttonsDy);
    grid.rects[static_cast<size_t>(grid.cells) + i] = area;
  }
  grid.bottom = static_cast<int16_t>(screens::kGridControls[0].area.y2 + grid.buttonsDy);
  return grid;
}

int16_t WordPanelTop(int16_t top, const lang::Language& language) {
  // The grid box and the band's blank rows below it must stay on the screen.
  const int gridHeight = 1 + kGridRowHeight * language.grid.rows;
  return static_cast<int16_t>(std::min<int>(top, kScreenBottom - 2 - gridHeight));
}

}  // namespace shell::layout
