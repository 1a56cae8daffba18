#include "platform/sdl_host.h"

#include <SDL.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/key_codes.h"
#include "platform/quit.h"
#include "platform/web_page.h"

namespace host {

namespace {

constexpr int kDisplayWidth = 640;  // the 4:3 shape the 350 rows are stretched to
constexpr int kDisplayHeight = 480;
constexpr size_t kKeyBufferPresses = 15;  // what the PC BIOS buffer held; more are dropped
constexpr int kPumpIntervalMs = 5;        // well inside the 10 ms the sound kit needs
// Caps every sleep so that nothing can hold a wait far longer than asked, even if a wake-up
// got lost; costs a handful of wake-ups a second.
constexpr int kMaxSleepMs = 1000;
constexpr uint32_t kPollPresentIntervalMs = 16;
constexpr double kCursorScale = 2.5;  // times a desktop arrow, for a child's hand
#ifdef __EMSCRIPTEN__
// The page shows the 640 x 350 canvas stretched to 4:3: the cursor is drawn that much shorter
// so that it looks as on the desktop.
constexpr double kCursorRows = static_cast<double>(kScreenHeight) / kDisplayHeight;
#else
constexpr double kCursorRows = 1.0;
#endif

// A classic arrow; 'X' is drawn in colour 0, '.' in colour 15, the rest is see-through.
constexpr int kCursorWidth = 12;
constexpr int kCursorHeight = 20;
constexpr const char* kCursorShape[kCursorHeight] = {
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ",
    "X....X      ", "X.....X     ", "X......X    ", "X.......X   ", "X........X  ",
    "X.........X ", "X..........X", "X......XXXXX", "X...X..X    ", "X..XX..X    ",
    "X.X  X..X   ", "XX   X..X   ", "X     X..X  ", "      X..X  ", "       XX   ",
};

SdlHost* openHost = nullptr;

void CloseOpenHostAtExit() {
  if (openHost != nullptr) openHost->Close();
}

// Offset of the first window pixel that shows screen coordinate `s`.
int FirstOffsetShowing(int s, int extent, int screenExtent) {
  const int64_t n = 2 * static_cast<int64_t>(s) * extent - screenExtent;
  if (n <= 0) return 0;
  return static_cast<int>((n + 2 * screenExtent - 1) / (2 * static_cast<int64_t>(screenExtent)));
}

int MiddleOffsetShowing(int s, int extent, int screenExtent) {
  const int first = FirstOffsetShowing(s, extent, screenExtent);
  const int last = FirstOffsetShowing(s + 1, extent, screenExtent) - 1;
  if (last < first) return std::min(first, extent - 1);  // too small a window to show it
  return (first + last) / 2;
}

uint32_t Argb(const Rgb& c) {
  return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

bool SameRgb(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Kept free of objects with destructors: libpng leaves it by longjmp on errors.
bool WritePngRows(png_structp png, png_infop info, FILE* file, const uint8_t* pixels, int width,
                  int height, const png_color* colours, uint8_t* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; x += 2) {
      const uint8_t hi = src[x] & 15;
      const uint8_t lo = x + 1 < width ? (src[x + 1] & 15) : 0;
      row[x / 2] = static_cast<uint8_t>(hi << 4 | lo);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pure pieces.

Viewport LetterboxViewport(int outputWidth, int outputHeight) {
  Viewport v;
  if (outputWidth <= 0 || outputHeight <= 0) return v;
  if (static_cast<int64_t>(outputWidth) * kDisplayHeight >=
      static_cast<int64_t>(outputHeight) * kDisplayWidth) {
    v.h = outputHeight;
    v.w = static_cast<int>(static_cast<int64_t>(outputHeight) * kDisplayWidth / kDisplayHeight);
  } else {
    v.w = outputWidth;
    v.h = static_cast<int>(static_cast<int64_t>(outputWidth) * kDisplayHeight / kDisplayWidth);
  }
  v.w = std::max(v.w, 1);
  v.h = std::max(v.h, 1);
  v.x = (outputWidth - v.w) / 2;
  v.y = (outputHeight - v.h) / 2;
  return v;
}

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

int StartupScale(int usableWidth, int usableHeight) {
  return std::max(1, std::min(usableWidth / kDisplayWidth, usableHeight / kDisplayHeight));
}

KeyCodes TranslateKey(int32_t sym, uint16_t mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  auto ascii = [](int c) {
    KeyCodes k;
    k.count = 1;
    k.code[0] = c;
    return k;
  };
  auto extended = [](int scan) {
    KeyCodes k;
    k.count = 2;
    k.code[1] = scan;
    return k;
  };

  // Function keys: plain, Shift, Ctrl and Alt each have their own scan codes.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    const int n = sym - SDLK_F1;
    if (alt) return extended(keys::kScanAltF1 + n);
    if (ctrl) return extended(keys::kScanCtrlF1 + n);
    if (shift) return extended(keys::kScanShiftF1 + n);
    return extended(keys::kScanF1 + n);
  }
  if (sym == SDLK_F11 || sym == SDLK_F12) {
    const int n = sym - SDLK_F11;
    if (alt) return extended(keys::kScanAltF11 + n);
    if (ctrl) return extended(keys::kScanCtrlF11 + n);
    if (shift) return extended(keys::kScanShiftF11 + n);
    return extended(keys::kScanF11 + n);
  }

  struct Navigation {
    int32_t sym;
    int scan;
    int ctrlScan;  // 0: Ctrl gives the plain code
  };
  static constexpr Navigation kNavigation[] = {
      {SDLK_HOME, keys::kScanHome, keys::kScanCtrlHome},
      {SDLK_UP, keys::kScanUp, 0},
      {SDLK_PAGEUP, keys::kScanPageUp, keys::kScanCtrlPageUp},
      {SDLK_LEFT, keys::kScanLeft, keys::kScanCtrlLeft},
      {SDLK_RIGHT, keys::kScanRight, keys::kScanCtrlRight},
      {SDLK_END, keys::kScanEnd, keys::kScanCtrlEnd},
      {SDLK_DOWN, keys::kScanDown, 0},
      {SDLK_PAGEDOWN, keys::kScanPageDown, keys::kScanCtrlPageDown},
      {SDLK_INSERT, keys::kScanInsert, 0},
      {SDLK_DELETE, keys::kScanDelete, 0},
  };
  for (const Navigation& n : kNavigation) {
    if (n.sym == sym) return extended(ctrl && n.ctrlScan != 0 ? n.ctrlScan : n.scan);
  }

  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ascii(ctrl ? keys::kKeyCtrlEnter : keys::kKeyEnter);
    case SDLK_ESCAPE:
      return ascii(keys::kKeyEsc);
    case SDLK_BACKSPACE:
      return ascii(ctrl ? keys::kKeyCtrlBackspace : keys::kKeyBackspace);
    case SDLK_TAB:
      return shift ? extended(keys::kScanShiftTab) : ascii(keys::kKeyTab);
    case SDLK_SPACE:
      return ascii(keys::kKeySpace);
    // The keypad gives digits and signs whatever Num Lock says: children type numbers on it.
    case SDLK_KP_0:
      return ascii('0');
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    case SDLK_KP_9:
      return ascii('1' + (sym - SDLK_KP_1));
    case SDLK_KP_PERIOD:
      return ascii('.');
    case SDLK_KP_PLUS:
      return ascii('+');
    case SDLK_KP_MINUS:
      return ascii('-');
    case SDLK_KP_MULTIPLY:
      return ascii('*');
    case SDLK_KP_DIVIDE:
      return ascii('/');
    default:
      break;
  }

  // Keys that type a character: what they type depends on the keyboard layout, so it is taken
  // from the text the system reports for the press, except with Ctrl or Alt held.
  const bool typing = sym >= 32 && sym != 127 && (sym & SDLK_SCANCODE_MASK) == 0;
  if (!typing) return KeyCodes{};
  if (alt) {
    static constexpr char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
    static constexpr char kTopRow[] = "1234567890-=";
    if (sym >= 'a' && sym <= 'z') {
      const char* at = std::find(kRows, kRows + sizeof kRows, static_cast<char>(sym));
      return extended(keys::kScanAltQ + static_cast<int>(at - kRows));
    }
    const char* at = sym < 127 ? std::strchr(kTopRow, static_cast<int>(sym)) : nullptr;
    return at != nullptr ? extended(keys::kScanAlt1 + static_cast<int>(at - kTopRow)) : KeyCodes{};
  }
  if (ctrl) return sym >= 'a' && sym <= 'z' ? ascii(sym - 'a' + 1) : KeyCodes{};
  KeyCodes k;
  k.fromText = true;
  return k;
}

std::vector<int> TranslateText(const char* utf8) {
  std::vector<int> codes;
  for (const char* c = utf8; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    // Characters outside ASCII (and each byte of their UTF-8) have no glyph in the fonts.
    if (byte >= 32 && byte < 127) codes.push_back(byte);
  }
  return codes;
}

bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     const Rgb* palette, std::string* error) {
  if (width <= 0 || height <= 0 || pixels == nullptr || palette == nullptr) {
    *error = "nothing to write";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  png_color colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  std::vector<uint8_t> row((width + 1) / 2);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = png != nullptr && info != nullptr &&
            WritePngRows(png, info, file, pixels, width, height, colours, row.data());
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    *error = path + ": could not write the PNG";
    std::remove(path.c_str());
  }
  return ok;
}

std::string NextScreenshotName(const std::string& directory) {
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "brovik-%04d.png", n);
    const std::string path = directory.empty() ? name : directory + "/" + name;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return path;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// The host.

SdlHost::SdlHost() {
  startTicks_ = SDL_GetTicks64();
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
#ifdef __EMSCRIPTEN__
  // Drawn into a 2-D canvas, pixel for pixel; WebGL would add nothing but a context to lose.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#endif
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
  if (!atExitRegistered) {
    std::atexit(CloseOpenHostAtExit);
    atExitRegistered = true;
  }
  openHost = this;
  if (!OpenWindow()) return;
  OpenAudio();
  ok_ = true;
}

SdlHost::~SdlHost() { Close(); }

void SdlHost::Close() {
  if (openHost == this) openHost = nullptr;
  if (audioDevice_ != 0) {
    SDL_CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
  }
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
#ifdef __EMSCRIPTEN__
  if (wasOpen) web::ProgramEnded();
#endif
}

bool SdlHost::OpenWindow() {
#ifdef __EMSCRIPTEN__
  // The canvas holds the screen's own pixels; the page stretches it to 4:3 and to the window,
  // without smoothing. A resizable SDL window would make SDL size the canvas itself.
  window_ = SDL_CreateWindow("Brovik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                             kScreenHeight, SDL_WINDOW_SHOWN);
#else
  SDL_Rect usable{0, 0, kDisplayWidth, kDisplayHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    usable = {0, 0, kDisplayWidth, kDisplayHeight};
  }
  const int scale = StartupScale(usable.w, usable.h);
  // Hidden until the renderer exists: an OpenGL renderer (also the one SDL may put behind the
  // software renderer's window surface) replaces the window with a new one, and the desktop
  // would see a window open, vanish and open again.
  window_ = SDL_CreateWindow("Brovik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kDisplayWidth * scale, kDisplayHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
#endif
  if (window_ == nullptr) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kDisplayWidth / 4, kDisplayHeight / 4);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_ShowWindow(window_);
  // Characters come from the text events, as the keyboard layout makes them.
  SDL_StartTextInput();
  SDL_ShowCursor(SDL_DISABLE);
  int x = 0, y = 0;
  mouseInside_ = SDL_GetMouseFocus() == window_;
  SDL_GetMouseState(&x, &y);
  mouseX_ = x;
  mouseY_ = y;
  Present();
  return true;
}

void SdlHost::OpenAudio() {
  std::string reason;
  auto tryOpen = [&]() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // No changes allowed: SDL converts to whatever the device really takes.
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audioDevice_ == 0) {
      reason = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    audioRate_ = want.freq;
    return true;
  };
  if (!tryOpen()) {
    std::fprintf(stderr, "brovik: no sound device (%s); running silently\n", reason.c_str());
    // The dummy driver keeps the stream's clock running, so sounds still take their time.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    tryOpen();
  }
  const uint32_t now = NowMs();
  queueEmpty_ = true;
  emptySinceMs_ = now;
  observedMs_ = now;
  if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 0);
}

// --- Display.

void SdlHost::SetFrame(const Frame& frame) {
  frame_ = frame;
  frameShown_ = false;
  needPresent_ = true;
}

bool SdlHost::UpdateLayout() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
#ifdef __EMSCRIPTEN__
  const Viewport v{0, 0, w, h};  // the page letterboxes the canvas
#else
  const Viewport v = LetterboxViewport(w, h);
#endif
  if (v.x == viewport_.x && v.y == viewport_.y && v.w == viewport_.w && v.h == viewport_.h) {
    return false;
  }
  viewport_ = v;
  columnSource_.resize(v.w);
  rowSource_.resize(v.h);
  for (int i = 0; i < v.w; ++i) columnSource_[i] = ScreenCoordinate(i, v.w, kScreenWidth);
  for (int i = 0; i < v.h; ++i) rowSource_[i] = ScreenCoordinate(i, v.h, kScreenHeight);
  if (screenTexture_ != nullptr) SDL_DestroyTexture(screenTexture_);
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
  if (SDL_LockTexture(screenTexture_, nullptr, &texels, &pitch) != 0) return;
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = Argb(frame_.palette[i]);
  auto* base = static_cast<uint8_t*>(texels);
  for (int y = 0; y < viewport_.h; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * pitch);
    if (y > 0 && rowSource_[y] == rowSource_[y - 1]) {
      std::memcpy(out, base + static_cast<size_t>(y - 1) * pitch, viewport_.w * 4u);
      continue;
    }
    const uint8_t* in = frame_.pixels + static_cast<size_t>(rowSource_[y]) * kScreenWidth;
    for (int x = 0; x < viewport_.w; ++x) out[x] = colours[in[columnSource_[x]] & 15];
  }
  SDL_UnlockTexture(screenTexture_);
  shownVersion_ = *frame_.version;
  frameShown_ = true;
}

