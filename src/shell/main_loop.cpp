#include "shell/main_loop.h"

#include "facts/fact_tables.h"
#include "facts/facts_activity.h"
#include "numbers/activities.h"
#include "platform/graphics_kit.h"
#include "settings/options_screen.h"
#include "shell/input.h"
#include "shell/layout.h"
#include "shell/machine_screen.h"
#include "shell/program_state.h"
#include "shell/screen_helpers.h"
#include "shell/startup.h"

namespace shell {

OptionsScreen optionsScreen = settings::RunOptionsScreen;

namespace {

MainLoopState& loop = programState.mainLoop;

constexpr Rect kQuitButtons[2] = {{126, 238, 162, 262}, {182, 238, 218, 262}};

// Dispatches one command of the main screen.
void RunCommand(int16_t command) {
  switch (command) {
    case kCommandLabels:
      ToggleLabels();
      break;
    case kCommandEnterWindow:
    case kCommandEnterKeypad: {
      numbers::NumberRegister target = numbers::kEmptyRegister;
      numbers::EnterNumber("Enter Any Number.", layout::EntryMode::kAny, target, 0);
      break;
    }
    case kCommandFacts:
      if (facts::factTableState.factsAvailable) facts::RunFactsActivity(uiState.leftClick);
      break;
    case kCommandQuiz:
      numbers::WordsQuiz();
      break;
    case kCommandCountBy:
      numbers::CountBy();
      break;
    default:
      break;
  }
}

// The box over the saved rectangle, drawn in the dialog style already set.
void DrawQuitBox() {
  gk::DrawBox(81, 180, 261, 278, gk::kBoxBoth);
  gk::DrawText(102, 205, "Quit This Program?");

  gk::SetColour(3);
  gk::SetFill(gk::kFillSolid, 1);
  gk::SetTextColours(15, 1);
  gk::SetLineStyle(gk::kLineSolid, 1);
  for (const Rect& r : kQuitButtons) gk::DrawBox(r.x1, r.y1, r.x2, r.y2, gk::kBoxBoth);

  gk::SetUnderlineOffset(2);
  gk::SetTextFlag(gk::kTextUnderline);
  gk::DrawText(132, 244, "Y");
  gk::DrawText(193, 244, "N");
  gk::SetTextFlag(0);
  gk::DrawText(141, 244, "es");
  gk::DrawText(202, 244, "o");
}

}  // namespace

int16_t ChooseMainCommand() {
  if (uiState.leftClick || uiState.rightClick) {
    return FindHotspot(layout::kMainHotspots, uiState.mouseX, uiState.mouseY);
  }
  switch (uiState.key) {
    case kKeyEnter:
    case kKeyF2:
      return kCommandEnterWindow;
    case kKeyF1:
      return kCommandCountBy;
    case kKeySpace:
      return kCommandLabels;
    case kKeyF3:
      return kCommandQuiz;
    case kKeyF4:
      uiState.leftClick = true;  // the facts then start with the machine animation
      return kCommandFacts;
    case kKeyF10:  // the options screen runs in the pass itself, with no command
      return kCommandNone;
    default:
      return kCommandNone;
  }
}

void RunMainLoop() {
  do {
    uiState.command = kCommandNone;
    loop.awaitingCommand = true;
    const InputEvent event = WaitForInput(uiState.stopX, uiState.stopY, true);
    loop.awaitingCommand = false;
    uiState.key = event.key;
    uiState.leftClick = event.left;
    uiState.rightClick = event.right;
    uiState.mouseX = event.x;
    uiState.mouseY = event.y;
    if (loop.firstEvent) {
      HiddenCursor hidden;
      FillRect(3, 25, 189, 353, 326);
      loop.firstEvent = false;
    }
    if (uiState.key == kKeyEsc) {
      if (ConfirmQuit()) loop.running = false;
      continue;
    }
    // Decided by this pass's input: activities reuse uiState for their own input.
    const bool optionsKey = !uiState.leftClick && !uiState.rightClick && uiState.key == kKeyF10;
    uiState.command = ChooseMainCommand();
    RunCommand(uiState.command);
    if (optionsKey && optionsScreen() == -1) {
      ShowSoundDeviceNotice();
      loop.running = false;
    }
    FlushKeyboard();
    FlushClicks();
  } while (loop.running);
}

void ShowSoundDeviceNotice() {
  HiddenCursor hidden;
  gk::SetColour(1);
  gk::SetLineStyle(gk::kLineSolid, 1);
  gk::SetFill(gk::kFillSolid, 11);
  gk::DrawBox(130, 200, 484, 257, gk::kBoxBoth);
  gk::SelectFont(&resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(0, 11);
  gk::DrawText(140, 208, "The program must terminate due to a change");
  gk::DrawText(140, 222, "in the sound output device. Press any key");
  gk::DrawText(140, 236, "to exit. Then restart the program.");
  ReadRawKey();
}

bool ConfirmQuit() {
  SavedRect under(78, 177, 264, 281);
  {
    HiddenCursor hidden;
    ApplyDialogStyle({8, 3, 4, &resources.textFont, 15, 4});
    DrawQuitBox();
  }

  bool result = false;
  for (;;) {
    const InputEvent event = WaitForInput(layout::kNoStopArea.x, layout::kNoStopArea.y, true);
    if (event.left || event.right) {
      const int16_t button = FindHotspot(kQuitButtons, event.x, event.y);
      if (button == 0 || button == 1) {
        result = button == 0;
        break;
      }
    } else if (event.key == kKeyEsc || event.key == 'Y' || event.key == 'y') {
      result = true;
      break;
    } else if (event.key == 'N' || event.key == 'n') {
      result = false;
      break;
    }
  }

  under.Restore();
  return result;
}

}  // namespace shell
