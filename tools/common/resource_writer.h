// Writing the sound resource file: a 16-bit count, 25-byte directory entries (length, unused,
// offset, 13-byte upper-case name), then the element data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ResourceElement {
  std::string name;  // stored upper-cased; at most 12 characters
  std::vector<uint8_t> data;
};

// Writes through a temporary file renamed over `path`. False with `error` set on failure.
bool WriteResource(const std::string& path, const std::vector<ResourceElement>& elements,
                   std::string* error);

// A Creative Voice File holding one sound-data block of 8-bit unsigned mono samples.
std::vector<uint8_t> MakeVoc(const std::vector<uint8_t>& samples, int timeConstant);

}  // namespace tools
