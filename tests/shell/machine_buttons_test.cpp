// The side buttons and the clearing of the standard areas, drawn on the started machine.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "machine_test_support.h"

namespace {

using machine_test::StartedMachine;

struct Label {
  int x, y;
  const char* text;
  bool hot;  // underlined hot-key letter
};

struct Layout {
  const char* name;
  std::function<void()> draw;
  int top;    // first button's top row
  int count;  // buttons, 23 rows apart
  std::vector<Label> labels;
};

std::vector<Layout> Layouts() {
  return {
      {"entry A",
       [] { shell::DrawEntryButtons(true, shell::layout::EntryMode::kAny); },
       234,
       5,
       {{333, 237, "S", true},
        {341, 237, "ay", false},
        {326, 260, "W", true},
        {334, 260, "rite", false},
        {329, 283, "F", true},
        {337, 283, "orm", false},
        {324, 306, "C", true},
        {332, 306, "lear", false},
        {329, 329, "E", false},
        {337, 329, "x", true},
        {345, 329, "it", false}}},
      {"entry X",
       [] { shell::DrawEntryButtons(true, shell::layout::EntryMode::kQuiz); },
       257,
       4,
       {{333, 260, "S", true},
        {341, 260, "ay", false},
        {329, 283, "H", true},
        {337, 283, "elp", false},
        {324, 306, "C", true},
        {332, 306, "lear", false},
        {329, 329, "E", false},
        {337, 329, "x", true},
        {345, 329, "it", false}}},
      {"facts",
       [] { shell::DrawFactButtons(true); },
       257,
       4,
       {{333, 260, "S", true},
        {341, 260, "ay", false},
        {326, 283, "W", true},
        {334, 283, "rite", false},
        {329, 306, "F", true},
        {337, 306, "orm", false},
        {329, 329, "E", false},
        {337, 329, "x", true},
        {345, 329, "it", false}}},
  };
}

class ButtonPixels : public StartedMachine {
 protected:
  int Px(int x, int y) { return host_.Pixel(x, y); }
  // A row of the 8-pixel cell at (x, y) whose every pixel is colour 15: an underline.
  bool HasUnderline(int x, int y) {
    for (int row = y; row <= y + 16; ++row) {
      bool full = true;
      for (int col = x; col < x + 8 && full; ++col) full = Px(col, row) == 15;
      if (full) return true;
    }
    return false;
  }
};

class SideButtons : public ButtonPixels, public testing::WithParamInterface<int> {};

TEST_P(SideButtons, AreRaisedRedButtonsWithTheirLabels) {
  const Layout layout = Layouts()[GetParam()];
  SCOPED_TRACE(layout.name);
  shell::DrawEntryButtons(false, shell::layout::EntryMode::kAny);  // an empty column first
  const int hides = gk::MouseHideCount();
  layout.draw();
  EXPECT_EQ(gk::MouseHideCount(), hides) << "cursor hides and shows do not pair up";
  EXPECT_EQ(gk::SelectedFont(), &shell::resources.textFont);
  machine_test::SaveScreen(("buttons_" + std::to_string(GetParam())).c_str(), host_.Pixels());

  for (int k = 0; k < layout.count; ++k) {
    const int y1 = layout.top + 23 * k;
    const int y2 = y1 + 20;
    SCOPED_TRACE("button " + std::to_string(k));
    EXPECT_EQ(Px(318, y1 + 10), 15) << "left edge";
    EXPECT_EQ(Px(320, y1 + 10), 15) << "left edge, third column";
    EXPECT_EQ(Px(330, y1), 15) << "top edge";
    EXPECT_EQ(Px(370, y1 + 10), 8) << "right edge";
    EXPECT_EQ(Px(368, y1 + 10), 8) << "right edge, third column";
    EXPECT_EQ(Px(330, y2), 8) << "bottom edge";
    EXPECT_EQ(Px(370, y2), 8) << "bottom-right corner";
    EXPECT_EQ(Px(321, y1 + 10), 4) << "face";
    EXPECT_EQ(Px(367, y1 + 10), 4) << "face";
    if (k > 0) {
      EXPECT_EQ(Px(340, y1 - 1), 3) << "gap above";
    }
  }
  for (const Label& label : layout.labels) {
    SCOPED_TRACE(label.text);
    const int width = 8 * static_cast<int>(std::strlen(label.text));
    int ink = 0;
    for (int y = label.y; y < label.y + 14; ++y) {
      for (int x = label.x; x < label.x + width; ++x) {
        const int c = Px(x, y);
        EXPECT_TRUE(c == 15 || c == 4) << "(" << x << "," << y << ") colour " << c;
        if (c == 15) ++ink;
      }
    }
    EXPECT_GT(ink, 6) << "no text drawn";
    if (label.hot) {
      EXPECT_TRUE(HasUnderline(label.x, label.y)) << "hot letter not underlined";
    } else {
      for (int x = label.x; x < label.x + width; x += 8) {
        EXPECT_FALSE(HasUnderline(x, label.y)) << "plain letter at " << x << " underlined";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SideButtons, testing::Values(0, 1, 2), [](const testing::TestParamInfo<int>& info) {
      return std::string(info.param == 0 ? "EntryA" : info.param == 1 ? "EntryX" : "Facts");
    });

// A label's letters may take several bytes of UTF-8: the hot letter is underlined where it is
// drawn, and the letters after it follow it.
TEST_F(ButtonPixels, AHotLetterAfterLettersOfSeveralBytesIsUnderlinedInPlace) {
  struct Case {
    const char* marked;
    int hotCell;
  };
  for (const Case& c : {Case{"&Über", 0}, Case{"Ü&ber", 1}, Case{"Zurü&ck", 4}, Case{"Ñ&ü", 1}}) {
    SCOPED_TRACE(c.marked);
    shell::DrawButton({318, 234, 370, 254}, shell::kRaisedButton, lang::HotText{c.marked},
                      {324, 237}, 0, 0);
    const std::string plain = lang::PlainText(lang::HotText{c.marked});
    const int letters = gk::TextWidth(plain) / 8;
    for (int cell = 0; cell < letters; ++cell)
      EXPECT_EQ(HasUnderline(324 + 8 * cell, 237), cell == c.hotCell) << "cell " << cell;
    // The label as one text, drawn where it was: nothing changes but the underline.
    const std::vector<uint8_t> before = host_.Pixels();
    gk::SetTextColours(shell::ink::kButtonLabel, shell::ink::kButtonFace);
    gk::SetTextFlag(0);
    ASSERT_EQ(gk::DrawText(324, 237, plain), 0);
    for (int y = 237; y < 237 + 13; ++y)
      for (int x = 324; x < 324 + 8 * letters; ++x)
        ASSERT_EQ(host_.Pixel(x, y), before[y * 640 + x]) << x << "," << y;
  }
}

using Clearing = StartedMachine;

TEST_F(Clearing, HidingTheButtonsClearsTheirColumnOnly) {
  shell::DrawEntryButtons(true, shell::layout::EntryMode::kAny);
  shell::DrawFactButtons(false);
  // The fact layout's column starts below mode 'A''s top button, which stays.
  EXPECT_EQ(host_.Pixel(330, 234), 15);
  EXPECT_EQ(host_.Pixel(330, 254), 8);
  for (int y = 257; y <= 346; ++y) {
    for (int x = 318; x <= 370; ++x) ASSERT_EQ(host_.Pixel(x, y), 3) << x << "," << y;
  }
  shell::DrawEntryButtons(false, shell::layout::EntryMode::kQuiz);
  for (int y = 234; y <= 346; ++y) {
    for (int x = 318; x <= 370; ++x) ASSERT_EQ(host_.Pixel(x, y), 3) << x << "," << y;
  }
}

struct Area {
  const char* name;
  std::function<void()> clear;
  int x1, y1, x2, y2;
  int colour;
};

TEST_F(Clearing, StandardAreasGetTheirGroundColour) {
  const Area kAreas[] = {
      {"number window", [] { shell::ClearNumberWindow(); }, 21, 112, 605, 153, 15},
      {"text panel (3, 252)", [] { shell::ClearTextPanel(3, 252); }, 1, 250, 308, 346, 3},
      {"text panel (22, 190)", [] { shell::ClearTextPanel(22, 190); }, 20, 188, 327, 284, 3},
      {"word area", [] { shell::ClearWordArea(); }, 15, 167, 365, 246, 3},
  };
  for (const Area& area : kAreas) {
    SCOPED_TRACE(area.name);
    // A screen of another colour, so that both the area and its surroundings show.
    shell::FillRect(7, 0, 0, 639, 349);
    const int hides = gk::MouseHideCount();
    area.clear();
    EXPECT_EQ(gk::MouseHideCount(), hides);
    for (int y = area.y1 - 1; y <= area.y2 + 1; ++y) {
      for (int x = area.x1 - 1; x <= area.x2 + 1; ++x) {
        if (x < 0 || y < 0 || x > 639 || y > 349) continue;
        const bool inside = x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
        ASSERT_EQ(host_.Pixel(x, y), inside ? area.colour : 7) << x << "," << y;
      }
    }
  }
}

}  // namespace
