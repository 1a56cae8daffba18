// The whole program run on a host: kit preparation, start-up, the main loop and shutdown.
#pragma once

#include "platform/host.h"

namespace shell {

// Resets all program-wide state first, so a test can run the program several times in one
// process. Always returns 0, the process exit code.
int RunProgram(host::Host* host);

}  // namespace shell
