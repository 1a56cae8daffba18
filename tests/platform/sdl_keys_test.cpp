// SDL key presses turned into the codes a DOS program read: ASCII, or 0 and a scan code.
#include "platform/sdl_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how key presses and typed text turn into program codes. A table pairs key symbols and
// modifier masks with the expected result, and the first test flattens each translation into the
// same list form, so one comparison covers the codes, their number, their order and the text flag.
// The second test sweeps whole ranges of letter and digit keys that the table only samples. The
// third covers the other half of the path, the text that flagged presses leave their codes to. The
// tests share only constant data, so they can run in any order.
struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  uint16_t mod;
  // The codes in order, then -1 if the press leaves its character to the text event. An empty list
  // means the press gives neither.
  std::vector<int> codes;
};

// The scan code follows as a second element: {kExt, 59} is two codes, 0 and then 59.
constexpr int kExt = 0;               // first code of an extended key
// The real codes expected in the table are 0 or more, so -1 cannot be mistaken for one. This must
// stay above kCases, whose rows copy it while both are being initialised in order of definition.
const std::vector<int> kText = {-1};  // taken from the press's text event

// Ctrl with a letter gives its place in the alphabet, so c is 3 with or without Shift. Alt with a
// digit counts along the key row, where 0 comes last: Alt+1 is 120 and Alt+0 is 120 + 9 = 129. F1
// to F10 run from 59 to 68, but F11 jumps to 133, so one offset cannot serve all function keys.
// SDL key symbols for printable keys are Unicode values, hence 0xE9 for the é key.
const KeyCase kCases[] = {
    // Letters and digits type what the keyboard layout makes of them (the press's text); Ctrl
    // gives 1..26, Alt gives the scan code.
    {"a", SDLK_a, KMOD_NONE, kText},
    {"z", SDLK_z, KMOD_NONE, kText},
    {"Shift+a", SDLK_a, KMOD_LSHIFT, kText},
    {"RShift+q", SDLK_q, KMOD_RSHIFT, kText},
    {"Caps a", SDLK_a, KMOD_CAPS, kText},
    {"Caps+Shift a", SDLK_a, KMOD_CAPS | KMOD_LSHIFT, kText},
    {"Num Lock does not change letters", SDLK_m, KMOD_NUM, kText},
    {"Ctrl+a", SDLK_a, KMOD_LCTRL, {1}},
    {"Ctrl+z", SDLK_z, KMOD_RCTRL, {26}},
    {"Ctrl+Shift+c", SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, {3}},
    {"Alt+q", SDLK_q, KMOD_LALT, {kExt, 16}},
    {"Alt+a", SDLK_a, KMOD_LALT, {kExt, 30}},
    {"Alt+l", SDLK_l, KMOD_LALT, {kExt, 38}},
    {"Alt+z", SDLK_z, KMOD_LALT, {kExt, 44}},
    {"Alt+m", SDLK_m, KMOD_RALT, {kExt, 50}},
    // Digits, also from the keypad whatever Num Lock says.
    {"0", SDLK_0, KMOD_NONE, kText},
    {"9", SDLK_9, KMOD_NONE, kText},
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
    // Punctuation and shifted keys, from the text too.
    {"Shift+1", SDLK_1, KMOD_LSHIFT, kText},
    {"Shift+2", SDLK_2, KMOD_LSHIFT, kText},
    {"Shift+0", SDLK_0, KMOD_LSHIFT, kText},
    {"-", SDLK_MINUS, KMOD_NONE, kText},
    {"Shift+-", SDLK_MINUS, KMOD_LSHIFT, kText},
    {"Shift+=", SDLK_EQUALS, KMOD_LSHIFT, kText},
    {"Shift+;", SDLK_SEMICOLON, KMOD_LSHIFT, kText},
    {"Shift+'", SDLK_QUOTE, KMOD_LSHIFT, kText},
    {"Shift+/", SDLK_SLASH, KMOD_LSHIFT, kText},
    {"Shift+`", SDLK_BACKQUOTE, KMOD_LSHIFT, kText},
    {"Shift+\\", SDLK_BACKSLASH, KMOD_LSHIFT, kText},
    {",", SDLK_COMMA, KMOD_NONE, kText},
    {"Caps does not shift punctuation", SDLK_PERIOD, KMOD_CAPS, kText},
    // A French keyboard's digit row: "é" unshifted, "2" with Shift, both from the text.
    {"French 2 key", 0xE9, KMOD_NONE, kText},
    {"French Shift+2 key", 0xE9, KMOD_LSHIFT, kText},
    {"AltGr is no Alt", SDLK_q, KMOD_MODE, kText},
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
    {"Alt with a letter outside ASCII", 0xE9, KMOD_LALT, {}},

    {"Ctrl+1", SDLK_1, KMOD_LCTRL, {}},
    {"Alt+,", SDLK_COMMA, KMOD_LALT, {}},
    {"volume key", SDLK_VOLUMEUP, KMOD_NONE, {}},
};

