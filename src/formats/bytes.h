// Little-endian numbers and the upper-casing the file formats use for stored names.
#pragma once

#include <cstdint>

namespace formats {

inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Only a-z: names are upper-cased as DOS did, other bytes stay as they are.
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline void UpperCase(char* name) {
  for (char* p = name; *p != '\0'; ++p) *p = Upper(*p);
}

}  // namespace formats
