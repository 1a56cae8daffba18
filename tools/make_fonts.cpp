// make_fonts [--digits TTF] [--console PSF] [--labels PCF] OUTDIR
//
// Writes the program's three bitmap fonts in the GEM font layout, each indexed by Latin-1 code
// (32..255; the C1 controls 127..159 have no glyph), since the program's texts are drawn as
// Latin-1 letters:
//   ttl14_46.gft  large digits for the number register, from DejaVu Sans Bold rendered 1-bit,
//                 and the face's other letters, smaller;
//   bit8x14.gft   8 x 14 text font from the Lat15-VGA14 console font (PSF1);
//   bit5x7.gft    5 x 7 place-value label font from the X11 misc-fixed 5x7 font (PCF).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/gem_font_writer.h"
#include "common/psf_font.h"

namespace {

// The digit cells sit 45 px apart from x = 35 and the last must end at the window's right edge
// (x 605): 31 columns. A cell's top-left is drawn at y = 110 while the window starts at 112, so
// the top two rows stay blank and the 42 rows below them hold the centred digits.
constexpr int kDigitCellWidth = 31;
constexpr int kDigitCellHeight = 44;
constexpr int kDigitBlankTop = 2;
constexpr int kDigitPixelSize = 48;  // digit ink about 36 rows tall and at most 29 wide
constexpr int kDigitBaseline = 41;   // round digits overshoot onto this row
constexpr int kDigitDescent = 3;

// The labels run up their column from y = 105 and "HUNDRED THOUSANDS" must fit above row 1.
constexpr int kLabelCellWidth = 6;

bool Fail(const std::string& message) {
  std::fprintf(stderr, "make_fonts: %s\n", message.c_str());
  return false;
}

bool WriteFont(const tools::BitmapFont& font, const std::string& path) {
  const std::vector<uint8_t> data = tools::EncodeGemFont(font);
  if (data.empty()) return Fail("font " + font.name + " breaks the font header rules");
  if (!tools::WriteFileReplacing(path, data)) return Fail("cannot write " + path);
  return true;
}

tools::Glyph BlankGlyph(int width, int height) {
  tools::Glyph g;
  g.width = width;
  g.ink.assign(static_cast<size_t>(width) * height, 0);
  return g;
}

// Copies FreeType's 1-bit bitmap into the glyph with its top-left at (left, top); false when
// any ink would fall outside the glyph.
bool PlaceBitmap(const FT_Bitmap& bitmap, int left, int top, int height, tools::Glyph* g) {
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    for (unsigned c = 0; c < bitmap.width; ++c) {
      if (!(bitmap.buffer[r * bitmap.pitch + (c >> 3)] & (0x80 >> (c & 7)))) continue;
      const int x = left + static_cast<int>(c);
      const int y = top + static_cast<int>(r);
      if (x < 0 || x >= g->width || y < 0 || y >= height) return false;
      g->ink[static_cast<size_t>(y) * g->width + x] = 1;
    }
  }
  return true;
}

// Codes 127..159 are C1 controls, never letters of a text.
bool PrintableLatin1(int code) { return code > 32 && (code < 127 || code >= 160) && code <= 255; }

// The digits keep the face's own side bearings, trimmed evenly from its wider advance, and its
// base line, so that they sit centred in the digit window.
bool RenderDigit(FT_Face face, int code, int height, tools::Glyph* g) {
  if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
      face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
    return Fail(std::string("cannot render digit ") + static_cast<char>(code));
  const FT_GlyphSlot slot = face->glyph;
  *g = BlankGlyph(kDigitCellWidth, height);
  const int advance = static_cast<int>(slot->advance.x >> 6);
  const int left = slot->bitmap_left - (advance - kDigitCellWidth) / 2;
  const int top = kDigitBaseline - slot->bitmap_top;
  if (top < kDigitBlankTop || !PlaceBitmap(slot->bitmap, left, top, height, g))
    return Fail(std::string("digit ") + static_cast<char>(code) + " does not fit its cell");
  return true;
}

