#include "shell/program.h"

#include "facts/fact_tables.h"
#include "settings/settings.h"
#include "shell/hotspots.h"
#include "shell/input.h"
#include "shell/machine_screen.h"
#include "shell/main_loop.h"
#include "shell/screen_helpers.h"
#include "shell/startup.h"

namespace shell {

namespace {

void ResetProgramState() {
  ResetStartUp();
  ResetMainLoop();
  ResetMachineScreen();
  settings::programSettings = settings::ProgramSettings{};
  facts::factTableState = facts::FactTableState{};
}

// Between a successful start-up and the main loop.
void PrepareShell() {
  resources.pictureNameBuffer[0] = '\0';
  settings::LoadSettings();
  FlushKeyboard();
  FlushClicks();
  ShowMainPicture(&resources.imageLibrary, "zorb.pcx", 0);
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