void SdlHost::MakeCursorTexture() {
  const Rgb outline = frame_.palette != nullptr ? frame_.palette[0] : Rgb{0, 0, 0};
  const Rgb fill = frame_.palette != nullptr ? frame_.palette[15] : Rgb{255, 255, 255};
  if (cursorTexture_ != nullptr && cursorTextureValid_ && SameRgb(outline, cursorColours_[0]) &&
      SameRgb(fill, cursorColours_[1])) {
    return;
  }
  if (cursorTexture_ == nullptr) {
    cursorTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, kCursorWidth, kCursorHeight);
    if (cursorTexture_ == nullptr) return;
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
      const double cell = kCursorScale * viewport_.w / kDisplayWidth;
      const SDL_Rect dst{
          mouseX_ * outW / std::max(windowW, 1), mouseY_ * outH / std::max(windowH, 1),
          std::max(1, static_cast<int>(std::lround(kCursorWidth * cell))),
          std::max(1, static_cast<int>(std::lround(kCursorHeight * cell * kCursorRows)))};
      SDL_RenderCopy(renderer_, cursorTexture_, nullptr, &dst);
    }
  }
  SDL_RenderPresent(renderer_);
  needPresent_ = false;
  lastPresentMs_ = NowMs();
}

void SdlHost::PresentIfNeeded(bool rateLimited) {
  const bool frameChanged =
      frame_.version != nullptr && (!frameShown_ || *frame_.version != shownVersion_);
  if (!needPresent_ && !frameChanged) return;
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
  const int px = mouseX * outW / std::max(windowW, 1) + (outW > windowW ? outW / windowW / 2 : 0);
  const int py = mouseY * outH / std::max(windowH, 1) + (outH > windowH ? outH / windowH / 2 : 0);
  return WindowToScreen(viewport_, px, py, screenX, screenY);
}