// The rows a face's rendered glyphs need above and below the base line, over every printable
// Latin-1 code but the digits.
struct InkRows {
  int above = 0;
  int below = 0;
};

InkRows LetterInkRows(FT_Face face) {
  InkRows rows;
  for (int c = 33; c <= 255; ++c) {
    if (!PrintableLatin1(c) || (c >= '0' && c <= '9') || FT_Get_Char_Index(face, c) == 0 ||
        FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
      continue;
    const FT_GlyphSlot slot = face->glyph;
    rows.above = std::max(rows.above, slot->bitmap_top);
    rows.below = std::max(rows.below, static_cast<int>(slot->bitmap.rows) - slot->bitmap_top);
  }
  return rows;
}

// A letter at its own advance (widened to hold ink that starts left of its origin); an empty
// glyph when the face has none for the code.
bool RenderLetter(FT_Face face, int code, int height, int baseline, tools::Glyph* g) {
  *g = tools::Glyph{};
  if (FT_Get_Char_Index(face, code) == 0) return true;
  if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
      face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
    return Fail("cannot render letter " + std::to_string(code));
  const FT_GlyphSlot slot = face->glyph;
  const int left = std::max(0, slot->bitmap_left);
  const int width =
      std::max(static_cast<int>(slot->advance.x >> 6), left + static_cast<int>(slot->bitmap.width));
  *g = BlankGlyph(width, height);
  if (!PlaceBitmap(slot->bitmap, left, baseline - slot->bitmap_top, height, g))
    return Fail("letter " + std::to_string(code) + " does not fit its cell");
  return true;
}

// Only digits are drawn in this font, but every font carries the letters of the program's
// languages. At the digits' size the accented capitals reach above the cell and the
// descenders far below its three rows of descent, and the cell's height and base line are
// fixed by the digit window; so the other codes are rendered at the largest size at which
// all of them fit the cell, on a base line of their own.
bool AddTitleLetters(FT_Face face, tools::BitmapFont* font) {
  for (int size = kDigitPixelSize; size > kDigitPixelSize / 2; --size) {
    if (FT_Set_Pixel_Sizes(face, 0, size) != 0) return Fail("cannot scale the digit face");
    const InkRows rows = LetterInkRows(face);
    if (rows.above + rows.below > font->height) continue;
    const int baseline = rows.above + (font->height - rows.above - rows.below) / 2;
    for (int c = 33; c <= 255; ++c) {
      if (!PrintableLatin1(c) || (c >= '0' && c <= '9')) continue;
      if (!RenderLetter(face, c, font->height, baseline, &font->glyphs[c - font->first]))
        return false;
    }
    return true;
  }
  return Fail("the digit face's letters do not fit the digit cell");
}

bool MakeDigitFont(FT_Library library, const std::string& source, const std::string& out) {
  FT_Face face;
  if (FT_New_Face(library, source.c_str(), 0, &face) != 0) return Fail("cannot open " + source);
  bool ok = FT_Set_Pixel_Sizes(face, 0, kDigitPixelSize) == 0;
  tools::BitmapFont font;
  font.name = "DejaVu Sans Bold digits";
  font.id = 14;
  font.pointSize = 36;
  font.first = ' ';
  font.last = 255;
  font.height = kDigitCellHeight;
  font.ascent = kDigitBaseline;
  font.descent = kDigitDescent;
  font.glyphs.assign(font.last - font.first + 1, tools::Glyph{});
  font.glyphs[0] = BlankGlyph(kDigitCellWidth, font.height);  // a blank register cell
  for (int c = '0'; ok && c <= '9'; ++c)
    ok = RenderDigit(face, c, font.height, &font.glyphs[c - font.first]);
  ok = ok && AddTitleLetters(face, &font);
  FT_Done_Face(face);
  return ok && WriteFont(font, out);
}

// Latin-1 codes 32..255 through the PSF1 font's Unicode table.
bool MakeTextFont(const std::string& source, const std::string& out) {
  tools::PsfFont psf;
  std::string error;
  if (!tools::ReadPsfFont(source, 14, &psf, &error)) return Fail(error);
  const int height = psf.height;

  tools::BitmapFont font;
  font.name = "Lat15-VGA14 8x14";
  font.id = 8;
  font.pointSize = 10;
  font.first = 32;
  font.last = 255;
  font.height = 14;
  font.ascent = 11;  // capitals stand on row 10; the underline lands on row 13
  font.descent = 3;
  for (int c = font.first; c <= font.last; ++c) {
    const uint8_t* rows = psf.Rows(c);
    if (rows == nullptr || (c != ' ' && !PrintableLatin1(c))) {
      font.glyphs.push_back(tools::Glyph{});
      continue;
    }
    tools::Glyph g = BlankGlyph(8, height);
    for (int r = 0; r < height; ++r) {
      const uint8_t bits = rows[r];
      for (int x = 0; x < 8; ++x) g.ink[r * 8 + x] = (bits >> (7 - x)) & 1;
    }
    font.glyphs.push_back(g);
  }
  for (int c = 32; c < 127; ++c)
    if (font.Width(c) != 8) return Fail(source + " lacks printable ASCII glyphs");
  return WriteFont(font, out);
}

// The 5 x 7 source draws most accented capitals exactly as the plain letter: with six rows of
// capital in a seven-row cell there is no room above them. Such a capital is made as the source
// makes its capitals with diaeresis, the mark on top of the letter made shorter: here the
// source's own two-row mark, the top of the small letter with the same accent, over the
// capital shortened to four rows.
struct AccentedCapital {
  int code;  // its small letter is code + 0x20
  char base;
};

constexpr AccentedCapital kAccentedCapitals[] = {
    {0xC0, 'A'}, {0xC1, 'A'}, {0xC2, 'A'}, {0xC3, 'A'}, {0xC4, 'A'}, {0xC8, 'E'},
    {0xC9, 'E'}, {0xCA, 'E'}, {0xCB, 'E'}, {0xCC, 'I'}, {0xCD, 'I'}, {0xCE, 'I'},
    {0xCF, 'I'}, {0xD2, 'O'}, {0xD3, 'O'}, {0xD4, 'O'}, {0xD5, 'O'}, {0xD6, 'O'},
    {0xD9, 'U'}, {0xDA, 'U'}, {0xDB, 'U'}, {0xDC, 'U'}, {0xDD, 'Y'},
};
constexpr int kMarkRows = 2;

using Rows = std::vector<std::vector<uint8_t>>;

// Drops the row that repeats the one above it, or else one that repeats any row above, or
// else the second row: what a letter loses with least change to its shape.
void DropOneRow(Rows* rows) {
  for (size_t r = 1; r < rows->size(); ++r) {
    if ((*rows)[r] == (*rows)[r - 1]) {
      rows->erase(rows->begin() + static_cast<std::ptrdiff_t>(r));
      return;
    }
  }
  for (size_t r = 1; r < rows->size(); ++r) {
    for (size_t above = 0; above < r; ++above) {
      if ((*rows)[r] == (*rows)[above]) {
        rows->erase(rows->begin() + static_cast<std::ptrdiff_t>(r));
        return;
      }
    }
  }
  rows->erase(rows->begin() + 1);
}

tools::Glyph MarkedCapital(const tools::Glyph& base, const tools::Glyph& small, int ascent) {
  const size_t width = static_cast<size_t>(base.width);
  Rows letter;
  for (int r = 0; r < ascent; ++r)
    letter.emplace_back(base.ink.begin() + r * width, base.ink.begin() + (r + 1) * width);
  while (static_cast<int>(letter.size()) > ascent - kMarkRows) DropOneRow(&letter);
  tools::Glyph g = base;
  std::fill(g.ink.begin(), g.ink.begin() + ascent * width, 0);
  std::copy(small.ink.begin(), small.ink.begin() + kMarkRows * width, g.ink.begin());
  for (size_t r = 0; r < letter.size(); ++r)
    std::copy(letter[r].begin(), letter[r].end(), g.ink.begin() + (kMarkRows + r) * width);
  return g;
}

void MarkAccentedCapitals(tools::BitmapFont* font) {
  auto glyph = [&](int code) -> tools::Glyph& { return font->glyphs[code - font->first]; };
  for (const AccentedCapital& capital : kAccentedCapitals) {
    const tools::Glyph& base = glyph(capital.base);
    const tools::Glyph& small = glyph(capital.code + 0x20);
    if (glyph(capital.code).ink == base.ink && base.width > 0 && small.width == base.width)
      glyph(capital.code) = MarkedCapital(base, small, font->ascent);
  }
}

bool MakeLabelFont(FT_Library library, const std::string& source, const std::string& out) {
  FT_Face face;
  if (FT_New_Face(library, source.c_str(), 0, &face) != 0) return Fail("cannot open " + source);
  if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
    FT_Done_Face(face);
    return Fail(source + " is not a bitmap font");
  }
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
  tools::BitmapFont font;
  font.name = "Misc Fixed 5x7";
  font.id = 5;
  font.pointSize = 6;
  font.first = 32;
  font.last = 255;
  font.height = ascent + descent;
  font.ascent = ascent;
  font.descent = descent;
  bool ok = font.height == 7;
  if (!ok) Fail(source + " is not a 7-row font");
  for (int c = font.first; ok && c <= font.last; ++c) {
    if ((c != ' ' && !PrintableLatin1(c)) || FT_Get_Char_Index(face, c) == 0 ||
        FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
      font.glyphs.push_back(tools::Glyph{});
      continue;
    }
    // The source cell is 5 wide with its gap on the right; one more blank column on the left
    // spaces the letters of a label read up its column.
    const FT_GlyphSlot slot = face->glyph;
    tools::Glyph g = BlankGlyph(kLabelCellWidth, font.height);
    if (!PlaceBitmap(slot->bitmap, 1 + slot->bitmap_left, ascent - slot->bitmap_top, font.height,
                     &g))
      ok = Fail("label glyph " + std::to_string(c) + " does not fit its cell");
    font.glyphs.push_back(g);
  }
  FT_Done_Face(face);
  if (ok) MarkAccentedCapitals(&font);
  return ok && WriteFont(font, out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string digits = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string console = "/usr/share/consolefonts/Lat15-VGA14.psf.gz";
  std::string labels = "/usr/share/fonts/X11/misc/5x7.pcf.gz";
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--digits" && i + 1 < argc) {
      digits = argv[++i];
    } else if (arg == "--console" && i + 1 < argc) {
      console = argv[++i];
    } else if (arg == "--labels" && i + 1 < argc) {
      labels = argv[++i];
    } else if (outDir.empty() && arg.rfind("--", 0) != 0) {
      outDir = arg;
    } else {
      outDir.clear();
      break;
    }
  }
  if (outDir.empty()) {
    std::fprintf(stderr,
                 "usage: make_fonts [--digits TTF] [--console PSF] [--labels PCF] OUTDIR\n");
    return 2;
  }
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "make_fonts: FreeType does not start\n");
    return 1;
  }
  const bool ok = MakeDigitFont(library, digits, outDir + "/ttl14_46.gft") &&
                  MakeTextFont(console, outDir + "/bit8x14.gft") &&
                  MakeLabelFont(library, labels, outDir + "/bit5x7.gft");
  FT_Done_FreeType(library);
  return ok ? 0 : 1;
}
