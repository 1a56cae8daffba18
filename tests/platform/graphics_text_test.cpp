// Graphics kit text on the headless host: bitmap-font strings, the quarter-turned font, the
// masked field editor and standard output on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "rom_font.inc"

namespace {

// A glyph drawn as rows of '#' (ink) and '.'; all rows as wide as the glyph, none for width 0.
struct Glyph {
  int code;
  std::vector<std::string> rows;
};

// Packs glyphs the way the font reader does: each code starts on a byte boundary.
gk::Font MakeFont(int first, int last, int height, int descent, const std::vector<Glyph>& glyphs) {
  gk::Font font;
  font.marker = 0xCA10;
  font.first = first;
  font.last = last;
  font.height = height;
  font.descent = descent;
  font.ascent = height - descent;
  std::vector<const Glyph*> of(256, nullptr);
  for (const Glyph& g : glyphs) of[g.code] = &g;
  int column = 0;
  for (int c = first; c <= last; ++c) {
    font.start[c] = static_cast<uint16_t>(column);
    const int width = of[c] && !of[c]->rows.empty() ? static_cast<int>(of[c]->rows[0].size()) : 0;
    font.width[c] = static_cast<uint8_t>(width);
    column += (width + 7) / 8 * 8;
  }
  font.start[256] = static_cast<uint16_t>(column);
  font.imageWidth = column;
  font.glyphs.assign(static_cast<size_t>(column / 8) * height, 0);
  for (int c = first; c <= last; ++c) {
    if (!of[c]) continue;
    for (int r = 0; r < height && r < static_cast<int>(of[c]->rows.size()); ++r) {
      const std::string& row = of[c]->rows[r];
      for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        if (row[i] != '#') continue;
        const int bit = font.start[c] + i;
        font.glyphs[static_cast<size_t>(r) * (column / 8) + bit / 8] |= 0x80 >> (bit % 8);
      }
    }
  }
  return font;
}

const std::vector<Glyph> kGlyphs = {
    {'A', {"#......#", ".#....#.", "..####..", ".#....#.", "##....##"}},       // width 8
    {'B', {"#.......#", "........#", "#########", ".#.....#.", "..#...#.."}},  // width 9
    {'C', {}},                                                                 // width 0
    {'D', {"#.#", ".#.", "#.#", "...", "###"}},                                // width 3
};

class GraphicsText : public ::testing::Test {
 protected:
  void SetUp() override {
    gk::SetMemoryModel(gk::MemoryModel{});
    ASSERT_EQ(gk::Initialise(&host), 0);
    ASSERT_EQ(gk::SelectMode(gk::kModeEga640x350), 0);
    ASSERT_EQ(gk::GraphicsOn(), 0);
    font = MakeFont('A', 'D', 5, 1, kGlyphs);
    ASSERT_EQ(gk::SelectFont(&font), 0);
    gk::SetTextColours(14, 1);
    gk::SetTextFlag(0);
    gk::SetUnderlineOffset(2);
  }
  void TearDown() override { gk::FreeFont(&font); }

  // Checks the upright cell of a glyph at (x, y): ink in 14, the rest in 1.
  void ExpectUpright(const Glyph& g, int x, int y) const {
    for (int r = 0; r < 5; ++r) {
      for (int i = 0; i < static_cast<int>(g.rows[r].size()); ++i) {
        ASSERT_EQ(host.Pixel(x + i, y + r), g.rows[r][i] == '#' ? 14 : 1)
            << char(g.code) << " " << i << "," << r;
      }
    }
  }
  // Checks the quarter-turned cell of a glyph whose bottom row is just above (x, bottom).
  void ExpectTurned(const Glyph& g, int x, int bottom) const {
    const int width = static_cast<int>(g.rows[0].size());
    const int top = bottom - width;
    for (int v = 0; v < 5; ++v) {
      for (int u = 0; u < width; ++u) {
        // Turned counter-clockwise: column u of row v lands in column v, row width - 1 - u.
        ASSERT_EQ(host.Pixel(x + v, top + width - 1 - u), g.rows[v][u] == '#' ? 14 : 1)
            << char(g.code) << " " << u << "," << v;
      }
    }
  }
  int CountAll(int colour) const {
    int n = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) n += host.Pixel(x, y) == colour;
    }
    return n;
  }

  host::HeadlessHost host;
  gk::Font font;
};

