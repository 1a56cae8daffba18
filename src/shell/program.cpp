#include "shell/program.h"

#include "facts/fact_tables.h"
#include "language/language.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/machine_screen.h"
#include "screen/screen_helpers.h"
#include "settings/settings.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace shell {

namespace {

// Between a successful start-up and the main loop.
void PrepareShell() {
  resources.pictureNameBuffer[0] = '\0';
  settings::LoadSettings();
  FlushKeyboard();
  FlushClicks();
  ShowMainPicture(&resources.imageLibrary, lang::Current().machinePicture, 0);
  {
    HiddenCursor hidden;
    gk::PutImage(resources.machineImages[kStopSign], uiState.stopX, uiState.stopY);
  }
  ToggleLabels();
  uiState.leftClick = false;
  uiState.rightClick = false;
}

}  // namespace

int RunProgram(host::Host* host) {
  ResetProgramState();
  host::SetCurrent(host);
  PrepareKit();
  if (StartUp()) {
    PrepareShell();
    RunMainLoop();
  }
  ShutDown();
  return 0;
}

}  // namespace shell
