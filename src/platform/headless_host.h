// A host without a window or sound card, for tests: input comes from a script, time is
// virtual (waits jump ahead at once), and frames, standard output, audio and a sound log are
// captured.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/instruments.h"

namespace host {

class HeadlessHost : public Host, public Instruments {
 public:
  HeadlessHost();
  ~HeadlessHost() override;

  // --- Script. Untimed steps are released one at a time, each when the program waits for
  // input (WaitForEvent or a blocking ReadKey) with nothing pending. Timed steps are released
  // when the virtual clock reaches their time. A step released while others are pending just
  // adds to them. When the program waits for input and the script is empty, the host reports
  // the exhausted script on stderr and aborts (a test must end its program run itself).
  void PushKey(int code);                // one ASCII code
  void PushKeys(std::string_view text);  // one step per character
  void PushExtendedKey(int scanCode);    // 0, then the scan code, as one step
  void PushClick(MouseButton button, int x, int y);
  void PushQuit();  // the window is closed: runs quit::Now()
  void PushKeyAt(uint32_t timeMs, int code);
  void PushExtendedKeyAt(uint32_t timeMs, int scanCode);
  void PushClickAt(uint32_t timeMs, MouseButton button, int x, int y);
  void PushQuitAt(uint32_t timeMs);
  // Makes input pending right now, without waiting for the program to ask.
  void PressNow(int code);
  void ClickNow(MouseButton button, int x, int y);
  size_t ScriptLeft() const;
  // A key or a mouse release is there and has not been read.
  bool InputPending() const;

  // --- Machine configuration.
  void SetEgaMode(bool available) { egaMode_ = available; }
  void SetModeSelectWorks(bool works) { modeSelectWorks_ = works; }
  void SetGraphicsSwitchWorks(bool works) { graphicsSwitchWorks_ = works; }
  void SetMouse(bool present) { mouse_ = present; }
  void SetAudio(bool available) { audio_ = available; }
  // From now on the device takes no more samples (a sound server gone, a page whose audio never
  // starts): the stream position stands still and what is queued stays queued; or it takes
  // them again, going on from where it stood.
  void SetAudioStalled(bool stalled);
  void SetTimeOfDay(uint32_t ms) { timeOfDay_ = ms; }
  // When off, the audio stream and the sound log keep only their positions, not their
  // contents, so a long run does not grow with every sound.
  void SetKeepSound(bool keep) { keepSound_ = keep; }

  // --- Captures.
  struct CapturedFrame {
    uint32_t timeMs = 0;
    std::vector<uint8_t> pixels;
    Rgb palette[16];
  };
  // When on, a copy of the display is kept each time it changed and the program waits.
  void SetFrameCapture(bool on) { captureFrames_ = on; }
  const std::vector<CapturedFrame>& Frames() const { return frames_; }
  void ClearFrames() { frames_.clear(); }
  int Pixel(int x, int y) const;  // what the display shows now
  std::vector<uint8_t> Pixels() const;
  Rgb PaletteColour(int index) const;
  const std::string& Stdout() const { return stdout_; }
  // The names the program reported saved, in order.
  const std::vector<std::string>& SavedFiles() const { return savedFiles_; }
  void ClearStdout() { stdout_.clear(); }
  const std::vector<SoundEvent>& SoundLog() const { return soundLog_; }
  void ClearSoundLog() { soundLog_.clear(); }
  // Every sample the stream played from position 0, silence where nothing was queued.
  const std::vector<int16_t>& Audio() const { return audioTimeline_; }
  bool CursorVisible() const { return cursorVisible_; }
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  uint32_t WaitCalls() const { return waitCalls_; }
  void AdvanceTime(uint32_t ms);  // lets time pass, as if the user did nothing

  // --- Host.
  bool HasEgaMode() override { return egaMode_; }
  bool ModeSelectWorks() const override { return modeSelectWorks_; }
  bool GraphicsSwitchWorks() const override { return graphicsSwitchWorks_; }
  void SetFrame(const Frame& frame) override;
  bool KeyPending() override;
  int ReadKey() override;
  MouseRelease QueryRelease(MouseButton button) override;
  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  void SetCursorPosition(int x, int y) override;
  bool HasMouse() override { return mouse_; }
  uint32_t NowMs() override { return now_; }
  // A fixed time of day at the start of the run plus the virtual clock, so runs repeat.
  uint32_t TimeOfDayMs() override { return timeOfDay_ + now_; }
  void WaitUntil(uint32_t deadlineMs) override;
  void WaitForEvent() override;
  bool AudioAvailable() override { return audio_; }
  int AudioRate() override { return kAudioRate; }
  void QueueAudio(const int16_t* samples, size_t count) override;
  size_t QueuedSamples() override;
  uint64_t StreamPosition() override;
  void ClearAudio() override;
  void SetAudioPump(AudioPump pump) override { pump_ = pump; }
  void LogSound(const SoundEvent& event) override;
  void WriteStdout(std::string_view text) override;
  void FileSaved(std::string_view name) override { savedFiles_.emplace_back(name); }

  static constexpr int kAudioRate = 44100;

 private:
  struct Step {
    enum class Kind { kKeys, kClick, kQuit } kind;
    std::vector<int> keys;
    MouseButton button = MouseButton::kLeft;
    int x = 0, y = 0;
    bool timed = false;
    uint32_t timeMs = 0;
  };
  void Release(const Step& step);
  void ReleaseTimedUpTo(uint32_t timeMs);
  uint32_t NextTimedTime() const;   // UINT32_MAX when none
  void AdvanceTo(uint32_t timeMs);  // moves the clock in pump-sized steps
  void CaptureIfChanged();
  uint64_t PlayedAt(uint32_t timeMs) const;
  [[noreturn]] void ScriptExhausted();

  bool egaMode_ = true;
  bool modeSelectWorks_ = true;
  bool graphicsSwitchWorks_ = true;
  bool mouse_ = true;
  bool audio_ = true;
  bool captureFrames_ = false;
  bool keepSound_ = true;
  bool cursorVisible_ = false;
  int cursorX_ = 0, cursorY_ = 0;
  uint32_t now_ = 0;
  uint32_t timeOfDay_ = 0;
  uint32_t waitCalls_ = 0;
  std::deque<Step> script_;  // untimed, in order
  void PushTimed(Step step, uint32_t timeMs);

  std::vector<Step> timed_;  // sorted by time
  std::deque<int> keys_;
  MouseRelease releases_[2];
  Frame frame_;
  uint64_t lastVersion_ = ~0ull;
  std::vector<CapturedFrame> frames_;
  std::string stdout_;
  std::vector<std::string> savedFiles_;
  std::vector<SoundEvent> soundLog_;
  std::vector<int16_t> audioTimeline_;
  uint64_t queueEnd_ = 0;  // stream position where the queued audio ends
  bool audioStalled_ = false;
  uint64_t stalledAt_ = 0;    // the stream position while the device takes nothing
  uint64_t stalledTime_ = 0;  // samples' worth of time the device stood still before
  AudioPump pump_ = nullptr;
};

}  // namespace host
