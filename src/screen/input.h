// Keyboard, mouse and timed waits: every screen reads the user through WaitForInput, one key or
// one mouse-button release per call.
#pragma once

#include <cstdint>

#include "platform/key_codes.h"

namespace shell {

// The key codes (kKeyEsc, kKeyF1, ...) are the PC's, shared with the kits.
using namespace keys;

// One key or one mouse-button release.
struct InputEvent {
  int16_t key = 0;  // the key code; 0 for a click, or when nothing was pending
  bool left = false;
  bool right = false;
  int16_t x = 0, y = 0;  // where the button was released
};

// A left click inside the 46 x 61 stop area at (stopX, stopY) comes back as Esc with both
// flags clear. Priority: a pending key, then a left release, then a right release. With
// `wait` false it returns an empty event when nothing is pending.
InputEvent WaitForInput(int16_t stopX, int16_t stopY, bool wait);

void ShowMouse();  // counted: visible once every HideMouse has been matched
void HideMouse();
void FlushKeyboard();
void FlushClicks();  // left releases only; right releases stay pending

// Interruptible: a left release (consumed) or a pending key (left unread) ends the wait early.
void TimedWait(uint16_t ms, bool interruptible);

// Reads one key from the keyboard, waiting for it (0 then a scan code for an extended key).
int ReadRawKey();

}  // namespace shell
