#include "shell_test_data.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/graphics_kit.h"
#include "screen/machine_screen.h"

namespace shell_test {

namespace fs = std::filesystem;

void Put16(std::vector<uint8_t>* out, size_t offset, uint16_t value) {
  if (out->size() < offset + 2) out->resize(offset + 2);
  (*out)[offset] = static_cast<uint8_t>(value & 0xFF);
  (*out)[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>* out, size_t offset, uint32_t value) {
  Put16(out, offset, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, offset + 2, static_cast<uint16_t>(value >> 16));
}

std::vector<uint8_t> MakePcx(int width, int height, const std::function<int(int, int)>& colour) {
  const int bytesPerLine = ((width + 15) / 16) * 2;
  std::vector<uint8_t> out(128, 0);
  out[0] = 10;
  out[1] = 5;
  out[2] = 1;
  out[3] = 1;
  Put16(&out, 4, 0);
  Put16(&out, 6, 0);
  Put16(&out, 8, static_cast<uint16_t>(width - 1));
  Put16(&out, 10, static_cast<uint16_t>(height - 1));
  Put16(&out, 12, 75);
  Put16(&out, 14, 75);
  const gk::Palette ega = gk::EgaPalette();
  for (int i = 0; i < 16; ++i) {
    out[16 + 3 * i] = ega.colour[i].r;
    out[17 + 3 * i] = ega.colour[i].g;
    out[18 + 3 * i] = ega.colour[i].b;
  }
  out[65] = 4;
  Put16(&out, 66, static_cast<uint16_t>(bytesPerLine));
  Put16(&out, 68, 1);
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < bytesPerLine; ++b) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = b * 8 + bit;
          if (x < width && ((colour(x, y) >> plane) & 1)) byte |= static_cast<uint8_t>(0x80 >> bit);
        }
        // Every byte as a run of one: always valid, whatever its value.
        out.push_back(0xC1);
        out.push_back(byte);
      }
    }
  }
  return out;
}

std::vector<uint8_t> MakeFont(int width, int height) {
  constexpr int kFirst = 32;
  constexpr int kLast = 126;
  constexpr int kCount = kLast - kFirst + 1;
  const int bytesPerCharacter = (width + 7) / 8;
  const int bytesPerRow = bytesPerCharacter * kCount;
  const size_t tableOffset = 134;
  const size_t bitmapOffset = tableOffset + 2 * (kCount + 1);
  std::vector<uint8_t> out(bitmapOffset + static_cast<size_t>(bytesPerRow) * height, 0);
  const int descent = height / 4;
  Put16(&out, 36, kFirst);
  Put16(&out, 38, kLast);
  Put16(&out, 42, static_cast<uint16_t>(height - descent - 1));
  Put16(&out, 46, static_cast<uint16_t>(descent));
  Put16(&out, 52, static_cast<uint16_t>(width));
  Put16(&out, 72, static_cast<uint16_t>(tableOffset));
  Put16(&out, 76, static_cast<uint16_t>(bitmapOffset));
  Put16(&out, 80, static_cast<uint16_t>(bytesPerRow));
  Put16(&out, 82, static_cast<uint16_t>(height));
  for (int i = 0; i <= kCount; ++i) {
    Put16(&out, tableOffset + 2 * i, static_cast<uint16_t>(i * bytesPerCharacter * 8));
  }
  // Each character but the space is an open box with one diagonal.
  for (int i = 1; i < kCount; ++i) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // No bottom edge: an underline must show on its own.
        const bool ink = x == 0 || y == 0 || x == width - 1 || x * height == y * width;
        if (!ink) continue;
        const int column = i * bytesPerCharacter * 8 + x;
        out[bitmapOffset + static_cast<size_t>(y) * bytesPerRow + column / 8] |=
            static_cast<uint8_t>(0x80 >> (column % 8));
      }
    }
  }
  return out;
}

namespace {

void MakeKey(const std::string& name, char key[12]) {
  std::memset(key, ' ', 12);
  const size_t dot = name.find('.');
  const std::string stem = name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (size_t i = 0; i < stem.size() && i < 8; ++i) key[i] = static_cast<char>(toupper(stem[i]));
  key[8] = '.';
  for (size_t i = 0; i < ext.size() && i < 3; ++i) {
    key[9 + i] = static_cast<char>(toupper(ext[i]));
  }
}

}  // namespace

std::vector<uint8_t> MakeLibrary(const std::vector<Member>& members) {
  std::vector<uint8_t> out(128 + 26 * members.size(), 0);
  Put16(&out, 0, 0xCA01);
  Put16(&out, 94, static_cast<uint16_t>(members.size()));
  for (size_t i = 0; i < members.size(); ++i) {
    const size_t entry = 128 + 26 * i;
    char key[12];
    MakeKey(members[i].name, key);
    std::memcpy(&out[entry + 1], key, 12);
    Put32(&out, entry + 14, static_cast<uint32_t>(out.size()));
    Put32(&out, entry + 18, static_cast<uint32_t>(members[i].data.size()));
    out.insert(out.end(), members[i].data.begin(), members[i].data.end());
  }
  return out;
}

