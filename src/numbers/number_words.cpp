#include "numbers/number_words.h"

#include "numbers/speech.h"
#include "platform/graphics_kit.h"
#include "settings/settings.h"
#include "shell/beeps.h"
#include "shell/input.h"
#include "shell/startup.h"

namespace numbers {

namespace {

constexpr std::string_view kSmallWords[] = {
    "one",     "two",     "three",     "four",     "five",    "six",      "seven",
    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen", "fourteen",
    "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::string_view kTensWords[] = {"twenty", "thirty",  "forty",  "fifty",
                                           "sixty",  "seventy", "eighty", "ninety"};
constexpr std::string_view kScaleWords[] = {"thousand", "million", "billion", "trillion"};

constexpr int16_t kHundredIndex = 28;
constexpr int kGroupDigits = 3;
constexpr int kLineSpacing = 15;
constexpr int16_t kBoxBevel = 3;

// The value of a group text: blanks before the digits are skipped; a group has at most three
// places, so anything beyond them is not read.
int GroupValue(std::string_view group) {
  group = group.substr(0, kGroupDigits);
  size_t at = 0;
  while (at < group.size() && group[at] == ' ') ++at;
  int value = 0;
  for (; at < group.size() && group[at] >= '0' && group[at] <= '9'; ++at) {
    value = value * 10 + (group[at] - '0');
  }
  return value;
}

bool SpeechOn() { return settings::programSettings.speechOn[0] == 'Y'; }

}  // namespace

std::array<RegisterGroup, 5> RegisterGroups(const NumberRegister& reg) {
  const std::string_view digits = RegisterText(reg);
  return {{{digits.substr(0, 1), kScaleTrillions},
           {digits.substr(1, 3), kScaleBillions},
           {digits.substr(4, 3), kScaleMillions},
           {digits.substr(7, 3), kScaleThousands},
           {digits.substr(10, 3), kScaleOnes}}};
}

std::string_view SmallNumberWord(int n) {
  if (n < 1 || n > 19) return {};
  return kSmallWords[n - 1];
}

GroupWords GroupToWords(std::string_view group, int16_t scale) {
  GroupWords words;
  int v = GroupValue(group);
  if (v == 0) return words;
  size_t slot = 0;
  auto add = [&](int index) { words.list[slot++] = static_cast<int16_t>(index); };

  // A units word after a tens word or "hundred" needs a space; a lone word does not.
  bool spaceBeforeUnits = v > 20;
  const bool hundreds = v > 99;
  if (hundreds) {
    const int h = v / 100;
    words.text.append(SmallNumberWord(h)).append(" hundred");
    add(h);
    add(kHundredIndex);
    v -= 100 * h;
    if (v == 0) spaceBeforeUnits = false;
  }
  if (v > 19) {
    if (hundreds) words.text += ' ';
    const int t = v / 10;
    words.text.append(kTensWords[t - 2]);
    add(18 + t);
    v -= 10 * t;
    if (v == 0) spaceBeforeUnits = false;
  }
  if (spaceBeforeUnits) words.text += ' ';
  if (v > 0) {
    words.text.append(SmallNumberWord(v));
    add(v);
  }
  if (scale >= kScaleThousands && scale <= kScaleTrillions) {
    words.text.append(" ").append(kScaleWords[scale - kScaleThousands]);
    add(scale);
  }
  return words;
}

void WriteOrSayNumber(const NumberRegister& reg, int16_t x, int16_t y, int16_t boxFill,
                      int16_t textColour, int16_t textBackground, const shell::Rect& box, bool draw,
                      bool speak) {
  if (RegisterEmpty(reg)) return;
  shell::HideMouse();
  if (draw) {
    shell::DrawRaisedButton(box.x1, box.y1, box.x2, box.y2, boxFill, gk::kFillSolid, kBoxBevel);
    gk::SelectFont(&shell::resources.textFont);
    gk::SetTextFlag(0);
    gk::SetTextColours(textColour, textBackground);
  }
  int lineY = y;
  for (const RegisterGroup& group : RegisterGroups(reg)) {
    const GroupWords words = GroupToWords(group.text, group.scale);
    if (draw && !words.text.empty()) {
      gk::DrawText(x, lineY, words.text);
      lineY += kLineSpacing;
    }
    // Each group is said in full before the next is converted.
    if (speak && SpeechOn()) {
      for (int16_t index : words.list) {
        if (index < 0) break;
        SpeakWord(index);
      }
    }
  }
  shell::ShowMouse();
}

}  // namespace numbers
