#include "language/language.h"

#include <algorithm>
#include <cctype>

#include "language/records.h"

namespace lang {

namespace {

constexpr char kHotMarker = '&';

using LanguageList = std::array<const Language*, records::kAll.size()>;

// The program's languages, in the order of languages/list.txt.
LanguageList ListedLanguages() {
  LanguageList list{};
  for (size_t i = 0; i < list.size(); ++i) list[i] = &records::kAll[i]();
  return list;
}

// Until a language is selected, the first of the list.
const Language* current = nullptr;

}  // namespace

// Made on the first call, so that other files' static objects (tests' case lists) may ask.
std::span<const Language* const> Languages() {
  static const LanguageList list = ListedLanguages();
  return list;
}

const Language& Current() { return current != nullptr ? *current : *Languages().front(); }

bool Select(std::string_view code) {
  for (const Language* language : Languages()) {
    if (language->code == code) {
      current = language;
      return true;
    }
  }
  return false;
}

std::string FileTag(const Language& language) {
  std::string tag;
  if (language.code == "en") return tag;
  for (const char c : language.code) {
    if (c != '-') tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return tag;
}

std::string PictureName(const Language& language, std::string_view name) {
  constexpr size_t kNameLetters = 8;
  const std::string tag = FileTag(language);
  if (tag.empty()) return std::string(name);
  const size_t dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot);
  return std::string(stem.substr(0, kNameLetters - std::min(tag.size(), kNameLetters))) + tag +
         std::string(extension);
}

std::string PlainText(HotText label) {
  std::string text;
  for (const char c : label.marked) {
    if (c != kHotMarker) text += c;
  }
  return text;
}

std::array<int, 5> RegisterGroupValues(std::string_view digits) {
  constexpr std::array<size_t, 6> kStarts = {0, 1, 4, 7, 10, 13};
  std::array<int, 5> values{};
  for (size_t g = 0; g < values.size(); ++g) {
    for (size_t at = kStarts[g]; at < kStarts[g + 1] && at < digits.size(); ++at) {
      if (digits[at] >= '0' && digits[at] <= '9') values[g] = values[g] * 10 + (digits[at] - '0');
    }
  }
  return values;
}

size_t HotIndex(HotText label) {
  const size_t at = label.marked.find(kHotMarker);
  return at == std::string_view::npos ? std::string_view::npos : at;
}

char HotLetter(HotText label) {
  const size_t at = HotIndex(label);
  if (at == std::string_view::npos || at + 1 >= label.marked.size()) return '\0';
  return label.marked[at + 1];
}

std::string_view UnitText(const Language& language, UnitId id) {
  if (id < 0 || static_cast<size_t>(id) >= language.units.size()) return {};
  return language.units[static_cast<size_t>(id)].text;
}

bool JoinsNext(const Language& language, UnitId before, UnitId after) {
  auto alone = [&](UnitId id) {
    return id < 0 || static_cast<size_t>(id) >= language.units.size() ||
           language.units[static_cast<size_t>(id)].standsAlone;
  };
  return !alone(before) && !alone(after);
}

std::string LineText(const Language& language, const UnitLine& line) {
  std::string text;
  for (size_t i = 0; i < line.size(); ++i) {
    if (i > 0 && !JoinsNext(language, line[i - 1], line[i])) text += ' ';
    text.append(UnitText(language, line[i]));
  }
  return text;
}

namespace {

constexpr char kHyphen[] = "-";

std::vector<PlacedUnit> LayOutAs(const Language& language, const NumberUnits& lines, int width,
                                 bool groupPerLine) {
  std::vector<PlacedUnit> placed;
  int line = 0, column = 0;
  for (size_t g = 0; g < lines.size(); ++g) {
    const UnitLine& group = lines[g];
    if (g > 0 && groupPerLine) {
      ++line;
      column = 0;
    }
    for (size_t i = 0; i < group.size(); ++i) {
      const int letters = static_cast<int>(LetterCount(UnitText(language, group[i])));
      const bool joinsBefore = i > 0 && JoinsNext(language, group[i - 1], group[i]);
      const bool joinsAfter = i + 1 < group.size() && JoinsNext(language, group[i], group[i + 1]);
      // A unit whose word goes on keeps a column free for the hyphen a break after it needs.
      const int room = joinsAfter ? width - 1 : width;
      const int at = column == 0 ? 0 : column + (joinsBefore ? 0 : 1);
      if (column > 0 && at + letters > room) {
        if (joinsBefore) placed.back().hyphenAfter = true;
        ++line;
        placed.push_back({group[i], line, 0, false});
        column = letters;
        continue;
      }
      placed.push_back({group[i], line, at, false});
      column = at + letters;
    }
  }
  return placed;
}

}  // namespace

std::vector<PlacedUnit> LayOut(const Language& language, const NumberUnits& lines, int width,
                               int maxLines) {
  std::vector<PlacedUnit> placed = LayOutAs(language, lines, width, true);
  if (!placed.empty() && placed.back().line >= maxLines) {
    placed = LayOutAs(language, lines, width, false);
  }
  return placed;
}

std::vector<std::string> LaidOutText(const Language& language,
                                     const std::vector<PlacedUnit>& placed) {
  std::vector<std::string> texts;
  for (const PlacedUnit& p : placed) {
    if (static_cast<size_t>(p.line) >= texts.size()) texts.resize(static_cast<size_t>(p.line) + 1);
    std::string& text = texts[static_cast<size_t>(p.line)];
    while (static_cast<int>(LetterCount(text)) < p.column) text += ' ';
    text.append(UnitText(language, p.unit));
    if (p.hyphenAfter) text += kHyphen;
  }
  return texts;
}

}  // namespace lang
