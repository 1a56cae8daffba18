// Whole-file reads and replacing writes for the data builders.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace tools {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data);

// Writes a temporary file beside `path` and renames it over `path`, so a reader never sees a
// half-written file.
bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& data);

// DOS packed date ((year - 1980) << 9 | month << 5 | day) and time (hour << 11 | minute << 5 |
// second / 2) of a moment, in local time; years before 1980 give 1 January 1980.
void DosDateTime(std::time_t moment, uint16_t* date, uint16_t* time);

// The last path component.
std::string BaseName(const std::string& path);

}  // namespace tools
