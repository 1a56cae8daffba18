// The main screen's loop: one key or click per pass, turned into a command and dispatched.
#pragma once

#include <cstdint>

#include "screen/hotspots.h"
#include "screen/screens.h"

namespace shell {

using namespace screens;  // the main screen's commands

void RunMainLoop();
// The command of one pass from the input in uiState (F4 also sets its leftClick); the options
// key gives no command here: the pass runs the options screen itself.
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

// The activities the main screen starts. The program sets them up above the loop (the loop
// knows none of them); a test may replace one.
using OptionsScreen = int16_t (*)();  // -1 when the sound device was changed
struct Activities {
  void (*enterAnyNumber)();
  void (*countBy)();
  void (*wordsQuiz)();
  bool (*factsAvailable)();
  void (*facts)(bool animate);
  OptionsScreen options;
};
extern Activities activities;
// The options screen F10 opens: replaceable, so that the loop's ending after a device change
// can be run without the options screen itself.
extern OptionsScreen& optionsScreen;

}  // namespace shell
