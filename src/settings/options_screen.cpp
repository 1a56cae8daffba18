#include "settings/options_screen.h"

namespace settings {

// Not built yet: the options screen comes with its own work; until then nothing changes.
int16_t RunOptionsScreen() { return 0; }

}  // namespace settings