TEST_F(GraphicsText, GlyphsOfWidthEightAndNineTakeOneAndTwoBytes) {
  EXPECT_EQ(font.start['A'], 0);
  EXPECT_EQ(font.start['B'], 8);
  EXPECT_EQ(font.start['D'], 24);
  ASSERT_EQ(gk::DrawText(10, 20, "AB"), 0);
  ExpectUpright(kGlyphs[0], 10, 20);
  ExpectUpright(kGlyphs[1], 18, 20);
  EXPECT_EQ(host.Pixel(27, 20), 0);  // nothing after the last cell
  EXPECT_EQ(host.Pixel(10, 25), 0);  // nor below the cells
  EXPECT_EQ(CountAll(0), 640 * 350 - 17 * 5);
}

TEST_F(GraphicsText, WidthZeroAndCodesOutsideTheFontDoNotAdvance) {
  ASSERT_EQ(gk::DrawText(10, 20, "AC@ZD"), 0);
  ExpectUpright(kGlyphs[0], 10, 20);
  ExpectUpright(kGlyphs[3], 18, 20);
  EXPECT_EQ(CountAll(0), 640 * 350 - 11 * 5);
  EXPECT_EQ(gk::TextWidth("AC@ZD"), 11);
  EXPECT_EQ(gk::TextWidth("ABD"), 20);
  EXPECT_EQ(gk::TextWidth(""), 0);
}

TEST_F(GraphicsText, EmptyStringDrawsNothing) {
  ASSERT_EQ(gk::DrawText(10, 20, ""), 0);
  ASSERT_EQ(gk::DrawText(10, 20, "C"), 0);
  EXPECT_EQ(CountAll(0), 640 * 350);
}

TEST_F(GraphicsText, DrawCharDrawsOneCell) {
  ASSERT_EQ(gk::DrawChar(30, 40, 'B'), 0);
  ExpectUpright(kGlyphs[1], 30, 40);
  EXPECT_EQ(CountAll(0), 640 * 350 - 9 * 5);
}

// Ink only: the glyph's ink is drawn, everything else keeps what was there, so a line set into
// the cells of the one above leaves that line's letters whole.
TEST_F(GraphicsText, InkOnlyLeavesTheCellsBackgroundAsItWas) {
  ASSERT_EQ(gk::DrawText(10, 20, "D"), 0);
  gk::SetTextFlag(gk::kTextInkOnly);
  ASSERT_EQ(gk::DrawText(10, 22, "D"), 0);
  // D's rows "#.#", ".#.", "#.#", "...", "###": the second D's ink over the first's cells.
  const char* expected[] = {"#.#", ".#.", "#.#", ".#.", "###", "...", "###"};
  for (int r = 0; r < 7; ++r) {
    for (int i = 0; i < 3; ++i) {
      const int want = expected[r][i] == '#' ? 14 : (r < 5 ? 1 : 0);
      EXPECT_EQ(host.Pixel(10 + i, 20 + r), want) << i << "," << r;
    }
  }
}

TEST_F(GraphicsText, UnderlineOfOneCharacterSpansExactlyItsWidth) {
  gk::SetTextFlag(gk::kTextUnderline);
  ASSERT_EQ(gk::DrawText(10, 20, "A"), 0);
  // height - descent + offset = 5 - 1 + 2 rows below the cell top.
  for (int x = 10; x < 18; ++x) EXPECT_EQ(host.Pixel(x, 26), 14) << x;
  EXPECT_EQ(host.Pixel(9, 26), 0);
  EXPECT_EQ(host.Pixel(18, 26), 0);
  EXPECT_EQ(CountAll(0), 640 * 350 - 8 * 5 - 8);

  gk::SetUnderlineOffset(0);
  ASSERT_EQ(gk::DrawText(100, 20, "BD"), 0);
  for (int x = 100; x < 112; ++x) EXPECT_EQ(host.Pixel(x, 24), 14) << x;
  EXPECT_EQ(host.Pixel(112, 24), 0);
}

