// Every text colour pair the screens use must stay readable with the palette of zorb.pcx:
// WCAG 2 contrast of at least 4.5 : 1.
#include <gtest/gtest.h>

#include <cmath>

#include "built_pictures.h"

namespace {

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(formats::Rgb rgb) {
  return 0.2126 * Linear(rgb.r) + 0.7152 * Linear(rgb.g) + 0.0722 * Linear(rgb.b);
}

double Contrast(formats::Rgb a, formats::Rgb b) {
  double la = Luminance(a);
  double lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

TEST(ContrastFormula, MatchesKnownValues) {
  EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(Contrast({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
  // #777777 on white is the classic just-failing grey.
  EXPECT_NEAR(Contrast({0x77, 0x77, 0x77}, {255, 255, 255}), 4.48, 0.01);
}

struct TextPair {
  int foreground;
  int background;
};

class TextColours : public testing::TestWithParam<TextPair> {};

TEST_P(TextColours, AreReadable) {
  formats::Palette palette;
  ASSERT_TRUE(pictures::BuiltLibrary::Get().ReadPalette(&palette))
      << "no palette from zorb.pcx in " << pictures::LibraryPath();
  const TextPair pair = GetParam();
  const double ratio = Contrast(palette.colour[pair.foreground], palette.colour[pair.background]);
  EXPECT_GE(ratio, 4.5) << pair.foreground << " on " << pair.background;
}

// Every foreground/background pair some screen draws text with.
INSTANTIATE_TEST_SUITE_P(Screens, TextColours,
                         testing::Values(TextPair{5, 3}, TextPair{9, 5}, TextPair{15, 4},
                                         TextPair{0, 11}, TextPair{4, 11}, TextPair{15, 1},
                                         TextPair{1, 9}, TextPair{4, 9}, TextPair{1, 11},
                                         TextPair{10, 5}, TextPair{15, 5}, TextPair{5, 15},
                                         TextPair{4, 15}));

}  // namespace
