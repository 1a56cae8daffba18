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
  const std::string text = lang::PlainText(label);
  const size_t hot = std::min(lang::HotIndex(label), text.size());
  const int charWidth = gk::TextWidth("M");
  // Letters, not bytes: an UTF-8 letter is one character cell.
  const int lettersBefore =
      static_cast<int>(lang::LetterCount(std::string_view(text).substr(0, hot)));
  const int width = charWidth * static_cast<int>(lang::LetterCount(text)) + hotGap;
  const int x = centred ? box.x1 + (box.x2 - box.x1 + 1 - width + 1) / 2 : labelAt.x;
  const int y = labelAt.y + dy;
  gk::SetTextFlag(0);
  if (hot > 0) gk::DrawText(x, y, std::string_view(text).substr(0, hot));
  if (hot < text.size()) {
    const int hotX = x + charWidth * lettersBefore;
    gk::SetTextFlag(gk::kTextUnderline);
    gk::DrawText(hotX, y, std::string_view(text).substr(hot, 1));
    gk::SetTextFlag(0);
    if (hot + 1 < text.size()) {
      gk::DrawText(hotX + charWidth + hotGap, y, std::string_view(text).substr(hot + 1));
    }
  }
}

}  // namespace shell
