#include "shell/program_state.h"

#include "formats/image_library.h"
#include "formats/sound_resource.h"
#include "screen/screen_helpers.h"

namespace shell {

ProgramState programState;

// Bound at constant initialisation, so they are usable before any constructor runs.
constinit UiState& uiState = programState.uiState;
constinit StartUpResources& resources = programState.resources;
constinit int16_t& labelsShown = programState.labelsShown;
constinit gk::Image& underLeaveSign = programState.underLeaveSign;

void ResetProgramState() {
  if (formats::LibraryOpen(resources.imageLibrary)) formats::CloseLibrary(&resources.imageLibrary);
  formats::CloseResource();
  programState = ProgramState{};
}

}  // namespace shell

namespace settings {
constinit ProgramSettings& programSettings = shell::programState.programSettings;
}  // namespace settings

namespace facts {
constinit FactTableState& factTableState = shell::programState.factTableState;
constinit gk::Image& factPicture = shell::programState.factPicture;
}  // namespace facts
