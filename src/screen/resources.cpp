#include "screen/resources.h"

#include "platform/pcx_pictures.h"
#include "screen/screen_helpers.h"

namespace shell {

void FillRect(int16_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const int background = gk::BackColour();
  gk::SetBackColour(colour);
  gk::SetViewport(x1, y1, x2, y2);
  gk::ClearViewport();
  gk::SetBackColour(background);
  gk::SetViewport(0, 0, resources.modeInfo.width - 1, resources.modeInfo.height - 1);
}

namespace {

// The one memory kind tried when conventional memory cannot take a picture: EMS when it is
// there, else XMS; -1 for none.
int FallbackKind() {
  if (resources.emsAvailable) return gk::kEms;
  if (resources.xmsAvailable) return gk::kXms;
  return -1;
}

}  // namespace

int LoadImageWithFallback(formats::ImageLibrary* library, std::string_view name, gk::Image* image) {
  if (gk::LoadPcxImage(library, name, image, gk::kConventional) >= 0) return 0;
  const int kind = FallbackKind();
  if (kind < 0) return kNoMemory;
  return gk::LoadPcxImage(library, name, image, kind) >= 0 ? 0 : kNoMemory;
}

int MakeSpriteWithFallback(gk::Sprite* sprite, const gk::Image& image) {
  if (gk::MakeSprite(sprite, image, gk::kConventional) == 0) return 0;
  const int kind = FallbackKind();
  if (kind < 0) return kNoMemory;
  return gk::MakeSprite(sprite, image, kind) == 0 ? 0 : kNoMemory;
}

void ShowMainPicture(formats::ImageLibrary* library, std::string_view name, int last) {
  HiddenCursor hidden;
  (void)gk::ShowPcx(library, name, 0, 0, last);  // a picture that fails leaves the screen
}

}  // namespace shell
