// The graphics kit: two 640 x 350 pages of 4-bit pixels, palette, drawing, images, sprites,
// bitmap-font text, mouse, random numbers and the screen dissolve. Operations that can fail
// return 0 (or a non-negative value) on success and a negative code on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/errors.h"
#include "formats/media.h"
#include "platform/host.h"

namespace gk {

constexpr int kScreenWidth = host::kScreenWidth;
constexpr int kScreenHeight = host::kScreenHeight;
constexpr int kModeEga640x350 = 5;  // the EGA 640 x 350 x 16 mode number

// Error codes, from the one list.
using errors::kErrBadArgument;
using errors::kErrFile;
using errors::kErrFormat;
using errors::kErrNoMemory;
using errors::kErrNoMode;
using errors::kErrNotLoaded;

using Rgb = formats::Rgb;
using Palette = formats::Palette;

// ---------------------------------------------------------------------------------------------
// Memory. Images live in one of three memory kinds. Which kinds exist and how much each may hold
// is a model that tests can set (a kind absent or full).
enum MemoryKind : int { kConventional = 0, kEms = 1, kXms = 3 };

struct MemoryModel {
  bool emsDriver = true;  // an EMS driver answers
  bool xmsDriver = true;  // an XMS driver of version 2.00 or later answers
  bool xmsInitOk = true;  // preparing XMS use succeeds
  // Bytes each kind can still hold; negative means unlimited.
  long long conventionalBytes = -1;
  long long emsBytes = -1;
  long long xmsBytes = -1;
};
void SetMemoryModel(const MemoryModel& model);
const MemoryModel& CurrentMemoryModel();

using AllocateFn = void* (*)(uint32_t size);
using ReleaseFn = int (*)(void* block);
using FreeMemoryFn = uint32_t (*)();
void SetMemoryCallbacks(AllocateFn allocate, ReleaseFn release, FreeMemoryFn freeMemory);
void SetWorkBuffer(uint8_t* buffer, size_t size);
uint8_t* WorkBuffer();
size_t WorkBufferSize();

// Prepares the kit on a host: pages cleared, palette the standard EGA one, text mode shown.
[[nodiscard]] int Initialise(host::Host* host);
bool EmsPresent();
bool XmsPresent();  // version 2.00 or later
[[nodiscard]] int XmsInitialise();

// Takes or gives back bytes of a memory kind; negative when the kind is absent or full.
[[nodiscard]] int MemoryReserve(int kind, size_t bytes);
void MemoryGiveBack(int kind, size_t bytes);

// ---------------------------------------------------------------------------------------------
// Display.
bool ModeAvailable(int mode);
int PickMode16(int minWidth, int minHeight);  // smallest 16-colour mode that fits, or < 0
[[nodiscard]] int SelectMode(int mode);
[[nodiscard]] int GraphicsOn();
int TextOn();
bool InGraphics();
struct ModeInfo {
  int mode = 0;
  int width = 0;
  int height = 0;
  int colours = 0;
};
[[nodiscard]] int GetModeInfo(ModeInfo* info);

[[nodiscard]] int SetPalette(const Palette& palette);
const Palette& CurrentPalette();
Palette EgaPalette();

// Pixels of a page, row-major, one byte (0..15) per pixel. Page 0 is the one shown.
uint8_t* PagePixels(int page);
int GetPixel(int x, int y);  // page 0, no clipping; -1 outside the screen
void Touch();                // page 0 changed through PagePixels: let the host repaint
int CopyPage(int srcPage, int x1, int y1, int x2, int y2, int dstPage, int x, int y);

// ---------------------------------------------------------------------------------------------
// Drawing state and drawing (on page 0, in viewport coordinates, clipped to the viewport).
constexpr int kLineSolid = -1;
constexpr int kFillSolid = 0;
constexpr int kBoxOutline = 1;
constexpr int kBoxFill = 2;
constexpr int kBoxBoth = 3;

void SetColour(int colour);  // lines and outlines
int Colour();
void SetBackColour(int colour);  // clearing the viewport
int BackColour();
void SetFill(int pattern, int colour, bool transparent = false);
void SetLineStyle(int style, int thickness);  // thickness odd: 1, 3, 5...
int DrawLine(int x1, int y1, int x2, int y2);
int DrawBox(int x1, int y1, int x2, int y2, int style);
int FloodFill(int x, int y, int borderColour);
int SetViewport(int x1, int y1, int x2, int y2);
int ClearViewport();
void PutPixel(int x, int y, int colour);

// ---------------------------------------------------------------------------------------------
// Images and sprites.
using Image = formats::Image;
[[nodiscard]] int ImageAllocate(Image* image, int width, int height, int kind);
void ImageFree(Image* image);  // harmless on an image never loaded
bool ImageLoaded(const Image& image);
int PutImage(const Image& image, int x, int y);  // page 0, clipped to the viewport
[[nodiscard]] int GetImage(Image* image, int x1, int y1, int x2, int y2, int kind);  // from page 0

void SetTransparent(int colour);
int Transparent();
struct Sprite {
  Image image;
  std::vector<uint8_t> mask;  // 1 where the pixel is drawn
};
[[nodiscard]] int MakeSprite(Sprite* sprite, const Image& image, int kind);  // 0 on success
void FreeSprite(Sprite* sprite);
bool SpriteLoaded(const Sprite& sprite);
int PutSprite(const Sprite& sprite, int x, int y);

struct Point {
  int16_t x, y;
};
struct Animation {
  std::vector<const Sprite*> frames;
  int kind = -1;
  std::vector<Point> path;
  int position = 0;  // index in path of the frame on screen
  int frame = 0;     // frame on screen
  Image saved;       // background under the frame on screen
  bool running = false;
  int stepDelayMs = 0;  // 0: the kit's own pace, which a child can follow
};
[[nodiscard]] int AnimationCreate(Animation* animation, const Sprite* first, int kind);
[[nodiscard]] int AnimationAppend(Animation* animation, const Sprite* frame);
[[nodiscard]] int AnimationStart(Animation* animation, const Point* path,
                                 int count);                       // draws first frame
[[nodiscard]] int AnimationStep(Animation* animation, int steps);  // each step paced about 100 ms
[[nodiscard]] int AnimationStop(Animation* animation);             // leaves the last frame shown
void AnimationFree(Animation* animation);

// ---------------------------------------------------------------------------------------------
// Bitmap-font text, in the record a font file is loaded into (see formats/gem_font.h).
using Font = formats::Font;
constexpr int kTextUnderline = 4;
// Only the letters' ink is drawn, the cells' background left as it is: lines set closer than
// the font's height must not wipe the descenders of the line above.
constexpr int kTextInkOnly = 8;

bool FontLoaded(const Font& font);
[[nodiscard]] int DeriveFont(const Font& source, Font* derived, int kind,
                             int memoryKind);  // kind 1 only
void FreeFont(Font* font);
int SelectFont(Font* font);
Font* SelectedFont();
void SetTextColours(int foreground, int background);
void SetTextFlag(int flag);
void SetUnderlineOffset(int rows);
// Texts are UTF-8, drawn as the fonts' Latin-1 glyphs: a letter beyond Latin-1 or a byte that
// is not valid UTF-8 draws as '?' (formats/latin1_text.h). TextWidth counts letters, not bytes.
int DrawText(int x, int y, std::string_view text);
int TextWidth(std::string_view text);
// Text kept as Latin-1 bytes, one code a letter (the fact tables' fields), and one code.
int DrawLatin1Text(int x, int y, std::string_view codes);
int DrawChar(int x, int y, char c);

// Masked field editor: edits `buffer` (templateText.size() characters plus a NUL) at (x, y)
// with the selected font; returns the key that ended the edit (13, 27, or an extended scan
// code 59..68, 72, 73, 80, 81).
// A 'Y' in the template takes the yes or the no letter, either case, and stores it in upper
// case: Y and N unless SetYesNoLetters chose others (a language's own, J and N say).
int EditField(char* buffer, std::string_view templateText, int x, int y, char insertCursor,
              char overwriteCursor);
void SetYesNoLetters(char yes, char no);

// ---------------------------------------------------------------------------------------------
// Mouse.
[[nodiscard]] int MouseStart();  // negative when there is no mouse
void MouseStop();
void MouseShow();
void MouseHide();
int MouseHideCount();
void MouseSetShape(int shape, int colour1, int colour2);
void MouseMoveTo(int x, int y);
host::MouseRelease MouseReleases(host::MouseButton button);  // read and clear

// ---------------------------------------------------------------------------------------------
// Other.
uint32_t TimeMs();  // time of day in milliseconds (seeds the generator)
void SeedRandom(uint32_t seed);
int Random(int n);  // 0 .. n-1; 0 when n <= 0
int Dissolve(int x1, int y1, int x2, int y2,
             int colour);  // 8x8 cells, paced to about 0.7 s

// Standard output as DOS showed it: to the real stdout and onto the screen (the 80 x 25 text
// screen in text mode, at the text cursor over the picture in graphics mode).
void Print(std::string_view text);
const uint8_t* TextScreen();  // 80 x 25 characters, for tests

}  // namespace gk
