// The select-the-words exercise on the SDL host with the real data in the working folder, for
// the end-to-end test of clicks on the word grid. It starts like the program, shows the machine
// and runs the exercise for 901 again and again (panel top from the first argument, 186 when
// none), and reports on standard output:
//   ready             the exercise waits for the first time
//   release L X Y     a left (L) or right (R) button release at screen pixel (X, Y)
//   highlight K       after a release, when the exercise waits again: the highlighted cell
//   left              the exercise has ended; it starts again at once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "numbers/select_words.h"
#include "platform/graphics_kit.h"
#include "platform/sdl_host.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/machine_screen.h"
#include "shell/startup.h"

namespace {

int16_t panelTop = 186;

// The cell whose word is drawn in the highlight colour, -1 when none is.
int HighlightedCell() {
  const uint8_t* page = gk::PagePixels(0);
  const auto grid = shell::layout::WordGrid(panelTop);
  for (int k = 0; k < grid.cells; ++k) {
    const gk::Point o = grid.origins[k];
    for (int y = o.y; y < o.y + 14; ++y) {
      for (int x = o.x; x < o.x + 72; ++x) {
        if (page[y * host::kScreenWidth + x] == 10) return k;
      }
    }
  }
  return -1;
}

class ReportingHost : public host::SdlHost {
 public:
  host::MouseRelease QueryRelease(host::MouseButton button) override {
    const host::MouseRelease release = SdlHost::QueryRelease(button);
    if (release.count > 0) {
      Report(std::string("release ") + (button == host::MouseButton::kLeft ? "L " : "R ") +
             std::to_string(release.x) + " " + std::to_string(release.y));
      released_ = true;
    }
    return release;
  }
  void WaitForEvent() override {
    if (!readySaid_) {
      readySaid_ = true;
      Report("ready");
    } else if (released_) {
      released_ = false;
      Report("highlight " + std::to_string(HighlightedCell()));
    }
    SdlHost::WaitForEvent();
  }
  void Report(const std::string& line) { WriteStdout(line + "\n"); }

 private:
  bool readySaid_ = false;
  bool released_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) panelTop = static_cast<int16_t>(std::atoi(argv[1]));
  static ReportingHost sdl;
  if (!sdl.Ok()) {
    std::fprintf(stderr, "select_words_demo: %s\n", sdl.Error().c_str());
    return 1;
  }
  host::SetCurrent(&sdl);
  shell::PrepareKit();
  if (!shell::StartUp()) {
    shell::ShutDown();
    return 1;
  }
  shell::ShowMainPicture(&shell::resources.imageLibrary, "zorb.pcx", 0);
  shell::HideMouse();
  gk::PutImage(shell::resources.machineImages[shell::kStopSign], 583, 0);
  shell::ShowMouse();
  shell::ToggleLabels();
  numbers::NumberRegister number = numbers::kEmptyRegister;
  number[10] = '9';
  number[11] = '0';
  number[12] = '1';
  for (;;) {
    numbers::SelectWords(number, "901", panelTop);
    sdl.Report("left");
  }
}
