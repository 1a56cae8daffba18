/*
 * Reads a 16-colour palette from text and turns RGBA pictures into palette indices by exact match.
 * ReadPaletteFile loads the bytes, ParsePalette checks and stores them, and MapToPalette looks up
 * each pixel through PaletteIndexOf. The uniqueness of colours that ParsePalette enforces is what
 * makes that lookup unambiguous. Failures return false with a message in `error`.
 */
#include "common/palette.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "common/file_io.h"

namespace tools {

ToolPalette EgaToolPalette() {
  static const uint8_t kEga[16][3] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
  ToolPalette palette;
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) palette.rgb[i][c] = kEga[i][c];
  return palette;
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Colours are stored as their lines are read, so a failure further on leaves `palette` partly
// overwritten.
bool ParsePalette(const std::string& text, ToolPalette* palette, std::string* error) {
  bool seen[16] = {};
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    // Counting '\r' as blank lets empty lines of files with CRLF endings be skipped too.
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream fields(line.substr(start));
    std::string number, colour;
    // Just the first two fields are taken; whatever follows them on the line is the optional
    // comment.
    fields >> number >> colour;
    char* end = nullptr;
    const long index = std::strtol(number.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so the test on `end` refuses "3x". An
    // empty string would pass as 0 and is tested separately.
    const bool numberOk = !number.empty() && *end == '\0' && index >= 0 && index < 16;
    bool colourOk = colour.size() == 7 && colour[0] == '#';
    for (size_t i = 1; colourOk && i < 7; ++i) colourOk = HexDigit(colour[i]) >= 0;
    if (!numberOk || !colourOk) {
      *error =
          "line " + std::to_string(lineNumber) + ": expected \"N #RRGGBB\", got \"" + line + "\"";
      return false;
    }
    if (seen[index]) {
      *error = "line " + std::to_string(lineNumber) + ": index " + std::to_string(index) +
               " given twice";
      return false;
    }
    seen[index] = true;
    // Channel c has its digits at 1 + 2c and 2 + 2c. In "#AA5500" green is at 3 and 4: 5 * 16 + 5
    // = 85.
    for (int c = 0; c < 3; ++c)
      palette->rgb[index][c] =
          static_cast<uint8_t>(HexDigit(colour[1 + 2 * c]) * 16 + HexDigit(colour[2 + 2 * c]));
  }
  for (int i = 0; i < 16; ++i) {
    if (!seen[i]) {
      *error = "index " + std::to_string(i) + " missing";
      return false;
    }
    // Comparing with lower indices covers each pair once, and those entries are already known to
    // be present.
    for (int j = 0; j < i; ++j) {
      if (palette->rgb[i][0] == palette->rgb[j][0] && palette->rgb[i][1] == palette->rgb[j][1] &&
          palette->rgb[i][2] == palette->rgb[j][2]) {
        *error =
            "indices " + std::to_string(j) + " and " + std::to_string(i) + " have the same colour";
        return false;
      }
    }
  }
  return true;
}

bool ReadPaletteFile(const std::string& path, ToolPalette* palette, std::string* error) {
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path, &data)) {
    *error = "cannot read " + path;
    return false;
  }
  if (!ParsePalette(std::string(data.begin(), data.end()), palette, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

int PaletteIndexOf(const ToolPalette& palette, uint8_t r, uint8_t g, uint8_t b) {
  for (int i = 0; i < 16; ++i)
    if (palette.rgb[i][0] == r && palette.rgb[i][1] == g && palette.rgb[i][2] == b) return i;
  return -1;
}

bool MapToPalette(const RgbaPicture& picture, const ToolPalette& palette, IndexedPicture* out,
                  std::string* error) {
  const size_t count = static_cast<size_t>(picture.width) * picture.height;
  // The sign tests come first because a negative side would make `count` meaningless.
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != count * 4) {
    *error = "empty or inconsistent picture";
    return false;
  }
  out->width = picture.width;
  out->height = picture.height;
  out->pixels.assign(count, 0);
  size_t bad = 0;
  size_t firstBad = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = &picture.rgba[i * 4];
    // A pixel that isn't fully opaque is refused even if its colour is in the palette.
    const int index = p[3] == 255 ? PaletteIndexOf(palette, p[0], p[1], p[2]) : -1;
    if (index < 0) {
      // The loop goes on after the first miss so that the message can give the full count.
      if (bad++ == 0) firstBad = i;
      continue;
    }
    out->pixels[i] = static_cast<uint8_t>(index);
  }
  if (bad == 0) return true;
  const uint8_t* p = &picture.rgba[firstBad * 4];
  char text[160];
  // The position is split back into column and row: at width 320, pixel 645 is (5, 2).
  std::snprintf(text, sizeof text,
                "%zu pixel(s) not in the palette; first at (%zu, %zu): #%02X%02X%02X alpha %u", bad,
                firstBad % picture.width, firstBad / picture.width, p[0], p[1], p[2], p[3]);
  *error = text;
  return false;
}

}  // namespace tools
