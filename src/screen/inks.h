// The sixteen colours of the machine's palette by name, and the colours each kind of thing on
// the screens is drawn in. Every screen uses these names, never a bare palette index.
#pragma once

#include <cstdint>

namespace shell::ink {

// The palette, as assets/palette.txt makes it.
constexpr int16_t kNearBlack = 0;
constexpr int16_t kDarkBlue = 1;
constexpr int16_t kGreen = 2;
constexpr int16_t kTeal = 3;
constexpr int16_t kRed = 4;
constexpr int16_t kDeepPlum = 5;
constexpr int16_t kBrown = 6;
constexpr int16_t kLightGrey = 7;
constexpr int16_t kDarkGrey = 8;
constexpr int16_t kCream = 9;
constexpr int16_t kLightGreen = 10;
constexpr int16_t kPaleBlue = 11;
constexpr int16_t kPink = 12;
constexpr int16_t kOrange = 13;
constexpr int16_t kYellow = 14;
constexpr int16_t kWhite = 15;

// What things are drawn in.
constexpr int16_t kGround = kTeal;         // the machine's body around the panels
constexpr int16_t kSky = kPaleBlue;        // behind the label strip and the stop sign
constexpr int16_t kDigitWindow = kWhite;   // the thirteen digit cells
constexpr int16_t kButtonFace = kRed;      // raised buttons
constexpr int16_t kButtonLabel = kWhite;   // their labels
constexpr int16_t kBevelLight = kWhite;    // the lit edges of a raised box
constexpr int16_t kBevelDark = kDarkGrey;  // its shaded edges
constexpr int16_t kWordsBox = kDeepPlum;   // the box a number is written in
constexpr int16_t kWords = kCream;         // the words written in it
constexpr int16_t kPrompt = kDeepPlum;     // prompts on the ground
constexpr int16_t kEntryDigits = kDeepPlum;
constexpr int16_t kCountDigits = kRed;

}  // namespace shell::ink
