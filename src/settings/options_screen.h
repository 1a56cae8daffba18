// The options screen the main loop opens with F10.
#pragma once

#include <cstdint>

namespace settings {

// 0, or -1 when the sound output device was changed (the settings are saved by then).
int16_t RunOptionsScreen();

}  // namespace settings
