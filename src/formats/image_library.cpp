/*
 * Finds entries by name, wildcards included, in the directory of an image library and reads their
 * data. A name becomes a 12-column key, which a linear search compares with directory entries
 * fetched through a small block cache. The key and the index of the last hit stay in the library
 * record, so a search can go on from where it stopped. OpenLibrary has to succeed first; after a
 * failed open or a close, lookups and reads return an error.
 */
#include "formats/image_library.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "formats/bytes.h"

namespace formats {
namespace {

constexpr uint8_t kMarkerLow = 0x01;
constexpr uint8_t kMarkerHigh = 0xCA;
constexpr int kHeaderSize = 128;
constexpr int kCountOffset = 94;
constexpr int kEntrySize = 26;

bool Seek(std::FILE* file, uint64_t offset) {
  // fseek takes a long, which is 32 bits on some platforms; a larger offset fails here instead of
  // being cut to a wrong position.
  if (offset > static_cast<uint64_t>(LONG_MAX)) return false;
  return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

// Loads the block of up to six entries that holds `index`, placed so that it ends at the last
// entry when fewer than six follow.
int LoadCache(ImageLibrary* library, int32_t index) {
  int32_t start = index;
  // With 10 entries, index 7 has only 3 from it on, so the block moves back to 4..9; with 4
  // entries the start would be -2 and becomes 0.
  if (library->count - start < kLibraryCacheSize) start = library->count - kLibraryCacheSize;
  if (start < 0) start = 0;
  int32_t n = library->count - start;
  if (n > kLibraryCacheSize) n = kLibraryCacheSize;
  // Marked empty before the read, so a failure below cannot leave old entries looking current.
  library->cacheStart = -1;
  library->cacheCount = 0;
  if (n <= 0) return kErrNotFound;

  uint8_t raw[kEntrySize * kLibraryCacheSize];
  const uint64_t at = library->base + kHeaderSize + static_cast<uint64_t>(kEntrySize) * start;
  const size_t bytes = static_cast<size_t>(n) * kEntrySize;
  if (at + bytes > library->fileSize || !Seek(library->file, at) ||
      std::fread(raw, 1, bytes, library->file) != bytes) {
    return errors::kErrFile;
  }
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t* e = raw + i * kEntrySize;
    LibraryEntry& entry = library->cache[i];
    std::memcpy(entry.key, e + 1, sizeof entry.key);
    entry.offset = Le32(e + 14);
    entry.length = Le32(e + 18);
    entry.date = Le16(e + 22);
    entry.time = Le16(e + 24);
  }
  library->cacheStart = start;
  library->cacheCount = n;
  return 0;
}

// Gives a pointer into the cache, valid until another block is loaded; a caller that keeps the
// entry has to copy it.
int EntryAt(ImageLibrary* library, int32_t index, const LibraryEntry** entry) {
  if (library->cacheStart < 0 || index < library->cacheStart ||
      index >= library->cacheStart + library->cacheCount) {
    const int result = LoadCache(library, index);
    if (result < 0) return result;
  }
  *entry = &library->cache[index - library->cacheStart];
  return 0;
}

// A '?' in the request matches any stored character, the blank padding included, so "A*" also
// finds plain A.
bool KeyMatches(const char* request, const char* stored) {
  for (int i = 0; i < 12; ++i) {
    if (request[i] != '?' && request[i] != stored[i]) return false;
  }
  return true;
}

// Searches from entry `from` on for the key remembered by the last find.
int Search(ImageLibrary* library, int32_t from, LibraryEntry* found) {
  for (int32_t i = from; i < library->count; ++i) {
    const LibraryEntry* entry = nullptr;
    const int result = EntryAt(library, i, &entry);
    if (result < 0) {
      library->lastFound = -1;
      return result;
    }
    if (!KeyMatches(library->lastKey, entry->key)) continue;
    *found = *entry;
    // The stored offset is relative to the library; hand out a position in the file.
    const uint64_t absolute = static_cast<uint64_t>(library->base) + entry->offset;
    // Capped instead of wrapped, so an overflowing sum cannot turn into a low position that looks
    // valid.
    found->offset = absolute > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(absolute);
    library->lastFound = i;
    if (absolute <= library->fileSize) Seek(library->file, absolute);
    return 0;
  }
  // Without a last hit, FindNextEntry reports not found until a FindEntry succeeds again.
  library->lastFound = -1;
  return kErrNotFound;
}

}  // namespace

void MakeNameKey(std::string_view name, char key[12]) {
  name = name.substr(0, name.find('\0'));  // a name ends at its NUL, as it always did
  size_t p = 0;
  int column = 0;
  while (p < name.size() && name[p] != '.') {
    if (name[p] == '*') {
      while (column < 8) key[column++] = '?';
      while (p < name.size() && name[p] != '.') ++p;
      break;
    }
    if (column < 8) key[column++] = Upper(name[p]);
    ++p;
  }
  while (column < 8) key[column++] = ' ';
  key[column++] = '.';
  if (p < name.size() && name[p] == '.') {
    ++p;
    while (p < name.size() && column < 12) {
      if (name[p] == '*') {
        while (column < 12) key[column++] = '?';
        break;
      }
      key[column++] = Upper(name[p++]);
    }
  }
  while (column < 12) key[column++] = ' ';
}

int OpenLibrary(ImageLibrary* library, const char* path) {
  // Whatever the record held is overwritten, not closed, so a library still open must go through
  // CloseLibrary first.
  std::memset(library, 0, sizeof *library);
  library->file = nullptr;
  library->count = -1;
  library->cacheStart = -1;
  library->lastFound = -1;
  std::strncpy(library->path, path, sizeof library->path - 1);

  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return errors::kErrFile;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return errors::kErrFile;

  uint8_t header[kHeaderSize];
  if (size < kHeaderSize || std::fread(header, 1, sizeof header, file) != sizeof header) {
    std::fclose(file);
    return errors::kErrFile;
  }
  if (header[0] != kMarkerLow || header[1] != kMarkerHigh) {
    std::fclose(file);
    return errors::kErrFormat;
  }
  // Stored only after the checks pass; the failures above close the file themselves and leave
  // LibraryOpen false.
  library->file = file;
  library->fileSize = size;
  library->base = 0;
  library->count = Le16(header + kCountOffset);
  // A directory that cannot be read now fails each lookup later, as the lookups read it too.
  LoadCache(library, 0);
  return 0;
}

int FindEntry(ImageLibrary* library, std::string_view name, LibraryEntry* entry) {
  if (!LibraryOpen(*library)) return errors::kErrFile;
  MakeNameKey(name, library->lastKey);
  return Search(library, 0, entry);
}

int FindNextEntry(ImageLibrary* library, LibraryEntry* entry) {
  if (!LibraryOpen(*library) || library->lastFound < 0) return kErrNotFound;
  return Search(library, library->lastFound + 1, entry);
}

int ReadEntryData(ImageLibrary* library, const LibraryEntry& entry, std::vector<uint8_t>* data) {
  if (!LibraryOpen(*library)) return errors::kErrFile;
  // Summed in 64 bits so that a huge length cannot wrap past the check, which also bounds the
  // resize by the file's size.
  const uint64_t end = static_cast<uint64_t>(entry.offset) + entry.length;
  if (end > library->fileSize) return errors::kErrFormat;
  data->resize(entry.length);
  if (!Seek(library->file, entry.offset)) return errors::kErrFile;
  if (entry.length > 0 &&
      std::fread(data->data(), 1, entry.length, library->file) != entry.length) {
    return errors::kErrFile;
  }
  return 0;
}

void CloseLibrary(ImageLibrary* library) {
  if (LibraryOpen(*library)) std::fclose(library->file);
  // The 0xFF bytes make count -1. LibraryOpen then goes by the count, as the file pointer is no
  // longer null, and a second close does not touch the file.
  std::memset(library, 0xFF, sizeof *library);
}

bool LibraryOpen(const ImageLibrary& library) {
  return library.file != nullptr && library.count >= 0;
}

int ReadNamedEntry(ImageLibrary* library, std::string_view name, std::vector<uint8_t>* data) {
  LibraryEntry entry;
  const int result = FindEntry(library, name, &entry);
  if (result < 0) return result;
  return ReadEntryData(library, entry, data);
}

}  // namespace formats
