// Keyboard, mouse and timed waits: every screen reads the user through WaitForInput, one key or
// one mouse-button release per call.
#pragma once

#include <cstdint>

namespace shell {

// Key codes: ASCII for ordinary keys, small signed values for the extended keys.
constexpr int16_t kKeyEsc = 27;
constexpr int16_t kKeyEnter = 13;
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

// Returns the key code, or 0 for a click or (wait == 0) when nothing was pending. A left click
// inside the 46 x 61 stop area at (stopX, stopY) comes back as Esc with both flags clear.
// Priority: a pending key, then a left release, then a right release.
int16_t WaitForInput(int16_t* leftClick, int16_t* rightClick, int16_t* x, int16_t* y, int16_t stopX,
                     int16_t stopY, int16_t wait);
int16_t TranslateExtendedKey(int scanCode);

void ShowMouse();  // counted: visible once every HideMouse has been matched
void HideMouse();
void FlushKeyboard();
void FlushClicks();  // left releases only; right releases stay pending

// Interruptible: a left release (consumed) or a pending key (left unread) ends the wait early.
void TimedWait(uint16_t ms, int16_t interruptible);

// Reads one key from the keyboard, waiting for it (0 then a scan code for an extended key).
int ReadRawKey();

}  // namespace shell
