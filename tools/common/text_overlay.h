// Text drawn into a picture with a bitmap font before it is written, for the few labels a
// picture carries (SVG text renders badly at 16 colours).
#pragma once

#include <string>
#include <vector>

#include "common/gem_font_writer.h"
#include "common/palette.h"

namespace tools {

struct TextItem {
  int x = 0;  // top-left corner of the first character cell
  int y = 0;
  int foreground = 15;
  int background = -1;  // -1: ink only, the picture shows through
  std::string text;
};

// Lines "x y fg bg text", the text being the rest of the line after one blank; blank lines and
// lines starting with '#' are skipped. Colours 0..15, background also -1.
bool ParseTextList(const std::string& list, std::vector<TextItem>* items, std::string* error);

// Draws character cells left to right as the program's text drawing does: the UTF-8 text as
// the font's Latin-1 glyphs, codes without a glyph skipped, ink in the foreground colour, the rest
// of the cell in the background colour unless that is -1. Pixels outside the picture are dropped.
void DrawTextItem(const BitmapFont& font, const TextItem& item, IndexedPicture* picture);

}  // namespace tools
