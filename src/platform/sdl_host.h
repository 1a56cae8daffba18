// The real machine: an SDL2 window showing the 640 x 350 frame at 4:3, the PC keyboard as a DOS
// program read it, a two-button mouse, one queued audio stream and standard output.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_view.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace host {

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
  size_t AudioBlockSamples() override { return audioBlock_; }
  void QueueAudio(const int16_t* samples, size_t count) override;
  size_t QueuedSamples() override;
  uint64_t StreamPosition() override;
  void ClearAudio() override;
  void SetAudioPump(AudioPump pump) override { pump_ = pump; }
  void WriteStdout(std::string_view text) override;
  void FileSaved(std::string_view name) override;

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
  void CloseAudio();
  // Lets the device rest once nothing has been queued for a while and nothing needs feeding;
  // returns how long the host may sleep before it should look again.
  int SettleAudio(uint32_t nowMs);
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
  size_t audioBlock_ = 0;  // samples the device takes from the queue at a time
  bool audioResting_ = false;
  uint64_t queuedTotal_ = 0;  // samples handed to the device
  uint64_t silence_ = 0;      // samples of silence it played while its queue was empty
  bool queueEmpty_ = true;
  uint32_t emptySinceMs_ = 0;
  uint32_t observedMs_ = 0;
  size_t observedQueued_ = 0;
  uint32_t queueMovedMs_ = 0;  // when the queue last changed: a device taking nothing rests too
  uint64_t lastPosition_ = 0;
  AudioPump pump_ = nullptr;
  uint32_t lastPumpMs_ = 0;
};

}  // namespace host
