// The image library "zorb.gxl": a 128-byte header, a directory of 26-byte entries, then the
// stored files byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct LibraryMember {
  std::string name;  // file name, e.g. "dial1.pcx"
  std::vector<uint8_t> data;
  uint16_t date = 0;  // DOS packed date and time of the stored file
  uint16_t time = 0;
};

// The 12-column directory key: name part padded to 8 with blanks, ".", extension padded to 3,
// upper case. Characters past the eighth of the name part or the third of the extension are
// dropped, as lookups drop them.
void MakeLibraryKey(const std::string& name, char key[12]);

// Members keep their order. Fails on two members with the same key, more than 65535 members or
// a library larger than 4 GiB.
bool EncodeLibrary(const std::vector<LibraryMember>& members, std::vector<uint8_t>* out,
                   std::string* error);

constexpr size_t kLibraryHeaderSize = 128;
constexpr size_t kLibraryEntrySize = 26;

}  // namespace tools
