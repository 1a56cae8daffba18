// What start-up reads from the image library, timed: opening it, the three fonts (the label
// font turned), the palette and the machine pictures, and decoding the main picture onto the
// screen.
//
//   build/<dir>/bench/startup_bench            (reads the built data folder)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "formats/gem_font.h"
#include "formats/image_library.h"
#include "formats/pcx.h"
#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "platform/pcx_pictures.h"

namespace {

const char* const kMachinePictures[] = {
    "zbstop.pcx", "handle1.pcx", "handle2.pcx", "handle3.pcx", "dial1.pcx",   "dial2.pcx",
    "dial3.pcx",  "dial4.pcx",   "switch1.pcx", "switch2.pcx", "switch3.pcx", "switch4.pcx",
    "gauge1.pcx", "gauge2.pcx",  "gauge3.pcx",  "puff1.pcx",   "puff2.pcx",   "puff3.pcx"};

std::string LibraryPath() { return std::string(BROVIK_DATA_DIR) + "/zorb.gxl"; }

host::HeadlessHost& Host() {
  static host::HeadlessHost h;
  static bool ready = false;
  if (!ready) {
    if (gk::Initialise(&h) != 0 || gk::SelectMode(gk::kModeEga640x350) != 0 ||
        gk::GraphicsOn() != 0) {
      std::abort();
    }
    ready = true;
  }
  return h;
}

void LoadFontNamed(formats::ImageLibrary* library, const char* name, gk::Font* font) {
  if (formats::LoadFont(library, name, font) < 0) std::abort();
}

void BM_StartUpLoads(benchmark::State& state) {
  Host();
  for (auto _ : state) {
    formats::ImageLibrary library;
    if (formats::OpenLibrary(&library, LibraryPath().c_str()) != 0) {
      state.SkipWithError("no built zorb.gxl");
      return;
    }
    gk::Font title, label5x7, label, text;
    LoadFontNamed(&library, "ttl14_46.gft", &title);
    LoadFontNamed(&library, "bit5x7.gft", &label5x7);
    (void)gk::DeriveFont(label5x7, &label, 1, gk::kConventional);  // as the start-up does
    gk::FreeFont(&label5x7);
    LoadFontNamed(&library, "bit8x14.gft", &text);
    gk::Palette palette;
    if (formats::ReadPcxPalette(&library, "zorb.pcx", &palette) < 0) std::abort();
    gk::Image images[std::size(kMachinePictures)];
    for (size_t i = 0; i < std::size(kMachinePictures); ++i) {
      if (gk::LoadPcxImage(&library, kMachinePictures[i], &images[i], gk::kConventional) < 0) {
        std::abort();
      }
    }
    benchmark::DoNotOptimize(images[0].pixels.data());
    for (gk::Image& image : images) gk::ImageFree(&image);
    gk::FreeFont(&title);
    gk::FreeFont(&label);
    gk::FreeFont(&text);
    formats::CloseLibrary(&library);
  }
}
BENCHMARK(BM_StartUpLoads)->Unit(benchmark::kMillisecond);

void BM_ShowMainPicture(benchmark::State& state) {
  Host();
  formats::ImageLibrary library;
  if (formats::OpenLibrary(&library, LibraryPath().c_str()) != 0) {
    state.SkipWithError("no built zorb.gxl");
    return;
  }
  for (auto _ : state) {
    (void)gk::ShowPcx(&library, "zorb.pcx", 0, 0, 0);
    benchmark::DoNotOptimize(gk::PagePixels(0));
  }
  formats::CloseLibrary(&library);
}
BENCHMARK(BM_ShowMainPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  std::error_code ec;
  std::printf("data: zorb.gxl %llu bytes\n",
              static_cast<unsigned long long>(std::filesystem::file_size(LibraryPath(), ec)));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
