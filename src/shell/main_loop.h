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

void RunMainLoop();
// The command of one pass from the input in uiState (F4 also sets its leftClick).
int16_t ChooseMainCommand();
bool ConfirmQuit();  // true to quit
// The box that ends the program after the sound device was changed; returns after one key.
void ShowSoundDeviceNotice();

struct MainLoopState {
  bool running = true;
  bool firstEvent = true;  // the first event of the program run clears the lower panel
  // In the pass's wait for input: every activity has restored what it covered, so the screen
  // is the machine alone (what an observer of the run may check).
  bool awaitingCommand = false;
};

// The options screen F10 opens: -1 when the sound device was changed. Replaceable, so that the
// loop's ending after a device change can be run without the options screen itself.
using OptionsScreen = int16_t (*)();
extern OptionsScreen optionsScreen;

}  // namespace shell
