/*
 * Checks the font reader on fonts built in memory and on fixture files. MakeFont lays a FontSpec
 * out as file bytes in either byte order, ParseFont turns them into a formats::Font, and the tests
 * compare the record, the start and width tables and the repacked strip. Refusal tests take a file
 * that loads and then spoil a field or cut its end, so that the change explains the failure. Glyph
 * reads a parsed font back as text, which lets fonts from different files be compared by shape.
 * The last test opens an image library before LoadFont and closes it afterwards.
 */
#include "formats/gem_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/format_files.h"

namespace {

using formats_test::Bytes;
using formats_test::Fixture;

// A bitmap font file: glyphs side by side in one strip, drawn as rows of '#' and '.'.
struct FontSpec {
  // Code of the first entry in `widths`; the last code is not stored here but follows from it, 64
  // + 4 - 1 = 67 for SmallFont.
  int first;
  int height;
  int ascent;
  int descent;
  // Written to the file as given, not worked out from `widths`, so the two have to be kept in step
  // by hand.
  int widest;
  std::vector<int> widths;        // one per code from `first`
  std::vector<std::string> rows;  // the whole strip, `height` rows
  // Swaps the bytes of the 16-bit and 32-bit fields only; the strip is a plain byte sequence and
  // is the same in both orders.
  bool bigEndian = false;
};

// Where MakeFont puts the offset table. The file names this position at byte 72, and the refusal
// cases count from it to reach a single offset.
constexpr size_t kTableAt = 134;

// Builds the whole file at its final size and then fills it in place. `rows` must hold at least
// `height` strings, none longer than the row bytes can take, because the bit writes below are not
// bounds-checked.
Bytes MakeFont(const FontSpec& font) {
  const int last = font.first + static_cast<int>(font.widths.size()) - 1;
  int total = 0;
  for (int w : font.widths) total += w;
  // Rows are padded to whole 16-bit words: 20 pixels give (20 + 15) / 16 * 2 = 4 bytes, so 12 of
  // the 32 bits are padding.
  const int bytesPerRow = (total + 15) / 16 * 2;
  // One offset more than there are glyphs, since a width is the difference between two
  // neighbouring offsets and the last glyph needs an end too.
  const size_t entries = font.widths.size() + 1;
  const size_t bitmapAt = kTableAt + 2 * entries;
  Bytes out(bitmapAt + static_cast<size_t>(bytesPerRow) * font.height, 0);
  // Writes in place and never grows `out`, unlike formats_test::Put16, which also knows only the
  // little-endian order.
  auto put16 = [&](size_t at, uint32_t value) {
    out[at + (font.bigEndian ? 1 : 0)] = static_cast<uint8_t>(value);
    out[at + (font.bigEndian ? 0 : 1)] = static_cast<uint8_t>(value >> 8);
  };
  // In a big-endian file the high half comes first as well, so both the halves and the bytes
  // inside them change places.
  auto put32 = [&](size_t at, uint32_t value) {
    put16(at + (font.bigEndian ? 2 : 0), value & 0xFFFF);
    put16(at + (font.bigEndian ? 0 : 2), value >> 16);
  };
  put16(0, 7);
  put16(2, 10);
  formats_test::PutText(&out, 4, "test font");
  put16(36, static_cast<uint32_t>(font.first));
  put16(38, static_cast<uint32_t>(last));
  put16(40, static_cast<uint32_t>(font.ascent));
  put16(42, static_cast<uint32_t>(font.ascent));
  put16(46, static_cast<uint32_t>(font.descent));
  put16(52, static_cast<uint32_t>(font.widest));
  put32(72, kTableAt);
  put32(76, static_cast<uint32_t>(bitmapAt));
  put16(80, static_cast<uint32_t>(bytesPerRow));
  put16(82, static_cast<uint32_t>(font.height));
  int column = 0;
  // For SmallFont the offsets are 0, 0, 8, 17 and 20: '@' has equal start and end and so no width,
  // and the final 20 is the end of 'C'.
  for (size_t i = 0; i < entries; ++i) {
    put16(kTableAt + 2 * i, static_cast<uint32_t>(column));
    if (i < font.widths.size()) column += font.widths[i];
  }
  for (int r = 0; r < font.height; ++r) {
    for (int x = 0; x < static_cast<int>(font.rows[r].size()); ++x) {
      // The leftmost pixel is the highest bit: column 17, where 'C' starts, is bit 0x40 of byte 2.
      if (font.rows[r][x] == '#') out[bitmapAt + r * bytesPerRow + x / 8] |= 0x80 >> (x % 8);
    }
  }
  return out;
}

// '@' has no glyph; 'A' is 8 pixels wide, 'B' 9 and 'C' 3, so that 'B' and 'C' cross bytes in
// the file's strip.
FontSpec SmallFont() {
  // Each string is one pixel row of the glyph, top row first; the three glyphs are joined row by
  // row into the strip below.
  const std::string a[] = {"#......#", "########", ".#.#.#.#"};
  const std::string b[] = {"#########", "........#", "#........"};
  const std::string c[] = {"#.#", ".#.", "###"};
  // The values follow the field order of FontSpec: first code 64 ('@'), height 3, ascent 2,
  // descent 1, widest 9. `bigEndian` is left at its default.
  return {
      64, 3, 2, 1, 9, {0, 8, 9, 3}, {a[0] + b[0] + c[0], a[1] + b[1] + c[1], a[2] + b[2] + c[2]}};
}

// Draws one glyph of a parsed font as text, so that two fonts can be compared even when their
// glyphs start at different columns of the strip.
std::vector<std::string> Glyph(const formats::Font& font, int code) {
  std::vector<std::string> rows;
  // Exact only because the parsed strip is a whole number of bytes wide, which RealGemFontsLoad
  // checks.
  const int bytesPerRow = font.imageWidth / 8;
  for (int r = 0; r < font.height; ++r) {
    std::string row;
    for (int k = 0; k < font.width[code]; ++k) {
      const int x = font.start[code] + k;
      row += (font.glyphs[r * bytesPerRow + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// The file packs glyphs bit by bit, while the parsed font starts each one on a byte boundary. 'C'
// therefore moves from column 17 to column 24, and its top row "#.#" becomes the byte 0xA0.
TEST(ParseFont, RepacksGlyphsIntoByteAlignedColumns) {
  const Bytes file = MakeFont(SmallFont());
  formats::Font font;
  ASSERT_EQ(formats::ParseFont(file.data(), file.size(), &font), 0);
  EXPECT_EQ(font.imageWidth, 32);                        // 0 + 8 + 16 + 8
  // Each row reads as one byte for 'A', two for 'B' and one for 'C'; the second byte of 'B'
  // carries its ninth pixel in the top bit.
  EXPECT_EQ(font.glyphs, (Bytes{0x81, 0xFF, 0x80, 0xA0,  //
                                0xFF, 0x00, 0x80, 0x40,  //
                                0x55, 0x80, 0x00, 0xE0}));
  EXPECT_EQ(font.start['@'], 0);
  EXPECT_EQ(font.start['A'], 0);
  EXPECT_EQ(font.start['B'], 8);   // 8 pixels take one byte
  EXPECT_EQ(font.start['C'], 24);  // 9 pixels take two
  // 'D' lies after the last code. Codes past the end start at the full strip width and codes
  // before the first start at 0, so start[c + 1] - start[c] is 0 for both.
  EXPECT_EQ(font.start['D'], 32);
  EXPECT_EQ(font.start[0], 0);
  // The start table has 257 entries, so that code 255 has an end as well.
  EXPECT_EQ(font.start[256], 32);
  EXPECT_EQ(font.width['@'], 0);
  EXPECT_EQ(font.width['A'], 8);
  EXPECT_EQ(font.width['B'], 9);
  EXPECT_EQ(font.width['C'], 3);
  EXPECT_EQ(font.width['D'], 0);
  EXPECT_EQ(font.width['?'], 0);
}

TEST(ParseFont, FillsTheFontRecord) {
  const Bytes file = MakeFont(SmallFont());
  formats::Font font;
  // Non-zero values are set first so that the zeros expected below prove that ParseFont resets
  // these fields instead of leaving them alone.
  font.rotation = 1;
  font.flags = 4;
  font.extraSpacing = 3;
  ASSERT_EQ(formats::ParseFont(file.data(), file.size(), &font), 0);
  EXPECT_EQ(font.marker, 0xCA10);
  EXPECT_EQ(font.kind, 0);
  EXPECT_EQ(font.first, 64);
  EXPECT_EQ(font.last, 67);
  EXPECT_EQ(font.height, 3);
  EXPECT_EQ(font.ascent, 2);
  EXPECT_EQ(font.descent, 1);
  EXPECT_EQ(font.foreground, 1);
  EXPECT_EQ(font.background, 0);
  EXPECT_EQ(font.rotation, 0);
  EXPECT_EQ(font.flags, 0);
  EXPECT_EQ(font.underlineOffset, 2);
  EXPECT_EQ(font.extraSpacing, 0);
  EXPECT_EQ(font.widest, 9);
  EXPECT_EQ(font.fixedWidth, 9);
}

TEST(ParseFont, BigEndianFileGivesTheSameFont) {
  FontSpec font = SmallFont();
  const Bytes little = MakeFont(font);
  font.bigEndian = true;
  const Bytes big = MakeFont(font);
  // Guards the test itself: if MakeFont ignored `bigEndian`, the comparisons below would pass
  // without checking anything.
  ASSERT_NE(little, big);
  formats::Font a, b;
  ASSERT_EQ(formats::ParseFont(little.data(), little.size(), &a), 0);
  ASSERT_EQ(formats::ParseFont(big.data(), big.size(), &b), 0);
  EXPECT_EQ(a.glyphs, b.glyphs);
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.last, b.last);
  EXPECT_EQ(a.height, b.height);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(a.width[c], b.width[c]);
}

// Each case overwrites one 16-bit field of a good file. The good file is parsed first, so a
// refusal can come only from the changed field.
TEST(ParseFont, HeaderRulesRefuseBadFiles) {
  const Bytes good = MakeFont(SmallFont());
  formats::Font font;
  ASSERT_EQ(formats::ParseFont(good.data(), good.size(), &font), 0);
  struct Case {
    const char* what;
    // Byte position in the file; kTableAt + 4 is the offset of 'B' and kTableAt + 8 the closing
    // offset.
    size_t at;
    uint16_t value;
  };
  const size_t table = kTableAt;
  const Case cases[] = {
      {"stroke font marker", 0, 0xCA11},
      {"height 0", 82, 0},
      {"ascent above height", 42, 4},
      {"negative ascent", 42, 0xFFFF},
      {"descent above height", 46, 4},
      {"negative descent", 46, 0xFFFF},
      {"ascent + descent above height", 46, 2},  // 2 + 2 > 3
      {"widest 0", 52, 0},
      {"first after last", 36, 68},
      {"last code 256", 38, 256},
      {"offsets decreasing", table + 4, 18},  // 'B' would start after 'C'
      {"offset past the bitmap width", table + 8, 33},
      {"offset table past the file", 72, 0xFF00},
      {"bitmap past the file", 76, 0xFF00},
      {"bitmap rows past the file", 82, 300},
      {"row bytes past the file", 80, 400},
  };
  for (const Case& c : cases) {
    Bytes bad = good;
    // The good file is little-endian, as Put16 writes. For the 32-bit positions at 72 and 76 only
    // the low half changes, giving 65280 in a file of 156 bytes.
    formats_test::Put16(&bad, c.at, c.value);
    EXPECT_LT(formats::ParseFont(bad.data(), bad.size(), &font), 0) << c.what;
  }
  // The rules allow ascent + descent equal to the height, and ascent or descent of 0.
  for (const Case& c : {Case{"ascent 0", 42, 0}, Case{"descent 0", 46, 0},
                        Case{"ascent = height, descent 0", 42, 3}}) {
    Bytes ok = good;
    formats_test::Put16(&ok, c.at, c.value);
    // An ascent of 3 fills the height of 3 alone, so the descent of 1 must go to 0 or the sum
    // would be 4 and break the rule.
    if (c.at == 42 && c.value == 3) formats_test::Put16(&ok, 46, 0);
    EXPECT_EQ(formats::ParseFont(ok.data(), ok.size(), &font), 0) << c.what;
  }
}

// The bitmap ends the file, so even a cut of one byte leaves the last row incomplete. Length 0 is
// tried too.
TEST(ParseFont, ShortFilesAreRefused) {
  const Bytes good = MakeFont(SmallFont());
  formats::Font font;
  for (size_t length = 0; length < good.size(); ++length) {
    const Bytes cut(good.begin(), good.begin() + static_cast<long>(length));
    EXPECT_LT(formats::ParseFont(cut.data(), cut.size(), &font), 0) << length;
  }
}

// Header values expected from one fixture under gemfnt/.
struct RealFont {
  const char* file;
  int first;
  int last;
  int height;
  int ascent;
  int descent;
  int widest;
};

const RealFont kRealFonts[] = {
    {"opengem_AA070GAP.EGA", 32, 225, 9, 4, 2, 11},
    {"opengem_AA100GAP.EGA", 32, 225, 12, 7, 2, 16},
    {"opengem_AA0100GV.VGA", 32, 225, 16, 9, 3, 16},
    {"animator_GEM6X6.FNT", 0, 255, 6, 4, 1, 6},
    {"animator_GARAMO10.FNT", 0, 255, 11, 8, 3, 14},
    {"freemint_iso2a-6_BE.fnt", 0, 255, 6, 4, 1, 6},
    {"freemint_ISO-8859-2_BE_8x16.fnt", 0, 255, 16, 11, 1, 8},
    {"freemint_system08_LE.fnt", 0, 255, 6, 4, 1, 6},
    {"freemint_d_kyr_09_LE.fnt", 0, 255, 8, 6, 1, 8},
};

TEST(ParseFont, RealGemFontsLoad) {
  for (const RealFont& real : kRealFonts) {
    SCOPED_TRACE(real.file);
    const Bytes file = Fixture(std::string("gemfnt/") + real.file);
    // A fixture that cannot be opened reads as empty bytes, so this separates a missing file from
    // a parser failure.
    ASSERT_FALSE(file.empty());
    formats::Font font;
    ASSERT_EQ(formats::ParseFont(file.data(), file.size(), &font), 0);
    EXPECT_EQ(font.first, real.first);
    EXPECT_EQ(font.last, real.last);
    EXPECT_EQ(font.height, real.height);
    EXPECT_EQ(font.ascent, real.ascent);
    EXPECT_EQ(font.descent, real.descent);
    EXPECT_EQ(font.widest, real.widest);
    EXPECT_EQ(font.imageWidth % 8, 0);
    EXPECT_EQ(font.glyphs.size(), static_cast<size_t>(font.imageWidth / 8) * font.height);
    // Recomputes the column of each glyph from the widths alone, rounding up to whole bytes: width
    // 9 takes 16 columns, width 0 takes none.
    int running = 0;
    for (int c = 0; c < 256; ++c) {
      ASSERT_EQ(font.start[c], running) << c;
      running += (font.width[c] + 7) / 8 * 8;
    }
    EXPECT_EQ(font.start[256], font.imageWidth);
    EXPECT_GT(font.width['A'], 0);
  }
}

TEST(ParseFont, PrinterFontWithMissingBitmapIsRefused) {
  const Bytes file = Fixture("gemfnt/opengem_AA100GHP.HPH");
  // Without this check a missing fixture would be refused as well and the test would pass for the
  // wrong reason.
  ASSERT_FALSE(file.empty());
  formats::Font font;
  EXPECT_LT(formats::ParseFont(file.data(), file.size(), &font), 0);
}

TEST(ParseFont, SameSystemFontInThreeByteOrdersGivesTheSameGlyphs) {
  // The 6 x 6 system font stored little-endian, big-endian, and by Autodesk Animator (memory
  // addresses for table offsets, bitmap in Intel words).
  formats::Font fonts[3];
  const char* files[] = {"gemfnt/freemint_system08_LE.fnt", "gemfnt/freemint_iso2a-6_BE.fnt",
                         "gemfnt/animator_GEM6X6.FNT"};
  for (int i = 0; i < 3; ++i) {
    const Bytes file = Fixture(files[i]);
    ASSERT_EQ(formats::ParseFont(file.data(), file.size(), &fonts[i]), 0) << files[i];
  }
  // One glyph is spelled out so that the comparisons below cannot be satisfied by three fonts that
  // are wrong in the same way.
  const std::vector<std::string> a = {".###..", "#...#.", "#####.", "#...#.", "#...#.", "......"};
  EXPECT_EQ(Glyph(fonts[0], 'A'), a);
  for (int c = 32; c < 127; ++c) {
    EXPECT_EQ(Glyph(fonts[1], c), Glyph(fonts[0], c)) << c;
    EXPECT_EQ(Glyph(fonts[2], c), Glyph(fonts[0], c)) << c;
  }
}

TEST(ParseFont, FixedWidthFontsTakeOneBytePerGlyph) {
  const Bytes file = Fixture("gemfnt/freemint_ISO-8859-2_BE_8x16.fnt");
  formats::Font font;
  ASSERT_EQ(formats::ParseFont(file.data(), file.size(), &font), 0);
  for (int c = 0; c < 256; ++c) ASSERT_EQ(font.width[c], 8) << c;
  EXPECT_EQ(font.imageWidth, 256 * 8);
  // With every glyph one byte wide, the strip is copied unchanged.
  const size_t bitmap = 602;
  // The strip has 256 bytes per row and 16 rows, 4096 bytes in all, compared with the file's own
  // bytes from the bitmap position on.
  EXPECT_EQ(Bytes(font.glyphs.begin(), font.glyphs.end()),
            Bytes(file.begin() + bitmap, file.begin() + bitmap + 256 * 16));
}

TEST(LoadFont, LoadsFromTheLibraryWhateverTheCaseOfTheName) {
  const std::string path = formats_test::TempPath("fonts.gxl");
  // BROKEN is 200 zero bytes, so its height and widest fields are 0, both values that the header
  // rules refuse.
  formats_test::WriteFile(
      path, formats_test::MakeLibrary({{"BIT5X7  .GFT", MakeFont(SmallFont())},
                                       {"BROKEN  .GFT", Bytes(200, 0)},
                                       {"TTL14_46.GFT", Fixture("gemfnt/opengem_AA100GAP.EGA")}}));
  formats::ImageLibrary library{};
  ASSERT_EQ(formats::OpenLibrary(&library, path.c_str()), 0);
  formats::Font font;
  ASSERT_EQ(formats::LoadFont(&library, "bit5x7.gft", &font), 0);
  EXPECT_EQ(font.width['B'], 9);
  ASSERT_EQ(formats::LoadFont(&library, "Ttl14_46.GFT", &font), 0);
  EXPECT_EQ(font.height, 12);
  // A member that is found but cannot be parsed and a name that is not in the directory both come
  // back as negative results.
  EXPECT_LT(formats::LoadFont(&library, "broken.gft", &font), 0);
  EXPECT_LT(formats::LoadFont(&library, "bit8x14.gft", &font), 0);
  formats::CloseLibrary(&library);
}

}  // namespace
