// Start-up and shutdown: the kits, the data files, the pictures and fonts every screen uses
// (screen/resources.h), the settings and the fact tables made ready, and all of it released.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/resources.h"

namespace shell {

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

// Kit preparation before StartUp: memory callbacks, work buffer, kit start, EMS/XMS detection.
void PrepareKit();
// True when everything is ready, false after a failure has been reported.
bool StartUp();
void ReportStartUpError(int code, const char* name);
void ShutDown();

}  // namespace shell
