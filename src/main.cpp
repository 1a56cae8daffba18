// Program entry: the language, the real machine, then the whole program run on it.
#include <cstdio>
#include <span>

#include "language/language.h"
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

// The exit code of a command line the program cannot follow, as for any command-line tool.
constexpr int kUsageError = 2;

int main(int argc, char** argv) {
  const std::span<const char* const> arguments(const_cast<const char* const*>(argv) + 1,
                                               static_cast<size_t>(argc > 0 ? argc - 1 : 0));
  const lang::Arguments chosen = lang::ChooseLanguage(arguments);
  if (!chosen.ok) {
    std::fprintf(stderr, "brovik: %s\n", chosen.error.c_str());
    return kUsageError;
  }
  shell::EnterDataFolder(BROVIK_INSTALLED_DATA_DIR, BROVIK_DATA_FROM_BINARY);
  host::SdlHost machine;
  if (!machine.Ok()) {
    std::fprintf(stderr, "brovik: %s\n", machine.Error().c_str());
    return 1;
  }
  return shell::RunProgram(&machine);
}
