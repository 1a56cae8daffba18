// Program entry: the real machine, then the whole program run on it.
#include <cstdio>

#include "platform/sdl_host.h"
#include "shell/program.h"

int main() {
  host::SdlHost machine;
  if (!machine.Ok()) {
    std::fprintf(stderr, "brovik: %s\n", machine.Error().c_str());
    return 1;
  }
  return shell::RunProgram(&machine);
}