void SdlHost::ToggleFullscreen() {
#ifdef __EMSCRIPTEN__
  web::ToggleFullscreen();  // the browser's full screen; the page follows its size
#else
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
#endif
  needPresent_ = true;
}

void SdlHost::SaveScreenshot() {
  if (frame_.pixels == nullptr || frame_.palette == nullptr) return;
#ifdef __EMSCRIPTEN__
  // Written in memory and handed to the browser as a download.
  const std::string name = NextScreenshotName("/tmp");
#else
  const std::string name = NextScreenshotName("");
#endif
  if (name.empty()) {
    std::fprintf(stderr, "brovik: no free screenshot name left\n");
    return;
  }
  // Written under another name first, so that the picture never shows up half-written.
  const std::string temp = name + ".tmp";
  std::string error;
  if (!WriteIndexedPng(temp, frame_.pixels, kScreenWidth, kScreenHeight, frame_.palette, &error)) {
    std::fprintf(stderr, "brovik: screenshot not saved: %s\n", error.c_str());
    return;
  }
  if (std::rename(temp.c_str(), name.c_str()) != 0) {
    std::fprintf(stderr, "brovik: screenshot not saved: %s: %s\n", name.c_str(),
                 std::strerror(errno));
    std::remove(temp.c_str());
    return;
  }
#ifdef __EMSCRIPTEN__
  web::OfferDownload(name.c_str(), name.c_str() + std::strlen("/tmp/"));
#endif
}

