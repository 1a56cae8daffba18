#include "settings/settings.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace settings {

ProgramSettings programSettings;

namespace {

constexpr const char* kFileName = "zorb.cfg";
constexpr const char* kTempName = "zorb.cfg.tmp";
constexpr size_t kRecordSize = sizeof(ProgramSettings);

void SetDefaults() {
  // Only each text and its NUL: the bytes after it keep what the slot held.
  std::memcpy(programSettings.minDigits, "3", 2);
  std::memcpy(programSettings.maxDigits, "13", 3);
  std::memcpy(programSettings.soundDevice, "1", 2);
  std::memcpy(programSettings.speechLevel, "7", 2);
  std::memcpy(programSettings.speechOn, "Y", 2);
}

// Replaces the settings file as a whole: a temporary file beside it, then a rename, so that a
// failure never leaves half a file.
bool WriteFile(const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(kTempName, "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(kTempName, kFileName) == 0) return true;
  std::remove(kTempName);
  return false;
}

std::vector<unsigned char> RecordBytes() {
  const auto* p = reinterpret_cast<const unsigned char*>(&programSettings);
  return std::vector<unsigned char>(p, p + kRecordSize);
}

enum class Opened { kExisting, kCreated, kNone };

// Opens the existing file for reading, or creates it holding the defaults (which the record
// then holds too).
Opened OpenSettingsFile(std::FILE** file) {
  *file = std::fopen(kFileName, "r+b");
  if (*file) return Opened::kExisting;
  // A file that is there but cannot be opened for writing cannot be created either.
  if (access(kFileName, F_OK) == 0) return Opened::kNone;
  ProgramSettings previous = programSettings;
  SetDefaults();
  if (WriteFile(RecordBytes())) return Opened::kCreated;
  programSettings = previous;
  return Opened::kNone;
}

}  // namespace

void LoadSettings() {
  std::FILE* f = nullptr;
  if (OpenSettingsFile(&f) != Opened::kExisting) return;
  // A short file replaces only the leading bytes of the record.
  unsigned char bytes[kRecordSize];
  const size_t got = std::fread(bytes, 1, kRecordSize, f);
  std::memcpy(&programSettings, bytes, got);
  std::fclose(f);
}

void SaveSettings() {
  std::FILE* f = nullptr;
  const Opened opened = OpenSettingsFile(&f);
  if (opened == Opened::kNone) return;
  std::vector<unsigned char> bytes;
  if (opened == Opened::kExisting) {
    // The record replaces the first 13 bytes; anything after them stays.
    unsigned char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    std::fclose(f);
  }
  const std::vector<unsigned char> record = RecordBytes();
  if (bytes.size() < kRecordSize) bytes.resize(kRecordSize);
  std::memcpy(bytes.data(), record.data(), kRecordSize);
  WriteFile(bytes);
}

}  // namespace settings
