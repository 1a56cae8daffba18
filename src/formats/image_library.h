// The image library "zorb.gxl": a 128-byte header (marker 0xCA01, entry count at offset 94)
// followed by 26-byte directory entries naming the pictures and fonts stored in it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "formats/errors.h"

namespace formats {

constexpr int kLibraryCacheSize = 6;
using errors::kErrNotFound;  // no entry matches the name

struct LibraryEntry {
  char key[12];     // NAME    .EXT, upper case, blank padded
  uint32_t offset;  // absolute offset of the data in the file
  uint32_t length;
  uint16_t date;
  uint16_t time;
};

// A plain record: closing fills it with 0xFF bytes.
struct ImageLibrary {
  char path[66];
  std::FILE* file;
  int32_t count;
  uint32_t base;      // offset of the library in its file (0 for a file of its own)
  uint64_t fileSize;  // real size of the file, for checking offsets
  LibraryEntry cache[kLibraryCacheSize];
  int32_t cacheStart;  // index of cache[0], -1 when empty
  int32_t cacheCount;
  int32_t lastFound;  // index of the entry the last find returned, -1 for none
  char lastKey[12];
};

// Builds the 12-column key of a name, upper case ("*" becomes "?"s, no "." gives a blank
// extension).
void MakeNameKey(std::string_view name, char key[12]);

[[nodiscard]] int OpenLibrary(ImageLibrary* library, const char* path);  // 0 or negative
// Finds the first entry matching `name` in directory order, whatever the case of its letters.
// Leaves the file positioned at the entry's data.
[[nodiscard]] int FindEntry(ImageLibrary* library, std::string_view name, LibraryEntry* entry);
[[nodiscard]] int FindNextEntry(ImageLibrary* library,
                                LibraryEntry* entry);  // continues the last find
// Reads an entry's data whole; negative when it runs past the end of the file.
[[nodiscard]] int ReadEntryData(ImageLibrary* library, const LibraryEntry& entry,
                                std::vector<uint8_t>* data);
// FindEntry then ReadEntryData: the whole data of the entry a name finds.
[[nodiscard]] int ReadNamedEntry(ImageLibrary* library, std::string_view name,
                                 std::vector<uint8_t>* data);
void CloseLibrary(ImageLibrary* library);
bool LibraryOpen(const ImageLibrary& library);

}  // namespace formats
