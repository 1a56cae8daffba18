// The program's texts are UTF-8; its bitmap fonts index their glyphs by Latin-1 code. This
// turns one into the other for drawing.
#pragma once

#include <string>
#include <string_view>

namespace formats {

// What a letter beyond Latin-1, or a byte that is not part of valid UTF-8, becomes.
constexpr char kUnknownLetter = '?';

// One Latin-1 code a letter: U+0000..U+00FF as that byte, any other letter as kUnknownLetter.
// Malformed UTF-8 (overlong forms, surrogates, stray or missing continuation bytes, values
// past U+10FFFF) gives one kUnknownLetter for each maximal ill-formed piece, as Unicode
// recommends, so a damaged text is never longer in letters than in bytes.
std::string Utf8ToLatin1(std::string_view utf8);

}  // namespace formats
