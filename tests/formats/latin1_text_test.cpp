// UTF-8 texts turned into the Latin-1 codes the fonts index their glyphs by.
#include "formats/latin1_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using formats::Utf8ToLatin1;

struct Case {
  const char* label;
  // Both texts are std::string, so that the row with a NUL inside keeps its full length of three.
  std::string utf8;
  std::string latin1;
};

// A byte that cannot continue a sequence ends it and is read again on its own: E2 82 followed by
// 'z' gives "?z", not a single mark.
TEST(Utf8ToLatin1, LettersBecomeTheirCodesAndTheRestQuestionMarks) {
  // Some expected texts are split into several literals because a hex escape takes in any hex
  // digits that follow: "\xDF" and "e" in one literal would be a single escape.
  const Case cases[] = {
      {"ASCII stays", "Say 123, Exit!", "Say 123, Exit!"},
      {"empty", "", ""},
      {"a NUL inside", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"German", "Grüße, Äpfel, Öl, Übung",
       "Gr\xFC\xDF"
       "e, \xC4pfel, \xD6l, \xDC"
       "bung"},
      {"Spanish", "¿Año? ¡Sí! Ñú",
       "\xBF"
       "A\xF1o? \xA1S\xED! \xD1\xFA"},
      {"Portuguese", "milhões, três, Ação, À",
       "milh\xF5"
       "es, tr\xEAs, A\xE7\xE3o, \xC0"},
      {"the first and last Latin-1 letters past ASCII", "\u0080\u00FF", "\x80\xFF"},
      {"beyond Latin-1: euro sign, three bytes", "5 €", "5 ?"},
      {"beyond Latin-1: four bytes", "a\U0001F600b", "a?b"},
      {"first letter beyond Latin-1", "\u0100", "?"},
      // Ill-formed: one mark for each maximal ill-formed piece.
      {"lone continuation byte", "a\x80z", "a?z"},
      {"two continuation bytes", "\xBF\x80", "??"},
      {"lead at the end", "a\xC3", "a?"},
      {"three-byte lead cut short at the end", "\xE2\x82", "?"},
      {"three-byte lead cut short by ASCII", "\xE2\x82z", "?z"},
      {"four-byte lead cut short by a new letter", "\xF0\x9F\x98\xC3\xA4", "?\xE4"},
      {"overlong two-byte form", "\xC0\xAF", "??"},
      {"overlong three-byte form", "\xE0\x80\xAF", "???"},
      {"overlong four-byte form", "\xF0\x80\x80\x80", "????"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"bytes that never start a letter", "\xF5\xFE\xFF", "???"},
      {"Latin-1 bytes taken for UTF-8", "\xE4\xF6\xFC", "???"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.label;
  }
}

TEST(Utf8ToLatin1, EveryLatin1CodeComesBackFromItsUtf8) {
  // Starts at 1; a NUL is covered by the table above.
  for (int code = 1; code < 256; ++code) {
    std::string utf8;
    if (code < 0x80) {
      utf8.push_back(static_cast<char>(code));
    } else {
      // Codes from 0x80 need two bytes, the top two bits in the lead and the lower six in the
      // continuation: 0xE4 gives 0xC3 0xA4.
      utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    EXPECT_EQ(Utf8ToLatin1(utf8), std::string(1, static_cast<char>(code))) << code;
  }
}

}  // namespace
