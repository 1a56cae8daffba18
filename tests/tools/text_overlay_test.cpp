// Labels drawn into pictures: the list format and the drawing of character cells.
#include "common/text_overlay.h"

#include <gtest/gtest.h>

namespace {

TEST(TextList, ReadsItemsKeepingTheTextAsWritten) {
  std::vector<tools::TextItem> items;
  std::string error;
  ASSERT_TRUE(tools::ParseTextList("# comment\n\n10 20 15 4 Say\r\n-3 7 0 -1  two  blanks \n",
                                   &items, &error))
      << error;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].x, 10);
  EXPECT_EQ(items[0].y, 20);
  EXPECT_EQ(items[0].foreground, 15);
  EXPECT_EQ(items[0].background, 4);
  EXPECT_EQ(items[0].text, "Say");
  EXPECT_EQ(items[1].x, -3);
  EXPECT_EQ(items[1].background, -1);
  EXPECT_EQ(items[1].text, " two  blanks ");
}

class TextListRefuses : public testing::TestWithParam<const char*> {};

TEST_P(TextListRefuses, NamingTheLine) {
  std::vector<tools::TextItem> items;
  std::string error;
  EXPECT_FALSE(tools::ParseTextList(std::string("1 1 1 1 fine\n") + GetParam(), &items, &error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextListRefuses,
                         testing::Values("1 2 3 4", "1 2 3 4 ", "1 2 16 0 x", "1 2 3 -2 x",
                                         "1 2 -1 0 x", "a 2 3 4 x", "1 2 3"));

// A 2-code font: 'A' is a 3 x 2 glyph with ink on its diagonal-ish pattern, 'B' has no glyph.
tools::BitmapFont TinyFont() {
  tools::BitmapFont font;
  font.first = 'A';
  font.last = 'B';
  font.height = 2;
  font.ascent = 2;
  font.glyphs = {tools::Glyph{3, {1, 0, 1, 0, 1, 0}}, tools::Glyph{}};
  return font;
}

std::vector<uint8_t> Rows(const tools::IndexedPicture& p) { return p.pixels; }

TEST(DrawText, OpaqueCellsPaintTheBackgroundAndSkipCodesWithoutGlyphs) {
  tools::IndexedPicture picture{8, 3, std::vector<uint8_t>(24, 7)};
  tools::DrawTextItem(TinyFont(), tools::TextItem{1, 1, 2, 9, "ABZA"}, &picture);
  EXPECT_EQ(Rows(picture), (std::vector<uint8_t>{7, 7, 7, 7, 7, 7, 7, 7,  //
                                                 7, 2, 9, 2, 2, 9, 2, 7,  //
                                                 7, 9, 2, 9, 9, 2, 9, 7}));
}

TEST(DrawText, InkOnlyLeavesThePictureAndClipsAtItsEdges) {
  tools::IndexedPicture picture{4, 2, std::vector<uint8_t>(8, 7)};
  tools::DrawTextItem(TinyFont(), tools::TextItem{2, -1, 3, -1, "A"}, &picture);
  EXPECT_EQ(Rows(picture), (std::vector<uint8_t>{7, 7, 7, 3,  //
                                                 7, 7, 7, 7}));
}

}  // namespace
