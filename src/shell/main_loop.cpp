#include "shell/main_loop.h"

#include "facts/fact_tables.h"
#include "facts/facts_activity.h"
#include "numbers/activities.h"
#include "platform/graphics_kit.h"
#include "settings/options_screen.h"
#include "shell/input.h"
#include "shell/machine_screen.h"
#include "shell/startup.h"

namespace shell {

Rect MainHotspots[6];

namespace {

struct LoopState {
  bool running = true;
  bool firstEvent = true;
};
LoopState loop;

constexpr Rect kQuitButtons[2] = {{126, 238, 162, 262}, {182, 238, 218, 262}};

// Dispatches one command of the main screen.
void RunCommand(int16_t command) {
  switch (command) {
    case kCommandLabels:
      ToggleLabels();
      break;
    case kCommandEnterWindow:
    case kCommandEnterKeypad: {
      char target[14] = "             ";
      numbers::EnterNumber("Enter Any Number.", 'A', target, 0);
      break;
    }
    case kCommandFacts:
      if (facts::factTableState.factsAvailable) facts::RunFactsActivity(uiState.leftClick ? 1 : 0);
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

}  // namespace

void FillMainHotspots() {
  MainHotspots[0] = {18, 0, 582, 108};
  MainHotspots[1] = {18, 108, 605, 167};
  MainHotspots[2] = {400, 272, 495, 346};
  MainHotspots[3] = {590, 243, 625, 299};
  MainHotspots[4] = {521, 243, 576, 339};
  MainHotspots[5] = {404, 171, 465, 227};
}

void ResetMainLoop() {
  loop = LoopState{};
  for (Rect& r : MainHotspots) r = Rect{0, 0, 0, 0};
}

int16_t ChooseMainCommand() {
  if (uiState.leftClick || uiState.rightClick) {
    return FindHotspot(6, MainHotspots, uiState.mouseX, uiState.mouseY);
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
      uiState.leftClick = 1;  // the facts then start with the machine animation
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
    uiState.key = WaitForInput(&uiState.leftClick, &uiState.rightClick, &uiState.mouseX,
                               &uiState.mouseY, uiState.stopX, uiState.stopY, 1);
    if (loop.firstEvent) {
      HideMouse();
      FillRect(3, 25, 189, 353, 326);
      ShowMouse();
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
    if (optionsKey && settings::RunOptionsScreen() == -1) {
      ShowSoundDeviceNotice();
      loop.running = false;
    }
    FlushKeyboard();
    FlushClicks();
  } while (loop.running);
}

void ShowSoundDeviceNotice() {
  HideMouse();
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
  ShowMouse();
}

int16_t ConfirmQuit() {
  gk::SetLineStyle(gk::kLineSolid, 3);
  gk::SetColour(8);
  gk::SetFill(gk::kFillSolid, 4);
  gk::SelectFont(&resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(15, 4);

  HideMouse();
  gk::CopyPage(0, 78, 177, 264, 281, 1, 78, 177);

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
  ShowMouse();

  int16_t result = 0;
  for (;;) {
    int16_t leftClick, rightClick, x, y;
    const int16_t key = WaitForInput(&leftClick, &rightClick, &x, &y, 999, 999, 1);
    if (leftClick || rightClick) {
      const int16_t button = FindHotspot(2, kQuitButtons, x, y);
      if (button == 0) {
        result = 1;
        break;
      }
      if (button == 1) {
        result = 0;
        break;
      }
    } else if (key == kKeyEsc || key == 'Y' || key == 'y') {
      result = 1;
      break;
    } else if (key == 'N' || key == 'n') {
      result = 0;
      break;
    }
  }

  HideMouse();
  gk::CopyPage(1, 78, 177, 264, 281, 0, 78, 177);
  ShowMouse();
  return result;
}

}  // namespace shell
