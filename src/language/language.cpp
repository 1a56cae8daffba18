#include "language/language.h"

#include "language/english.h"
#include "language/german.h"
#include "language/spanish.h"

namespace lang {

namespace {

constexpr char kHotMarker = '&';

// The one list of the program's languages.
const std::array<const Language*, 3> kLanguages = {&english::Record(), &german::Record(),
                                                   &spanish::Record()};

const Language* current = kLanguages[0];

}  // namespace

const Language& Current() { return *current; }

std::span<const Language* const> Languages() { return kLanguages; }

bool Select(std::string_view code) {
  for (const Language* language : kLanguages) {
    if (language->code == code) {
      current = language;
      return true;
    }
  }
  return false;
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

}  // namespace lang
