// The page's functions that the program calls by name (src/platform/web_page.cpp); the
// bodies are in pre.js. The program's end also pulls in dynCall, which SDL's audio code calls
// and this emscripten no longer includes by default.
mergeInto(LibraryManager.library, {
  brovik_toggle_fullscreen: function () { Module.brovikToggleFullscreen(); },
  brovik_offer_download: function (path, name) {
    Module.brovikDownload(UTF8ToString(path), UTF8ToString(name));
  },
  brovik_program_ended__deps: ['$dynCall'],
  brovik_program_ended: function () { Module.brovikEnded(); },
  brovik_file_saved: function (name) { Module.brovikPersist(UTF8ToString(name)); },
});