// --- Events.

void SdlHost::HandleKeyDown(const SDL_Event& event) {
  const SDL_Keycode sym = event.key.keysym.sym;
  const uint16_t mod = event.key.keysym.mod;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0) {
    if (event.key.repeat == 0) ToggleFullscreen();
    return;
  }
  if (sym == SDLK_PRINTSCREEN) {
    if (event.key.repeat == 0) SaveScreenshot();
    return;
  }
  const KeyCodes codes = TranslateKey(sym, mod);
  // A key read here may still bring text of its own (the keypad, Space, Alt with a letter):
  // that text is dropped, so every press counts once.
  dropText_ = !codes.fromText && codes.count > 0;
  if (codes.count == 0) return;
  AddPress(codes);
}

void SdlHost::HandleText(const SDL_Event& event) {
  if (dropText_) {
    dropText_ = false;
    return;
  }
  for (const int code : TranslateText(event.text.text)) {
    KeyCodes codes;
    codes.count = 1;
    codes.code[0] = code;
    AddPress(codes);
  }
}

void SdlHost::AddPress(const KeyCodes& codes) {
  if (presses_.size() >= kKeyBufferPresses) return;
  presses_.push_back(codes);
  ++arrivals_;
}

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
        if (taps_ != tapsAtStart && presses_.empty()) AddPress(KeyCodes{1, {keys::kKeySpace, 0}});
        if (!presses_.empty()) return;
        break;
    }
    PresentIfNeeded(false);
    if (pump_ != nullptr) sleepMs = std::min(sleepMs, kPumpIntervalMs);