TEST_F(GraphicsText, TextIsClippedToTheViewportAndPlacedFromItsOrigin) {
  ASSERT_EQ(gk::SetViewport(12, 20, 15, 349), 0);
  ASSERT_EQ(gk::DrawText(-2, 0, "A"), 0);
  EXPECT_EQ(CountAll(0), 640 * 350 - 4 * 5);
  EXPECT_EQ(host.Pixel(12, 20), 1);   // column 2 of row 0 is background
  EXPECT_EQ(host.Pixel(15, 21), 1);   // column 5 of row 1
  EXPECT_EQ(host.Pixel(13, 22), 14);  // column 3 of row 2 is ink
}

TEST_F(GraphicsText, NothingDrawsWithoutALoadedFont) {
  gk::Font empty;
  EXPECT_LT(gk::SelectFont(&empty), 0);
  gk::FreeFont(&font);
  EXPECT_FALSE(gk::FontLoaded(font));
  EXPECT_TRUE(font.glyphs.empty());
  EXPECT_EQ(gk::SelectedFont(), nullptr);
  EXPECT_LT(gk::DrawText(0, 0, "A"), 0);
}

// ---------------------------------------------------------------------------------------------
// UTF-8 texts and Latin-1 codes.

// A font of Latin-1 codes, with glyphs also at the bytes UTF-8 spells its letters with (0xC3,
// 0xA4), so that drawing bytes instead of letters shows.
const std::vector<Glyph> kLatin1Glyphs = {
    {'A', {"#......#", ".#....#.", "..####..", ".#....#.", "##....##"}},
    {'?', {"###", "..#", ".#.", "...", ".#."}},
    {0xA4, {"#.#.#", ".#.#.", "#.#.#", ".#.#.", "#.#.#"}},       // the byte after 0xC3
    {0xC3, {"######", "#....#", "#....#", "#....#", "######"}},  // UTF-8's lead of ä
    {0xDF, {"###.", "#..#", "###.", "#..#", "###."}},            // ß
    {0xE4, {"#..#", "....", ".##.", "#..#", ".###"}},            // ä
};

class GraphicsLatin1 : public GraphicsText {
 protected:
  void SetUp() override {
    GraphicsText::SetUp();
    latin1 = MakeFont(32, 255, 5, 1, kLatin1Glyphs);
    ASSERT_EQ(gk::SelectFont(&latin1), 0);
  }
  void TearDown() override {
    gk::FreeFont(&latin1);
    GraphicsText::TearDown();
  }
  // Whether the 5-row bands at y1 and y2 hold the same pixels, and some ink.
  bool SameBands(int y1, int y2) const {
    bool ink = false;
    for (int r = 0; r < 5; ++r) {
      for (int x = 0; x < 640; ++x) {
        if (host.Pixel(x, y1 + r) != host.Pixel(x, y2 + r)) return false;
        ink = ink || host.Pixel(x, y1 + r) == 14;
      }
    }
    return ink;
  }
  gk::Font latin1;
};

TEST_F(GraphicsLatin1, Utf8LettersDrawAsTheirLatin1Glyphs) {
  struct Case {
    const char* label;
    std::string utf8;
    std::string codes;
  };
  const Case cases[] = {
      {"letters of two bytes", "Aäß", "A\xE4\xDF"},
      {"a letter beyond Latin-1", "A€ä", "A?\xE4"},
      {"a cut-short letter",
       "\xC3"
       "A",
       "?A"},
      {"a stray continuation byte",
       "\xA4"
       "A",
       "?A"},
      {"Latin-1 bytes taken for UTF-8", "\xE4\xDF", "??"},
      {"a letter without a glyph is skipped", "AbÿA", "AA"},
  };
  int y = 10;
  for (const Case& c : cases) {
    ASSERT_EQ(gk::DrawText(10, y, c.utf8), 0) << c.label;
    ASSERT_EQ(gk::DrawLatin1Text(10, y + 6, c.codes), 0) << c.label;
    EXPECT_TRUE(SameBands(y, y + 6)) << c.label;
    int width = 0;
    for (const char code : c.codes) width += latin1.width[static_cast<uint8_t>(code)];
    EXPECT_EQ(gk::TextWidth(c.utf8), width) << c.label;
    y += 12;
  }
}

