/*
 * Builds the complete library image in memory. Keys, member count and total size are checked
 * first, and `out` is left untouched if one of these checks fails. The header and directory are
 * then laid out at full size, so that the growing vector's size gives the offset of the next file
 * to append.
 */
#include "common/library_writer.h"

#include <cstring>

namespace tools {

static char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Fills exactly 12 bytes with no terminating zero. The name is split at its first dot: "dial1.pcx"
// becomes "DIAL1   .PCX", and "a.b.c" gets the extension "B.C".
void MakeLibraryKey(const std::string& name, char key[12]) {
  std::memset(key, ' ', 12);
  key[8] = '.';
  const size_t dot = name.find('.');
  const std::string stem = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (size_t i = 0; i < stem.size() && i < 8; ++i) key[i] = Upper(stem[i]);
  for (size_t i = 0; i < extension.size() && i < 3; ++i) key[9 + i] = Upper(extension[i]);
}

static void Put16(std::vector<uint8_t>* out, size_t at, uint32_t value) {
  (*out)[at] = static_cast<uint8_t>(value & 0xFF);
  (*out)[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

static void Put32(std::vector<uint8_t>* out, size_t at, uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

bool EncodeLibrary(const std::vector<LibraryMember>& members, std::vector<uint8_t>* out,
                   std::string* error) {
  if (members.size() > 0xFFFF) {
    *error = "more than 65535 members";
    return false;
  }
  std::vector<std::string> keys;
  for (const LibraryMember& m : members) {
    if (m.name.find_first_of("*?") != std::string::npos) {
      *error = m.name + ": '*' and '?' are wildcards in lookups";
      return false;
    }
    char key[12];
    MakeLibraryKey(m.name, key);
    const std::string k(key, 12);
    // `keys` runs parallel to `members`, so i also finds the earlier member for the message.
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == k) {
        *error = m.name + " has the same library key as " + members[i].name + " (" + k + ")";
        return false;
      }
    }
    keys.push_back(k);
  }
  // The sum is kept in 64 bits so that a total beyond the 32-bit offset fields can be detected.
  uint64_t total = kLibraryHeaderSize + kLibraryEntrySize * members.size();
  for (const LibraryMember& m : members) total += m.data.size();
  if (total > 0xFFFFFFFFull) {
    *error = "library larger than 4 GiB";
    return false;
  }

  out->assign(kLibraryHeaderSize + kLibraryEntrySize * members.size(), 0);
  (*out)[0] = 0x01;
  (*out)[1] = 0xCA;
  static const char kSignature[] = "Brovik image library";
  std::memcpy(out->data() + 2, kSignature, sizeof kSignature - 1);
  Put16(out, 94, static_cast<uint32_t>(members.size()));
  for (size_t i = 0; i < members.size(); ++i) {
    const LibraryMember& m = members[i];
    const size_t at = kLibraryHeaderSize + kLibraryEntrySize * i;
    std::memcpy(out->data() + at + 1, keys[i].data(), 12);
    // Must come before the insert below, which moves the end. With two members the first file
    // starts at 128 + 2 * 26 = 180.
    Put32(out, at + 14, static_cast<uint32_t>(out->size()));
    Put32(out, at + 18, static_cast<uint32_t>(m.data.size()));
    Put16(out, at + 22, m.date);
    Put16(out, at + 24, m.time);
    out->insert(out->end(), m.data.begin(), m.data.end());
  }
  return true;
}

}  // namespace tools
