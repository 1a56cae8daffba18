// SDL key presses turned into the codes a DOS program read: ASCII, or 0 and a scan code.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl_host.h"

namespace {

struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  uint16_t mod;
  std::vector<int> codes;
};

constexpr int kExt = 0;  // first code of an extended key

const KeyCase kCases[] = {
    // Letters: case from Shift and Caps Lock, Ctrl gives 1..26, Alt gives the scan code.
    {"a", SDLK_a, KMOD_NONE, {'a'}},
    {"z", SDLK_z, KMOD_NONE, {'z'}},
    {"Shift+a", SDLK_a, KMOD_LSHIFT, {'A'}},
    {"RShift+q", SDLK_q, KMOD_RSHIFT, {'Q'}},
    {"Caps a", SDLK_a, KMOD_CAPS, {'A'}},
    {"Caps+Shift a", SDLK_a, KMOD_CAPS | KMOD_LSHIFT, {'a'}},
    {"Num Lock does not change letters", SDLK_m, KMOD_NUM, {'m'}},
    {"Ctrl+a", SDLK_a, KMOD_LCTRL, {1}},
    {"Ctrl+z", SDLK_z, KMOD_RCTRL, {26}},
    {"Ctrl+Shift+c", SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, {3}},
    {"Alt+q", SDLK_q, KMOD_LALT, {kExt, 16}},
    {"Alt+a", SDLK_a, KMOD_LALT, {kExt, 30}},
    {"Alt+l", SDLK_l, KMOD_LALT, {kExt, 38}},
    {"Alt+z", SDLK_z, KMOD_LALT, {kExt, 44}},
    {"Alt+m", SDLK_m, KMOD_RALT, {kExt, 50}},
    // Digits, also from the keypad whatever Num Lock says.
    {"0", SDLK_0, KMOD_NONE, {'0'}},
    {"9", SDLK_9, KMOD_NONE, {'9'}},
    {"keypad 0", SDLK_KP_0, KMOD_NUM, {'0'}},
    {"keypad 1", SDLK_KP_1, KMOD_NUM, {'1'}},
    {"keypad 5 without Num Lock", SDLK_KP_5, KMOD_NONE, {'5'}},
    {"keypad 9", SDLK_KP_9, KMOD_NONE, {'9'}},
    {"keypad .", SDLK_KP_PERIOD, KMOD_NONE, {'.'}},
    {"keypad +", SDLK_KP_PLUS, KMOD_NONE, {'+'}},
    {"keypad -", SDLK_KP_MINUS, KMOD_NONE, {'-'}},
    {"keypad *", SDLK_KP_MULTIPLY, KMOD_NONE, {'*'}},
    {"keypad /", SDLK_KP_DIVIDE, KMOD_NONE, {'/'}},
    {"Alt+1", SDLK_1, KMOD_LALT, {kExt, 120}},
    {"Alt+0", SDLK_0, KMOD_LALT, {kExt, 129}},
    // Punctuation, shifted as on a US keyboard.
    {"Shift+1", SDLK_1, KMOD_LSHIFT, {'!'}},
    {"Shift+2", SDLK_2, KMOD_LSHIFT, {'@'}},
    {"Shift+0", SDLK_0, KMOD_LSHIFT, {')'}},
    {"-", SDLK_MINUS, KMOD_NONE, {'-'}},
    {"Shift+-", SDLK_MINUS, KMOD_LSHIFT, {'_'}},
    {"Shift+=", SDLK_EQUALS, KMOD_LSHIFT, {'+'}},
    {"Shift+;", SDLK_SEMICOLON, KMOD_LSHIFT, {':'}},
    {"Shift+'", SDLK_QUOTE, KMOD_LSHIFT, {'"'}},
    {"Shift+/", SDLK_SLASH, KMOD_LSHIFT, {'?'}},
    {"Shift+`", SDLK_BACKQUOTE, KMOD_LSHIFT, {'~'}},
    {"Shift+\\", SDLK_BACKSLASH, KMOD_LSHIFT, {'|'}},
    {",", SDLK_COMMA, KMOD_NONE, {','}},
    {"Caps does not shift punctuation", SDLK_PERIOD, KMOD_CAPS, {'.'}},
    // Control keys.
    {"Enter", SDLK_RETURN, KMOD_NONE, {13}},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, {13}},
    {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, {10}},
    {"Esc", SDLK_ESCAPE, KMOD_NONE, {27}},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, {8}},
    {"Tab", SDLK_TAB, KMOD_NONE, {9}},
    {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, {kExt, 15}},
    {"Space", SDLK_SPACE, KMOD_NONE, {32}},
    {"Shift+Space", SDLK_SPACE, KMOD_LSHIFT, {32}},
    // Function keys.
    {"F1", SDLK_F1, KMOD_NONE, {kExt, 59}},
    {"F2", SDLK_F2, KMOD_NONE, {kExt, 60}},
    {"F5", SDLK_F5, KMOD_NONE, {kExt, 63}},
    {"F10", SDLK_F10, KMOD_NONE, {kExt, 68}},
    {"F10 with Num Lock", SDLK_F10, KMOD_NUM, {kExt, 68}},
    {"Shift+F1", SDLK_F1, KMOD_LSHIFT, {kExt, 84}},
    {"Ctrl+F1", SDLK_F1, KMOD_LCTRL, {kExt, 94}},
    {"Alt+F10", SDLK_F10, KMOD_LALT, {kExt, 113}},
    {"F11", SDLK_F11, KMOD_NONE, {kExt, 133}},
    {"F12", SDLK_F12, KMOD_NONE, {kExt, 134}},
    // Cursor keys.
    {"Home", SDLK_HOME, KMOD_NONE, {kExt, 71}},
    {"Up", SDLK_UP, KMOD_NONE, {kExt, 72}},
    {"PgUp", SDLK_PAGEUP, KMOD_NONE, {kExt, 73}},
    {"Left", SDLK_LEFT, KMOD_NONE, {kExt, 75}},
    {"Right", SDLK_RIGHT, KMOD_NONE, {kExt, 77}},
    {"End", SDLK_END, KMOD_NONE, {kExt, 79}},
    {"Down", SDLK_DOWN, KMOD_NONE, {kExt, 80}},
    {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, {kExt, 81}},
    {"Ins", SDLK_INSERT, KMOD_NONE, {kExt, 82}},
    {"Del", SDLK_DELETE, KMOD_NONE, {kExt, 83}},
    {"Shift+Up", SDLK_UP, KMOD_LSHIFT, {kExt, 72}},
    {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, {kExt, 115}},
    {"Ctrl+Right", SDLK_RIGHT, KMOD_LCTRL, {kExt, 116}},
    {"Ctrl+Home", SDLK_HOME, KMOD_LCTRL, {kExt, 119}},
    // Keys that give the program nothing.
    {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, {}},
    {"Ctrl alone", SDLK_LCTRL, KMOD_LCTRL, {}},
    {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, {}},
    {"Num Lock", SDLK_NUMLOCKCLEAR, KMOD_NONE, {}},
    {"Windows key", SDLK_LGUI, KMOD_NONE, {}},
    {"a letter outside ASCII", 0xE9, KMOD_NONE, {}},
    {"Ctrl+1", SDLK_1, KMOD_LCTRL, {}},
    {"Alt+,", SDLK_COMMA, KMOD_LALT, {}},
    {"volume key", SDLK_VOLUMEUP, KMOD_NONE, {}},
};

