#include "common/text_overlay.h"

#include <cstdlib>
#include <sstream>

#include "formats/latin1_text.h"

namespace tools {

static bool ParseInt(const std::string& field, int* value) {
  char* end = nullptr;
  const long v = std::strtol(field.c_str(), &end, 10);
  if (field.empty() || *end != '\0' || v < -32768 || v > 32767) return false;
  *value = static_cast<int>(v);
  return true;
}

bool ParseTextList(const std::string& list, std::vector<TextItem>* items, std::string* error) {
  items->clear();
  std::istringstream lines(list);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // Four blank-separated numbers, then the text exactly as written (it may hold blanks).
    std::string fields[4];
    size_t pos = start;
    bool ok = true;
    for (int f = 0; f < 4 && ok; ++f) {
      const size_t end = line.find(' ', pos);
      ok = end != std::string::npos || f == 3;
      fields[f] = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? line.size() : end + 1;
      while (ok && f < 3 && pos < line.size() && line[pos] == ' ') ++pos;
    }
    TextItem item;
    ok = ok && ParseInt(fields[0], &item.x) && ParseInt(fields[1], &item.y) &&
         ParseInt(fields[2], &item.foreground) && ParseInt(fields[3], &item.background) &&
         item.foreground >= 0 && item.foreground <= 15 && item.background >= -1 &&
         item.background <= 15 && pos < line.size();
    if (!ok) {
      *error = "line " + std::to_string(lineNumber) + ": expected \"x y fg bg text\", got \"" +
               line + "\"";
      return false;
    }
    item.text = line.substr(pos);
    items->push_back(item);
  }
  return true;
}

void DrawTextItem(const BitmapFont& font, const TextItem& item, IndexedPicture* picture) {
  int x = item.x;
  for (unsigned char c : formats::Utf8ToLatin1(item.text)) {
    const int w = font.Width(c);
    for (int row = 0; row < font.height; ++row) {
      const int py = item.y + row;
      if (py < 0 || py >= picture->height) continue;
      for (int col = 0; col < w; ++col) {
        const int px = x + col;
        if (px < 0 || px >= picture->width) continue;
        const bool ink = font.Ink(c, col, row);
        if (!ink && item.background < 0) continue;
        picture->pixels[static_cast<size_t>(py) * picture->width + px] =
            static_cast<uint8_t>(ink ? item.foreground : item.background);
      }
    }
    x += w;
  }
}

}  // namespace tools
