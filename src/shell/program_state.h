// Everything the program keeps for a whole run, in one record. The modules reach their parts
// through references declared in their own headers (uiState, resources, programSettings,
// factTableState, ...); a part added here is reset with all the others.
#pragma once

#include <cstdint>

#include "facts/fact_tables.h"
#include "platform/graphics_kit.h"
#include "screen/hotspots.h"
#include "settings/settings.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace shell {

struct ProgramState {
  UiState uiState;
  StartUpResources resources;
  settings::ProgramSettings programSettings{};  // all zero bytes until the first LoadSettings
  facts::FactTableState factTableState;
  gk::Image factPicture;  // holds a fact's picture while it is drawn
  int16_t labelsShown = 0;
  MainLoopState mainLoop;
  gk::Image underLeaveSign;  // what the leave sign covers while it is shown
};
extern ProgramState programState;

// Closes what an earlier run left open in the readers (the image library, the sound resource)
// and puts every part of programState back as before a first run. The kits start afresh at
// PrepareKit and StartUp. RunProgram calls it first, so the tests can run the program again.
void ResetProgramState();

}  // namespace shell