TEST_F(GraphicsLatin1, WidthsCountLettersNotBytes) {
  EXPECT_EQ(gk::TextWidth("ä"), 4);
  EXPECT_EQ(gk::TextWidth("Aäß"), 8 + 4 + 4);
  EXPECT_EQ(gk::TextWidth("€"), 3) << "one '?' for three bytes";
  EXPECT_EQ(gk::TextWidth("\xF0\x9F\x98"), 3) << "one '?' for a cut-short letter";
  gk::SelectFont(&font);  // no '?' in it: what it cannot show takes no room
  EXPECT_EQ(gk::TextWidth("A€"), 8);
  EXPECT_EQ(CountAll(0), 640 * 350);
}

TEST_F(GraphicsLatin1, Latin1TextAndCharactersAreCodesAsTheyAre) {
  ASSERT_EQ(gk::DrawLatin1Text(10, 10, "\xC3\xA4"), 0);  // Ã then ¤, not ä
  ASSERT_EQ(gk::DrawLatin1Text(10, 16, std::string("\xC3") + "\xA4"), 0);
  EXPECT_TRUE(SameBands(10, 16));
  EXPECT_EQ(host.Pixel(10 + 6, 10), 14) << "the second glyph starts after the 6-wide one";
  ASSERT_EQ(gk::DrawChar(10, 30, '\xE4'), 0);
  ASSERT_EQ(gk::DrawText(10, 36, "ä"), 0);
  EXPECT_TRUE(SameBands(30, 36));
}

// ---------------------------------------------------------------------------------------------
// The quarter-turned font.

TEST_F(GraphicsText, TurnedTextRunsUpwardFromJustAboveThePoint) {
  gk::Font turned;
  ASSERT_EQ(gk::DeriveFont(font, &turned, 1, gk::kConventional), 0);
  EXPECT_EQ(turned.rotation, 1);
  gk::FreeFont(&font);  // the derived font owns its own image
  ASSERT_EQ(gk::SelectFont(&turned), 0);
  ASSERT_EQ(gk::DrawText(100, 200, "ACBZD"), 0);
  ExpectTurned(kGlyphs[0], 100, 200);  // rows 192..199
  ExpectTurned(kGlyphs[1], 100, 192);  // rows 183..191
  ExpectTurned(kGlyphs[3], 100, 183);  // rows 180..182
  EXPECT_EQ(CountAll(0), 640 * 350 - 5 * 20);
  EXPECT_EQ(host.Pixel(100, 192), 14);  // the glyph's top-right corner is the cell's top-left
  EXPECT_EQ(host.Pixel(100, 200), 0);
  gk::FreeFont(&turned);
}

TEST_F(GraphicsText, TurnedGlyphImageIsStackedRowsOfTheCellWidth) {
  gk::Font turned;
  ASSERT_EQ(gk::DeriveFont(font, &turned, 1, gk::kConventional), 0);
  EXPECT_EQ(turned.imageWidth, 8);
  EXPECT_EQ(turned.start['A'], 0);
  EXPECT_EQ(turned.start['B'], 8);
  EXPECT_EQ(turned.start['D'], 17);
  EXPECT_EQ(turned.width['B'], 9);
  ASSERT_EQ(turned.glyphs.size(), 20u);
  EXPECT_EQ(turned.glyphs[0], 0b10001000);   // A's right column, top to bottom
  EXPECT_EQ(turned.glyphs[8], 0b11100000);   // B's right column
  EXPECT_EQ(turned.glyphs[17], 0b10101000);  // D's right column
  EXPECT_EQ(turned.height, font.height);
  EXPECT_EQ(turned.descent, font.descent);
  gk::FreeFont(&turned);
}

TEST_F(GraphicsText, TurnedUnderlineRunsAlongTheCell) {
  gk::Font turned;
  ASSERT_EQ(gk::DeriveFont(font, &turned, 1, gk::kConventional), 0);
  ASSERT_EQ(gk::SelectFont(&turned), 0);
  gk::SetTextFlag(gk::kTextUnderline);
  ASSERT_EQ(gk::DrawText(100, 200, "A"), 0);
  for (int y = 192; y < 200; ++y) EXPECT_EQ(host.Pixel(106, y), 14) << y;
  EXPECT_EQ(host.Pixel(106, 191), 0);
  EXPECT_EQ(host.Pixel(106, 200), 0);
  gk::FreeFont(&turned);
}

