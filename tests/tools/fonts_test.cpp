// The GEM font writer read back by the program's font reader, and the three built fonts
// against the places the program draws them.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "common/gem_font_writer.h"
#include "formats/gem_font.h"
#include "formats/image_library.h"
#include "formats/latin1_text.h"
#include "platform/graphics_kit.h"

namespace {

bool Ink(const formats::Font& font, int code, int x, int y) {
  const int bit = font.start[code] + x;
  const size_t row = static_cast<size_t>(font.imageWidth / 8) * y;
  return (font.glyphs[row + bit / 8] >> (7 - bit % 8)) & 1;
}

tools::BitmapFont RandomFont(unsigned seed) {
  std::mt19937 random(seed);
  tools::BitmapFont font;
  font.first = 30;
  font.last = 60;
  font.height = 11;
  font.ascent = 8;
  font.descent = 3;
  for (int c = font.first; c <= font.last; ++c) {
    // Widths around the byte boundaries, and some codes without a glyph.
    const int widths[] = {0, 1, 7, 8, 9, 15, 16, 17, 5};
    tools::Glyph g;
    g.width = widths[random() % 9];
    for (int i = 0; i < g.width * font.height; ++i) g.ink.push_back(random() % 2);
    font.glyphs.push_back(g);
  }
  return font;
}

TEST(GemFontWriter, TheProgramReaderGetsEveryGlyphBack) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    const tools::BitmapFont font = RandomFont(seed);
    const std::vector<uint8_t> file = tools::EncodeGemFont(font);
    ASSERT_GE(file.size(), 134u);
    formats::Font loaded;
    ASSERT_EQ(formats::ParseFont(file.data(), file.size(), &loaded), 0) << "seed " << seed;
    EXPECT_EQ(loaded.first, font.first);
    EXPECT_EQ(loaded.last, font.last);
    EXPECT_EQ(loaded.height, font.height);
    EXPECT_EQ(loaded.ascent, font.ascent);
    EXPECT_EQ(loaded.descent, font.descent);
    EXPECT_EQ(loaded.widest, 17);
    for (int c = font.first; c <= font.last; ++c) {
      ASSERT_EQ(loaded.width[c], font.Width(c)) << "code " << c;
      for (int y = 0; y < font.height; ++y)
        for (int x = 0; x < font.Width(c); ++x)
          ASSERT_EQ(Ink(loaded, c, x, y), font.Ink(c, x, y)) << c << " " << x << "," << y;
    }
  }
}

TEST(GemFontWriter, ItsOwnReaderGetsEveryGlyphBack) {
  const tools::BitmapFont font = RandomFont(9);
  const std::vector<uint8_t> file = tools::EncodeGemFont(font);
  tools::BitmapFont decoded;
  std::string error;
  ASSERT_TRUE(tools::DecodeGemFont(file.data(), file.size(), &decoded, &error)) << error;
  EXPECT_EQ(decoded.height, font.height);
  ASSERT_EQ(decoded.glyphs.size(), font.glyphs.size());
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    EXPECT_EQ(decoded.glyphs[i].width, font.glyphs[i].width) << i;
    EXPECT_EQ(decoded.glyphs[i].ink, font.glyphs[i].ink) << i;
  }
  // Cut short anywhere in its tables, the file is refused, never overread.
  for (size_t size : {size_t{0}, size_t{100}, size_t{134}, file.size() / 2, file.size() - 1})
    EXPECT_FALSE(tools::DecodeGemFont(file.data(), size, &decoded, &error)) << size;
}

struct BadFont {
  const char* label;
  void (*spoil)(tools::BitmapFont*);
};

class GemFontWriterRefuses : public testing::TestWithParam<BadFont> {};