#ifdef __EMSCRIPTEN__
    // SDL's wait polls every millisecond here; the page wakes the program on input instead.
    web::SleepUntilInput(sleepMs);
#else
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, sleepMs) != 0) HandleEvent(event);
#endif
  }
}

// --- Keyboard and mouse.

bool SdlHost::KeyPending() {
  PumpEvents();
  CallPump();
  PresentIfNeeded(true);
  return !presses_.empty();
}

int SdlHost::ReadKey() {
  if (presses_.empty()) Wait(WaitFor::kKey, 0);
  KeyCodes& front = presses_.front();
  if (front.count == 2) {
    // Extended key: the 0 now, the scan code on the next read.
    front.count = 1;
    front.code[0] = front.code[1];
    return 0;
  }
  const int code = front.code[0];
  presses_.pop_front();
  return code;
}

MouseRelease SdlHost::QueryRelease(MouseButton button) {
  PumpEvents();
  CallPump();
  PresentIfNeeded(true);
  MouseRelease& record = releases_[static_cast<int>(button) & 1];
  const MouseRelease result = record;
  record.count = 0;
  return result;
}

// --- Time.

uint32_t SdlHost::NowMs() { return static_cast<uint32_t>(SDL_GetTicks64() - startTicks_); }

void SdlHost::WaitUntil(uint32_t deadlineMs) { Wait(WaitFor::kDeadline, deadlineMs); }

