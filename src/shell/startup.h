// Start-up and shutdown, with the screen and memory helpers every screen uses.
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
extern StartUpResources resources;

// Failure codes of StartUp.
enum StartUpError {
  kErrNoEga = 1,
  kErrSelectMode = 2,
  kErrGraphicsMode = 3,
  kErrLibrary = 4,
  kErrFont = 5,
  kErrImage = 6,
  kErrPalette = 8,
  kErrSound = 10,
};

constexpr int kNoMemory = -999;

void FillRect(int16_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// 0, or kNoMemory when no allowed memory kind could hold the picture or sprite.
int LoadImageWithFallback(formats::ImageLibrary* library, std::string_view name, gk::Image* image);
int MakeSpriteWithFallback(gk::Sprite* sprite, const gk::Image& image);
void ShowMainPicture(formats::ImageLibrary* library, std::string_view name, int last);

// Kit preparation before StartUp: memory callbacks, work buffer, kit start, EMS/XMS detection.
void PrepareKit();
// True when everything is ready, false after a failure has been reported.
bool StartUp();
void ReportStartUpError(int code, const char* name);
void ShutDown();

// Forgets everything a previous run left behind (resources closed by ShutDown stay closed).
void ResetStartUp();

}  // namespace shell
