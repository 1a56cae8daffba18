// Program entry: the real machine, then the whole program run on it.
#include <cstdio>

#include "platform/sdl_host.h"
#include "shell/data_folder.h"
#include "shell/program.h"

// Where an installed copy keeps its data; the build sets both.
#ifndef BROVIK_INSTALLED_DATA_DIR
#define BROVIK_INSTALLED_DATA_DIR ""
#endif
#ifndef BROVIK_DATA_FROM_BINARY
#define BROVIK_DATA_FROM_BINARY "../share/brovik"
#endif

int main() {
  shell::EnterDataFolder(BROVIK_INSTALLED_DATA_DIR, BROVIK_DATA_FROM_BINARY);
  host::SdlHost machine;
  if (!machine.Ok()) {
    std::fprintf(stderr, "brovik: %s\n", machine.Error().c_str());
    return 1;
  }
  return shell::RunProgram(&machine);
}
