#include "shell/main_loop.h"

#include "language/language.h"
#include "platform/graphics_kit.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/machine_screen.h"
#include "screen/screen_helpers.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace shell {

OptionsScreen& optionsScreen = activities.options;

namespace {

MainLoopState& loop = programState.mainLoop;

// Dispatches one command of the main screen.
void RunCommand(int16_t command) {
  switch (command) {
    case kCommandLabels:
      ToggleLabels();
      break;
    case kCommandEnterWindow:
    case kCommandEnterKeypad:
      activities.enterAnyNumber();
      break;
    case kCommandFacts:
      if (activities.factsAvailable()) activities.facts(uiState.leftClick);
      break;
    case kCommandQuiz:
      activities.wordsQuiz();
      break;
    case kCommandCountBy:
      activities.countBy();
      break;
    default:
      break;
  }
}

// The command of the pass's input in uiState, the options key's included.
MainCommand PassCommand() {
  if (uiState.leftClick || uiState.rightClick) {
    return CommandAt(kMain, uiState.mouseX, uiState.mouseY).value_or(kCommandNone);
  }
  const KeyRow<MainCommand>* row = KeyRowOf(kMain, uiState.key);
  if (row == nullptr) return kCommandNone;
  if (row->asLeftClick) uiState.leftClick = true;  // the facts then start with the animation
  return row->command;
}

// The box over the saved rectangle, drawn in the dialog style already set.
void DrawQuitBox() {
  const Rect& box = kQuitBox;
  gk::DrawBox(box.x1, box.y1, box.x2, box.y2, gk::kBoxBoth);
  gk::DrawText(kQuitQuestionAt.x, kQuitQuestionAt.y, lang::Current().texts.quitQuestion);
  DrawButtons(kQuit);
  gk::SetTextFlag(0);
}

}  // namespace

int16_t ChooseMainCommand() {
  const MainCommand command = PassCommand();
  return command == kCommandOptions ? kCommandNone : command;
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
      FillRect(ink::kGround, 25, 189, 353, 326);
      loop.firstEvent = false;
    }
    if (uiState.key == kKeyEsc) {
      if (ConfirmQuit()) loop.running = false;
      continue;
    }
    const MainCommand command = PassCommand();
    // The options run in the pass itself: the pass's command stays none.
    uiState.command = command == kCommandOptions ? kCommandNone : command;
    RunCommand(uiState.command);
    if (command == kCommandOptions && activities.options() == -1) {
      ShowSoundDeviceNotice();
      loop.running = false;
    }
    FlushKeyboard();
    FlushClicks();
  } while (loop.running);
}

void ShowSoundDeviceNotice() {
  HiddenCursor hidden;
  const screens::Notice& notice = kSoundDeviceNotice;
  gk::SetColour(ink::kDarkBlue);
  gk::SetLineStyle(gk::kLineSolid, 1);
  gk::SetFill(gk::kFillSolid, ink::kPaleBlue);
  gk::DrawBox(notice.box.x1, notice.box.y1, notice.box.x2, notice.box.y2, gk::kBoxBoth);
  gk::SelectFont(&resources.textFont);
  gk::SetTextFlag(0);
  gk::SetTextColours(ink::kNearBlack, ink::kPaleBlue);
  int y = notice.firstLine.y;
  for (std::string_view line : lang::Current().texts.soundDeviceNotice) {
    gk::DrawText(notice.firstLine.x, y, line);
    y += notice.lineStep;
  }
  ReadRawKey();
}

bool ConfirmQuit() {
  SavedRect under(*kQuit.saved);
  {
    HiddenCursor hidden;
    ApplyDialogStyle({ink::kDarkGrey, 3, ink::kRed, &resources.textFont, ink::kWhite, ink::kRed});
    DrawQuitBox();
  }

  bool result = false;
  for (;;) {
    const InputEvent event = WaitForInput(kQuit.leave.x, kQuit.leave.y, true);
    if (const std::optional<QuitCommand> answer = CommandOf(kQuit, event)) {
      result = *answer == QuitCommand::kYes;
      break;
    }
  }

  under.Restore();
  return result;
}

}  // namespace shell
