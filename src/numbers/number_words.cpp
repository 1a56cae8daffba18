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
constexpr int kCloseLineSpacing = 12;
// The lowest row of the text font that holds ink (its descenders); rows 13 and 14 are blank.
constexpr int kLowestInkRow = 12;
constexpr int16_t kBoxBevel = 3;
constexpr int kLetterWidth = 8;  // the text font's cells; a word's last column is blank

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

WordsPlacement PlaceWords(const lang::Language& language, const lang::NumberUnits& groups,
                          int width, int16_t top, int16_t firstY, int16_t bottom) {
  const int lines = (bottom - firstY + 1) / kLineSpacing;
  WordsPlacement placement{lang::LayOut(language, groups, width, lines), firstY, kLineSpacing,
                           false};
  if (placement.placed.empty() || placement.placed.back().line < lines) return placement;
  const int closeLines = (bottom - kLowestInkRow - top) / kCloseLineSpacing + 1;
  return {lang::LayOut(language, groups, width, closeLines), top, kCloseLineSpacing, true};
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
  const lang::NumberUnits groups = language.numberUnits(RegisterText(reg));
  if (draw) {
    // As many letters and lines as the box holds inside its bevel.
    const int width = (box.x2 - kBoxBevel - x + 2) / kLetterWidth;
    const WordsPlacement placement =
        PlaceWords(language, groups, width, static_cast<int16_t>(box.y1 + kBoxBevel + 1), y,
                   static_cast<int16_t>(box.y2 - kBoxBevel));
    if (placement.inkOnly) gk::SetTextFlag(gk::kTextInkOnly);
    int lineY = placement.firstY;
    for (const std::string& text : lang::LaidOutText(language, placement.placed)) {
      gk::DrawText(x, lineY, text);
      lineY += placement.spacing;
    }
    gk::SetTextFlag(0);
  }
  if (speak && SpeechOn()) {
    for (const lang::UnitLine& line : groups) {
      for (const lang::UnitId unit : line) SpeakWord(unit);
    }
  }
  shell::ShowMouse();
}

}  // namespace numbers
