/*
 * Starts and shuts down SDL, turns its events into queued keys, counted mouse releases and pointer
 * state, and lets the caller wait without starving sound or screen. Wait() drains SDL's queue,
 * calls the audio pump, tests its condition, shows a changed picture and sleeps, round after
 * round. QueryRelease() does the same work once per poll. Shutdown can come from the destructor or
 * from process exit, so Close() may run more than once.
 */
#include "platform/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/key_codes.h"
#include "platform/quit.h"
#include "platform/screenshot.h"
#include "platform/sdl_policy.h"

namespace host {

namespace {

constexpr int kPumpIntervalMs = 5;  // well inside the 10 ms the sound kit needs
// Caps every sleep so that nothing can hold a wait far longer than asked, even if a wake-up
// got lost; costs a handful of wake-ups a second.
constexpr int kMaxSleepMs = 1000;

SdlHost* openHost = nullptr;

void CloseOpenHostAtExit() {
  if (openHost != nullptr) openHost->Close();
}

}  // namespace

SdlHost::SdlHost() {
  startTicks_ = SDL_GetTicks64();
  // Hints come before SDL_Init(). This one lets the click that gives the window focus also count
  // as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  policy::SetHints();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start SDL video: ") + SDL_GetError();
    return;
  }
  // With no display SDL falls back to drawing nowhere; a child would face a program waiting
  // for keys it cannot be shown. Only take that when asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    error_ = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
    SDL_Quit();
    return;
  }
  // Registered before anything is opened: quit::Now() leaves through exit().
  static bool atExitRegistered = false;
  // An exit handler cannot be taken back, so it is registered once and finds the current host
  // through openHost.
  if (!atExitRegistered) {
    std::atexit(CloseOpenHostAtExit);
    atExitRegistered = true;
  }
  // Set before the window opens, so that an exit during OpenWindow() still closes what exists by
  // then. Sound is optional: ok_ becomes true whether or not OpenAudio() got a device.
  openHost = this;
  if (!OpenWindow()) return;
  OpenAudio();
  ok_ = true;
}

SdlHost::~SdlHost() { Close(); }

// A second call finds null handles and SDL shut down, so it neither quits SDL nor reports the end
// again. Textures go before their renderer, and the renderer before its window.
void SdlHost::Close() {
  if (openHost == this) openHost = nullptr;
  CloseAudio();
  if (cursorTexture_ != nullptr) SDL_DestroyTexture(cursorTexture_);
  if (screenTexture_ != nullptr) SDL_DestroyTexture(screenTexture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  const bool wasOpen = window_ != nullptr || SDL_WasInit(0) != 0;
  cursorTexture_ = nullptr;
  screenTexture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  ok_ = false;
  if (wasOpen) SDL_Quit();
  if (wasOpen) policy::ProgramEnded();
}

void SdlHost::SaveScreenshot() {
  // host:: picks the free function; the bare name would find this method. It gets the unscaled
  // frame, without the arrow.
  const std::string path =
      host::SaveScreenshot(policy::ScreenshotFolder(), frame_.pixels, frame_.palette);
  if (!path.empty()) policy::ScreenshotSaved(path);
}

// --- Events.

void SdlHost::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit::Now();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit::Now();
        case SDL_WINDOWEVENT_ENTER:
          mouseInside_ = true;
          needPresent_ = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          mouseInside_ = false;
          needPresent_ = true;
          break;
        default:  // exposed, resized, shown, restored...: draw again
          needPresent_ = true;
          break;
      }
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event);
      break;
    case SDL_TEXTINPUT:
      HandleText(event);
      break;
    case SDL_MOUSEMOTION:
      touching_ = event.motion.which == SDL_TOUCH_MOUSEID;
      mouseX_ = event.motion.x;
      mouseY_ = event.motion.y;
      mouseInside_ = true;
      if (cursorVisible_) needPresent_ = true;
      break;
    case SDL_MOUSEBUTTONUP: {
      touching_ = event.button.which == SDL_TOUCH_MOUSEID;
      // Counted even on the black border, where no release is recorded, since a tap anywhere may
      // stand for Space.
      if (touching_) ++taps_;
      mouseX_ = event.button.x;
      mouseY_ = event.button.y;
      int index = -1;
      if (event.button.button == SDL_BUTTON_LEFT) index = static_cast<int>(MouseButton::kLeft);
      if (event.button.button == SDL_BUTTON_RIGHT) index = static_cast<int>(MouseButton::kRight);
      int x = 0, y = 0;
      if (index >= 0 && MouseToScreen(event.button.x, event.button.y, &x, &y)) {
        ++releases_[index].count;
        releases_[index].x = x;
        releases_[index].y = y;
        ++arrivals_;
      }
      break;
    }
    default:
      break;
  }
}

