// The real machine: an SDL2 window showing the 640 x 350 frame at 4:3, the PC keyboard as a DOS
// program read it, a two-button mouse, one queued audio stream and standard output.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace host {

// ---------------------------------------------------------------------------------------------
// Pure pieces of the SDL host, kept apart so that they can be tested without a window.

// Where the 640 x 350 screen lands in a window's drawing area: the largest 4:3 rectangle that
// fits, centred (the bars left over stay black).
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
};
Viewport LetterboxViewport(int outputWidth, int outputHeight);

// Column (or row) of the screen shown at window offset `offset` inside a viewport of `extent`
// pixels that shows `screenExtent` screen pixels. The display and the mouse both use it, so a
// click always lands on the pixel that is drawn under it.
inline int ScreenCoordinate(int offset, int extent, int screenExtent) {
  return static_cast<int>((static_cast<int64_t>(2 * offset + 1) * screenExtent) /
                          (2 * static_cast<int64_t>(extent)));
}

// A drawing-area pixel to a screen pixel; false in the bars around the viewport.
bool WindowToScreen(const Viewport& viewport, int windowX, int windowY, int* screenX, int* screenY);
// The middle of the window pixels that show screen pixel (x, y).
void ScreenToWindow(const Viewport& viewport, int screenX, int screenY, int* windowX, int* windowY);

// The whole multiple of 640 x 480 the window opens at on a desktop of the given usable size.
int StartupScale(int usableWidth, int usableHeight);

// What one key press gives the program: nothing, an ASCII code, or 0 and a scan code; or, for
// a key that types a character, word to take that from the press's text event.
struct KeyCodes {
  int count = 0;
  int code[2] = {0, 0};
  bool fromText = false;
};
// `sym` is an SDL_Keycode, `mod` an SDL_Keymod.
KeyCodes TranslateKey(int32_t sym, uint16_t mod);
// The codes of the characters of one text event (UTF-8): the printable ASCII ones, a press
// each; other characters have no glyph in the program's fonts and are left out.
std::vector<int> TranslateText(const char* utf8);

// Writes a 16-colour indexed PNG (4 bits a pixel). False, with a reason in `error`, on failure.
bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     const Rgb* palette, std::string* error);
// "brovik-NNNN.png" with the first NNNN from 0001 not taken in `directory`; empty when all are.
std::string NextScreenshotName(const std::string& directory);

// ---------------------------------------------------------------------------------------------

class SdlHost : public Host {
 public:
  // Opens the window and the audio device. Check Ok() before use; Error() says what failed.
  SdlHost();
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  SDL_Window* Window() const { return window_; }

  bool HasEgaMode() override { return true; }
  void SetFrame(const Frame& frame) override;
  bool KeyPending() override;
  int ReadKey() override;
  MouseRelease QueryRelease(MouseButton button) override;
  void SetCursorVisible(bool visible) override;
  void SetCursorPosition(int x, int y) override;
  bool HasMouse() override { return true; }
  uint32_t NowMs() override;
  void WaitUntil(uint32_t deadlineMs) override;
  void WaitForEvent() override;
  bool AudioAvailable() override { return audioDevice_ != 0; }
  int AudioRate() override { return audioRate_; }
  void QueueAudio(const int16_t* samples, size_t count) override;
  size_t QueuedSamples() override;
  uint64_t StreamPosition() override;
  void ClearAudio() override;
  void SetAudioPump(AudioPump pump) override { pump_ = pump; }
  void WriteStdout(std::string_view text) override;
#ifdef __EMSCRIPTEN__
  void FileSaved(std::string_view name) override;
#endif

  // Converts the frame if it changed and shows it now, without waiting for events (for
  // benchmarks; the program itself presents while it waits or polls).
  void PresentNow() { Present(); }

  // Closes window and audio; also run at process exit, since quit::Now() ends the process
  // without unwinding.
  void Close();

 private:
  enum class WaitFor { kDeadline, kInput, kKey };
  bool OpenWindow();
  void OpenAudio();
  void PumpEvents();
  void HandleEvent(const SDL_Event& event);
  void HandleKeyDown(const SDL_Event& event);
  void HandleText(const SDL_Event& event);
  void AddPress(const KeyCodes& codes);
  void Wait(WaitFor what, uint32_t deadlineMs);
  void CallPump();
  void Present();
  void PresentIfNeeded(bool rateLimited);
  bool UpdateLayout();
  void ScaleFrame();
  void MakeCursorTexture();
  void SaveScreenshot();
  void ToggleFullscreen();
  bool MouseToScreen(int mouseX, int mouseY, int* screenX, int* screenY);
  void NoteQueueLevel(uint32_t nowMs);

  bool ok_ = false;
  std::string error_;
  uint64_t startTicks_ = 0;

  // Display.
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screenTexture_ = nullptr;  // the frame, already scaled to the viewport
  SDL_Texture* cursorTexture_ = nullptr;
  Frame frame_;
  uint64_t shownVersion_ = 0;
  bool frameShown_ = false;
  bool needPresent_ = true;
  uint32_t lastPresentMs_ = 0;
  Viewport viewport_;
  std::vector<int> columnSource_;  // screen column shown in each viewport column
  std::vector<int> rowSource_;
  Rgb cursorColours_[2] = {};
  bool cursorTextureValid_ = false;

  // Input.
  std::deque<KeyCodes> presses_;  // an extended key is read as 0, then its scan code
  bool dropText_ = false;         // the next text event belongs to a key already read
  MouseRelease releases_[2];
  uint64_t arrivals_ = 0;  // keys and releases ever received
  bool cursorVisible_ = false;
  bool mouseInside_ = false;
  int mouseX_ = 0, mouseY_ = 0;  // window coordinates
  bool touching_ = false;        // the pointer is a finger: no arrow is left where it lifted
  uint64_t taps_ = 0;            // finger lifts ever received

  // Audio.
  uint32_t audioDevice_ = 0;
  int audioRate_ = 44100;
  uint64_t queuedTotal_ = 0;  // samples handed to the device
  uint64_t silence_ = 0;      // samples of silence it played while its queue was empty
  bool queueEmpty_ = true;
  uint32_t emptySinceMs_ = 0;
  uint32_t observedMs_ = 0;
  size_t observedQueued_ = 0;
  uint64_t lastPosition_ = 0;
  AudioPump pump_ = nullptr;
  uint32_t lastPumpMs_ = 0;
};

}  // namespace host
