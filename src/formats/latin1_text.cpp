#include "formats/latin1_text.h"

#include <cstdint>

namespace formats {
namespace {

struct Letter {
  int32_t codePoint;  // -1 when ill-formed
  size_t length;      // bytes taken, at least 1
};

// The sequence length a lead byte announces and the range its first continuation byte must
// fall in (narrower after E0, ED, F0 and F4, which rules out overlong forms, surrogates and
// values past U+10FFFF); length 0 for a byte that cannot start a letter.
struct Lead {
  size_t length;
  uint8_t low, high;
};

Lead LeadOf(uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

Letter NextLetter(std::string_view text, size_t at) {
  const uint8_t first = static_cast<uint8_t>(text[at]);
  if (first < 0x80) return {first, 1};
  const Lead lead = LeadOf(first);
  if (lead.length == 0) return {-1, 1};
  int32_t codePoint = first & (0x7F >> lead.length);
  for (size_t k = 1; k < lead.length; ++k) {
    if (at + k >= text.size()) return {-1, k};
    const uint8_t byte = static_cast<uint8_t>(text[at + k]);
    const uint8_t low = k == 1 ? lead.low : 0x80;
    const uint8_t high = k == 1 ? lead.high : 0xBF;
    if (byte < low || byte > high) return {-1, k};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return {codePoint, lead.length};
}

}  // namespace

std::string Utf8ToLatin1(std::string_view utf8) {
  std::string latin1;
  latin1.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const Letter letter = NextLetter(utf8, at);
    const bool inLatin1 = letter.codePoint >= 0 && letter.codePoint <= 0xFF;
    latin1.push_back(inLatin1 ? static_cast<char>(letter.codePoint) : kUnknownLetter);
    at += letter.length;
  }
  return latin1;
}

}  // namespace formats