void SdlHost::WaitForEvent() { Wait(WaitFor::kInput, 0); }

// --- Audio. The device pulls from SDL's queue and plays silence when it runs dry; the stream
// position counts both, the silence estimated from the clock.

void SdlHost::NoteQueueLevel(uint32_t nowMs) {
  const size_t queued = SDL_GetQueuedAudioSize(audioDevice_) / sizeof(int16_t);
  if (queued == 0 && !queueEmpty_) {
    // It ran dry when what was queued at the last look had played, or now if that is later.
    const uint32_t drained =
        observedMs_ + static_cast<uint32_t>(observedQueued_ * 1000 / audioRate_);
    emptySinceMs_ = static_cast<int32_t>(nowMs - drained) < 0 ? nowMs : drained;
    queueEmpty_ = true;
  }
  observedMs_ = nowMs;
  observedQueued_ = queued;
}

void SdlHost::QueueAudio(const int16_t* samples, size_t count) {
  if (audioDevice_ == 0 || count == 0) return;
  const uint32_t now = NowMs();
  NoteQueueLevel(now);
  if (queueEmpty_) {
    silence_ += uint64_t{now - emptySinceMs_} * audioRate_ / 1000;
    queueEmpty_ = false;
  }
  if (SDL_QueueAudio(audioDevice_, samples, static_cast<uint32_t>(count * sizeof(int16_t))) != 0) {
    return;
  }
  queuedTotal_ += count;
  observedQueued_ += count;
}

size_t SdlHost::QueuedSamples() {
  if (audioDevice_ == 0) return 0;
  NoteQueueLevel(NowMs());
  return observedQueued_;
}

uint64_t SdlHost::StreamPosition() {
  const uint32_t now = NowMs();
  uint64_t position = 0;
  if (audioDevice_ == 0) {
    position = uint64_t{now} * audioRate_ / 1000;
  } else {
    NoteQueueLevel(now);
    position = queuedTotal_ - observedQueued_ + silence_;
    if (queueEmpty_) position += uint64_t{now - emptySinceMs_} * audioRate_ / 1000;
  }
  lastPosition_ = std::max(lastPosition_, position);
  return lastPosition_;
}

void SdlHost::ClearAudio() {
  if (audioDevice_ == 0) return;
  const uint32_t now = NowMs();
  NoteQueueLevel(now);
  SDL_ClearQueuedAudio(audioDevice_);
  queuedTotal_ -= observedQueued_;
  observedQueued_ = 0;
  if (!queueEmpty_) {
    queueEmpty_ = true;
    emptySinceMs_ = now;
  }
}

// --- Standard output.

void SdlHost::WriteStdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

#ifdef __EMSCRIPTEN__
void SdlHost::FileSaved(std::string_view name) { web::FileSaved(name); }
#endif

}  // namespace host
