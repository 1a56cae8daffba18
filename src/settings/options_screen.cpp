#include "settings/options_screen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "language/language.h"
#include "numbers/speech.h"
#include "platform/graphics_kit.h"
#include "platform/key_codes.h"
#include "screen/inks.h"
#include "screen/resources.h"
#include "screen/screen_helpers.h"
#include "screen/screens.h"
#include "settings/settings.h"

namespace settings {

namespace {

namespace ink = shell::ink;

// The fields in the order of the language's labels for them.
struct OptionsField {
  int16_t y;
  int16_t valueX;
  std::string_view templateText;  // its length is the edit width
};

constexpr std::array<OptionsField, 5> kFields = {{
    {90, 220, "99"},
    {110, 220, "99"},
    {130, 224, "9"},
    {145, 170, "99"},
    {160, 135, "Y"},
}};

constexpr int16_t kLabelX = 15;
constexpr int16_t kExplanationX = 7;
constexpr shell::Rect kWindow = shell::screens::kOptionsWindow;
constexpr int kLastField = static_cast<int>(kFields.size()) - 1;

// Edit width + 1: the widest field is two characters.
using EditBuffer = std::array<char, 3>;

// The slots of the record in the order of the fields.
std::array<std::span<char>, 5> Slots() {
  ProgramSettings& s = programSettings;
  return {std::span<char>(s.minDigits), std::span<char>(s.maxDigits),
          std::span<char>(s.soundDevice), std::span<char>(s.speechLevel),
          std::span<char>(s.speechOn)};
}

// The slot's text as it stands, cut to the field's width (a slot read from a damaged file may
// be longer or lack its NUL). The editor shows it padded; only an edited field stores the
// padding.
EditBuffer BufferFromSlot(std::span<const char> slot, size_t width) {
  EditBuffer buffer{};
  const size_t length = std::min(strnlen(slot.data(), slot.size()), width);
  std::memcpy(buffer.data(), slot.data(), length);
  return buffer;
}

// The speech field shows and takes the language's yes and no letters; the record keeps Y and N.
constexpr size_t kSpeechField = 4;
void Translate(EditBuffer& buffer, char from, char to) {
  if (buffer[0] == from && buffer[1] == '\0') buffer[0] = to;
}
void ShowAnswerInLanguage(EditBuffer& buffer, const lang::Texts& texts) {
  if (buffer[0] == 'Y') {
    Translate(buffer, 'Y', texts.yesLetter);
  } else {
    Translate(buffer, 'N', texts.noLetter);
  }
}
void StoreAnswer(EditBuffer& buffer, const lang::Texts& texts) {
  if (buffer[0] == texts.yesLetter) {
    Translate(buffer, texts.yesLetter, 'Y');
  } else {
    Translate(buffer, texts.noLetter, 'N');
  }
}

int SlotValue(std::span<const char> slot) {
  return std::atoi(std::string(slot.data(), strnlen(slot.data(), slot.size())).c_str());
}

void SetSlot(std::span<char> slot, std::string_view text) {
  std::memcpy(slot.data(), text.data(), text.size());
  slot[text.size()] = '\0';
}

void DrawWindow(const std::array<EditBuffer, 5>& buffers) {
  const lang::Texts& texts = lang::Current().texts;
  shell::ApplyDialogStyle(
      {ink::kWhite, 1, ink::kRed, &shell::resources.textFont, ink::kWhite, ink::kRed});
  (void)gk::DrawBox(kWindow.x1, kWindow.y1, kWindow.x2, kWindow.y2, gk::kBoxBoth);
  for (size_t i = 0; i < texts.optionsExplanation.size(); ++i) {
    (void)gk::DrawText(kExplanationX, static_cast<int>(5 + 15 * i), texts.optionsExplanation[i]);
  }
  for (size_t i = 0; i < kFields.size(); ++i) {
    (void)gk::DrawText(kLabelX, kFields[i].y, texts.optionsFields[i]);
  }
  gk::SetTextColours(ink::kWhite, ink::kDarkBlue);
  for (size_t i = 0; i < kFields.size(); ++i) {
    (void)gk::DrawText(kFields[i].valueX, kFields[i].y, buffers[i].data());
  }
}

// The field that follows an edit ended by `key`; -1 when the editing is over.
int NextField(int field, int key) {
  switch (key) {
    case keys::kKeyEnter:
    case keys::kScanDown:
      return field == kLastField ? -1 : field + 1;
    case keys::kKeyEsc:
      return -1;
    case keys::kScanUp:
      return field == 0 ? 0 : field - 1;
    case keys::kScanPageUp:
      return 0;
    case keys::kScanPageDown:
      return kLastField;
    default:  // F1..F10: the same field again
      return field;
  }
}

// Out-of-range values become the fallbacks; Speech On is kept as typed.
void CheckSlots() {
  const int minimum = SlotValue(programSettings.minDigits);
  if (minimum > 13 || minimum < 1) SetSlot(programSettings.minDigits, "3");
  const int maximum = SlotValue(programSettings.maxDigits);
  if (maximum > 13 || maximum < 1) SetSlot(programSettings.maxDigits, "13");
  const char device = programSettings.soundDevice[0];
  if (device < '1' || device > '2') SetSlot(programSettings.soundDevice, "1");
  const int level = SlotValue(programSettings.speechLevel);
  if (level > 15 || level < 1) SetSlot(programSettings.speechLevel, "7");
}

}  // namespace

int16_t RunOptionsScreen() {
  shell::HiddenCursor hidden;
  shell::SavedRect saved(kWindow);

  const auto slots = Slots();
  std::array<EditBuffer, 5> buffers;
  for (size_t i = 0; i < kFields.size(); ++i) {
    buffers[i] = BufferFromSlot(slots[i], kFields[i].templateText.size());
  }
  const lang::Texts& texts = lang::Current().texts;
  ShowAnswerInLanguage(buffers[kSpeechField], texts);
  gk::SetYesNoLetters(texts.yesLetter, texts.noLetter);
  const char deviceBefore = programSettings.soundDevice[0];
  DrawWindow(buffers);

  // The field being edited, and every field once edited, in black on light cyan.
  gk::SetTextColours(ink::kNearBlack, ink::kPaleBlue);
  for (int field = 0; field >= 0;) {
    const OptionsField& f = kFields[field];
    const int key = gk::EditField(buffers[field].data(), f.templateText, f.valueX, f.y, '|', '_');
    field = NextField(field, key);
  }

  gk::SetYesNoLetters('Y', 'N');
  StoreAnswer(buffers[kSpeechField], texts);
  for (size_t i = 0; i < kFields.size(); ++i) {
    SetSlot(slots[i], std::string_view(buffers[i].data(), strnlen(buffers[i].data(), 3)));
  }
  CheckSlots();
  (void)SaveSettings();  // a failure is told on standard error; the edits stay in force

  int16_t result = -1;
  if (programSettings.soundDevice[0] == deviceBefore) {
    numbers::ApplySpeechVolume();
    result = 0;
  }
  saved.Restore();
  return result;
}

}  // namespace settings
