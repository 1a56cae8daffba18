// What every screen draws with: the image library, the three fonts and the machine's pictures
// that start-up loads, and the helpers that fill a rectangle and load a picture or make a sprite
// with a fall-back to other memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/image_library.h"
#include "platform/graphics_kit.h"

namespace shell {

enum MachineImage {
  kStopSign = 0,
  kHandle1,
  kHandle2,
  kHandle3,
  kDial1,
  kDial2,
  kDial3,
  kDial4,
  kSwitch1,
  kSwitch2,
  kSwitch3,
  kSwitch4,
  kGauge1,
  kGauge2,
  kGauge3,
  kPuff1,
  kPuff2,
  kPuff3,
  kMachineImageCount
};

struct StartUpResources {
  formats::ImageLibrary imageLibrary;
  gk::Font titleFont, textFont, labelFont;
  gk::Image machineImages[kMachineImageCount];
  gk::Image leaveSign;  // "zbleave.pcx", drawn by the activities in the top-left corner
  gk::ModeInfo modeInfo;
  gk::Palette palette;
  char pictureNameBuffer[80];  // name of the picture being loaded, for error messages
  bool emsAvailable, xmsAvailable;
};
extern StartUpResources& resources;  // in programState (shell/program_state.h)

constexpr int kNoMemory = -999;

void FillRect(int16_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// 0, or kNoMemory when no allowed memory kind could hold the picture or sprite.
int LoadImageWithFallback(formats::ImageLibrary* library, std::string_view name, gk::Image* image);
int MakeSpriteWithFallback(gk::Sprite* sprite, const gk::Image& image);
void ShowMainPicture(formats::ImageLibrary* library, std::string_view name, int last);

}  // namespace shell
