// One full frame converted and presented by the real SDL host: the main picture's 640 x 350
// palette indices turned into window pixels at 4:3 and shown. BM_ConvertAndPresent bumps the
// frame's version first, so that the host converts the whole frame again; BM_PresentOnly shows
// the last converted frame again, so the difference is the conversion. The argument is the
// window size in multiples of 640 x 480 (2 is what the program opens at on a 1280 x 1024
// desktop).
//
// Needs a display; with none at hand, a private X server:
//
//   export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/<dir>/bench/present_bench
//
// (With sanitizers on, add ASAN_OPTIONS=detect_leaks=0: the X and D-Bus libraries keep what
// they allocated until the process ends.)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "formats/image_library.h"
#include "formats/pcx.h"
#include "platform/graphics_kit.h"
#include "platform/pcx_pictures.h"
#include "platform/sdl_host.h"

namespace {

struct Machine {
  host::SdlHost* sdl = nullptr;
  std::string error;
};

// One window for the whole run, showing the main picture; kept until the process ends.
Machine& TheMachine() {
  static Machine machine;
  static bool tried = false;
  if (tried) return machine;
  tried = true;
  auto* sdl = new host::SdlHost;
  if (!sdl->Ok()) {
    machine.error = "no window: " + sdl->Error();
    delete sdl;
    return machine;
  }
  formats::ImageLibrary library;
  const std::string path = std::string(BROVIK_DATA_DIR) + "/zorb.gxl";
  if (formats::OpenLibrary(&library, path.c_str()) != 0) {
    machine.error = "no built " + path;
    delete sdl;
    return machine;
  }
  gk::Palette palette;
  const std::string_view zorb = "zorb.pcx";
  const bool drawn = gk::Initialise(sdl) == 0 && gk::SelectMode(gk::kModeEga640x350) == 0 &&
                     gk::GraphicsOn() == 0 &&
                     formats::ReadPcxPalette(&library, zorb, &palette) >= 0 &&
                     gk::SetPalette(palette) == 0 && gk::ShowPcx(&library, zorb, 0, 0, 0) >= 0;
  formats::CloseLibrary(&library);
  if (!drawn) {
    machine.error = "cannot draw the main picture";
    delete sdl;
    return machine;
  }
  machine.sdl = sdl;
  return machine;
}

// Sizes the window to `scale` times 640 x 480; false when the window manager would not.
bool SizeWindow(host::SdlHost* sdl, int scale) {
  SDL_Window* window = sdl->Window();
  SDL_SetWindowSize(window, 640 * scale, 480 * scale);
  // The X server answers the resize asynchronously; present until the window has its size.
  for (int i = 0; i < 200; ++i) {
    SDL_PumpEvents();
    sdl->PresentNow();
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width == 640 * scale && height == 480 * scale) return true;
    SDL_Delay(10);
  }
  return false;
}

// `convert`: bump the version, so that the whole frame is converted before it is shown;
// otherwise only the last converted frame is shown again (what presenting alone costs).
void PresentFrames(benchmark::State& state, bool convert) {
  Machine& machine = TheMachine();
  if (machine.sdl == nullptr) {
    state.SkipWithError(machine.error.c_str());
    return;
  }
  const int scale = static_cast<int>(state.range(0));
  if (!SizeWindow(machine.sdl, scale)) {
    state.SkipWithError("the window could not take the size asked for");
    return;
  }
  for (auto _ : state) {
    if (convert) gk::Touch();
    machine.sdl->PresentNow();
  }
  state.counters["window_pixels"] = 640.0 * scale * 480.0 * scale;
  state.SetItemsProcessed(state.iterations());
}

void BM_ConvertAndPresent(benchmark::State& state) { PresentFrames(state, true); }
BENCHMARK(BM_ConvertAndPresent)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PresentOnly(benchmark::State& state) { PresentFrames(state, false); }
BENCHMARK(BM_PresentOnly)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Which renderer draws decides most of the figure: say it with the results.
  const Machine& machine = TheMachine();
  SDL_RendererInfo info{};
  if (machine.sdl != nullptr &&
      SDL_GetRendererInfo(SDL_GetRenderer(machine.sdl->Window()), &info) == 0) {
    benchmark::AddCustomContext("sdl_video", SDL_GetCurrentVideoDriver());
    benchmark::AddCustomContext("sdl_renderer", info.name);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
