/*
 * Draws the program's frame and the mouse arrow in the window, and converts positions between
 * window and screen both ways. Present() first brings the layout up to date, then rescales the
 * frame if it changed, and puts the arrow on top. The scaling tables and the click conversion
 * share ScreenCoordinate(), so a click hits the pixel seen under the pointer. Three kinds of
 * coordinates meet here: the frame's pixels, the renderer's output pixels and SDL's window units,
 * and the last two differ on high-density displays.
 */
#include "platform/sdl_view.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl_host.h"
#include "platform/sdl_policy.h"

namespace host {

namespace {

// Limits a program that polls in a tight loop to about 60 pictures a second.
constexpr uint32_t kPollPresentIntervalMs = 16;
constexpr double kCursorScale = 2.5;  // times a desktop arrow, for a child's hand

// A classic arrow; 'X' is drawn in colour 0, '.' in colour 15, the rest is see-through.
constexpr int kCursorWidth = 12;
constexpr int kCursorHeight = 20;
// Each string needs kCursorWidth characters, because MakeCursorTexture() indexes them without
// checking their length.
constexpr const char* kCursorShape[kCursorHeight] = {
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ",
    "X....X      ", "X.....X     ", "X......X    ", "X.......X   ", "X........X  ",
    "X.........X ", "X..........X", "X......XXXXX", "X...X..X    ", "X..XX..X    ",
    "X.X  X..X   ", "XX   X..X   ", "X     X..X  ", "      X..X  ", "       XX   ",
};

// Offset of the first window pixel that shows screen coordinate `s`.
int FirstOffsetShowing(int s, int extent, int screenExtent) {
  // Finds the smallest offset whose centre, offset + 0.5, lies at or past s * extent /
  // screenExtent. Doubling both sides keeps the half in whole numbers, and the division below
  // rounds up. Row 1 of 350 in 480 gives n = 610 and offset 1; row 2 gives n = 1570 and offset 3.
  const int64_t n = 2 * static_cast<int64_t>(s) * extent - screenExtent;
  if (n <= 0) return 0;
  return static_cast<int>((n + 2 * screenExtent - 1) / (2 * static_cast<int64_t>(screenExtent)));
}

// Takes the middle of the run of offsets that show `s`: row 1 of 350 in 480 covers offsets 1 to 2,
// and the result is 1.
int MiddleOffsetShowing(int s, int extent, int screenExtent) {
  const int first = FirstOffsetShowing(s, extent, screenExtent);
  const int last = FirstOffsetShowing(s + 1, extent, screenExtent) - 1;
  if (last < first) return std::min(first, extent - 1);  // too small a window to show it
  return (first + last) / 2;
}

// Matches SDL_PIXELFORMAT_ARGB8888, with alpha always full; see-through cursor texels are a plain
// 0 instead.
uint32_t Argb(const Rgb& c) {
  return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

bool SameRgb(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

Viewport LetterboxViewport(int outputWidth, int outputHeight) {
  Viewport v;
  if (outputWidth <= 0 || outputHeight <= 0) return v;
  // Compares the two shapes by cross-multiplying, without rounding. A 1920 x 1080 area is wider
  // than 4:3, so the height fills it, the width becomes 1440 and each side gets a bar of 240.
  if (static_cast<int64_t>(outputWidth) * kDisplayHeight >=
      static_cast<int64_t>(outputHeight) * kDisplayWidth) {
    v.h = outputHeight;
    v.w = static_cast<int>(static_cast<int64_t>(outputHeight) * kDisplayWidth / kDisplayHeight);
  } else {
    v.w = outputWidth;
    v.h = static_cast<int>(static_cast<int64_t>(outputWidth) * kDisplayHeight / kDisplayWidth);
  }
  // Rounding down can give 0 in a very narrow area: width 1 makes height 0.
  v.w = std::max(v.w, 1);
  v.h = std::max(v.h, 1);
  v.x = (outputWidth - v.w) / 2;
  v.y = (outputHeight - v.h) / 2;
  return v;
}

// Takes renderer output pixels, not SDL window units; MouseToScreen() converts first. On the black
// bars it returns false and leaves the results untouched.
bool WindowToScreen(const Viewport& viewport, int windowX, int windowY, int* screenX,
                    int* screenY) {
  const int ox = windowX - viewport.x;
  const int oy = windowY - viewport.y;
  if (ox < 0 || oy < 0 || ox >= viewport.w || oy >= viewport.h) return false;
  *screenX = ScreenCoordinate(ox, viewport.w, kScreenWidth);
  *screenY = ScreenCoordinate(oy, viewport.h, kScreenHeight);
  return true;
}

void ScreenToWindow(const Viewport& viewport, int screenX, int screenY, int* windowX,
                    int* windowY) {
  *windowX = viewport.x + MiddleOffsetShowing(screenX, viewport.w, kScreenWidth);
  *windowY = viewport.y + MiddleOffsetShowing(screenY, viewport.h, kScreenHeight);
}

// The largest whole multiple that fits both ways: room for 3 across and 2 down gives 2. A display
// too small for even one still gets 1.
int StartupScale(int usableWidth, int usableHeight) {
  return std::max(1, std::min(usableWidth / kDisplayWidth, usableHeight / kDisplayHeight));
}

// ---------------------------------------------------------------------------------------------
// The SDL host's window.

bool SdlHost::OpenWindow() {
  window_ = policy::OpenWindow();
  if (window_ == nullptr) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kDisplayWidth / 4, kDisplayHeight / 4);
  // Falls back to the software renderer when SDL's first choice cannot be created.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_ShowWindow(window_);
  // Characters come from the text events, as the keyboard layout makes them.
  SDL_StartTextInput();
  // Present() draws the arrow itself, so the system's pointer is hidden.
  SDL_ShowCursor(SDL_DISABLE);
  int x = 0, y = 0;
  // The pointer may already be over the window, so its place is asked for instead of waiting for
  // an event.
  mouseInside_ = SDL_GetMouseFocus() == window_;
  SDL_GetMouseState(&x, &y);
  mouseX_ = x;
  mouseY_ = y;
  Present();
  return true;
}

void SdlHost::SetFrame(const Frame& frame) {
  // Copies only the pointers: the pixels, palette and version stay the caller's and must outlive
  // their use here. Clearing frameShown_ forces a rescale even if the new frame's version equals
  // the old one's.
  frame_ = frame;
  frameShown_ = false;
  needPresent_ = true;
}

bool SdlHost::UpdateLayout() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
  const Viewport v = policy::ViewportFor(w, h);
  if (v.x == viewport_.x && v.y == viewport_.y && v.w == viewport_.w && v.h == viewport_.h) {
    return false;
  }
  viewport_ = v;
  columnSource_.resize(v.w);
  rowSource_.resize(v.h);
  for (int i = 0; i < v.w; ++i) columnSource_[i] = ScreenCoordinate(i, v.w, kScreenWidth);
  for (int i = 0; i < v.h; ++i) rowSource_[i] = ScreenCoordinate(i, v.h, kScreenHeight);
  if (screenTexture_ != nullptr) SDL_DestroyTexture(screenTexture_);
  // The texture is exactly as large as the viewport, so Present() copies it pixel for pixel. The
  // new one is blank, hence frameShown_ is cleared.
  screenTexture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, v.w, v.h);
  frameShown_ = false;
  needPresent_ = true;
  return true;
}

// The frame is scaled here rather than by the renderer, so that which screen pixel lands on
// which window pixel is known exactly, whatever the renderer's sampling rules.
void SdlHost::ScaleFrame() {
  void* texels = nullptr;
  int pitch = 0;
  // On failure shownVersion_ and frameShown_ stay as they were, so a later Present() tries again.
  if (SDL_LockTexture(screenTexture_, nullptr, &texels, &pitch) != 0) return;
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = Argb(frame_.palette[i]);
  auto* base = static_cast<uint8_t*>(texels);
  for (int y = 0; y < viewport_.h; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * pitch);
    // Neighbouring rows that show the same screen row are copied, not converted again. Rows are
    // stepped by pitch, which may be more than 4 bytes a pixel.
    if (y > 0 && rowSource_[y] == rowSource_[y - 1]) {
      std::memcpy(out, base + static_cast<size_t>(y - 1) * pitch, viewport_.w * 4u);
      continue;
    }
    const uint8_t* in = frame_.pixels + static_cast<size_t>(rowSource_[y]) * kScreenWidth;
    // The mask keeps any pixel value inside the 16 colours.
    for (int x = 0; x < viewport_.w; ++x) out[x] = colours[in[columnSource_[x]] & 15];
  }
  SDL_UnlockTexture(screenTexture_);
  shownVersion_ = *frame_.version;
  frameShown_ = true;
}

