#include "platform/web_page.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "platform/host.h"

// The bodies are JavaScript; web/pre.js defines the Module functions they call.
// NOLINTBEGIN
EM_ASYNC_JS(void, brovik_sleep, (int ms), { await Module.brovikSleep(ms); });
EM_JS(void, brovik_toggle_fullscreen, (), { Module.brovikToggleFullscreen(); });
EM_JS(void, brovik_offer_download, (const char* path, const char* name),
      { Module.brovikDownload(UTF8ToString(path), UTF8ToString(name)); });
EM_JS(void, brovik_program_ended, (), { Module.brovikEnded(); });
EM_JS(void, brovik_files_saved, (), { Module.brovikPersist(); });
// NOLINTEND

namespace web {

void SleepUntilInput(int ms) { brovik_sleep(ms); }
void ToggleFullscreen() { brovik_toggle_fullscreen(); }
void OfferDownload(const char* path, const char* name) { brovik_offer_download(path, name); }
void ProgramEnded() { brovik_program_ended(); }

}  // namespace web

namespace host {

void FilesSaved() { brovik_files_saved(); }

}  // namespace host

#endif
