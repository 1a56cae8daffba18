// Leaving the program at once (window closed, SIGINT, SIGTERM): the steps of shutdown that
// save files still run, then the process ends with code 0.
#pragma once

namespace quit {

using Saver = void (*)();

// Savers run in the order they were added, each at most once.
void AddSaver(Saver saver);
void RemoveSaver(Saver saver);

// Runs the savers and ends the process. Hosts call it from their event pump.
[[noreturn]] void Now();

}  // namespace quit
