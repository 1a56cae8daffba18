// What the page around the WebAssembly build does where a browser is not a desktop: sleeping
// until input, the browser's full screen, a download for a screenshot, the browser's storage
// for the files the program keeps, and the end of the program. Built for the browser only;
// web/pre.js holds the page's side of each call.
#pragma once

#ifdef __EMSCRIPTEN__

#include <string_view>

namespace web {

// Gives the browser back its thread for up to `ms` milliseconds, or until a key, click, touch
// or resize arrives. When the page asks the program to stop (another tab takes it over), the
// program leaves from here as from a closed window (quit::Now).
void SleepUntilInput(int ms);
void ToggleFullscreen();
// Offers the file at `path` (in the program's memory file system) as a download called `name`.
void OfferDownload(const char* path, const char* name);
// The program has ended: the page offers to start it again.
void ProgramEnded();
// The program has written `name` in its working folder: the page keeps that file.
void FileSaved(std::string_view name);

}  // namespace web

#endif
