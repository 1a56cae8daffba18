// The five user settings, held exactly as stored in the 13-byte file "zorb.cfg".
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace settings {

struct ProgramSettings {
  char minDigits[3];
  char maxDigits[3];
  char soundDevice[2];  // '1' PC speaker, '2' sound card
  char speechLevel[3];
  char speechOn[2];  // 'Y': numbers are spoken
};
static_assert(sizeof(ProgramSettings) == 13);

extern ProgramSettings programSettings;

// The text of a slot: up to its NUL, or its whole width when a damaged file left it none (the
// record holds the file's bytes unchecked, so a reader must never run past the slot).
template <size_t N>
std::string SlotText(const char (&slot)[N]) {
  return std::string(slot, strnlen(slot, N));
}

// Reads "zorb.cfg", creating it with the defaults when it is missing. When it can be neither
// read nor created the record holds the defaults and standard error says why they will not be
// kept.
void LoadSettings();
// Stores the record, whatever became of the file since it was loaded; false (told on standard
// error) when it cannot be stored, the old file then unchanged.
bool SaveSettings();

}  // namespace settings
