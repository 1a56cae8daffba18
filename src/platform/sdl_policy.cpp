#include "platform/sdl_policy.h"

#include <SDL.h>

#include <cstring>

#include "platform/host.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web_page.h"
#endif

namespace host::policy {

#ifdef __EMSCRIPTEN__
// --- In a browser: the page around the canvas does what a desktop's window manager does.

void SetHints() {
  // Drawn into a 2-D canvas, pixel for pixel; WebGL would add nothing but a context to lose.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

SDL_Window* OpenWindow() {
  // The canvas holds the screen's own pixels; the page stretches it to 4:3 and to the window,
  // without smoothing. A resizable SDL window would make SDL size the canvas itself.
  return SDL_CreateWindow("Brovik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                          kScreenHeight, SDL_WINDOW_SHOWN);
}

Viewport ViewportFor(int width, int height) {
  return Viewport{0, 0, width, height};  // the page letterboxes the canvas
}

// The page shows the 640 x 350 canvas stretched to 4:3: the cursor is drawn that much shorter
// so that it looks as on the desktop.
double CursorRowScale() { return static_cast<double>(kScreenHeight) / kDisplayHeight; }

bool SleepUntilInput(int ms, SDL_Event* /*event*/) {
  // SDL's wait polls every millisecond here; the page wakes the program on input instead.
  web::SleepUntilInput(ms);
  return false;
}

void ToggleFullscreen(SDL_Window* /*window*/) {
  web::ToggleFullscreen();  // the browser's full screen; the page follows its size
}

// Written in memory and handed to the browser as a download.
std::string ScreenshotFolder() { return "/tmp"; }

void ScreenshotSaved(const std::string& path) {
  web::OfferDownload(path.c_str(), path.c_str() + std::strlen("/tmp/"));
}

void ProgramEnded() { web::ProgramEnded(); }

void FileSaved(std::string_view name) { web::FileSaved(name); }

// SDL's audio callback runs as long as its audio context does; a suspended context costs
// nothing. The page resumes the context at every key and click (a browser starts sound only
// after one), so a resting device suspends it again.
// clang-format off: the body is JavaScript.
EM_JS(void, brovik_audio_rest, (int rest), {
  const sdl = Module['SDL2'];
  const context = sdl ? sdl.audioContext : undefined;
  if (!context) return;
  if (rest) {
    if (context.state == 'running') context.suspend();
  } else if (context.state != 'running') {
    context.resume();
  }
});
// clang-format on

void RestAudio(uint32_t /*device*/, bool rest) { brovik_audio_rest(rest ? 1 : 0); }

void KeepAudioResting() { brovik_audio_rest(1); }

#else
// --- On a desktop.

void SetHints() {}

SDL_Window* OpenWindow() {
  SDL_Rect usable{0, 0, kDisplayWidth, kDisplayHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    usable = {0, 0, kDisplayWidth, kDisplayHeight};
  }
  const int scale = StartupScale(usable.w, usable.h);
  // Hidden until the renderer exists: an OpenGL renderer (also the one SDL may put behind the
  // software renderer's window surface) replaces the window with a new one, and the desktop
  // would see a window open, vanish and open again.
  return SDL_CreateWindow("Brovik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          kDisplayWidth * scale, kDisplayHeight * scale,
                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
}

Viewport ViewportFor(int width, int height) { return LetterboxViewport(width, height); }

double CursorRowScale() { return 1.0; }

bool SleepUntilInput(int ms, SDL_Event* event) { return SDL_WaitEventTimeout(event, ms) != 0; }

void ToggleFullscreen(SDL_Window* window) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string ScreenshotFolder() { return ""; }

void ScreenshotSaved(const std::string& /*path*/) {}

void ProgramEnded() {}

void FileSaved(std::string_view /*name*/) {}

// SDL's audio thread takes the device's lock before each buffer it fills: held, it sleeps until
// the lock is given back. The device plays out what it already has and then idles.
void RestAudio(uint32_t device, bool rest) {
  if (rest) {
    SDL_LockAudioDevice(device);
  } else {
    SDL_UnlockAudioDevice(device);
  }
}

void KeepAudioResting() {}

#endif

}  // namespace host::policy
