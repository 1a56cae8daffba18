// The sound resource file "zorb.rsc": a 16-bit count, then 25-byte entries (length, unused,
// offset, 13-byte upper-case name) naming VOC recordings and text elements.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace formats {

[[nodiscard]] int OpenResource(const char* path);  // the entry count, or -1
void CloseResource();
bool ResourceOpen();
// Makes the first element matching `name`, whatever the case of its letters, current. Without an
// open resource the name is a file path and the whole file is the element. Length or -1.
[[nodiscard]] int32_t OpenElement(std::string_view name);
[[nodiscard]] int32_t ReadElement(void* buffer, uint32_t count);  // bytes read, 0 at the end
// Reads up to `max` bytes, stopping after a line feed (kept); the text ends with a NUL, so
// `buffer` holds max + 2 bytes. An empty text means the end of the element.
[[nodiscard]] int ReadElementLine(char* buffer, int max);
// Opens the element and reads it whole; false when it is missing or unreadable.
[[nodiscard]] bool LoadElement(std::string_view name, std::vector<uint8_t>* data);

}  // namespace formats