TEST_P(GemFontWriterRefuses, AFontTheReaderWouldRefuse) {
  tools::BitmapFont font = RandomFont(3);
  GetParam().spoil(&font);
  EXPECT_TRUE(tools::EncodeGemFont(font).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GemFontWriterRefuses,
    testing::Values(
        BadFont{"AscentAndDescentTooTall", [](tools::BitmapFont* f) { f->ascent = 9; }},
        BadFont{"NoHeight", [](tools::BitmapFont* f) { f->height = 0; }},
        BadFont{"LastPast255", [](tools::BitmapFont* f) { f->first = 226, f->last = 256; }},
        BadFont{"GlyphCountWrong", [](tools::BitmapFont* f) { f->glyphs.pop_back(); }},
        BadFont{"InkSizeWrong", [](tools::BitmapFont* f) { f->glyphs[0].ink.push_back(1); }},
        BadFont{"NoGlyphAtAll",
                [](tools::BitmapFont* f) {
                  for (tools::Glyph& g : f->glyphs) g = tools::Glyph{};
                }}),
    [](const testing::TestParamInfo<BadFont>& info) { return info.param.label; });

// The fonts as the program loads them, from the built image library.
class BuiltFont : public testing::Test {
 protected:
  void Load(const char* name) {
    const std::string path = std::string(BROVIK_DATA_DIR) + "/zorb.gxl";
    ASSERT_EQ(formats::OpenLibrary(&library_, path.c_str()), 0)
        << path << " (build the data target)";
    open_ = true;
    ASSERT_EQ(formats::LoadFont(&library_, name, &font_), 0) << name;
  }
  void TearDown() override {
    if (open_) formats::CloseLibrary(&library_);
  }
  // Rows and columns of a glyph that carry ink, as [min, max]; min > max when blank.
  void InkBox(int code, int* left, int* right, int* top, int* bottom) const {
    *left = *top = 1000;
    *right = *bottom = -1;
    for (int y = 0; y < font_.height; ++y) {
      for (int x = 0; x < font_.width[code]; ++x) {
        if (!Ink(font_, code, x, y)) continue;
        *left = std::min(*left, x);
        *right = std::max(*right, x);
        *top = std::min(*top, y);
        *bottom = std::max(*bottom, y);
      }
    }
  }
  int TextWidth(const std::string& text) const {
    int width = 0;
    for (unsigned char c : text)
      if (c >= font_.first && c <= font_.last) width += font_.width[c];
    return width;
  }

  // A glyph's ink as rows of '#' and '.', to compare glyphs of any width.
  std::string Picture(int code) const {
    std::string rows;
    for (int y = 0; y < font_.height; ++y) {
      for (int x = 0; x < font_.width[code]; ++x) rows += Ink(font_, code, x, y) ? '#' : '.';
      rows += '\n';
    }
    return rows;
  }

  formats::ImageLibrary library_{};
  bool open_ = false;
  formats::Font font_;
};

// Digit i is drawn with its cell's top-left at (35 + 45 i, 110); the white window it shows in is
// (21, 112)-(605, 153) and only that is repainted between numbers.
TEST_F(BuiltFont, TitleDigitsFitTheDigitWindow) {
  ASSERT_NO_FATAL_FAILURE(Load("ttl14_46.gft"));
  EXPECT_LE(font_.height, 44);
  EXPECT_LE(110 + font_.height - 1, 153);
  const int cellWidth = font_.width[static_cast<int>('0')];
  EXPECT_LE(cellWidth, 40);
  EXPECT_LE(35 + 45 * 12 + cellWidth - 1, 605) << "the ones digit reaches past the window";
  EXPECT_EQ(font_.width[static_cast<int>(' ')], cellWidth) << "a blank cell must cover a digit";
  int left, right, top, bottom;
  InkBox(' ', &left, &right, &top, &bottom);
  EXPECT_LT(right, left) << "the blank cell has ink";
  for (int c = '0'; c <= '9'; ++c) {
    SCOPED_TRACE(std::string("digit ") + static_cast<char>(c));
    EXPECT_EQ(font_.width[c], cellWidth);
    InkBox(c, &left, &right, &top, &bottom);
    EXPECT_GE(top, 2) << "ink above the window";
    EXPECT_GE(right - left + 1, 20);
    EXPECT_LE(right - left + 1, 34);
    EXPECT_GE(bottom - top + 1, 32);
    EXPECT_LE(bottom - top + 1, 38);
    // Vertically centred in window rows 112..153 (cell rows 2..43), give or take two rows.
    EXPECT_LE(std::abs((top - 2) - (43 - bottom)), 2);
  }
}

TEST_F(BuiltFont, TextFontHasEveryPrintableCharacterInAn8By14Cell) {
  ASSERT_NO_FATAL_FAILURE(Load("bit8x14.gft"));
  EXPECT_EQ(font_.height, 14);
  EXPECT_LE(font_.first, 32);
  EXPECT_GE(font_.last, 126);
  for (int c = 32; c <= 126; ++c) {
    EXPECT_EQ(font_.width[c], 8) << "code " << c;
    int left, right, top, bottom;
    InkBox(c, &left, &right, &top, &bottom);
    if (c != ' ') {
      EXPECT_LE(left, right) << "code " << c << " is blank";
    }
  }
  // Hot-key letters are underlined two rows under the base line, inside the cell.
  const int underline = font_.height - font_.descent + 2;
  EXPECT_LT(underline, font_.height);
  int left, right, top, bottom;
  InkBox('H', &left, &right, &top, &bottom);
  EXPECT_EQ(bottom, font_.ascent - 1) << "capitals stand on the base line";
}

// Labels run up their column from y = 105; the label strip ends at row 1.
TEST_F(BuiltFont, LabelFontFitsTheLongestLabelInTheStrip) {
  ASSERT_NO_FATAL_FAILURE(Load("bit5x7.gft"));
  EXPECT_EQ(font_.height, 7);
  const std::string longest = "HUNDRED THOUSANDS";
  EXPECT_LE(TextWidth(longest), 105);
  for (const char* label : {"TRILLIONS", "HUNDRED BILLIONS", "TEN BILLIONS", "BILLIONS",
                            "HUNDRED MILLIONS", "TEN MILLIONS", "MILLIONS", "HUNDRED THOUSANDS",
                            "TEN THOUSANDS", "THOUSANDS", "HUNDREDS", "TENS", "ONES"}) {
    EXPECT_LE(TextWidth(label), TextWidth(longest)) << label;
    for (const char* p = label; *p; ++p) {
      int left, right, top, bottom;
      EXPECT_GT(font_.width[static_cast<unsigned char>(*p)], 0) << label;
      InkBox(static_cast<unsigned char>(*p), &left, &right, &top, &bottom);
      if (*p != ' ') {
        EXPECT_LE(left, right) << *p << " is blank";
      }
    }
  }
}

// The letters German, Spanish, Finnish and Brazilian Portuguese write with, each beside the
// letter it is made from: every font has each of them, none looks like its plain letter, and
// letters made from one plain letter all look different.
constexpr const char* kLetters = "äöüßÄÖÜáéíóúñ¿¡ÁÉÍÓÚÑãõçâêôàÃÕÇÂÊÔÀ";
constexpr const char* kPlainLetters = "aousAOUaeioun?!AEIOUNaocaeoaAOCAEOA";

class BuiltFontLetters : public BuiltFont, public testing::WithParamInterface<const char*> {};

TEST_P(BuiltFontLetters, HoldTheLettersOfEveryLanguage) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  const std::string letters = formats::Utf8ToLatin1(kLetters);
  const std::string plain = kPlainLetters;
  ASSERT_EQ(letters.size(), plain.size());
  std::map<char, std::vector<int>> fromPlain;
  for (size_t i = 0; i < letters.size(); ++i) {
    const int code = static_cast<unsigned char>(letters[i]);
    SCOPED_TRACE("code " + std::to_string(code));
    ASSERT_GT(font_.width[code], 0);
    int left, right, top, bottom;
    InkBox(code, &left, &right, &top, &bottom);
    EXPECT_LE(left, right) << "blank";
    EXPECT_NE(Picture(code), Picture(plain[i])) << "looks like " << plain[i];
    for (const int other : fromPlain[plain[i]])
      EXPECT_NE(Picture(code), Picture(other)) << "looks like code " << other;
    fromPlain[plain[i]].push_back(code);
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, BuiltFontLetters,
                         testing::Values("bit8x14.gft", "bit5x7.gft", "ttl14_46.gft"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, 5);
                         });