TEST(SdlKeyTranslationTest, GivesTheCodesADosProgramRead) {
  for (const KeyCase& c : kCases) {
    const host::KeyCodes k = host::TranslateKey(c.sym, c.mod);
    // Only the first count entries are compared. With a count of 0 both pointers are equal and the
    // list starts empty.
    std::vector<int> got(k.code, k.code + k.count);
    // The flag goes after the codes, so a press that set both would give a list such as {97, -1},
    // which matches no row.
    if (k.fromText) got.push_back(-1);
    // EXPECT rather than ASSERT, so one run reports every wrong row by name.
    EXPECT_EQ(got, c.codes) << c.name;
  }
}

TEST(SdlKeyTranslationTest, EveryLetterAndDigitKeyIsTakenFromItsText) {
  // The letter symbols equal their lowercase ASCII values, so counting up visits all 26 and the
  // cast below prints the letter.
  for (SDL_Keycode sym = SDLK_a; sym <= SDLK_z; ++sym) {
    // Ctrl and Alt are left out because they turn a letter into codes instead of text.
    for (uint16_t mod : {KMOD_NONE, KMOD_LSHIFT, KMOD_CAPS, KMOD_NUM}) {
      const host::KeyCodes k = host::TranslateKey(sym, mod);
      // Both halves matter: the flag alone would also accept a press that carries a code besides
      // its text.
      EXPECT_TRUE(k.fromText && k.count == 0) << static_cast<char>(sym) << " mod " << mod;
    }
  }
  for (SDL_Keycode sym = SDLK_0; sym <= SDLK_9; ++sym) {
    const host::KeyCodes k = host::TranslateKey(sym, KMOD_LSHIFT);
    EXPECT_TRUE(k.fromText && k.count == 0) << static_cast<char>(sym);
  }
}

// SDL delivers text as UTF-8, where a character outside ASCII takes several bytes, each 0x80 or
// above. All of them must be dropped while printable neighbours keep their order. 0x7f is ASCII
// but a control character, so it gives nothing either.
TEST(SdlKeyTranslationTest, TextGivesItsPrintableAsciiCharacters) {
  // A hex escape swallows every hex digit after it, so the "1" that follows \xbc has to stand in a
  // string literal of its own.
  const struct {
    const char* text;
    std::vector<int> codes;
  } kTexts[] = {
      {"a", {'a'}},
      {"Y", {'Y'}},
      {"2", {'2'}},
      {"?", {'?'}},
      {"ab", {'a', 'b'}},
      {"\xc3\xa9", {}},      // é: no glyph
      {"\xe2\x82\xac", {}},  // the euro sign
      {"z\xc3\xbc"
       "1",
       {'z', '1'}},  // ü between
      {"\x7f", {}},
  };
  for (const auto& t : kTexts) EXPECT_EQ(host::TranslateText(t.text), t.codes) << t.text;
}

}  // namespace
