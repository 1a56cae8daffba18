// The five user settings, held exactly as stored in the 13-byte file "zorb.cfg".
#pragma once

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

// Reads "zorb.cfg", creating it with the defaults when it is missing.
void LoadSettings();
void SaveSettings();

}  // namespace settings