void SdlHost::MakeCursorTexture() {
  const Rgb outline = frame_.palette != nullptr ? frame_.palette[0] : Rgb{0, 0, 0};
  const Rgb fill = frame_.palette != nullptr ? frame_.palette[15] : Rgb{255, 255, 255};
  // The arrow follows palette entries 0 and 15, so it is rebuilt only when one of them changes.
  if (cursorTexture_ != nullptr && cursorTextureValid_ && SameRgb(outline, cursorColours_[0]) &&
      SameRgb(fill, cursorColours_[1])) {
    return;
  }
  if (cursorTexture_ == nullptr) {
    cursorTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, kCursorWidth, kCursorHeight);
    if (cursorTexture_ == nullptr) return;
    // Blending is what makes the texels with alpha 0 see-through.
    SDL_SetTextureBlendMode(cursorTexture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cursorTexture_, SDL_ScaleModeNearest);
  }
  uint32_t texels[kCursorWidth * kCursorHeight];
  for (int y = 0; y < kCursorHeight; ++y) {
    for (int x = 0; x < kCursorWidth; ++x) {
      const char c = kCursorShape[y][x];
      texels[y * kCursorWidth + x] = c == 'X' ? Argb(outline) : c == '.' ? Argb(fill) : 0;
    }
  }
  SDL_UpdateTexture(cursorTexture_, nullptr, texels, kCursorWidth * 4);
  cursorColours_[0] = outline;
  cursorColours_[1] = fill;
  cursorTextureValid_ = true;
}

