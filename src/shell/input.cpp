#include "shell/input.h"

#include "platform/graphics_kit.h"
#include "platform/host.h"
#include "platform/sound_kit.h"

namespace shell {

namespace {

struct ExtendedKey {
  int scanCode;
  int16_t keyCode;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {59, kKeyF1}, {60, kKeyF2},   {61, kKeyF3},    {62, kKeyF4},   {63, kKeyF5},
    {64, kKeyF6}, {65, kKeyF7},   {66, kKeyF8},    {67, kKeyF9},   {68, kKeyF10},
    {72, kKeyUp}, {75, kKeyLeft}, {77, kKeyRight}, {80, kKeyDown},
};

constexpr int kStopAreaWidth = 46;
constexpr int kStopAreaHeight = 61;

// Tries before a wait gives up on a clock that does not move (a host that will not sleep while
// input is pending); real time always moves, so this only ends waits that could never end.
constexpr int kStalledWaitLimit = 64;

}  // namespace

int16_t TranslateExtendedKey(int scanCode) {
  for (const ExtendedKey& k : kExtendedKeys) {
    if (k.scanCode == scanCode) return k.keyCode;
  }
  return static_cast<int16_t>(scanCode);
}

int ReadRawKey() { return host::Current()->ReadKey(); }

int16_t WaitForInput(int16_t* leftClick, int16_t* rightClick, int16_t* x, int16_t* y, int16_t stopX,
                     int16_t stopY, int16_t wait) {
  host::Host* h = host::Current();
  int16_t result = 0;
  *leftClick = 0;
  *rightClick = 0;
  *x = 0;
  *y = 0;
  for (;;) {
    if (h->KeyPending()) {
      int key = h->ReadKey();
      if (key == 0) return TranslateExtendedKey(h->ReadKey());
      return static_cast<int16_t>(key);
    }
    host::MouseRelease left = gk::MouseReleases(host::MouseButton::kLeft);
    if (left.count > 0) {
      *leftClick = 1;
      *x = static_cast<int16_t>(left.x);
      *y = static_cast<int16_t>(left.y);
      if (stopX <= left.x && left.x <= stopX + kStopAreaWidth - 1 && stopY <= left.y &&
          left.y <= stopY + kStopAreaHeight - 1) {
        *leftClick = 0;
        result = kKeyEsc;
      }
      return result;
    }
    host::MouseRelease right = gk::MouseReleases(host::MouseButton::kRight);
    if (right.count > 0) {
      *rightClick = 1;
      *x = static_cast<int16_t>(right.x);
      *y = static_cast<int16_t>(right.y);
      return result;
    }
    if (!wait) return result;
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

void TimedWait(uint16_t ms, int16_t interruptible) {
  host::Host* h = host::Current();
  sk::StartCountdown(ms);
  int stalled = 0;
  while (!sk::CountdownDone()) {
    if (interruptible) {
      if (gk::MouseReleases(host::MouseButton::kLeft).count > 0) return;
      if (h->KeyPending()) return;
    }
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
