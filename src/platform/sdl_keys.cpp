#include "platform/sdl_keys.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/key_codes.h"
#include "platform/sdl_host.h"

namespace host {

namespace {
constexpr size_t kKeyBufferPresses = 15;  // what the PC BIOS buffer held; more are dropped
}  // namespace

// ---------------------------------------------------------------------------------------------
// Pure translation.

KeyCodes TranslateKey(int32_t sym, uint16_t mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  auto ascii = [](int c) {
    KeyCodes k;
    k.count = 1;
    k.code[0] = c;
    return k;
  };
  auto extended = [](int scan) {
    KeyCodes k;
    k.count = 2;
    k.code[1] = scan;
    return k;
  };

  // Function keys: plain, Shift, Ctrl and Alt each have their own scan codes.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    const int n = sym - SDLK_F1;
    if (alt) return extended(keys::kScanAltF1 + n);
    if (ctrl) return extended(keys::kScanCtrlF1 + n);
    if (shift) return extended(keys::kScanShiftF1 + n);
    return extended(keys::kScanF1 + n);
  }
  if (sym == SDLK_F11 || sym == SDLK_F12) {
    const int n = sym - SDLK_F11;
    if (alt) return extended(keys::kScanAltF11 + n);
    if (ctrl) return extended(keys::kScanCtrlF11 + n);
    if (shift) return extended(keys::kScanShiftF11 + n);
    return extended(keys::kScanF11 + n);
  }

  struct Navigation {
    int32_t sym;
    int scan;
    int ctrlScan;  // 0: Ctrl gives the plain code
  };
  static constexpr Navigation kNavigation[] = {
      {SDLK_HOME, keys::kScanHome, keys::kScanCtrlHome},
      {SDLK_UP, keys::kScanUp, 0},
      {SDLK_PAGEUP, keys::kScanPageUp, keys::kScanCtrlPageUp},
      {SDLK_LEFT, keys::kScanLeft, keys::kScanCtrlLeft},
      {SDLK_RIGHT, keys::kScanRight, keys::kScanCtrlRight},
      {SDLK_END, keys::kScanEnd, keys::kScanCtrlEnd},
      {SDLK_DOWN, keys::kScanDown, 0},
      {SDLK_PAGEDOWN, keys::kScanPageDown, keys::kScanCtrlPageDown},
      {SDLK_INSERT, keys::kScanInsert, 0},
      {SDLK_DELETE, keys::kScanDelete, 0},
  };
  for (const Navigation& n : kNavigation) {
    if (n.sym == sym) return extended(ctrl && n.ctrlScan != 0 ? n.ctrlScan : n.scan);
  }

  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ascii(ctrl ? keys::kKeyCtrlEnter : keys::kKeyEnter);
    case SDLK_ESCAPE:
      return ascii(keys::kKeyEsc);
    case SDLK_BACKSPACE:
      return ascii(ctrl ? keys::kKeyCtrlBackspace : keys::kKeyBackspace);
    case SDLK_TAB:
      return shift ? extended(keys::kScanShiftTab) : ascii(keys::kKeyTab);
    case SDLK_SPACE:
      return ascii(keys::kKeySpace);
    // The keypad gives digits and signs whatever Num Lock says: children type numbers on it.
    case SDLK_KP_0:
      return ascii('0');
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    case SDLK_KP_9:
      return ascii('1' + (sym - SDLK_KP_1));
    case SDLK_KP_PERIOD:
      return ascii('.');
    case SDLK_KP_PLUS:
      return ascii('+');
    case SDLK_KP_MINUS:
      return ascii('-');
    case SDLK_KP_MULTIPLY:
      return ascii('*');
    case SDLK_KP_DIVIDE:
      return ascii('/');
    default:
      break;
  }

  // Keys that type a character: what they type depends on the keyboard layout, so it is taken
  // from the text the system reports for the press, except with Ctrl or Alt held.
  const bool typing = sym >= 32 && sym != 127 && (sym & SDLK_SCANCODE_MASK) == 0;
  if (!typing) return KeyCodes{};
  if (alt) {
    static constexpr char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
    static constexpr char kTopRow[] = "1234567890-=";
    if (sym >= 'a' && sym <= 'z') {
      const char* at = std::find(kRows, kRows + sizeof kRows, static_cast<char>(sym));
      return extended(keys::kScanAltQ + static_cast<int>(at - kRows));
    }
    const char* at = sym < 127 ? std::strchr(kTopRow, static_cast<int>(sym)) : nullptr;
    return at != nullptr ? extended(keys::kScanAlt1 + static_cast<int>(at - kTopRow)) : KeyCodes{};
  }
  if (ctrl) return sym >= 'a' && sym <= 'z' ? ascii(sym - 'a' + 1) : KeyCodes{};
  KeyCodes k;
  k.fromText = true;
  return k;
}

std::vector<int> TranslateText(const char* utf8) {
  std::vector<int> codes;
  for (const char* c = utf8; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    // Characters outside ASCII (and each byte of their UTF-8) have no glyph in the fonts.
    if (byte >= 32 && byte < 127) codes.push_back(byte);
  }
  return codes;
}

// ---------------------------------------------------------------------------------------------
// The SDL host's keyboard.

void SdlHost::HandleKeyDown(const SDL_Event& event) {
  const SDL_Keycode sym = event.key.keysym.sym;
  const uint16_t mod = event.key.keysym.mod;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0) {
    if (event.key.repeat == 0) ToggleFullscreen();
    return;
  }
  if (sym == SDLK_PRINTSCREEN) {
    if (event.key.repeat == 0) SaveScreenshot();
    return;
  }
  const KeyCodes codes = TranslateKey(sym, mod);
  // A key read here may still bring text of its own (the keypad, Space, Alt with a letter):
  // that text is dropped, so every press counts once.
  dropText_ = !codes.fromText && codes.count > 0;
  if (codes.count == 0) return;
  AddPress(codes);
}

void SdlHost::HandleText(const SDL_Event& event) {
  if (dropText_) {
    dropText_ = false;
    return;
  }
  for (const int code : TranslateText(event.text.text)) {
    KeyCodes codes;
    codes.count = 1;
    codes.code[0] = code;
    AddPress(codes);
  }
}

void SdlHost::AddPress(const KeyCodes& codes) {
  if (presses_.size() >= kKeyBufferPresses) return;
  presses_.push_back(codes);
  ++arrivals_;
}

bool SdlHost::KeyPending() {
  PumpEvents();
  CallPump();
  PresentIfNeeded(true);
  return !presses_.empty();
}

int SdlHost::ReadKey() {
  if (presses_.empty()) Wait(WaitFor::kKey, 0);
  KeyCodes& front = presses_.front();
  if (front.count == 2) {
    // Extended key: the 0 now, the scan code on the next read.
    front.count = 1;
    front.code[0] = front.code[1];
    return 0;
  }
  const int code = front.code[0];
  presses_.pop_front();
  return code;
}

}  // namespace host
