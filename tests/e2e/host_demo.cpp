// A small program on the SDL host alone, for the end-to-end tests of the host: it shows a test
// pattern and reports on standard output every key code and mouse release it gets.
//   key N            one code read by ReadKey (an extended key gives "key 0" then its scan code)
//   left N X Y       N left releases since the last report, the last at (X, Y); "right" alike
//   waited N         after "w": a WaitUntil of N ms ended (early when input arrived)
//   position N ...   after "p": the audio stream position, in samples, what is queued and the
//                    clock; "positions end" after the last
// Keys with a meaning of their own: w (wait 60 s), p (queue 0.5 s of audio, then report the
// stream position every 100 ms until the queue has been empty for a second, at most 10 s), q
// (quit through quit::Now()).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/quit.h"
#include "platform/sdl_host.h"

namespace {

constexpr host::Rgb kEgaPalette[16] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

void Say(host::Host& h, const std::string& text) { h.WriteStdout(text + "\n"); }

}  // namespace

int main() {
  static host::SdlHost sdl;
  if (!sdl.Ok()) {
    std::fprintf(stderr, "host_demo: %s\n", sdl.Error().c_str());
    return 1;
  }
  host::SetCurrent(&sdl);
  host::Host& h = sdl;

  // Neighbouring pixels differ in both directions, so a shifted row or column shows.
  static std::vector<uint8_t> pixels(host::kScreenWidth * host::kScreenHeight);
  for (int y = 0; y < host::kScreenHeight; ++y) {
    for (int x = 0; x < host::kScreenWidth; ++x) {
      pixels[y * host::kScreenWidth + x] = static_cast<uint8_t>((x * 7 + y * 3 + x / 16) % 16);
    }
  }
  static uint64_t version = 1;
  h.SetFrame({pixels.data(), kEgaPalette, &version});
  h.SetCursorVisible(true);
  h.WaitUntil(h.NowMs());  // shows the first frame
  Say(h, "ready");

  for (;;) {
    h.WaitForEvent();
    while (h.KeyPending()) {
      const int code = h.ReadKey();
      Say(h, "key " + std::to_string(code));
      if (code == 'q') quit::Now();
      if (code == 'w') {
        const uint32_t start = h.NowMs();
        h.WaitUntil(start + 60000);
        Say(h, "waited " + std::to_string(h.NowMs() - start));
      }
      if (code == 'p') {
        std::vector<int16_t> tone(h.AudioRate() / 2);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 50) % 2 ? 3000 : -3000;
        h.QueueAudio(tone.data(), tone.size());
        // Until the queue has stayed empty for a second: a busy machine may play it late.
        for (int i = 0, empty = 0; i < 100 && empty <= 10; ++i) {
          const uint64_t position = h.StreamPosition();
          const size_t queued = h.QueuedSamples();
          Say(h, "position " + std::to_string(position) + " queued " + std::to_string(queued) +
                     " ms " + std::to_string(h.NowMs()));
          empty = queued == 0 ? empty + 1 : 0;
          h.WaitUntil(h.NowMs() + 100);
        }
        Say(h, "positions end");
      }
    }
    const char* names[2] = {"left", "right"};
    for (int b = 0; b < 2; ++b) {
      const host::MouseRelease r = h.QueryRelease(static_cast<host::MouseButton>(b));
      if (r.count > 0) {
        Say(h, std::string(names[b]) + " " + std::to_string(r.count) + " " + std::to_string(r.x) +
                   " " + std::to_string(r.y));
      }
    }
  }
}
