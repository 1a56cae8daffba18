// The machine as the program sees it: one display, a PC keyboard, a two-button mouse, a clock,
// one audio stream and standard output. SdlHost is the real one; HeadlessHost drives tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/media.h"

namespace host {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;

using Rgb = formats::Rgb;

// What the display shows: 640 x 350 palette indices (0..15), the 16-colour palette and a
// counter that the owner bumps whenever pixels or palette change. The host reads it while it
// pumps events and presents the picture again when the counter moved.
struct Frame {
  const uint8_t* pixels = nullptr;
  const Rgb* palette = nullptr;
  const uint64_t* version = nullptr;
};

// Release record of one mouse button: count of releases since the last query and where the
// last one happened, in 640 x 350 screen pixels.
struct MouseRelease {
  int count = 0;
  int x = 0;
  int y = 0;
};

enum class MouseButton { kLeft = 0, kRight = 1 };

class Host {
 public:
  // A host that goes away stops being the current one.
  virtual ~Host();

  // Display. The 640 x 350 x 16 mode always exists on a real host; a test host may lack it.
  virtual bool HasEgaMode() = 0;
  virtual void SetFrame(const Frame& frame) = 0;

  // Keyboard: PC key codes as a DOS program read them: an ASCII byte, or 0 followed by a
  // scan code for an extended key. ReadKey blocks (pumping events) until a key is there.
  virtual bool KeyPending() = 0;
  virtual int ReadKey() = 0;

  // Mouse.
  virtual MouseRelease QueryRelease(MouseButton button) = 0;  // read and clear
  virtual void SetCursorVisible(bool visible) = 0;
  virtual void SetCursorPosition(int x, int y) = 0;
  virtual bool HasMouse() = 0;

  // Time: milliseconds since the host started. WaitUntil sleeps until the deadline or until a
  // key or mouse release arrives, whichever is first, pumping events and repainting meanwhile;
  // input that was already pending when it was called does not end it.
  // WaitForEvent sleeps until a key or a mouse release is pending (it returns at once when one
  // already is). Neither ever spins.
  virtual uint32_t NowMs() = 0;
  // The wall clock's time of day in milliseconds since midnight, as a PC's clock gave it.
  virtual uint32_t TimeOfDayMs();
  virtual void WaitUntil(uint32_t deadlineMs) = 0;
  virtual void WaitForEvent() = 0;

  // Audio: one mono 16-bit stream at AudioRate(). QueuedSamples is what has been queued and
  // not yet played. StreamPosition counts every sample the device has played so far
  // (including silence it filled in), so callers can place sounds on the stream's timeline.
  // The pump, when set, is called at least every 10 ms while the host waits and while it
  // returns true; the sound kit uses it to keep tones and notes fed.
  using AudioPump = bool (*)();
  virtual bool AudioAvailable() = 0;
  virtual int AudioRate() = 0;
  virtual void QueueAudio(const int16_t* samples, size_t count) = 0;
  virtual size_t QueuedSamples() = 0;
  virtual uint64_t StreamPosition() = 0;
  virtual void ClearAudio() = 0;
  virtual void SetAudioPump(AudioPump pump) = 0;

  // Standard output of the program (already drawn on the display by the caller).
  virtual void WriteStdout(std::string_view text) = 0;

  // Called after the program has written `name`, a file it keeps (settings, fact table, its
  // index, the position), in its working folder: in a browser the page copies that one file
  // into the browser's storage; on a desktop it already is where it stays.
  virtual void FileSaved(std::string_view name);
};

// The host the program runs on; set once at program entry (or by a test).
Host* Current();
void SetCurrent(Host* host);

// Tells the current host, when there is one, that the program has written `name`.
void ReportFileSaved(std::string_view name);

}  // namespace host