TEST_F(GraphicsText, OnlyAnUprightLoadedFontTurnsAndOnlyByKindOne) {
  gk::Font turned, twice, other;
  EXPECT_LT(gk::DeriveFont(font, &other, 2, gk::kConventional), 0);
  EXPECT_FALSE(gk::FontLoaded(other));
  ASSERT_EQ(gk::DeriveFont(font, &turned, 1, gk::kConventional), 0);
  EXPECT_LT(gk::DeriveFont(turned, &twice, 1, gk::kConventional), 0);
  EXPECT_FALSE(gk::FontLoaded(twice));
  gk::Font unloaded;
  EXPECT_LT(gk::DeriveFont(unloaded, &other, 1, gk::kConventional), 0);
  gk::FreeFont(&turned);
  EXPECT_FALSE(gk::FontLoaded(turned));
}

// ---------------------------------------------------------------------------------------------
// The masked field editor.

// An 8 x 14 font for every printable code: '_' is the bottom row, '|' the left column, the blank
// is empty and every other glyph has ink in its top row only.
gk::Font EditorFont() {
  std::vector<Glyph> glyphs;
  for (int c = 32; c <= 126; ++c) {
    Glyph g{c, std::vector<std::string>(14, "........")};
    if (c == '_') {
      g.rows[13] = "########";
    } else if (c == '|') {
      for (std::string& row : g.rows) row[0] = '#';
    } else if (c != ' ') {
      g.rows[0] = "########";
    }
    glyphs.push_back(g);
  }
  return MakeFont(32, 126, 14, 3, glyphs);
}

constexpr int kF1 = 256 + 59, kF10 = 256 + 68, kHome = 256 + 71, kUp = 256 + 72, kPgUp = 256 + 73,
              kLeft = 256 + 75, kRight = 256 + 77, kEnd = 256 + 79, kDown = 256 + 80,
              kPgDn = 256 + 81, kIns = 256 + 82, kDel = 256 + 83, kCtrlLeft = 256 + 115;

void PushAll(host::HeadlessHost& host, const std::vector<int>& keys) {
  for (const int k : keys) {
    if (k >= 256) {
      host.PushExtendedKey(k - 256);
    } else {
      host.PushKey(k);
    }
  }
}

class GraphicsEditor : public GraphicsText {
 protected:
  void SetUp() override {
    GraphicsText::SetUp();
    editorFont = EditorFont();
    ASSERT_EQ(gk::SelectFont(&editorFont), 0);
    gk::SetTextColours(0, 11);
  }
  void TearDown() override {
    gk::FreeFont(&editorFont);
    GraphicsText::TearDown();
  }
  gk::Font editorFont;
};