// Labels are capitals read up a 7-pixel column: an accented capital stands on the base line
// like every other letter of its label, and keeps the cell width of the plain letters.
TEST_F(BuiltFont, LabelCapitalsKeepTheirMarksAboveTheBaseLine) {
  ASSERT_NO_FATAL_FAILURE(Load("bit5x7.gft"));
  const std::string capitals = formats::Utf8ToLatin1("ÀÁÂÃÄÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÑ");
  for (const char c : capitals) {
    const int code = static_cast<unsigned char>(c);
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_EQ(font_.width[code], font_.width[static_cast<int>('A')]);
    int left, right, top, bottom;
    InkBox(code, &left, &right, &top, &bottom);
    EXPECT_EQ(bottom, font_.ascent - 1);
  }
}

// The label font the program derives at start-up turns the new letters with the rest.
TEST_F(BuiltFont, DerivedLabelFontTurnsTheNewLetters) {
  ASSERT_NO_FATAL_FAILURE(Load("bit5x7.gft"));
  gk::Font turned;
  ASSERT_EQ(gk::DeriveFont(font_, &turned, 1, gk::kConventional), 0);
  auto rows = [&](int code) {
    const size_t bytesPerRow = static_cast<size_t>(turned.imageWidth / 8);
    const auto begin = turned.glyphs.begin() + turned.start[code] * bytesPerRow;
    return std::vector<uint8_t>(begin, begin + turned.width[code] * bytesPerRow);
  };
  const std::string letters = formats::Utf8ToLatin1(kLetters);
  const std::string plain = kPlainLetters;
  for (size_t i = 0; i < letters.size(); ++i) {
    const int code = static_cast<unsigned char>(letters[i]);
    EXPECT_EQ(turned.width[code], font_.width[code]) << code;
    EXPECT_NE(rows(code), rows(plain[i])) << code << " turned looks like " << plain[i];
  }
  gk::FreeFont(&turned);
}

}  // namespace
