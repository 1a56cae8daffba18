// A small data folder for running the program in tests: an image library with pictures and
// fonts, a sound resource file, written by the tiny writers here so that the tests do not depend
// on the data pipeline.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless_host.h"

namespace shell_test {

void Put16(std::vector<uint8_t>* out, size_t offset, uint16_t value);
void Put32(std::vector<uint8_t>* out, size_t offset, uint32_t value);

// 16-colour PCX, version 5, 1 bit x 4 planes, the standard EGA colours in the header.
std::vector<uint8_t> MakePcx(int width, int height, const std::function<int(int, int)>& colour);
// A GEM bitmap font with a glyph for every code 32..126 (blank for the space).
std::vector<uint8_t> MakeFont(int width, int height);

struct Member {
  std::string name;
  std::vector<uint8_t> data;
};
std::vector<uint8_t> MakeLibrary(const std::vector<Member>& members);
std::vector<uint8_t> MakeResource(const std::vector<Member>& elements);

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& data);
std::vector<uint8_t> ReadBytes(const std::string& path);
bool FileExists(const std::string& path);

// Colour of the test machine picture at (x, y): bands of colours so that copies and clears
// show.
int MachinePictureColour(int x, int y);
constexpr int kStopSignColour = 12;

// What goes into the data folder.
struct DataOptions {
  std::vector<std::string> leaveOut;  // library members to leave out
  bool badPalette = false;            // "zorb.pcx" with a version byte the palette reader refuses
  bool library = true;
  bool resource = true;
  std::vector<std::string> notice;  // lines of the "zorb_sw" element; none: no element
};

// The library's members as the program expects them, before any are left out.
std::vector<Member> StandardMembers(bool badPalette);

// A fresh empty folder that is the working directory while the object lives.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& Path() const { return path_; }
  void WriteData(const DataOptions& options);

 private:
  std::string path_;
  std::string previous_;
};

// A headless host that keeps what the program showed each time it waited for input.
struct WaitSnapshot {
  std::vector<uint8_t> pixels;
  bool graphics = false;
  bool cursorVisible = false;
  int16_t labelsShown = 0;
  size_t stdoutLength = 0;
};

class ProbeHost : public host::HeadlessHost {
 public:
  void WaitForEvent() override;
  int ReadKey() override;
  const std::vector<WaitSnapshot>& Snapshots() const { return snapshots_; }
  // Called at the start of wait number n (from 0), before the snapshot is taken.
  std::function<void(size_t n)> onWait;

 private:
  void Snap();
  std::vector<WaitSnapshot> snapshots_;
};

// Keys that end a run from the main screen: Esc, "y", then the Space Bar of the exit text.
void PushQuitFromMainScreen(host::HeadlessHost* host);

}  // namespace shell_test
