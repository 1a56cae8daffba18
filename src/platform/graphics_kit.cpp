// The graphics kit's kernel: state, memory model, display modes, palette, pages, standard
// output on the screen, mouse, clock, random numbers and the dissolve. Drawing, images,
// sprites and animation are in gk_draw.cpp; fonts, text and the field editor in gk_text.cpp.
#include "platform/graphics_kit.h"

#include <algorithm>
#include <cstring>

#include "formats/latin1_text.h"
#include "platform/gk_state.h"
#include "platform/instruments.h"
#include "rom_font.inc"

namespace gk {

namespace internal {

KitState kit;

void Changed() { ++kit.version; }

uint32_t Now() { return kit.host ? kit.host->NowMs() : 0; }

void PaceUntil(uint32_t deadlineMs) {
  if (!kit.host) return;
  for (int tries = 0; tries < 4 && static_cast<int32_t>(deadlineMs - kit.host->NowMs()) > 0;
       ++tries) {
    kit.host->WaitUntil(deadlineMs);
  }
}

}  // namespace internal

using internal::kit;

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
constexpr int kTextInk = 7;  // light grey, as DOS wrote its output
constexpr uint16_t kFontMarker = 0xCA10;

// ---------------------------------------------------------------------------------------------
// PCG32 (O'Neill): small, fast, and good enough that the lamps and the dissolve show no pattern.
struct RandomState {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t increment = 0xda3e39cb94b95bdbULL;
};
RandomState rng;

uint32_t NextRandom() {
  const uint64_t old = rng.state;
  rng.state = old * 6364136223846793005ULL + rng.increment;
  const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rotation = static_cast<uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

// ---------------------------------------------------------------------------------------------
// Display.

void Present() {
  if (!kit.host) return;
  host::Frame frame;
  if (kit.graphics) {
    frame.pixels = kit.pages[0].data();
    frame.palette = kit.palette.colour;
  } else {
    frame.pixels = kit.textFrame.data();
    frame.palette = kit.textPalette.colour;
  }
  frame.version = &kit.version;
  internal::Changed();
  kit.host->SetFrame(frame);
}

// ---------------------------------------------------------------------------------------------
// The text screen. In text mode each cell is rendered opaque into the text frame; in graphics
// mode the characters are inked over page 0, as the BIOS wrote DOS output on a graphics screen.

void RenderTextCell(int row, int column) {
  const uint8_t code = kit.textScreen[row * internal::kTextColumns + column];
  for (int r = 0; r < kCellHeight; ++r) {
    const uint8_t bits = kRomFont[code][r];
    uint8_t* out = &kit.textFrame[static_cast<size_t>(row * kCellHeight + r) * kScreenWidth +
                                  column * kCellWidth];
    for (int i = 0; i < kCellWidth; ++i) out[i] = ((bits >> (7 - i)) & 1) ? kTextInk : 0;
  }
}

void InkTextCell(int row, int column) {
  const uint8_t code = kit.textScreen[row * internal::kTextColumns + column];
  for (int r = 0; r < kCellHeight; ++r) {
    const uint8_t bits = kRomFont[code][r];
    uint8_t* out = &kit.pages[0][static_cast<size_t>(row * kCellHeight + r) * kScreenWidth +
                                 column * kCellWidth];
    for (int i = 0; i < kCellWidth; ++i) {
      if ((bits >> (7 - i)) & 1) out[i] = kTextInk;
    }
  }
}

void ClearTextScreen() {
  std::memset(kit.textScreen, ' ', sizeof kit.textScreen);
  std::fill(kit.textFrame.begin(), kit.textFrame.end(), 0);
  kit.textRow = 0;
  kit.textColumn = 0;
}

void ScrollUp(std::vector<uint8_t>& pixels) {
  const size_t rowBytes = static_cast<size_t>(kCellHeight) * kScreenWidth;
  std::memmove(pixels.data(), pixels.data() + rowBytes, pixels.size() - rowBytes);
  std::fill(pixels.end() - static_cast<std::ptrdiff_t>(rowBytes), pixels.end(), 0);
}

void NewLine() {
  kit.textColumn = 0;
  if (++kit.textRow < internal::kTextRows) return;
  kit.textRow = internal::kTextRows - 1;
  constexpr int kColumns = internal::kTextColumns;
  std::memmove(kit.textScreen, kit.textScreen + kColumns, sizeof kit.textScreen - kColumns);
  std::memset(kit.textScreen + sizeof kit.textScreen - kColumns, ' ', kColumns);
  ScrollUp(kit.graphics ? kit.pages[0] : kit.textFrame);
}

void PutTextChar(uint8_t code) {
  kit.textScreen[kit.textRow * internal::kTextColumns + kit.textColumn] = code;
  if (kit.graphics) {
    InkTextCell(kit.textRow, kit.textColumn);
  } else {
    RenderTextCell(kit.textRow, kit.textColumn);
  }
  if (++kit.textColumn == internal::kTextColumns) NewLine();
}

bool KindAvailable(int kind) {
  switch (kind) {
    case kConventional:
      return true;
    case kEms:
      return kit.memory.emsDriver;
    case kXms:
      return kit.memory.xmsDriver && kit.xmsReady;
    default:
      return false;
  }
}

long long* KindBytes(int kind) {
  switch (kind) {
    case kConventional:
      return &kit.memory.conventionalBytes;
    case kEms:
      return &kit.memory.emsBytes;
    case kXms:
      return &kit.memory.xmsBytes;
    default:
      return nullptr;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Memory.

void SetMemoryModel(const MemoryModel& model) { kit.memory = model; }
const MemoryModel& CurrentMemoryModel() { return kit.memory; }

void SetMemoryCallbacks(AllocateFn allocate, ReleaseFn release, FreeMemoryFn freeMemory) {
  kit.allocate = allocate;
  kit.release = release;
  kit.freeMemory = freeMemory;
}

void SetWorkBuffer(uint8_t* buffer, size_t size) {
  kit.workBuffer = buffer;
  kit.workBufferSize = buffer ? size : 0;
}
uint8_t* WorkBuffer() { return kit.workBuffer; }
size_t WorkBufferSize() { return kit.workBufferSize; }

int Initialise(host::Host* h) {
  if (!h) h = host::Current();
  if (!h) return kErrBadArgument;
  // Memory model, callbacks and work buffer are handed over before initialisation.
  internal::KitState fresh;
  fresh.memory = kit.memory;
  fresh.allocate = kit.allocate;
  fresh.release = kit.release;
  fresh.freeMemory = kit.freeMemory;
  fresh.workBuffer = kit.workBuffer;
  fresh.workBufferSize = kit.workBufferSize;
  fresh.version = kit.version + 1;
  kit = fresh;
  kit.host = h;
  kit.pages[0].assign(internal::kPagePixels, 0);
  kit.pages[1].assign(internal::kPagePixels, 0);
  kit.textFrame.assign(internal::kPagePixels, 0);
  kit.palette = EgaPalette();
  kit.textPalette = EgaPalette();
  ClearTextScreen();
  Present();
  return 0;
}

bool EmsPresent() { return kit.memory.emsDriver; }
bool XmsPresent() { return kit.memory.xmsDriver; }

int XmsInitialise() {
  if (!kit.memory.xmsDriver || !kit.memory.xmsInitOk) return kErrNoMemory;
  kit.xmsReady = true;
  return 0;
}

int MemoryReserve(int kind, size_t bytes) {
  long long* left = KindBytes(kind);
  if (!left) return kErrBadArgument;
  if (!KindAvailable(kind)) return kErrNoMemory;
  if (*left >= 0) {
    if (static_cast<unsigned long long>(*left) < bytes) return kErrNoMemory;
    *left -= static_cast<long long>(bytes);
  }
  return 0;
}

void MemoryGiveBack(int kind, size_t bytes) {
  long long* left = KindBytes(kind);
  if (left && *left >= 0) *left += static_cast<long long>(bytes);
}

// ---------------------------------------------------------------------------------------------
// Display.

bool ModeAvailable(int mode) {
  return mode == kModeEga640x350 && kit.host && kit.host->HasEgaMode();
}

int PickMode16(int minWidth, int minHeight) {
  if (ModeAvailable(kModeEga640x350) && minWidth <= kScreenWidth && minHeight <= kScreenHeight) {
    return kModeEga640x350;
  }
  return kErrNoMode;
}

// A test host may make selecting the mode or switching into graphics fail.
bool HostAllows(bool (host::Instruments::*works)() const) {
  const host::Instruments* instruments = host::InstrumentsOf(kit.host);
  return instruments == nullptr || (instruments->*works)();
}

int SelectMode(int mode) {
  if (!ModeAvailable(mode) || !HostAllows(&host::Instruments::ModeSelectWorks)) return kErrNoMode;
  kit.mode = mode;
  return 0;
}

int GraphicsOn() {
  if (kit.mode < 0 || !ModeAvailable(kit.mode) ||
      !HostAllows(&host::Instruments::GraphicsSwitchWorks)) {
    return kErrNoMode;
  }
  // A mode set clears display memory and the BIOS text cursor.
  kit.graphics = true;
  std::fill(kit.pages[0].begin(), kit.pages[0].end(), 0);
  std::fill(kit.pages[1].begin(), kit.pages[1].end(), 0);
  ClearTextScreen();
  Present();
  return 0;
}

int TextOn() {
  if (!kit.host) return kErrNoMode;
  kit.graphics = false;
  ClearTextScreen();
  Present();
  return 0;
}

bool InGraphics() { return kit.graphics; }

int GetModeInfo(ModeInfo* info) {
  if (!info) return kErrBadArgument;
  if (!ModeAvailable(kModeEga640x350)) return kErrNoMode;
  info->mode = kModeEga640x350;
  info->width = kScreenWidth;
  info->height = kScreenHeight;
  info->colours = 16;
  return 0;
}

int SetPalette(const Palette& palette) {
  kit.palette = palette;
  internal::Changed();
  return 0;
}

const Palette& CurrentPalette() { return kit.palette; }

Palette EgaPalette() {
  static constexpr uint8_t kRgb[16][3] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
  Palette palette;
  for (int i = 0; i < 16; ++i) palette.colour[i] = {kRgb[i][0], kRgb[i][1], kRgb[i][2]};
  return palette;
}

uint8_t* PagePixels(int page) {
  if (page < 0 || page > 1 || kit.pages[page].empty()) return nullptr;
  return kit.pages[page].data();
}

int GetPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight || kit.pages[0].empty()) {
    return -1;
  }
  return kit.pages[0][static_cast<size_t>(y) * kScreenWidth + x];
}

void Touch() { internal::Changed(); }

int CopyPage(int srcPage, int x1, int y1, int x2, int y2, int dstPage, int x, int y) {
  uint8_t* src = PagePixels(srcPage);
  uint8_t* dst = PagePixels(dstPage);
  if (!src || !dst) return kErrBadArgument;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Clip source and destination to the screen together.
  int width = x2 - x1 + 1;
  int height = y2 - y1 + 1;
  if (x1 < 0) width += x1, x -= x1, x1 = 0;
  if (y1 < 0) height += y1, y -= y1, y1 = 0;
  if (x < 0) width += x, x1 -= x, x = 0;
  if (y < 0) height += y, y1 -= y, y = 0;
  width = std::min({width, kScreenWidth - x1, kScreenWidth - x});
  height = std::min({height, kScreenHeight - y1, kScreenHeight - y});
  if (width <= 0 || height <= 0) return 0;
  // Rows in an order that survives an overlapping copy within one page.
  const bool upward = src == dst && y > y1;
  for (int i = 0; i < height; ++i) {
    const int row = upward ? height - 1 - i : i;
    std::memmove(dst + static_cast<size_t>(y + row) * kScreenWidth + x,
                 src + static_cast<size_t>(y1 + row) * kScreenWidth + x1, width);
  }
  if (dstPage == 0) internal::Changed();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Mouse. The host draws the cursor itself; the kit only keeps the driver's counted visibility.

namespace {
void UpdateCursor() {
  if (kit.host) kit.host->SetCursorVisible(kit.mouseStarted && kit.mouseHideCount == 0);
}
}  // namespace

int MouseStart() {
  if (!kit.host || !kit.host->HasMouse()) return kErrBadArgument;
  kit.mouseStarted = true;
  kit.mouseHideCount = 1;  // a driver reset leaves the cursor hidden
  // ...and starts counting releases afresh: clicks made before it are not the program's.
  kit.host->QueryRelease(host::MouseButton::kLeft);
  kit.host->QueryRelease(host::MouseButton::kRight);
  UpdateCursor();
  return 0;
}

void MouseStop() {
  kit.mouseStarted = false;
  UpdateCursor();
}

void MouseShow() {
  if (kit.mouseHideCount > 0) --kit.mouseHideCount;
  UpdateCursor();
}

void MouseHide() {
  ++kit.mouseHideCount;
  UpdateCursor();
}

int MouseHideCount() { return kit.mouseHideCount; }

void MouseSetShape(int shape, int colour1, int colour2) {
  kit.mouseShape = shape;
  kit.mouseColour1 = colour1;
  kit.mouseColour2 = colour2;
}

void MouseMoveTo(int x, int y) {
  if (kit.mouseStarted && kit.host) kit.host->SetCursorPosition(x, y);
}

host::MouseRelease MouseReleases(host::MouseButton button) {
  if (!kit.mouseStarted || !kit.host) return {};
  return kit.host->QueryRelease(button);
}

// ---------------------------------------------------------------------------------------------
// Other.

uint32_t TimeMs() { return kit.host ? kit.host->TimeOfDayMs() : 0; }

void SeedRandom(uint32_t seed) {
  rng.state = 0;
  rng.increment = (static_cast<uint64_t>(seed) << 1u) | 1u;
  NextRandom();
  rng.state += 0x853c49e6748fea9bULL ^ seed;
  NextRandom();
}

int Random(int n) {
  if (n <= 0) return 0;
  // Lemire's multiply-and-reject: no modulo bias.
  const uint32_t range = static_cast<uint32_t>(n);
  uint64_t product = static_cast<uint64_t>(NextRandom()) * range;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < range) {
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextRandom()) * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(product >> 32);
}

int Dissolve(int x1, int y1, int x2, int y2, int colour) {
  if (kit.pages[0].empty()) return kErrNotLoaded;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return 0;
  const int columns = (x2 - x1) / 8 + 1;
  const int rows = (y2 - y1) / 8 + 1;
  std::vector<int> order(static_cast<size_t>(columns) * rows);
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  for (size_t i = order.size() - 1; i > 0; --i) {
    std::swap(order[i], order[static_cast<size_t>(Random(static_cast<int>(i + 1)))]);
  }
  // The cells go out in batches a few frames apart, so the whole effect takes about 0.7 s.
  constexpr int kTotalMs = 700;
  const int batches = static_cast<int>(std::min<size_t>(35, order.size()));
  const uint32_t start = internal::Now();
  size_t next = 0;
  const uint8_t ink = static_cast<uint8_t>(colour & 15);
  for (int b = 0; b < batches; ++b) {
    const size_t end = order.size() * static_cast<size_t>(b + 1) / static_cast<size_t>(batches);
    for (; next < end; ++next) {
      const int cx = x1 + (order[next] % columns) * 8;
      const int cy = y1 + (order[next] / columns) * 8;
      const int cx2 = std::min(cx + 7, x2);
      const int cy2 = std::min(cy + 7, y2);
      for (int y = cy; y <= cy2; ++y) {
        std::fill_n(&kit.pages[0][static_cast<size_t>(y) * kScreenWidth + cx], cx2 - cx + 1, ink);
      }
    }
    internal::Changed();
    internal::PaceUntil(start + static_cast<uint32_t>(kTotalMs * (b + 1) / batches));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Standard output.

void Print(std::string_view text) {
  if (kit.host) kit.host->WriteStdout(text);
  if (kit.textFrame.empty()) return;
  // Standard output keeps the UTF-8; the screen shows the Latin-1 letters of the text font.
  for (const char ch : formats::Utf8ToLatin1(text)) {
    switch (ch) {
      case '\n':  // DOS wrote CR LF for a line feed
        NewLine();
        break;
      case '\r':
        kit.textColumn = 0;
        break;
      case '\t':
        do {
          PutTextChar(' ');
        } while (kit.textColumn % 8 != 0);
        break;
      case '\b':
        if (kit.textColumn > 0) --kit.textColumn;
        break;
      case '\a':
        break;
      default:
        PutTextChar(static_cast<uint8_t>(ch));
        break;
    }
  }
  internal::Changed();
}

const uint8_t* TextScreen() { return kit.textScreen; }

bool FontLoaded(const Font& font) { return font.marker == kFontMarker; }

}  // namespace gk
