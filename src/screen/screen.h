// A screen described as data: its controls (click areas, and the buttons drawn on them), its
// keys and the command each gives, its leave area and the areas it covers. Drawing, hit testing
// and key mapping all read the one description, so a new button is one row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "language/language.h"
#include "platform/graphics_kit.h"
#include "screen/hotspots.h"
#include "screen/inks.h"
#include "screen/input.h"

namespace shell {

// Which label of the current language a button shows.
using LabelOf = lang::HotText lang::Texts::*;

// How a button is drawn: a raised box (lit top-left) or a box outlined in one ink.
enum class ButtonStyle : char { kNone, kRaised, kOutlined };
struct ButtonLook {
  ButtonStyle style = ButtonStyle::kNone;
  int16_t face = ink::kButtonFace;
  int16_t edge = 3;  // the bevel's width, or the outline's ink
  int16_t label = ink::kButtonLabel;
};
constexpr ButtonLook kRaisedButton = {ButtonStyle::kRaised, ink::kButtonFace, 3, ink::kButtonLabel};

// One control: a click area giving `command`, and the button drawn there when it has a look.
// The drawn box is the area unless `box` says otherwise.
template <typename Command>
struct Control {
  Command command;
  Rect area;
  ButtonLook look = {};
  LabelOf label = nullptr;
  gk::Point labelAt = {0, 0};
  std::optional<Rect> box = std::nullopt;
  int16_t hotGap = 0;  // extra pixels between the hot letter and the rest of the label
};

// A key and the command it gives; `asLeftClick` makes the input count as a left click.
template <typename Command>
struct KeyRow {
  int16_t key;
  Command command;
  bool asLeftClick = false;
};

template <typename Command>
struct Screen {
  std::span<const Control<Command>> controls;  // searched in order: the first hit wins
  std::span<const KeyRow<Command>> keys;       // then each button's hot letter, either case
  gk::Point leave;                             // where the 46 x 61 Esc area starts
  std::optional<Rect> saved = std::nullopt;    // what it covers, kept and given back
};

// Draws one button's box and label, `dy` pixels lower than described. The label starts at
// `labelAt`, or with `centred` in the middle of the box.
void DrawButton(const Rect& box, const ButtonLook& look, lang::HotText label, gk::Point labelAt,
                int16_t hotGap, int16_t dy, bool centred = false);

// The same letter in the other case; any other key stays as it is.
constexpr int16_t LetterOtherCase(int16_t key) {
  if (key >= 'a' && key <= 'z') return static_cast<int16_t>(key - 'a' + 'A');
  if (key >= 'A' && key <= 'Z') return static_cast<int16_t>(key - 'A' + 'a');
  return key;
}

// The command of a click at (x, y), `dy` being how much lower the screen is drawn.
template <typename Command>
std::optional<Command> CommandAt(const Screen<Command>& screen, int x, int y, int16_t dy = 0) {
  for (const Control<Command>& c : screen.controls) {
    if (x >= c.area.x1 && x <= c.area.x2 && y >= c.area.y1 + dy && y <= c.area.y2 + dy) {
      return c.command;
    }
  }
  return std::nullopt;
}

// The command of a key: its row, or the button whose hot letter it is.
template <typename Command>
std::optional<Command> CommandForKey(const Screen<Command>& screen, int16_t key) {
  for (const KeyRow<Command>& row : screen.keys) {
    if (row.key == key) return row.command;
  }
  const lang::Texts& texts = lang::Current().texts;
  for (const Control<Command>& c : screen.controls) {
    if (c.label == nullptr) continue;
    const char hot = lang::HotLetter(texts.*c.label);
    if (hot != '\0' && (key == hot || key == LetterOtherCase(hot))) return c.command;
  }
  return std::nullopt;
}

// The key row of `key`, for what it does beyond its command.
template <typename Command>
const KeyRow<Command>* KeyRowOf(const Screen<Command>& screen, int16_t key) {
  for (const KeyRow<Command>& row : screen.keys) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// The command of one input: a click's control, or a key's.
template <typename Command>
std::optional<Command> CommandOf(const Screen<Command>& screen, const InputEvent& event,
                                 int16_t dy = 0) {
  if (event.left || event.right) return CommandAt(screen, event.x, event.y, dy);
  return CommandForKey(screen, event.key);
}

// Draws every control that has a look. The labels' places are described for the English
// labels; a label of another length is centred in its button. Leaves the text font selected
// with flag 0 and the last button's label colours.
template <typename Command>
void DrawButtons(const Screen<Command>& screen, int16_t dy = 0) {
  const lang::Texts& texts = lang::Current().texts;
  const lang::Texts& described = lang::Languages().front()->texts;
  for (const Control<Command>& c : screen.controls) {
    if (c.look.style == ButtonStyle::kNone) continue;
    const bool centred = (texts.*c.label).marked != (described.*c.label).marked;
    DrawButton(c.box.value_or(c.area), c.look, texts.*c.label, c.labelAt, c.hotGap, dy, centred);
  }
}

// The click areas in table order, for code that needs the plain rectangles.
template <typename Command, size_t N>
constexpr std::array<Rect, N> AreasOf(const std::array<Control<Command>, N>& controls) {
  std::array<Rect, N> areas{};
  for (size_t i = 0; i < N; ++i) areas[i] = controls[i].area;
  return areas;
}

}  // namespace shell
