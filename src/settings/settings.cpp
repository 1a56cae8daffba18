#include "settings/settings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/file_replace.h"
#include "platform/host.h"

namespace settings {

namespace {

constexpr const char* kFileName = "zorb.cfg";
constexpr size_t kRecordSize = sizeof(ProgramSettings);

void SetDefaults() {
  // Only each text and its NUL: the bytes after it keep what the slot held.
  std::memcpy(programSettings.minDigits, "3", 2);
  std::memcpy(programSettings.maxDigits, "13", 3);
  std::memcpy(programSettings.soundDevice, "1", 2);
  std::memcpy(programSettings.speechLevel, "7", 2);
  std::memcpy(programSettings.speechOn, "Y", 2);
}

bool RecordBlank() {
  static const ProgramSettings kBlank{};
  return std::memcmp(&programSettings, &kBlank, kRecordSize) == 0;
}

void Warn(const char* what) {
  std::fprintf(stderr, "brovik: %s: %s\n", kFileName, what);
  std::fflush(stderr);
}

bool WriteFile(const std::vector<unsigned char>& bytes) {
  if (!files::ReplaceFile(kFileName, bytes.data(), bytes.size())) return false;
  host::ReportFileSaved(kFileName);
  return true;
}

std::vector<unsigned char> RecordBytes() {
  const auto* p = reinterpret_cast<const unsigned char*>(&programSettings);
  return std::vector<unsigned char>(p, p + kRecordSize);
}

// The whole file, or false when it cannot be read.
bool ReadWholeFile(std::vector<unsigned char>* bytes) {
  std::FILE* f = std::fopen(kFileName, "rb");
  if (!f) return false;
  unsigned char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    bytes->insert(bytes->end(), buffer, buffer + got);
  }
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace

void LoadSettings() {
  // Start-up loads twice; only the first load of a run finds the record blank, so a problem is
  // told once.
  const bool firstLoad = RecordBlank();
  std::vector<unsigned char> bytes;
  if (ReadWholeFile(&bytes)) {
    // A short file replaces only the leading bytes of the record.
    if (!bytes.empty()) {
      std::memcpy(&programSettings, bytes.data(), std::min(bytes.size(), kRecordSize));
    }
    return;
  }
  const bool missing = errno == ENOENT;
  SetDefaults();
  if (missing && WriteFile(RecordBytes())) return;
  if (firstLoad) {
    Warn(missing ? "cannot be created here; the settings will not be kept"
                 : "cannot be read; the default settings are used and will not be kept");
  }
}

bool SaveSettings() {
  std::vector<unsigned char> bytes;
  if (access(kFileName, F_OK) == 0) {
    // A file made read-only is left as it is, as a locked-down machine wants.
    if (access(kFileName, W_OK) != 0 || !ReadWholeFile(&bytes)) {
      Warn("cannot be written; the settings are kept only until the program ends");
      return false;
    }
  }
  // The record replaces the first 13 bytes; anything after them stays.
  const std::vector<unsigned char> record = RecordBytes();
  if (bytes.size() < kRecordSize) bytes.resize(kRecordSize);
  std::memcpy(bytes.data(), record.data(), kRecordSize);
  if (WriteFile(bytes)) return true;
  Warn("cannot be saved; the settings are kept only until the program ends");
  return false;
}

}  // namespace settings