TEST_F(GraphicsEditor, KeysEditTheBufferAsTheTemplateAllows) {
  struct Case {
    const char* name;
    const char* initial;
    const char* templateText;
    std::vector<int> keys;
    const char* expected;
    int result;
  };
  const Case cases[] = {
      {"overwrite first", "13", "99", {'5', 13}, "53", 13},
      {"home then delete", "13", "99", {kRight, kHome, kDel, 13}, "3 ", 13},
      {"escape pads", "3", "99", {27}, "3 ", 27},
      {"empty buffer pads", "", "999", {13}, "   ", 13},
      {"insert shifts right, last lost", "12", "99", {kIns, '5', 13}, "51", 13},
      {"insert at the last position", "12", "99", {kIns, kEnd, '5', 13}, "15", 13},
      {"typing stays on the last position", "  ", "99", {'1', '2', '3', 13}, "13", 13},
      {"nine refuses letters", "  ", "99", {'a', 'x', '5', 13}, "5 ", 13},
      {"nine takes sign, point, blank", "   ", "999", {'+', '-', '.', 13}, "+-.", 13},
      {"blank typed", "7", "9", {' ', 13}, " ", 13},
      {"Y takes y as Y", " ", "Y", {'y', 13}, "Y", 13},
      {"Y takes n as N", "Y", "Y", {'n', 13}, "N", 13},
      {"Y refuses others", "Y", "Y", {'q', '1', 13}, "Y", 13},
      {"backspace removes before", "12", "99", {kEnd, 8, 13}, "2 ", 13},
      {"backspace at the start", "12", "99", {8, 13}, "12", 13},
      {"backspace then type", "123", "999", {kEnd, 8, '9', 13}, "19 ", 13},
      {"delete in the middle", "123", "999", {kRight, kDel, 13}, "13 ", 13},
      {"right stops at the end", "12", "99", {kRight, kRight, kRight, '9', 13}, "19", 13},
      {"left stops at the start", "12", "99", {kLeft, '7', 13}, "72", 13},
      {"insert toggles back", "12", "99", {kIns, kIns, '5', 13}, "52", 13},
      {"other keys ignored", "12", "99", {kCtrlLeft, 9, '5', 13}, "52", 13},
      {"longer buffer cut", "1234", "99", {13}, "12", 13},
      {"F1 ends", "12", "99", {'3', kF1}, "32", 59},
      {"F10 ends", "12", "99", {kF10}, "12", 68},
      {"Up ends", "12", "99", {kUp}, "12", 72},
      {"PgUp ends", "12", "99", {kPgUp}, "12", 73},
      {"Down ends", "12", "99", {kDown}, "12", 80},
      {"PgDn ends", "12", "99", {kPgDn}, "12", 81},
  };
  for (const Case& c : cases) {
    char buffer[8] = {};
    std::snprintf(buffer, sizeof buffer, "%s", c.initial);
    std::fill(buffer + std::strlen(c.initial) + 1, buffer + sizeof buffer, 'x');
    PushAll(host, c.keys);
    const int result = gk::EditField(buffer, c.templateText, 50, 100, '|', '_');
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_STREQ(buffer, c.expected) << c.name;
    EXPECT_EQ(host.ScriptLeft(), 0u) << c.name;
  }
}

TEST_F(GraphicsEditor, CursorIsDrawnInTheFieldAndRemovedAtTheEnd) {
  char buffer[3] = "13";
  host.SetFrameCapture(true);
  PushAll(host, {kRight, kIns, 13});
  ASSERT_EQ(gk::EditField(buffer, "99", 50, 100, '|', '_'), 13);
  const auto& frames = host.Frames();
  ASSERT_GE(frames.size(), 3u);
  auto at = [&](size_t f, int x, int y) { return frames[f].pixels[y * 640 + x]; };
  // First: overwrite cursor '_' on the bottom row of the first cell only.
  EXPECT_EQ(at(0, 50, 113), 0);
  EXPECT_EQ(at(0, 57, 113), 0);
  EXPECT_EQ(at(0, 58, 113), 11);
  EXPECT_EQ(at(0, 50, 100), 0);  // the digit's ink stays
  // Then on the second cell.
  EXPECT_EQ(at(1, 50, 113), 11);
  EXPECT_EQ(at(1, 58, 113), 0);
  // Insert mode: '|' in the second cell's left column.
  const size_t last = frames.size() - 1;
  EXPECT_EQ(at(last, 58, 105), 0);
  EXPECT_EQ(at(last, 59, 105), 11);
  // At the end the field is drawn without any cursor.
  for (int x = 50; x < 66; ++x) {
    EXPECT_EQ(host.Pixel(x, 113), 11) << x;
    EXPECT_EQ(host.Pixel(x, 105), 11) << x;
    EXPECT_EQ(host.Pixel(x, 100), 0) << x;
  }
  EXPECT_EQ(host.Pixel(66, 100), 0);  // nothing beyond the field: the page was black
}

TEST_F(GraphicsEditor, AClickWhileEditingDoesNotStallIt) {
  char buffer[3] = "13";
  host.PushClick(host::MouseButton::kLeft, 10, 10);
  PushAll(host, {'4', 13});
  EXPECT_EQ(gk::EditField(buffer, "99", 50, 100, '|', '_'), 13);
  EXPECT_STREQ(buffer, "43");
}

// ---------------------------------------------------------------------------------------------
// Standard output.

