// PC key codes in one place: the scan codes of the extended keys as the keyboard reports them
// (a 0 byte, then the scan code), and the key codes the program works with after translation
// (ASCII for ordinary keys, small signed values for the function and arrow keys).
#pragma once

#include <cstdint>

namespace keys {

// Scan codes of the extended keys.
constexpr int kScanF1 = 59;
constexpr int kScanF2 = 60;
constexpr int kScanF3 = 61;
constexpr int kScanF4 = 62;
constexpr int kScanF5 = 63;
constexpr int kScanF6 = 64;
constexpr int kScanF7 = 65;
constexpr int kScanF8 = 66;
constexpr int kScanF9 = 67;
constexpr int kScanF10 = 68;
constexpr int kScanHome = 71;
constexpr int kScanUp = 72;
constexpr int kScanPageUp = 73;
constexpr int kScanLeft = 75;
constexpr int kScanRight = 77;
constexpr int kScanEnd = 79;
constexpr int kScanDown = 80;
constexpr int kScanPageDown = 81;
constexpr int kScanInsert = 82;
constexpr int kScanDelete = 83;
// The other extended keys the keyboard reports: Shift+Tab, Alt with a letter (by its place in
// the rows Q..P, A..L, Z..M) or a top-row key (1..0, -, =), Shift, Ctrl and Alt with F1..F10,
// F11 and F12 with each, and Ctrl with the cursor keys.
constexpr int kScanShiftTab = 15;
constexpr int kScanAltQ = 16;
constexpr int kScanShiftF1 = 84;
constexpr int kScanCtrlF1 = 94;
constexpr int kScanAltF1 = 104;
constexpr int kScanCtrlLeft = 115;
constexpr int kScanCtrlRight = 116;
constexpr int kScanCtrlEnd = 117;
constexpr int kScanCtrlPageDown = 118;
constexpr int kScanCtrlHome = 119;
constexpr int kScanAlt1 = 120;
constexpr int kScanCtrlPageUp = 132;
constexpr int kScanF11 = 133;
constexpr int kScanShiftF11 = 135;
constexpr int kScanCtrlF11 = 137;
constexpr int kScanAltF11 = 139;

// Translated key codes.
constexpr int16_t kKeyBackspace = 8;
constexpr int16_t kKeyTab = 9;
constexpr int16_t kKeyCtrlEnter = 10;
constexpr int16_t kKeyCtrlBackspace = 127;
constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyEsc = 27;
constexpr int16_t kKeySpace = 32;
constexpr int16_t kKeyF1 = 28;
constexpr int16_t kKeyF2 = -1;
constexpr int16_t kKeyF3 = -2;
constexpr int16_t kKeyF4 = -3;
constexpr int16_t kKeyF5 = -4;
constexpr int16_t kKeyF6 = -5;
constexpr int16_t kKeyF7 = -6;
constexpr int16_t kKeyF8 = -7;
constexpr int16_t kKeyF9 = -8;
constexpr int16_t kKeyF10 = -9;
constexpr int16_t kKeyUp = 5;
constexpr int16_t kKeyLeft = 19;
constexpr int16_t kKeyRight = 4;
constexpr int16_t kKeyDown = 24;

// The translation of an extended key's scan code; keys without a translation keep their scan
// code as their key code.
constexpr int16_t TranslateExtendedKey(int scanCode) {
  switch (scanCode) {
    case kScanUp:
      return kKeyUp;
    case kScanLeft:
      return kKeyLeft;
    case kScanRight:
      return kKeyRight;
    case kScanDown:
      return kKeyDown;
    case kScanF1:
      return kKeyF1;
    default:
      break;
  }
  if (scanCode >= kScanF2 && scanCode <= kScanF10) {
    return static_cast<int16_t>(kKeyF2 - (scanCode - kScanF2));
  }
  return static_cast<int16_t>(scanCode);
}

}  // namespace keys
