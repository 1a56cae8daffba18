// UTF-8 texts turned into Latin-1 codes, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/latin1_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string codes = formats::Utf8ToLatin1(text);
  // Never more letters than bytes, and at least one letter for every four bytes.
  if (codes.size() > size || codes.size() * 4 < size) __builtin_trap();
  // Text without a byte of 0x80 or more is its own Latin-1.
  bool ascii = true;
  for (const uint8_t byte : text) ascii = ascii && byte < 0x80;
  if (ascii && codes != text) __builtin_trap();
  return 0;
}