class GraphicsPrint : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(gk::Initialise(&host), 0); }
  std::string Row(int row) const {
    const uint8_t* screen = gk::TextScreen();
    std::string text(reinterpret_cast<const char*>(screen + row * 80), 80);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Whether the shown 8 x 14 cell holds the ROM glyph: ink in 7, the rest `paper` (or, with
  // paper < 0, whatever the page had, which must not be 7 there).
  void ExpectCell(int row, int column, uint8_t code, int paper) const {
    for (int r = 0; r < 14; ++r) {
      for (int i = 0; i < 8; ++i) {
        const int pixel = host.Pixel(column * 8 + i, row * 14 + r);
        if ((kRomFont[code][r] >> (7 - i)) & 1) {
          ASSERT_EQ(pixel, 7) << char(code) << " " << i << "," << r;
        } else {
          ASSERT_EQ(pixel, paper) << char(code) << " " << i << "," << r;
        }
      }
    }
  }
  host::HeadlessHost host;
};

TEST_F(GraphicsPrint, TextModeWritesStdoutAndTheTextScreen) {
  ASSERT_FALSE(gk::InGraphics());
  gk::Print("Please Wait...\nnext");
  EXPECT_EQ(host.Stdout(), "Please Wait...\nnext");
  EXPECT_EQ(Row(0), "Please Wait...");
  EXPECT_EQ(Row(1), "next");
  ExpectCell(0, 0, 'P', 0);
  ExpectCell(1, 3, 't', 0);
  EXPECT_EQ(host.PaletteColour(7).r, 0xAA);
  gk::Print("!");
  EXPECT_EQ(Row(1), "next!");
}

TEST_F(GraphicsPrint, Utf8ShowsAsLatin1LettersOnTheScreenAndStaysUtf8OnStdout) {
  gk::Print("Grüße €\n");
  EXPECT_EQ(host.Stdout(), "Grüße €\n");
  EXPECT_EQ(Row(0),
            "Gr\xFC\xDF"
            "e ?");
  ExpectCell(0, 2, 0xFC, 0);
  ExpectCell(0, 3, 0xDF, 0);
}

TEST_F(GraphicsPrint, LongLinesWrapAndTheScreenScrolls) {
  gk::Print(std::string(85, 'x'));
  EXPECT_EQ(Row(0), std::string(80, 'x'));
  EXPECT_EQ(Row(1), "xxxxx");
  ASSERT_EQ(gk::Initialise(&host), 0);
  for (int i = 0; i < 26; ++i) gk::Print("L" + std::to_string(100 + i) + "\n");
  EXPECT_EQ(Row(0), "L102");
  EXPECT_EQ(Row(23), "L125");
  EXPECT_EQ(Row(24), "");
  ExpectCell(0, 3, '2', 0);
  ExpectCell(24, 0, ' ', 0);
}

TEST_F(GraphicsPrint, GraphicsModeInksOverThePicture) {
  ASSERT_EQ(gk::SelectMode(5), 0);
  ASSERT_EQ(gk::GraphicsOn(), 0);
  gk::SetFill(gk::kFillSolid, 1);
  gk::DrawBox(0, 0, 639, 349, gk::kBoxFill);
  gk::Print("Hi\nW");
  EXPECT_EQ(host.Stdout(), "Hi\nW");
  ExpectCell(0, 0, 'H', 1);
  ExpectCell(0, 1, 'i', 1);
  ExpectCell(1, 0, 'W', 1);
  EXPECT_EQ(Row(0), "Hi");
}

TEST_F(GraphicsPrint, AModeSetClearsTheTextScreenAndHomesTheCursor) {
  gk::Print("before\nmore");
  ASSERT_EQ(gk::SelectMode(5), 0);
  ASSERT_EQ(gk::GraphicsOn(), 0);
  EXPECT_EQ(Row(0), "");
  gk::Print("Wait");
  EXPECT_EQ(Row(0), "Wait");
  gk::Palette grey = gk::EgaPalette();
  grey.colour[7] = {1, 1, 1};
  ASSERT_EQ(gk::SetPalette(grey), 0);
  ASSERT_EQ(gk::TextOn(), 0);
  EXPECT_EQ(Row(0), "");
  gk::Print("\nBrovik\n\nPress the Space Bar...");
  EXPECT_EQ(Row(1), "Brovik");
  EXPECT_EQ(Row(3), "Press the Space Bar...");
  EXPECT_EQ(host.PaletteColour(7).r, 0xAA);  // the text screen keeps its own colours
  ExpectCell(1, 0, 'B', 0);
}

}  // namespace