void SdlHost::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void SdlHost::CallPump() {
  if (pump_ == nullptr) return;
  lastPumpMs_ = NowMs();
  if (!pump_()) pump_ = nullptr;
}

void SdlHost::Wait(WaitFor what, uint32_t deadlineMs) {
  const uint64_t arrivalsAtStart = arrivals_;
  const uint64_t tapsAtStart = taps_;
  for (;;) {
    PumpEvents();
    CallPump();
    const uint32_t now = NowMs();
    int sleepMs = kMaxSleepMs;
    switch (what) {
      case WaitFor::kDeadline: {
        if (arrivals_ != arrivalsAtStart) return;
        // The signed difference stays right when the 32-bit clock wraps: deadline 5 at time
        // 0xFFFFFFF0 leaves 21 ms.
        const int32_t left = static_cast<int32_t>(deadlineMs - now);
        if (left <= 0) return;
        sleepMs = std::min(sleepMs, static_cast<int>(left));
        break;
      }
      case WaitFor::kInput:
        if (!presses_.empty() || releases_[0].count > 0 || releases_[1].count > 0) return;
        break;
      case WaitFor::kKey:
        // Where only a key goes on ("Press the Space Bar..."), a tap is a Space: a tablet has
        // no keys.
        if (taps_ != tapsAtStart && presses_.empty())
          AddPress(KeyCodes{1, {keys::kKeySpace, 0}, false});
        // ReadKey() takes the front press right after this wait, so a mouse click alone must not
        // end it.
        if (!presses_.empty()) return;
        break;
    }
    PresentIfNeeded(false);
    if (pump_ != nullptr) sleepMs = std::min(sleepMs, kPumpIntervalMs);
    // sleepMs is at least 1 here, as std::clamp() needs for its bounds; a result of 0 becomes 1,
    // so the loop cannot spin.
    sleepMs = std::clamp(SettleAudio(now), 1, sleepMs);
    SDL_Event event;
    // True means the event has left SDL's queue: it is handled here or lost.
    if (policy::SleepUntilInput(sleepMs, &event)) HandleEvent(event);
  }
}

// --- Mouse.

MouseRelease SdlHost::QueryRelease(MouseButton button) {
  PumpEvents();
  CallPump();
  PresentIfNeeded(true);
  MouseRelease& record = releases_[static_cast<int>(button) & 1];
  // Copied before the count is cleared: two clicks since the last query come back as count 2 with
  // the second one's place.
  const MouseRelease result = record;
  record.count = 0;
  return result;
}

// --- Time.

uint32_t SdlHost::NowMs() { return static_cast<uint32_t>(SDL_GetTicks64() - startTicks_); }

// May return before the deadline: a key or release arriving meanwhile ends the wait.
void SdlHost::WaitUntil(uint32_t deadlineMs) { Wait(WaitFor::kDeadline, deadlineMs); }

void SdlHost::WaitForEvent() { Wait(WaitFor::kInput, 0); }

// --- Standard output.

void SdlHost::WriteStdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void SdlHost::FileSaved(std::string_view name) { policy::FileSaved(name); }

}  // namespace host
