/*
 * Turns pending keys and mouse releases into single events and provides the blocking waits.
 * WaitForInput polls in a fixed order and sleeps in the host between polls if the caller agrees to
 * wait. TimedWait runs on the sound kit's countdown instead and reports nothing about why it
 * ended.
 */
#include "screen/input.h"

#include "platform/graphics_kit.h"
#include "platform/host.h"
#include "platform/sound_kit.h"
#include "screen/layout.h"

namespace shell {

namespace {

// Tries before a wait gives up on a clock that does not move (a host that will not sleep while
// input is pending); real time always moves, so this only ends waits that could never end.
constexpr int kStalledWaitLimit = 64;

}  // namespace

int ReadRawKey() { return host::Current()->ReadKey(); }

InputEvent WaitForInput(int16_t stopX, int16_t stopY, bool wait) {
  host::Host* h = host::Current();
  InputEvent event;
  for (;;) {
    if (h->KeyPending()) {
      const int key = h->ReadKey();
      // A first read of 0 announces an extended key; its scan code must be read here too, or the
      // next call would take it for a key of its own.
      event.key = key == 0 ? TranslateExtendedKey(h->ReadKey()) : static_cast<int16_t>(key);
      return event;
    }
    const host::MouseRelease left = gk::MouseReleases(host::MouseButton::kLeft);
    if (left.count > 0) {
      event.x = static_cast<int16_t>(left.x);
      event.y = static_cast<int16_t>(left.y);
      const Rect stop = layout::StopArea({stopX, stopY});
      if (stop.x1 <= left.x && left.x <= stop.x2 && stop.y1 <= left.y && left.y <= stop.y2) {
        // For a stop area at (583, 0), releases at x 583 to 628 and y 0 to 60 become Esc; x and y
        // stay filled in.
        event.key = kKeyEsc;
      } else {
        event.left = true;
      }
      return event;
    }
    const host::MouseRelease right = gk::MouseReleases(host::MouseButton::kRight);
    if (right.count > 0) {
      event.right = true;
      event.x = static_cast<int16_t>(right.x);
      event.y = static_cast<int16_t>(right.y);
      return event;
    }
    if (!wait) return event;
    h->WaitForEvent();
  }
}

void ShowMouse() { gk::MouseShow(); }

void HideMouse() { gk::MouseHide(); }

void FlushKeyboard() {
  host::Host* h = host::Current();
  while (h->KeyPending()) h->ReadKey();
}

void FlushClicks() { gk::MouseReleases(host::MouseButton::kLeft); }

void TimedWait(uint16_t ms, bool interruptible) {
  host::Host* h = host::Current();
  sk::StartCountdown(ms);
  int stalled = 0;
  while (!sk::CountdownDone()) {
    if (interruptible) {
      if (gk::MouseReleases(host::MouseButton::kLeft).count > 0) return;
      if (h->KeyPending()) return;
    }
    // If the clock reads the same after the sleep, the pass counts as stalled. Any movement resets
    // the count, so only 64 stalled passes in a row abandon the wait.
    const uint32_t before = h->NowMs();
    h->WaitUntil(sk::CountdownDeadline());
    if (h->NowMs() != before) {
      stalled = 0;
    } else if (++stalled >= kStalledWaitLimit) {
      return;
    }
  }
}

}  // namespace shell
