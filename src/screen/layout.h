// Where things are on the machine screen: the click areas of every screen, the digit cells,
// the side-button column and the other places more than one screen uses. All of it is fixed,
// so it is constant data and pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/graphics_kit.h"
#include "screen/hotspots.h"

namespace shell::layout {

// The screen's edges.
constexpr int16_t kScreenRight = 639;
constexpr int16_t kScreenBottom = 349;
// The character cells of the text font that every prompt, label and button uses.
constexpr int16_t kCharWidth = 8;

// The 46 x 61 area whose left click counts as Esc: the stop sign on the main screen, the top
// left corner during the activities. kNoStopArea lies off the screen.
constexpr gk::Point kStopSign = {583, 0};
constexpr gk::Point kLeaveCorner = {0, 0};
constexpr gk::Point kNoStopArea = {999, 999};
constexpr int16_t kStopAreaWidth = 46;
constexpr int16_t kStopAreaHeight = 61;
constexpr Rect StopArea(gk::Point at) {
  return {at.x, at.y, static_cast<int16_t>(at.x + kStopAreaWidth - 1),
          static_cast<int16_t>(at.y + kStopAreaHeight - 1)};
}
// The corner the activities' leave sign stands in.
constexpr Rect kLeaveArea = StopArea(kLeaveCorner);
// The sky that covers the stop sign while an activity runs.
constexpr Rect kStopSignCover = {580, 0, kScreenRight, 70};

// The words box where Write puts a number in words, in the entry and the facts, and the first
// line's place in it; the quiz writes its number higher up.
constexpr Rect kWordsBox = {3, 252, 307, 344};
constexpr gk::Point kWordsAt = {15, 263};
constexpr Rect kQuizWordsBox = {3, 207, 307, 299};
constexpr gk::Point kQuizWordsAt = {15, 218};

// The column of side buttons right of the text panel: buttons 20 pixels high, 23 apart.
constexpr int16_t kSideButtonLeft = 318;
constexpr int16_t kSideButtonRight = 370;
constexpr int16_t kSideButtonHeight = 20;
constexpr int16_t kSideButtonPitch = 23;
constexpr int16_t kSideButtonsTop = 234;      // five buttons of the number entry
constexpr int16_t kSideButtonsTopFour = 257;  // four buttons of the facts and the quiz
constexpr int16_t kSideColumnBottom = 346;

constexpr Rect SideButton(int16_t top, int index) {
  const int16_t y1 = static_cast<int16_t>(top + kSideButtonPitch * index);
  return {kSideButtonLeft, y1, kSideButtonRight, static_cast<int16_t>(y1 + kSideButtonHeight)};
}

// The fact handle on the right of the machine.
constexpr Rect kHandle = {590, 243, 625, 299};

// The keypad keys 0..9.
constexpr std::array<Rect, 10> kKeypad = {{{400, 327, 430, 346},
                                           {400, 308, 430, 327},
                                           {430, 308, 462, 327},
                                           {462, 308, 495, 327},
                                           {400, 290, 430, 308},
                                           {430, 290, 462, 308},
                                           {462, 290, 495, 308},
                                           {400, 272, 430, 290},
                                           {430, 272, 462, 290},
                                           {462, 272, 495, 290}}};

// The two kinds of number entry: any number, or the digits of the quiz's number.
enum class EntryMode : char { kAny = 'A', kQuiz = 'X' };

// Cell i shows digit i of the number register, 0 the trillions digit.
constexpr std::array<gk::Point, 13> DigitCellTable() {
  std::array<gk::Point, 13> cells{};
  for (int i = 0; i < 13; ++i) cells[i] = {static_cast<int16_t>(35 + 45 * i), 110};
  return cells;
}
constexpr std::array<gk::Point, 13> DigitCells = DigitCellTable();

}  // namespace shell::layout