void SdlHost::Present() {
  if (renderer_ == nullptr) return;
  // Comes first because a new size replaces the texture and clears frameShown_, which the steps
  // below depend on.
  UpdateLayout();
  const bool haveFrame = frame_.pixels != nullptr && frame_.palette != nullptr &&
                         frame_.version != nullptr && screenTexture_ != nullptr;
  if (haveFrame && (!frameShown_ || *frame_.version != shownVersion_)) ScaleFrame();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (haveFrame && frameShown_) {
    const SDL_Rect dst{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    SDL_RenderCopy(renderer_, screenTexture_, nullptr, &dst);
  }
  if (cursorVisible_ && mouseInside_ && !touching_) {
    MakeCursorTexture();
    if (cursorTexture_ != nullptr) {
      int windowW = 1, windowH = 1, outW = 1, outH = 1;
      SDL_GetWindowSize(window_, &windowW, &windowH);
      SDL_GetRendererOutputSize(renderer_, &outW, &outH);
      // Output pixels per arrow texel. A viewport twice kDisplayWidth wide gives 5, so on a
      // desktop the 12 x 20 arrow covers 60 x 100. Its tip is the texture's top left corner, so
      // the position needs no offset.
      const double cell = kCursorScale * viewport_.w / kDisplayWidth;
      const SDL_Rect dst{
          mouseX_ * outW / std::max(windowW, 1), mouseY_ * outH / std::max(windowH, 1),
          std::max(1, static_cast<int>(std::lround(kCursorWidth * cell))),
          std::max(1,
                   static_cast<int>(std::lround(kCursorHeight * cell * policy::CursorRowScale())))};
      SDL_RenderCopy(renderer_, cursorTexture_, nullptr, &dst);
    }
  }
  SDL_RenderPresent(renderer_);
  needPresent_ = false;
  lastPresentMs_ = NowMs();
}

void SdlHost::PresentIfNeeded(bool rateLimited) {
  // The program may draw into its frame without calling the host; the changed version number is
  // what shows it.
  const bool frameChanged =
      frame_.version != nullptr && (!frameShown_ || *frame_.version != shownVersion_);
  if (!needPresent_ && !frameChanged) return;
  // Nothing is lost by skipping: the flags stay set, and a later poll or wait draws the picture.
  if (rateLimited && NowMs() - lastPresentMs_ < kPollPresentIntervalMs) return;
  Present();
}

void SdlHost::SetCursorVisible(bool visible) {
  if (visible != cursorVisible_) needPresent_ = true;
  cursorVisible_ = visible;
}

void SdlHost::SetCursorPosition(int x, int y) {
  if (window_ == nullptr) return;
  UpdateLayout();
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  int outX = 0, outY = 0;
  ScreenToWindow(viewport_, x, y, &outX, &outY);
  int windowW = 1, windowH = 1, outW = 1, outH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // Back from output pixels to window units, which mouseX_ and SDL_WarpMouseInWindow() use.
  mouseX_ = outX * windowW / std::max(outW, 1);
  mouseY_ = outY * windowH / std::max(outH, 1);
  // Only take the pointer while it is ours: never pull it across someone else's desktop.
  if (SDL_GetKeyboardFocus() == window_) {
    SDL_WarpMouseInWindow(window_, mouseX_, mouseY_);
    mouseInside_ = true;
  }
  if (cursorVisible_) needPresent_ = true;
}

bool SdlHost::MouseToScreen(int mouseX, int mouseY, int* screenX, int* screenY) {
  UpdateLayout();
  int windowW = 1, windowH = 1, outW = 1, outH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // On a high-density display one window unit spans several output pixels, and this aims at their
  // middle: with 1280 output pixels for 640 units, position 10 becomes 20 + 1 = 21.
  const int px = mouseX * outW / std::max(windowW, 1) + (outW > windowW ? outW / windowW / 2 : 0);
  const int py = mouseY * outH / std::max(windowH, 1) + (outH > windowH ? outH / windowH / 2 : 0);
  return WindowToScreen(viewport_, px, py, screenX, screenY);
}

void SdlHost::ToggleFullscreen() {
  policy::ToggleFullscreen(window_);
  // The new size is not read here; the next Present() picks it up through UpdateLayout().
  needPresent_ = true;
}

}  // namespace host
