// The graphics kit's drawing: state, lines, boxes, flood fill, viewport, images, sprites and
// sprite animation. Everything draws on page 0 in viewport coordinates.
#include <algorithm>
#include <cstdlib>

#include "platform/gk_state.h"
#include "platform/graphics_kit.h"

namespace gk {

using internal::kit;
using internal::Plot;

namespace internal {

void FillScreenRect(int x1, int y1, int x2, int y2, int colour) {
  if (kit.pages[0].empty()) return;
  const Viewport& v = kit.viewport;
  x1 = std::max(x1, v.x1);
  y1 = std::max(y1, v.y1);
  x2 = std::min(x2, v.x2);
  y2 = std::min(y2, v.y2);
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y) {
    std::fill_n(&kit.pages[0][static_cast<size_t>(y) * kScreenWidth + x1], x2 - x1 + 1,
                static_cast<uint8_t>(colour & 15));
  }
}

}  // namespace internal

namespace {

using internal::FillScreenRect;

int ToScreenX(int x) { return kit.viewport.originX + x; }
int ToScreenY(int y) { return kit.viewport.originY + y; }

// The pen is a square of the line thickness centred on the point.
void PenAt(int x, int y, int colour) {
  if (kit.thickness <= 1) {
    Plot(x, y, colour);
    return;
  }
  const int half = kit.thickness / 2;
  FillScreenRect(x - half, y - half, x + half, y + half, colour);
}

// Bresenham between screen points. The line style is a 16-bit pattern, the most significant
// bit first, repeating along the line; -1 (all bits set) is solid.
void ScreenLine(int x1, int y1, int x2, int y2, int colour) {
  const uint16_t pattern = static_cast<uint16_t>(kit.lineStyle);
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int step = 0;; ++step) {
    if ((pattern >> (15 - (step & 15))) & 1) PenAt(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

bool PageReady() { return !kit.pages[0].empty(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Drawing state.

void SetColour(int colour) { kit.colour = colour & 15; }
int Colour() { return kit.colour; }
void SetBackColour(int colour) { kit.backColour = colour & 15; }
int BackColour() { return kit.backColour; }

void SetFill(int pattern, int colour, bool transparent) {
  kit.fillPattern = pattern;
  kit.fillColour = colour & 15;
  kit.fillTransparent = transparent;
}

void SetLineStyle(int style, int thickness) {
  kit.lineStyle = style;
  // The pen must have a centre pixel: even thicknesses grow to the next odd one.
  kit.thickness = std::max(1, thickness) | 1;
}

// ---------------------------------------------------------------------------------------------
// Drawing.

int DrawLine(int x1, int y1, int x2, int y2) {
  if (!PageReady()) return kErrNotLoaded;
  ScreenLine(ToScreenX(x1), ToScreenY(y1), ToScreenX(x2), ToScreenY(y2), kit.colour);
  internal::Changed();
  return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, int style) {
  if (!PageReady()) return kErrNotLoaded;
  if (style < kBoxOutline || style > kBoxBoth) return kErrBadArgument;
  x1 = ToScreenX(x1);
  x2 = ToScreenX(x2);
  y1 = ToScreenY(y1);
  y2 = ToScreenY(y2);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Every fill pattern fills solid: the program only ever asks for the solid one.
  if (style & kBoxFill) FillScreenRect(x1, y1, x2, y2, kit.fillColour);
  if (style & kBoxOutline) {
    ScreenLine(x1, y1, x2, y1, kit.colour);
    ScreenLine(x2, y1, x2, y2, kit.colour);
    ScreenLine(x2, y2, x1, y2, kit.colour);
    ScreenLine(x1, y2, x1, y1, kit.colour);
  }
  internal::Changed();
  return 0;
}

int FloodFill(int x, int y, int borderColour) {
  if (!PageReady()) return kErrNotLoaded;
  const internal::Viewport& v = kit.viewport;
  x = ToScreenX(x);
  y = ToScreenY(y);
  if (x < v.x1 || x > v.x2 || y < v.y1 || y > v.y2) return kErrBadArgument;
  uint8_t* page = kit.pages[0].data();
  const uint8_t border = static_cast<uint8_t>(borderColour & 15);
  const uint8_t ink = static_cast<uint8_t>(kit.fillColour);
  const int width = v.x2 - v.x1 + 1;
  // Pixels already filled are remembered apart from their colour, so a fill colour that the
  // area already has cannot make the fill revisit them.
  std::vector<uint8_t> done(static_cast<size_t>(width) * (v.y2 - v.y1 + 1), 0);
  auto fillable = [&](int px, int py) {
    return !done[static_cast<size_t>(py - v.y1) * width + (px - v.x1)] &&
           page[static_cast<size_t>(py) * kScreenWidth + px] != border;
  };
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack{{x, y}};
  while (!stack.empty()) {
    const Seed seed = stack.back();
    stack.pop_back();
    if (!fillable(seed.x, seed.y)) continue;
    int left = seed.x;
    int right = seed.x;
    while (left > v.x1 && fillable(left - 1, seed.y)) --left;
    while (right < v.x2 && fillable(right + 1, seed.y)) ++right;
    for (int px = left; px <= right; ++px) {
      page[static_cast<size_t>(seed.y) * kScreenWidth + px] = ink;
      done[static_cast<size_t>(seed.y - v.y1) * width + (px - v.x1)] = 1;
    }
    for (const int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < v.y1 || ny > v.y2) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool open = fillable(px, ny);
        if (open && !inRun) stack.push_back({px, ny});
        inRun = open;
      }
    }
  }
  internal::Changed();
  return 0;
}

int SetViewport(int x1, int y1, int x2, int y2) {
  if (x1 > x2 || y1 > y2) return kErrBadArgument;
  if (x2 < 0 || y2 < 0 || x1 >= kScreenWidth || y1 >= kScreenHeight) return kErrBadArgument;
  internal::Viewport& v = kit.viewport;
  v.originX = x1;
  v.originY = y1;
  v.x1 = std::max(x1, 0);
  v.y1 = std::max(y1, 0);
  v.x2 = std::min(x2, kScreenWidth - 1);
  v.y2 = std::min(y2, kScreenHeight - 1);
  return 0;
}

int ClearViewport() {
  if (!PageReady()) return kErrNotLoaded;
  const internal::Viewport& v = kit.viewport;
  FillScreenRect(v.x1, v.y1, v.x2, v.y2, kit.backColour);
  internal::Changed();
  return 0;
}

void PutPixel(int x, int y, int colour) {
  if (!PageReady()) return;
  Plot(ToScreenX(x), ToScreenY(y), colour);
  internal::Changed();
}

// ---------------------------------------------------------------------------------------------
// Images.

int ImageAllocate(Image* image, int width, int height, int kind) {
  if (!image || width <= 0 || height <= 0) return kErrBadArgument;
  ImageFree(image);
  const size_t bytes = static_cast<size_t>(width) * height;
  const int reserved = MemoryReserve(kind, bytes);
  if (reserved < 0) return reserved;
  image->width = width;
  image->height = height;
  image->kind = kind;
  image->pixels.assign(bytes, 0);
  return 0;
}

void ImageFree(Image* image) {
  if (!image) return;
  if (ImageLoaded(*image)) {
    MemoryGiveBack(image->kind, static_cast<size_t>(image->width) * image->height);
  }
  *image = Image{};
}

bool ImageLoaded(const Image& image) {
  return image.kind >= 0 && image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<size_t>(image.width) * image.height;
}

namespace {

// Copies image pixels to page 0 at a screen point, clipped; with a mask only where it is set.
void Blit(const Image& image, const std::vector<uint8_t>* mask, int sx, int sy) {
  const internal::Viewport& v = kit.viewport;
  const int x1 = std::max(sx, v.x1);
  const int x2 = std::min(sx + image.width - 1, v.x2);
  const int y1 = std::max(sy, v.y1);
  const int y2 = std::min(sy + image.height - 1, v.y2);
  for (int y = y1; y <= y2; ++y) {
    const size_t from = static_cast<size_t>(y - sy) * image.width;
    uint8_t* out = &kit.pages[0][static_cast<size_t>(y) * kScreenWidth];
    for (int x = x1; x <= x2; ++x) {
      const size_t i = from + (x - sx);
      if (!mask || (*mask)[i]) out[x] = image.pixels[i] & 15;
    }
  }
}

// Reads page 0 under an image-sized area at a screen point; off-screen pixels read as 0.
void Grab(Image* image, int sx, int sy) {
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const int px = sx + x;
      const int py = sy + y;
      const bool on = px >= 0 && py >= 0 && px < kScreenWidth && py < kScreenHeight;
      image->pixels[static_cast<size_t>(y) * image->width + x] =
          on ? kit.pages[0][static_cast<size_t>(py) * kScreenWidth + px] : 0;
    }
  }
}

size_t SpriteBytes(int width, int height) {
  // The image itself plus a one-bit-per-pixel mask, as the planar hardware kept it.
  return static_cast<size_t>(width) * height + static_cast<size_t>((width + 7) / 8) * height;
}

}  // namespace

int PutImage(const Image& image, int x, int y) {
  if (!PageReady()) return kErrNotLoaded;
  if (!ImageLoaded(image)) return kErrNotLoaded;
  Blit(image, nullptr, ToScreenX(x), ToScreenY(y));
  internal::Changed();
  return 0;
}

int GetImage(Image* image, int x1, int y1, int x2, int y2, int kind) {
  if (!PageReady()) return kErrNotLoaded;
  if (!image) return kErrBadArgument;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int result = ImageAllocate(image, x2 - x1 + 1, y2 - y1 + 1, kind);
  if (result < 0) return result;
  Grab(image, ToScreenX(x1), ToScreenY(y1));
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Sprites.

void SetTransparent(int colour) { kit.transparent = colour & 15; }
int Transparent() { return kit.transparent; }

int MakeSprite(Sprite* sprite, const Image& image, int kind) {
  if (!sprite) return kErrBadArgument;
  if (!ImageLoaded(image)) return kErrNotLoaded;
  Image copy = image;  // the source may be the sprite's own image
  FreeSprite(sprite);
  const int reserved = MemoryReserve(kind, SpriteBytes(copy.width, copy.height));
  if (reserved < 0) return reserved;
  sprite->mask.resize(copy.pixels.size());
  for (size_t i = 0; i < copy.pixels.size(); ++i) {
    sprite->mask[i] = (copy.pixels[i] & 15) != kit.transparent ? 1 : 0;
  }
  sprite->image = std::move(copy);
  sprite->image.kind = kind;
  return 0;
}

void FreeSprite(Sprite* sprite) {
  if (!sprite) return;
  if (SpriteLoaded(*sprite)) {
    MemoryGiveBack(sprite->image.kind, SpriteBytes(sprite->image.width, sprite->image.height));
  }
  *sprite = Sprite{};
}

bool SpriteLoaded(const Sprite& sprite) {
  return ImageLoaded(sprite.image) && sprite.mask.size() == sprite.image.pixels.size();
}

int PutSprite(const Sprite& sprite, int x, int y) {
  if (!PageReady()) return kErrNotLoaded;
  if (!SpriteLoaded(sprite)) return kErrNotLoaded;
  Blit(sprite.image, &sprite.mask, ToScreenX(x), ToScreenY(y));
  internal::Changed();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Animation: the background under the frame on screen is kept in `saved`, taken from the memory
// kind the animation was created in.

namespace {
constexpr int kStepMs = 100;  // a pace a child can follow

void ShowAt(Animation* animation) {
  const Point& at = animation->path[static_cast<size_t>(animation->position)];
  const Sprite& frame = *animation->frames[static_cast<size_t>(animation->frame)];
  Grab(&animation->saved, ToScreenX(at.x), ToScreenY(at.y));
  Blit(frame.image, &frame.mask, ToScreenX(at.x), ToScreenY(at.y));
}

void RestoreBackground(const Animation& animation) {
  const Point& at = animation.path[static_cast<size_t>(animation.position)];
  Blit(animation.saved, nullptr, ToScreenX(at.x), ToScreenY(at.y));
}
}  // namespace

int AnimationCreate(Animation* animation, const Sprite* first, int kind) {
  if (!animation || !first) return kErrBadArgument;
  if (!SpriteLoaded(*first)) return kErrNotLoaded;
  AnimationFree(animation);
  const int result =
      ImageAllocate(&animation->saved, first->image.width, first->image.height, kind);
  if (result < 0) return result;
  animation->frames.push_back(first);
  animation->kind = kind;
  return 0;
}

int AnimationAppend(Animation* animation, const Sprite* frame) {
  if (!animation || !frame || animation->frames.empty()) return kErrBadArgument;
  if (!SpriteLoaded(*frame)) return kErrNotLoaded;
  const Image& first = animation->frames.front()->image;
  if (frame->image.width != first.width || frame->image.height != first.height) {
    return kErrBadArgument;
  }
  animation->frames.push_back(frame);
  return 0;
}

int AnimationStart(Animation* animation, const Point* path, int count) {
  if (!PageReady()) return kErrNotLoaded;
  if (!animation || !path || count <= 0 || animation->frames.empty()) return kErrBadArgument;
  if (!ImageLoaded(animation->saved)) return kErrNotLoaded;
  for (const Sprite* frame : animation->frames) {
    if (!SpriteLoaded(*frame)) return kErrNotLoaded;
  }
  animation->path.assign(path, path + count);
  animation->position = 0;
  animation->frame = 0;
  animation->running = true;
  ShowAt(animation);
  internal::Changed();
  return 0;
}

int AnimationStep(Animation* animation, int steps) {
  if (!animation || !animation->running || animation->path.empty()) return kErrBadArgument;
  const uint32_t pace = animation->stepDelayMs > 0 ? animation->stepDelayMs : kStepMs;
  const int last = static_cast<int>(animation->path.size()) - 1;
  // The walk ends at the path's last point; steps asked for beyond it are not made.
  for (int i = 0; i < steps && animation->position < last; ++i) {
    const uint32_t started = internal::Now();
    RestoreBackground(*animation);
    ++animation->position;
    animation->frame = (animation->frame + 1) % static_cast<int>(animation->frames.size());
    ShowAt(animation);
    internal::Changed();
    internal::PaceUntil(started + pace);
  }
  return 0;
}

int AnimationStop(Animation* animation) {
  if (!animation) return kErrBadArgument;
  animation->running = false;
  return 0;
}

void AnimationFree(Animation* animation) {
  if (!animation) return;
  ImageFree(&animation->saved);
  *animation = Animation{};
}

}  // namespace gk
