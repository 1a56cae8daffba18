// Small writers and file helpers for the format tests: the files are built byte by byte here
// so that the readers are checked against the layouts themselves, not against our builders.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace formats_test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes* out, size_t at, uint32_t value) {
  if (out->size() < at + 2) out->resize(at + 2);
  (*out)[at] = static_cast<uint8_t>(value);
  (*out)[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void Put32(Bytes* out, size_t at, uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

inline void PutText(Bytes* out, size_t at, const std::string& text) {
  if (out->size() < at + text.size()) out->resize(at + text.size());
  std::memcpy(out->data() + at, text.data(), text.size());
}

inline void Append(Bytes* out, const Bytes& more) {
  out->insert(out->end(), more.begin(), more.end());
}

inline Bytes ReadFile(const std::string& path) {
  Bytes data;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return data;
  uint8_t buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    data.insert(data.end(), buffer, buffer + got);
  std::fclose(file);
  return data;
}

inline Bytes Fixture(const std::string& relative) {
  return ReadFile(std::string(BROVIK_FIXTURES_DIR) + "/" + relative);
}

inline void WriteFile(const std::string& path, const Bytes& data) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  if (!data.empty()) std::fwrite(data.data(), 1, data.size(), file);
  std::fclose(file);
}

// A folder of its own for one test program run, with a short path (the image library keeps at
// most 65 characters of its path); removed with everything in it when the program ends, passed
// or failed.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/bvk_fmt_XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

inline std::string TempPath(const std::string& name) {
  static const TempFolder folder;
  return folder.Path() + "/" + name;
}

// An image library: header with marker and count, the directory, then each member's data.
struct Member {
  std::string key;  // exactly the 12 stored columns
  Bytes data;
};
inline Bytes MakeLibrary(const std::vector<Member>& members) {
  Bytes out(128, 0);
  out[0] = 0x01;
  out[1] = 0xCA;
  Put16(&out, 94, static_cast<uint32_t>(members.size()));
  size_t dataAt = 128 + 26 * members.size();
  out.resize(dataAt, 0);
  for (size_t i = 0; i < members.size(); ++i) {
    const size_t at = 128 + 26 * i;
    PutText(&out, at + 1, members[i].key.substr(0, 12));
    Put32(&out, at + 14, static_cast<uint32_t>(dataAt));
    Put32(&out, at + 18, static_cast<uint32_t>(members[i].data.size()));
    Put16(&out, at + 22, 0x5A21);
    Put16(&out, at + 24, 0x6000 + static_cast<uint32_t>(i));
    dataAt += members[i].data.size();
  }
  for (const Member& member : members) Append(&out, member.data);
  return out;
}

// FNV-1a, for comparing decoded pictures with checksums taken by other tools.
inline uint64_t Fnv1a(const Bytes& data) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t byte : data) hash = (hash ^ byte) * 0x100000001b3ull;
  return hash;
}

}  // namespace formats_test