TEST(SdlKeyTranslationTest, GivesTheCodesADosProgramRead) {
  for (const KeyCase& c : kCases) {
    const host::KeyCodes k = host::TranslateKey(c.sym, c.mod);
    std::vector<int> got(k.code, k.code + k.count);
    EXPECT_EQ(got, c.codes) << c.name;
  }
}

TEST(SdlKeyTranslationTest, EveryLetterAndDigitRowKeyGivesExactlyOneAsciiCode) {
  for (SDL_Keycode sym = SDLK_a; sym <= SDLK_z; ++sym) {
    for (uint16_t mod : {KMOD_NONE, KMOD_LSHIFT, KMOD_CAPS, KMOD_NUM}) {
      const host::KeyCodes k = host::TranslateKey(sym, mod);
      ASSERT_EQ(k.count, 1) << static_cast<char>(sym) << " mod " << mod;
      EXPECT_TRUE(k.code[0] == sym || k.code[0] == sym - 'a' + 'A');
    }
  }
  for (SDL_Keycode sym = SDLK_0; sym <= SDLK_9; ++sym) {
    const host::KeyCodes k = host::TranslateKey(sym, KMOD_NONE);
    ASSERT_EQ(k.count, 1);
    EXPECT_EQ(k.code[0], sym);
  }
}

}  // namespace
