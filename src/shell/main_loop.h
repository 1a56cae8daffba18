// The main screen's loop: one key or click per pass, turned into a command and dispatched.
#pragma once

#include <cstdint>

#include "shell/hotspots.h"

namespace shell {

enum MainCommand : int16_t {
  kCommandNone = -1,
  kCommandLabels = 0,
  kCommandEnterWindow = 1,
  kCommandEnterKeypad = 2,
  kCommandFacts = 3,
  kCommandQuiz = 4,
  kCommandCountBy = 5,
};

extern Rect MainHotspots[6];
void FillMainHotspots();

void RunMainLoop();
int16_t ConfirmQuit();  // 1 to quit, 0 to stay

void ResetMainLoop();  // running again, the next event is the first of the run

}  // namespace shell
