// The PC keyboard as a DOS program read it, made from SDL's key and text events. Pure, kept
// apart so that it is tested without a window.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// What one key press gives the program: nothing, an ASCII code, or 0 and a scan code; or, for
// a key that types a character, word to take that from the press's text event.
struct KeyCodes {
  int count = 0;
  int code[2] = {0, 0};
  bool fromText = false;
};
// `sym` is an SDL_Keycode, `mod` an SDL_Keymod.
KeyCodes TranslateKey(int32_t sym, uint16_t mod);
// The codes of the characters of one text event (UTF-8): the printable ASCII ones, a press
// each; other characters have no glyph in the program's fonts and are left out.
std::vector<int> TranslateText(const char* utf8);

}  // namespace host
