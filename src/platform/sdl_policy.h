// What the SDL host does differently in a browser than on a desktop: how it sleeps, its window
// and full screen, where a screenshot goes, the program's end, the files it keeps, how its
// sound device rests. The host's other files ask here instead of testing which build they are
// in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdl_view.h"

struct SDL_Window;
union SDL_Event;

namespace host::policy {

// SDL hints to set before SDL starts.
void SetHints();
// The program's window, not yet shown; nullptr when it cannot be opened.
SDL_Window* OpenWindow();
// Where the screen lands in a drawing area of `width` x `height` pixels.
Viewport ViewportFor(int width, int height);
// How many rows the cursor takes for each of its columns' worth, so that it keeps its shape
// wherever the screen is shown stretched.
double CursorRowScale();
// Sleeps for up to `ms` milliseconds or until input arrives. True when that took an event out
// of SDL's queue, in `event`, for the caller to handle.
bool SleepUntilInput(int ms, SDL_Event* event);
void ToggleFullscreen(SDL_Window* window);
// The folder screenshots are written in ("" for the working folder), and what happens to one
// once it is there.
std::string ScreenshotFolder();
void ScreenshotSaved(const std::string& path);
// SDL has been shut down: the program is ending.
void ProgramEnded();
// The program has written `name`, a file it keeps, in its working folder.
void FileSaved(std::string_view name);
// Stops the sound device's periodic work while nothing is queued (`rest`), or starts it again.
// SDL's own pause does not: its device keeps waking to play silence.
void RestAudio(uint32_t device, bool rest);
// Called while the device rests, in case something else woke it meanwhile.
void KeepAudioResting();

}  // namespace host::policy
