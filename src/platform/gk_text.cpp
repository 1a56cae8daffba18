// The graphics kit's bitmap-font text: the derived quarter-turned font, drawing strings and the
// masked field editor. Below DrawText everything works on codes, one byte a letter, which is
// how the fonts index their glyphs (Latin-1).
//
// Glyph images. Rotation 0 (as the font reader fills it): `height` rows of imageWidth / 8
// bytes, the most significant bit leftmost; code c occupies columns start[c] .. start[c] +
// width[c] - 1 of every row, start[c] a multiple of 8.
// Rotation 1 (made by DeriveFont): the glyphs turned a quarter turn counter-clockwise and
// stacked top to bottom in code order. Every row is imageWidth / 8 = ceil(height / 8) bytes,
// most significant bit leftmost, and holds one row of a turned glyph, `height` pixels wide;
// code c occupies rows start[c] .. start[c] + width[c] - 1 (start[] is then the running sum of
// the widths, not rounded). Row 0 of a turned glyph is the source glyph's rightmost column.
#include <algorithm>
#include <string>

#include "formats/latin1_text.h"
#include "platform/gk_state.h"
#include "platform/graphics_kit.h"
#include "platform/key_codes.h"

namespace gk {

using internal::kit;
using internal::Plot;

namespace {

// One bit of a glyph image; anything outside the stored image is blank, so a damaged record
// cannot make drawing read past it.
int GlyphBit(const Font& font, int row, int column) {
  const int bytesPerRow = font.imageWidth / 8;
  if (bytesPerRow <= 0 || row < 0 || column < 0 || column >= font.imageWidth) return 0;
  const size_t index = static_cast<size_t>(row) * bytesPerRow + column / 8;
  if (index >= font.glyphs.size()) return 0;
  return (font.glyphs[index] >> (7 - column % 8)) & 1;
}

bool Drawable(const Font& font, uint8_t code) {
  return code >= font.first && code <= font.last && font.width[code] > 0;
}

// Draws a string at a screen point. Opaque cells paint the background too; otherwise only
// the ink is drawn (the editor's cursor). Returns how far the point moved.
int DrawString(const Font& font, int x, int y, std::string_view text, bool opaque) {
  const int foreground = kit.textForeground;
  const int background = kit.textBackground;
  const bool underline = (kit.textFlag & kTextUnderline) != 0;
  const int underlineRow = font.height - font.descent + kit.underlineOffset;
  int advance = 0;
  for (const char ch : text) {
    const uint8_t code = static_cast<uint8_t>(ch);
    if (!Drawable(font, code)) continue;
    const int width = font.width[code];
    const int start = font.start[code];
    if (font.rotation == 0) {
      const int left = x + advance;
      for (int r = 0; r < font.height; ++r) {
        for (int i = 0; i < width; ++i) {
          if (GlyphBit(font, r, start + i)) {
            Plot(left + i, y + r, foreground);
          } else if (opaque) {
            Plot(left + i, y + r, background);
          }
        }
      }
      if (underline && opaque) {
        for (int i = 0; i < width; ++i) Plot(left + i, y + underlineRow, foreground);
      }
    } else {
      // The cell is `height` wide and `width` tall, its bottom row just above the point.
      const int top = y - advance - width;
      for (int r = 0; r < width; ++r) {
        for (int j = 0; j < font.height; ++j) {
          if (GlyphBit(font, start + r, j)) {
            Plot(x + j, top + r, foreground);
          } else if (opaque) {
            Plot(x + j, top + r, background);
          }
        }
      }
      if (underline && opaque) {
        for (int r = 0; r < width; ++r) Plot(x + underlineRow, top + r, foreground);
      }
    }
    advance += width + font.extraSpacing;
  }
  return advance;
}

int AdvanceOf(const Font& font, std::string_view text) {
  int advance = 0;
  for (const char ch : text) {
    const uint8_t code = static_cast<uint8_t>(ch);
    if (Drawable(font, code)) advance += font.width[code] + font.extraSpacing;
  }
  return advance;
}

Font* UsableFont() {
  return kit.font && FontLoaded(*kit.font) && !kit.pages[0].empty() ? kit.font : nullptr;
}

}  // namespace

int DeriveFont(const Font& source, Font* derived, int kind, int memoryKind) {
  (void)memoryKind;  // fonts are not counted in the memory model
  if (!derived || kind != 1) return kErrBadArgument;
  if (!FontLoaded(source)) return kErrNotLoaded;
  if (source.rotation != 0 || source.height <= 0) return kErrBadArgument;
  if (source.first < 0 || source.last > 255 || source.first > source.last) return kErrFormat;
  Font turned = source;  // the source may be the derived record itself
  turned.rotation = 1;
  const int bytesPerRow = (source.height + 7) / 8;
  turned.imageWidth = bytesPerRow * 8;
  int rows = 0;
  for (int c = 0; c < 256; ++c) {
    turned.start[c] = static_cast<uint16_t>(rows);
    if (c >= source.first && c <= source.last) rows += source.width[c];
  }
  turned.start[256] = static_cast<uint16_t>(rows);
  turned.glyphs.assign(static_cast<size_t>(rows) * bytesPerRow, 0);
  for (int c = source.first; c <= source.last; ++c) {
    const int width = source.width[c];
    for (int r = 0; r < width; ++r) {
      // Row r of the turned glyph is source column width - 1 - r, read top to bottom.
      const int column = source.start[c] + width - 1 - r;
      uint8_t* out = &turned.glyphs[static_cast<size_t>(turned.start[c] + r) * bytesPerRow];
      for (int j = 0; j < source.height; ++j) {
        if (GlyphBit(source, j, column)) out[j / 8] |= static_cast<uint8_t>(0x80 >> (j % 8));
      }
    }
  }
  FreeFont(derived);
  *derived = std::move(turned);
  return 0;
}

void FreeFont(Font* font) {
  if (!font) return;
  if (kit.font == font) kit.font = nullptr;
  *font = Font{};
}

int SelectFont(Font* font) {
  if (!font || !FontLoaded(*font)) return kErrNotLoaded;
  kit.font = font;
  return 0;
}

Font* SelectedFont() { return kit.font; }

// Text colours, flag and underline offset are the kit's, kept across SelectFont; the selected
// record carries a copy so that it reads as what it draws with.
void SetTextColours(int foreground, int background) {
  kit.textForeground = foreground & 15;
  kit.textBackground = background & 15;
  if (kit.font) {
    kit.font->foreground = kit.textForeground;
    kit.font->background = kit.textBackground;
  }
}

void SetTextFlag(int flag) {
  kit.textFlag = flag;
  if (kit.font) kit.font->flags = flag;
}

void SetUnderlineOffset(int rows) {
  kit.underlineOffset = rows;
  if (kit.font) kit.font->underlineOffset = rows;
}

int DrawLatin1Text(int x, int y, std::string_view codes) {
  const Font* font = UsableFont();
  if (!font) return kErrNotLoaded;
  DrawString(*font, kit.viewport.originX + x, kit.viewport.originY + y, codes,
             (kit.textFlag & kTextInkOnly) == 0);
  internal::Changed();
  return 0;
}

int DrawText(int x, int y, std::string_view text) {
  return DrawLatin1Text(x, y, formats::Utf8ToLatin1(text));
}

int DrawChar(int x, int y, char c) { return DrawLatin1Text(x, y, std::string_view(&c, 1)); }

int TextWidth(std::string_view text) {
  return kit.font && FontLoaded(*kit.font) ? AdvanceOf(*kit.font, formats::Utf8ToLatin1(text)) : 0;
}

// ---------------------------------------------------------------------------------------------
// The masked field editor.

namespace {

using namespace keys;
constexpr int kKeyEscape = kKeyEsc;

// The character as stored, or 0 when the template refuses it. Template characters other than
// '9' and 'Y' take any printable character.
char Admit(char templateChar, int key) {
  if (key < 32 || key > 126) return 0;
  const char c = static_cast<char>(key);
  switch (templateChar) {
    case '9':
      return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '.' ? c : 0;
    case 'Y': {
      const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      if (upper == kit.yesLetter || upper == kit.noLetter) return upper;
      return 0;
    }
    default:
      return c;
  }
}

struct Field {
  const Font* font;
  int x, y;  // screen point
  std::string text;
};

void DrawField(const Field& field, int cursor, char cursorGlyph) {
  const int extent = DrawString(*field.font, field.x, field.y, field.text, true);
  if (cursor < 0) return;
  // The cursor is inked over its character, kept inside the field.
  const int before = AdvanceOf(*field.font, std::string_view(field.text).substr(0, cursor));
  const internal::Viewport saved = kit.viewport;
  internal::Viewport& v = kit.viewport;
  if (field.font->rotation == 0) {
    v.x1 = std::max(v.x1, field.x);
    v.x2 = std::min(v.x2, field.x + extent - 1);
    v.y1 = std::max(v.y1, field.y);
    v.y2 = std::min(v.y2, field.y + field.font->height - 1);
    DrawString(*field.font, field.x + before, field.y, std::string_view(&cursorGlyph, 1), false);
  } else {
    v.x1 = std::max(v.x1, field.x);
    v.x2 = std::min(v.x2, field.x + field.font->height - 1);
    v.y1 = std::max(v.y1, field.y - extent);
    v.y2 = std::min(v.y2, field.y - 1);
    DrawString(*field.font, field.x, field.y - before, std::string_view(&cursorGlyph, 1), false);
  }
  kit.viewport = saved;
}

// The editor takes keys only. A mouse release would keep the host's wait for input returning
// at once, so releases that arrive while it waits are dropped rather than spun on.
int WaitKey() {
  host::Host* h = kit.host;
  while (!h->KeyPending()) {
    h->WaitForEvent();
    if (!h->KeyPending()) {
      h->QueryRelease(host::MouseButton::kLeft);
      h->QueryRelease(host::MouseButton::kRight);
    }
  }
  return h->ReadKey();
}

int ReadKeyCode() {
  const int key = WaitKey();
  if (key != 0) return key;
  return 256 + WaitKey();  // extended: 256 + scan code
}

}  // namespace

void SetYesNoLetters(char yes, char no) {
  kit.yesLetter = yes;
  kit.noLetter = no;
}

int EditField(char* buffer, std::string_view templateText, int x, int y, char insertCursor,
              char overwriteCursor) {
  if (!buffer || templateText.empty() || !kit.host) return kErrBadArgument;
  const Font* font = UsableFont();
  if (!font) return kErrNotLoaded;
  const int length = static_cast<int>(templateText.size());
  Field field{font, kit.viewport.originX + x, kit.viewport.originY + y, std::string()};
  for (int i = 0; i < length && buffer[i] != '\0'; ++i) field.text.push_back(buffer[i]);
  field.text.resize(static_cast<size_t>(length), ' ');
  std::string& text = field.text;

  int cursor = 0;
  bool inserting = false;
  int result = 0;
  while (result == 0) {
    DrawField(field, cursor, inserting ? insertCursor : overwriteCursor);
    internal::Changed();
    const int key = ReadKeyCode();
    switch (key) {
      case kKeyEnter:
      case kKeyEscape:
        result = key;
        break;
      case 256 + kScanUp:
      case 256 + kScanPageUp:
      case 256 + kScanDown:
      case 256 + kScanPageDown:
        result = key - 256;
        break;
      case 256 + kScanInsert:
        inserting = !inserting;
        break;
      case 256 + kScanLeft:
        cursor = std::max(cursor - 1, 0);
        break;
      case 256 + kScanRight:
        cursor = std::min(cursor + 1, length - 1);
        break;
      case 256 + kScanHome:
        cursor = 0;
        break;
      case 256 + kScanEnd:
        cursor = length - 1;
        break;
      case kKeyBackspace:
        if (cursor == 0) break;
        --cursor;
        [[fallthrough]];
      case 256 + kScanDelete:
        text.erase(static_cast<size_t>(cursor), 1);
        text.push_back(' ');
        break;
      default:
        if (key >= 256 + kScanF1 && key <= 256 + kScanF10) {
          result = key - 256;
        } else if (const char c = Admit(templateText[static_cast<size_t>(cursor)], key)) {
          if (inserting) {
            text.insert(static_cast<size_t>(cursor), 1, c);
            text.pop_back();
          } else {
            text[static_cast<size_t>(cursor)] = c;
          }
          cursor = std::min(cursor + 1, length - 1);
        }
        break;
    }
  }
  DrawField(field, -1, 0);
  internal::Changed();
  text.copy(buffer, static_cast<size_t>(length));
  buffer[length] = '\0';
  return result;
}

}  // namespace gk
