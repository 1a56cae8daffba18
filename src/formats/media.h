// The plain records the readers decode into and the kits draw and play: a palette, a picture,
// a bitmap font and a voice recording. Nothing here knows a kit or a host.
#pragma once

#include <cstdint>
#include <vector>

namespace formats {

struct Rgb {
  uint8_t r, g, b;
};

struct Palette {
  Rgb colour[16];
};

struct Image {
  int width = 0;
  int height = 0;
  int kind = -1;                // memory kind holding it, -1 when not loaded
  std::vector<uint8_t> pixels;  // width * height palette indices
};

// A font in the GEM font file layout, with the text state the kit keeps in it.
struct Font {
  uint16_t marker = 0;  // 0xCA10 when loaded
  int kind = 0;
  int first = 0;
  int last = -1;
  int height = 0;
  int imageWidth = 0;  // glyph image width in pixels (a multiple of 8)
  int ascent = 0;
  int descent = 0;
  int foreground = 1;
  int background = 0;
  int rotation = 0;  // 0 normal, 1 turned a quarter turn counter-clockwise
  int flags = 0;
  int underlineOffset = 2;
  int fixedWidth = 0;
  int extraSpacing = 0;
  int widest = 0;
  std::vector<uint8_t> glyphs;  // rotation 0: height rows of imageWidth/8 bytes, MSB leftmost
  uint16_t start[257] = {};     // first glyph-image column of each code
  uint8_t width[256] = {};      // pixel width of each code, 0 = no glyph
};

// One piece of a voice recording: 8-bit unsigned samples at a rate, or (samples empty)
// silence of `silenceSamples` at that rate.
struct VoicePiece {
  int rate = 0;
  std::vector<uint8_t> samples;
  uint32_t silenceSamples = 0;
};
struct VoiceClip {
  std::vector<VoicePiece> pieces;
};

}  // namespace formats
