#include "platform/web_page.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "platform/quit.h"

// Sleeping hands the thread to the browser, which ASYNCIFY lets a blocking loop do; it answers
// 1 when the page wants the program to stop. The other calls are in web/library.js, their
// bodies in web/pre.js.
EM_ASYNC_JS(int, brovik_sleep, (int ms), { return await Module.brovikSleep(ms); });
extern "C" {
void brovik_toggle_fullscreen();
void brovik_offer_download(const char* path, const char* name);
void brovik_program_ended();
void brovik_file_saved(const char* name);
}

namespace web {

// Another tab of the same browser takes the program over: this one leaves as a closed window
// does, saving first, so that the other starts from what it saved.
void SleepUntilInput(int ms) {
  if (brovik_sleep(ms) != 0) quit::Now();
}
void ToggleFullscreen() { brovik_toggle_fullscreen(); }
void OfferDownload(const char* path, const char* name) { brovik_offer_download(path, name); }
void ProgramEnded() { brovik_program_ended(); }
void FileSaved(std::string_view name) {
  const std::string copy(name);
  brovik_file_saved(copy.c_str());
}

}  // namespace web

#endif
