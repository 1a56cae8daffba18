// Where things are on the machine screen: the click areas of every screen, the digit cells,
// the side-button column and the other places more than one screen uses. All of it is fixed,
// so it is constant data and pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/graphics_kit.h"
#include "shell/hotspots.h"

namespace shell::layout {

// The 46 x 61 area whose left click counts as Esc: the stop sign on the main screen, the top
// left corner during the activities. kNoStopArea lies off the screen.
constexpr gk::Point kStopSign = {583, 0};
constexpr gk::Point kLeaveCorner = {0, 0};
constexpr gk::Point kNoStopArea = {999, 999};
constexpr int16_t kStopAreaWidth = 46;
constexpr int16_t kStopAreaHeight = 61;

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

// The main screen's click areas, in the order of its commands.
constexpr std::array<Rect, 6> kMainHotspots = {{
    {18, 0, 582, 108},     // the label strip
    {18, 108, 605, 167},   // the digit window
    {400, 272, 495, 346},  // the keypad
    kHandle,               // the facts
    {521, 243, 576, 339},  // the gauge and lights: the quiz
    {404, 171, 465, 227},  // above the keypad: counting
}};

// Say, Write, Form, Exit and the handle.
constexpr std::array<Rect, 5> kFactHotspots = {
    {SideButton(kSideButtonsTopFour, 0), SideButton(kSideButtonsTopFour, 1),
     SideButton(kSideButtonsTopFour, 2), SideButton(kSideButtonsTopFour, 3), kHandle}};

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

// The number entry's click areas: the keypad digits 0..9, then Say, Write, Form, Clear, Exit
// (any number, 15 entries); or Say, Clear, Exit, Help (the quiz, 14 entries: Help is the second
// button on the screen but the last entry).
constexpr std::array<Rect, 15> kEntryHotspotsAny = {
    {kKeypad[0], kKeypad[1], kKeypad[2], kKeypad[3], kKeypad[4], kKeypad[5], kKeypad[6], kKeypad[7],
     kKeypad[8], kKeypad[9], SideButton(kSideButtonsTop, 0), SideButton(kSideButtonsTop, 1),
     SideButton(kSideButtonsTop, 2), SideButton(kSideButtonsTop, 3),
     SideButton(kSideButtonsTop, 4)}};
constexpr std::array<Rect, 14> kEntryHotspotsQuiz = {
    {kKeypad[0], kKeypad[1], kKeypad[2], kKeypad[3], kKeypad[4], kKeypad[5], kKeypad[6], kKeypad[7],
     kKeypad[8], kKeypad[9], SideButton(kSideButtonsTopFour, 0), SideButton(kSideButtonsTopFour, 2),
     SideButton(kSideButtonsTopFour, 3), SideButton(kSideButtonsTopFour, 1)}};

// The two kinds of number entry: any number, or the digits of the quiz's number.
enum class EntryMode : char { kAny = 'A', kQuiz = 'X' };

constexpr std::span<const Rect> EntryHotspots(EntryMode mode) {
  if (mode == EntryMode::kAny) return kEntryHotspotsAny;
  return kEntryHotspotsQuiz;
}

// The select-the-words grid below a panel top line: word n = 8 * column + row; rects 32 and 33
// are the Help and Exit buttons.
struct WordGridTable {
  std::array<gk::Point, 32> origins;
  std::array<Rect, 34> rects;
  int16_t bottom;  // top + 153
};
constexpr WordGridTable WordGrid(int16_t top) {
  constexpr int16_t kOriginX[4] = {320, 402, 484, 568};
  constexpr int16_t kLeft[4] = {317, 395, 478, 560};
  constexpr int16_t kRight[4] = {395, 478, 560, 635};
  WordGridTable grid{};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 8; ++r) {
      const int n = 8 * c + r;
      grid.origins[n] = {kOriginX[c], static_cast<int16_t>(top + 5 + 20 * r)};
      grid.rects[n] = {kLeft[c], static_cast<int16_t>(top + 1 + 20 * r), kRight[c],
                       static_cast<int16_t>(top + 21 + 20 * r)};
    }
  }
  grid.rects[32] = {200, static_cast<int16_t>(top + 135), 245, static_cast<int16_t>(top + 153)};
  grid.rects[33] = {256, static_cast<int16_t>(top + 135), 301, static_cast<int16_t>(top + 153)};
  grid.bottom = static_cast<int16_t>(top + 153);
  return grid;
}

// Cell i shows digit i of the number register, 0 the trillions digit.
constexpr std::array<gk::Point, 13> DigitCellTable() {
  std::array<gk::Point, 13> cells{};
  for (int i = 0; i < 13; ++i) cells[i] = {static_cast<int16_t>(35 + 45 * i), 110};
  return cells;
}
constexpr std::array<gk::Point, 13> DigitCells = DigitCellTable();

}  // namespace shell::layout
