#include "formats/sound_resource.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "formats/bytes.h"

namespace formats {
namespace {

constexpr long kDirectoryOffset = 2;
constexpr size_t kEntrySize = 25;
constexpr size_t kNameSize = 13;

struct ResourceState {
  std::FILE* file = nullptr;  // the resource file
  uint64_t fileSize = 0;
  uint16_t count = 0;
  bool open = false;
  // The current element, in `elementFile`: the resource file, or a whole file opened by path
  // when no resource is open.
  std::FILE* elementFile = nullptr;
  std::FILE* looseFile = nullptr;
  uint64_t elementOffset = 0;
  uint32_t elementLength = 0;
  uint32_t elementRead = 0;
};
ResourceState state;

void DropElement() {
  if (state.looseFile != nullptr) std::fclose(state.looseFile);
  state.looseFile = nullptr;
  state.elementFile = nullptr;
  state.elementOffset = 0;
  state.elementLength = 0;
  state.elementRead = 0;
}

bool FileSize(const char* path, uint64_t* size) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  if (error) return false;
  *size = bytes;
  return true;
}

bool Seek(std::FILE* file, uint64_t offset) {
  if (offset > static_cast<uint64_t>(LONG_MAX)) return false;
  return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

int32_t OpenLooseFile(const char* path) {
  uint64_t size = 0;
  if (!FileSize(path, &size) || size > INT32_MAX) return -1;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return -1;
  state.looseFile = file;
  state.elementFile = file;
  state.elementLength = static_cast<uint32_t>(size);
  return static_cast<int32_t>(size);
}

}  // namespace

int OpenResource(const char* path) {
  CloseResource();
  uint64_t size = 0;
  if (!FileSize(path, &size)) return -1;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return -1;
  // Unbuffered, so that every lookup really reads the directory from the file again.
  std::setvbuf(file, nullptr, _IONBF, 0);
  uint8_t count[2];
  if (std::fread(count, 1, sizeof count, file) != sizeof count) {
    std::fclose(file);
    return -1;
  }
  state.file = file;
  state.fileSize = size;
  state.count = static_cast<uint16_t>(count[0] | (count[1] << 8));
  state.open = true;
  // The count is a signed 16-bit number to the program, so 0xFFFF reads as the failure -1.
  return static_cast<int16_t>(state.count);
}

void CloseResource() {
  DropElement();
  if (state.file != nullptr) std::fclose(state.file);
  state = ResourceState{};
}

bool ResourceOpen() { return state.open; }

int32_t OpenElement(std::string_view name) {
  const std::string asGiven(name.substr(0, name.find('\0')));  // a name ends at its NUL
  std::string upper = asGiven;
  for (char& c : upper) c = Upper(c);
  DropElement();
  if (!state.open) {
    // DOS found a file whatever the case of its name; here the upper-cased name comes first.
    const int32_t length = OpenLooseFile(upper.c_str());
    return length >= 0 ? length : OpenLooseFile(asGiven.c_str());
  }

  const size_t wanted = upper.size();
  if (wanted >= kNameSize || !Seek(state.file, kDirectoryOffset)) return -1;
  for (uint32_t i = 0; i < state.count; ++i) {
    uint8_t entry[kEntrySize];
    if (std::fread(entry, 1, sizeof entry, state.file) != sizeof entry) return -1;
    const char* stored = reinterpret_cast<const char*>(entry + 12);
    if (std::memcmp(stored, upper.c_str(), wanted + 1) != 0) continue;
    const uint32_t length = Le32(entry);
    const uint32_t offset = Le32(entry + 8);
    // An element lying outside the file is as good as missing.
    if (static_cast<uint64_t>(offset) + length > state.fileSize || length > INT32_MAX ||
        !Seek(state.file, offset)) {
      return -1;
    }
    state.elementFile = state.file;
    state.elementOffset = offset;
    state.elementLength = length;
    return static_cast<int32_t>(length);
  }
  return -1;
}

int32_t ReadElement(void* buffer, uint32_t count) {
  if (state.elementFile == nullptr) return 0;
  const uint32_t left = state.elementLength - state.elementRead;
  if (count > left) count = left;
  if (count > INT32_MAX) count = INT32_MAX;
  if (count == 0 || !Seek(state.elementFile, state.elementOffset + state.elementRead)) return 0;
  const size_t got = std::fread(buffer, 1, count, state.elementFile);
  state.elementRead += static_cast<uint32_t>(got);
  return static_cast<int32_t>(got);
}

int ReadElementLine(char* buffer, int max) {
  int n = 0;
  while (n < max) {
    char c = 0;
    if (ReadElement(&c, 1) != 1) break;
    buffer[n++] = c;
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return n;
}

bool LoadElement(std::string_view name, std::vector<uint8_t>* data) {
  const int32_t length = OpenElement(name);
  if (length < 0) return false;
  data->resize(static_cast<size_t>(length));
  size_t done = 0;
  while (done < data->size()) {
    const int32_t got =
        ReadElement(data->data() + done, static_cast<uint32_t>(data->size() - done));
    if (got <= 0) {
      data->clear();
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace formats
