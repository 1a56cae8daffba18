/*
 * Draws one button from its description: the box first, then the label over it, with the hot
 * letter underlined. Box and label both move down by dy.
 */
#include "screen/screen.h"

#include <algorithm>
#include <string>

#include "screen/beeps.h"
#include "screen/resources.h"

namespace shell {

void DrawButton(const Rect& box, const ButtonLook& look, lang::HotText label, gk::Point labelAt,
                int16_t hotGap, int16_t dy, bool centred) {
  const int y1 = box.y1 + dy, y2 = box.y2 + dy;
  if (look.style == ButtonStyle::kRaised) {
    DrawRaisedButton(box.x1, static_cast<int16_t>(y1), box.x2, static_cast<int16_t>(y2), look.face,
                     gk::kFillSolid, look.edge);
  } else {
    gk::SetColour(look.edge);
    gk::SetLineStyle(gk::kLineSolid, 1);
    gk::SetFill(gk::kFillSolid, look.face);
    gk::DrawBox(box.x1, y1, box.x2, y2, gk::kBoxBoth);
  }
  gk::SelectFont(&resources.textFont);
  gk::SetTextColours(look.label, look.face);
  gk::SetUnderlineOffset(2);

  // The label in three pieces: the letters before the hot one, the hot one underlined, the rest.
  // Pieces are measured, not counted: a letter may take several bytes of UTF-8.
  const std::string text = lang::PlainText(label);
  // An index past the end is clamped, so the whole label lands in the first piece and nothing is
  // underlined.
  const size_t hot = std::min(lang::HotIndex(label), text.size());
  // Takes in the UTF-8 continuation bytes (10xxxxxx): for a letter stored as C3 89, hotEnd moves
  // from hot + 1 to hot + 2.
  size_t hotEnd = std::min(hot + 1, text.size());
  while (hotEnd < text.size() && (static_cast<uint8_t>(text[hotEnd]) & 0xC0) == 0x80) ++hotEnd;
  const std::string_view before = std::string_view(text).substr(0, hot);
  const std::string_view letter = std::string_view(text).substr(hot, hotEnd - hot);
  const std::string_view after = std::string_view(text).substr(hotEnd);
  const int width = gk::TextWidth(text) + hotGap;
  // A 24-pixel label in a box from 318 to 370 starts at 318 + 30 / 2 = 333; the odd spare pixel
  // falls on the left.
  const int x = centred ? box.x1 + (box.x2 - box.x1 + 1 - width + 1) / 2 : labelAt.x;
  const int y = labelAt.y + dy;
  gk::SetTextFlag(0);
  if (!before.empty()) gk::DrawText(x, y, before);
  if (!letter.empty()) {
    const int hotX = x + gk::TextWidth(before);
    gk::SetTextFlag(gk::kTextUnderline);
    gk::DrawText(hotX, y, letter);
    // Cleared at once, so neither the rest of the label nor later text is underlined.
    gk::SetTextFlag(0);
    if (!after.empty()) gk::DrawText(hotX + gk::TextWidth(letter) + hotGap, y, after);
  }
}

}  // namespace shell
