#include "numbers/number_words.h"

#include "language/language.h"
#include "numbers/speech.h"
#include "platform/graphics_kit.h"
#include "screen/beeps.h"
#include "screen/input.h"
#include "screen/resources.h"
#include "settings/settings.h"

namespace numbers {

namespace {

constexpr int kLineSpacing = 15;
constexpr int16_t kBoxBevel = 3;

bool SpeechOn() { return settings::programSettings.speechOn[0] == 'Y'; }

}  // namespace

std::vector<std::string> NumberLines(const NumberRegister& reg) {
  const lang::Language& language = lang::Current();
  std::vector<std::string> lines;
  for (const lang::UnitLine& line : language.numberUnits(RegisterText(reg))) {
    lines.push_back(lang::LineText(language, line));
  }
  return lines;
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
  const lang::Language& language = lang::Current();
  int lineY = y;
  for (const lang::UnitLine& line : language.numberUnits(RegisterText(reg))) {
    if (draw) {
      gk::DrawText(x, lineY, lang::LineText(language, line));
      lineY += kLineSpacing;
    }
    // Each line is said in full before the next is drawn.
    if (speak && SpeechOn()) {
      for (const lang::UnitId unit : line) SpeakWord(unit);
    }
  }
  shell::ShowMouse();
}

}  // namespace numbers
