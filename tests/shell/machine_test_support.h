// Helpers of the machine-screen tests: a private copy of the built data folder as the working
// directory, and a headless host that remembers the screen each time the program asks for
// input.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "facts/fact_tables.h"
#include "formats/sound_resource.h"
#include "pictures/built_pictures.h"
#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "screen/input.h"
#include "screen/machine_screen.h"
#include "settings/settings.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace machine_test {

namespace fs = std::filesystem;

// Copies the built data into a fresh folder and works there, so settings and index files the
// program writes never touch the build tree.
class DataCopy {
 public:
  DataCopy() {
    const fs::path source = BROVIK_DATA_DIR;
    if (!fs::exists(source / "zorb.gxl")) {
      error_ = "no zorb.gxl in " + source.string() + " (build the data target first)";
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "brovik_machine_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      error_ = "cannot make a temporary folder";
      return;
    }
    folder_ = pattern;
    std::error_code ec;
    fs::copy(source, folder_, fs::copy_options::recursive, ec);
    // Settings of earlier runs in the build tree must not leak into a test.
    fs::remove(folder_ / "zorb.cfg", ec);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  ~DataCopy() {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(folder_, ec);
  }
  bool Ready() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const fs::path& Folder() const { return folder_; }

  // Writes the 13-byte settings file with the given sound device ('1' speaker, '2' card).
  void WriteSettings(char soundDevice) const {
    settings::ProgramSettings record{};
    std::snprintf(record.minDigits, sizeof record.minDigits, "3");
    std::snprintf(record.maxDigits, sizeof record.maxDigits, "13");
    record.soundDevice[0] = soundDevice;
    std::snprintf(record.speechLevel, sizeof record.speechLevel, "7");
    std::snprintf(record.speechOn, sizeof record.speechOn, "Y");
    std::FILE* f = std::fopen((folder_ / "zorb.cfg").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(&record, 1, sizeof record, f);
    std::fclose(f);
  }

  // Whether start-up will show the notice text and wait for a Space.
  static bool HasNotice() {
    if (formats::OpenResource("zorb.rsc") < 0) return false;
    const bool has = formats::OpenElement("zorb_sw") >= 0;
    formats::CloseResource();
    return has;
  }

 private:
  fs::path folder_;
  fs::path previous_;
  std::string error_;
};

// Keeps, for every count of script steps handed out so far, the last screen the program showed
// while it waited for input: Screen(n) is what the user saw just before step n + 1.
class ProbeHost : public host::HeadlessHost {
 public:
  void Script(size_t steps) { total_ = steps; }
  // Whether the cursor was ever visible while the program waited out a deadline.
  void WaitUntil(uint32_t deadlineMs) override {
    if (CursorVisible()) cursorSeenInTimedWait_ = true;
    HeadlessHost::WaitUntil(deadlineMs);
  }
  bool CursorSeenInTimedWait() const { return cursorSeenInTimedWait_; }
  void ForgetCursor() { cursorSeenInTimedWait_ = false; }
  void WaitForEvent() override {
    const size_t released = total_ - std::min(total_, ScriptLeft());
    if (screens_.size() <= released) screens_.resize(released + 1);
    screens_[released] = Pixels();
    HeadlessHost::WaitForEvent();
  }
  // Empty when the program never waited at that point.
  const std::vector<uint8_t>& Screen(size_t released) const {
    static const std::vector<uint8_t> kNone;
    return released < screens_.size() ? screens_[released] : kNone;
  }

 private:
  size_t total_ = 0;
  std::vector<std::vector<uint8_t>> screens_;
  bool cursorSeenInTimedWait_ = false;
};

inline int At(const std::vector<uint8_t>& screen, int x, int y) {
  return screen[static_cast<size_t>(y) * host::kScreenWidth + x];
}

// With BROVIK_SCREENSHOT_DIR set, writes the screen there as NAME.ppm, for looking at.
// The colours are those of zorb.pcx, whatever the display shows by then.
inline void SaveScreen(const char* name, const std::vector<uint8_t>& screen) {
  const char* dir = std::getenv("BROVIK_SCREENSHOT_DIR");
  gk::Palette palette;
  if (dir == nullptr || screen.empty() || !pictures::BuiltLibrary::Get().ReadPalette(&palette)) {
    return;
  }
  const std::string path = std::string(dir) + "/" + name + ".ppm";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", host::kScreenWidth, host::kScreenHeight);
  for (const uint8_t index : screen) {
    const host::Rgb rgb = palette.colour[index & 15];
    const unsigned char bytes[3] = {rgb.r, rgb.g, rgb.b};
    std::fwrite(bytes, 1, 3, f);
  }
  std::fclose(f);
}

// The real start-up on `host`, after a reset of everything a run keeps (a Space for the notice
// text when the data has one); whether it succeeded.
inline bool StartOn(host::HeadlessHost* host) {
  host::SetCurrent(host);
  shell::ResetProgramState();
  if (DataCopy::HasNotice()) host->PushKey(' ');
  shell::PrepareKit();
  return shell::StartUp();
}

// The machine as the program shows it after start-up: main picture, stop sign, labels.
inline void ShowMachine() {
  shell::ShowMainPicture(&shell::resources.imageLibrary, "zorb.pcx", 0);
  shell::HideMouse();
  gk::PutImage(shell::resources.machineImages[shell::kStopSign], 583, 0);
  shell::ShowMouse();
  shell::ToggleLabels();
}

// Shutdown, which ends on a Space, with whatever input was left discarded first.
inline void ShutDownOn(host::HeadlessHost* host) {
  while (host->KeyPending()) host->ReadKey();
  host->PushKey(' ');
  shell::ShutDown();
  host::SetCurrent(nullptr);
}

// The machine as the program shows it after start-up (main picture, stop sign, labels), with
// the real start-up on a headless host in a copy of the data. Tests call the machine-screen
// operations directly.
class StartedMachine : public testing::Test {
 protected:
  // '1' PC speaker, '2' sound card.
  virtual char SoundDevice() const { return '2'; }

  void SetUp() override {
    ASSERT_TRUE(data_.Ready()) << data_.Error();
    data_.WriteSettings(SoundDevice());
    ASSERT_TRUE(StartOn(&host_)) << host_.Stdout();
    started_ = true;
    ShowMachine();
  }

  void TearDown() override {
    if (started_) ShutDownOn(&host_);
  }

  DataCopy data_;
  ProbeHost host_;
  bool started_ = false;
};

}  // namespace machine_test