std::vector<uint8_t> MakeResource(const std::vector<Member>& elements) {
  std::vector<uint8_t> out(2 + 25 * elements.size(), 0);
  Put16(&out, 0, static_cast<uint16_t>(elements.size()));
  for (size_t i = 0; i < elements.size(); ++i) {
    const size_t entry = 2 + 25 * i;
    Put32(&out, entry, static_cast<uint32_t>(elements[i].data.size()));
    Put32(&out, entry + 8, static_cast<uint32_t>(out.size()));
    for (size_t k = 0; k < elements[i].name.size() && k < 12; ++k) {
      out[entry + 12 + k] = static_cast<uint8_t>(toupper(elements[i].name[k]));
    }
    out.insert(out.end(), elements[i].data.begin(), elements[i].data.end());
  }
  return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& data) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> data;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return data;
  int c;
  while ((c = std::fgetc(f)) != EOF) data.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return data;
}

bool FileExists(const std::string& path) { return fs::exists(path); }

int MachinePictureColour(int x, int y) { return 6 + ((x / 40 + y / 25) % 3); }

std::vector<Member> StandardMembers(bool badPalette) {
  std::vector<Member> members;
  std::vector<uint8_t> machine = MakePcx(640, 350, MachinePictureColour);
  if (badPalette) machine[1] = 3;  // a version without a 16-colour header palette
  members.push_back({"zorb.pcx", machine});
  members.push_back({"zbstop.pcx", MakePcx(46, 61, [](int, int) { return kStopSignColour; })});
  members.push_back({"zbleave.pcx", MakePcx(46, 61, [](int x, int) { return 2 + x % 2; })});
  const char* parts[] = {"handle1.pcx", "handle2.pcx", "handle3.pcx", "dial1.pcx",   "dial2.pcx",
                         "dial3.pcx",   "dial4.pcx",   "switch1.pcx", "switch2.pcx", "switch3.pcx",
                         "switch4.pcx", "gauge1.pcx",  "gauge2.pcx",  "gauge3.pcx",  "puff1.pcx",
                         "puff2.pcx",   "puff3.pcx"};
  int n = 0;
  for (const char* name : parts) {
    const int c = 1 + (n++ % 14);
    members.push_back({name, MakePcx(20, 16, [c](int x, int) { return x < 2 ? 7 : c; })});
  }
  members.push_back({"ttl14_46.gft", MakeFont(38, 46)});
  members.push_back({"bit5x7.gft", MakeFont(5, 7)});
  members.push_back({"bit8x14.gft", MakeFont(8, 14)});
  return members;
}

WorkFolder::WorkFolder() {
  std::string pattern = (fs::temp_directory_path() / "brovik_shell_XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  previous_ = fs::current_path().string();
  if (!path_.empty()) fs::current_path(path_);
}

WorkFolder::~WorkFolder() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  if (!path_.empty()) fs::remove_all(path_, ec);
}

void WorkFolder::WriteData(const DataOptions& options) {
  if (options.library) {
    std::vector<Member> members;
    for (Member& m : StandardMembers(options.badPalette)) {
      if (std::find(options.leaveOut.begin(), options.leaveOut.end(), m.name) ==
          options.leaveOut.end()) {
        members.push_back(std::move(m));
      }
    }
    WriteBytes("zorb.gxl", MakeLibrary(members));
  }
  if (options.resource) {
    std::vector<Member> elements;
    // One word recording, so that the file is a real resource with a directory.
    elements.push_back({"1.VOC", std::vector<uint8_t>(40, 0x80)});
    if (!options.notice.empty()) {
      std::string text;
      for (const std::string& line : options.notice) text += line + "\n";
      elements.push_back({"zorb_sw", std::vector<uint8_t>(text.begin(), text.end())});
    }
    WriteBytes("zorb.rsc", MakeResource(elements));
  }
}

void ProbeHost::WaitForEvent() {
  Snap();
  HeadlessHost::WaitForEvent();
}

// A blocking read with no key there waits for input too.
int ProbeHost::ReadKey() {
  if (!KeyPending()) Snap();
  return HeadlessHost::ReadKey();
}

void ProbeHost::Snap() {
  if (onWait) onWait(snapshots_.size());
  WaitSnapshot s;
  s.pixels = Pixels();
  s.graphics = gk::InGraphics();
  s.cursorVisible = CursorVisible();
  s.labelsShown = shell::labelsShown;
  s.stdoutLength = Stdout().size();
  snapshots_.push_back(std::move(s));
}

void PushQuitFromMainScreen(host::HeadlessHost* host) {
  host->PushKey(27);
  host->PushKey('y');
  host->PushKey(' ');
}

}  // namespace shell_test
