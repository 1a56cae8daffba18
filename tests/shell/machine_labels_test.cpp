// The place-value labels over the digit window, in whole program runs: shown after start-up,
// toggled by Space and by a click on the label strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine_test_support.h"
#include "pictures/built_pictures.h"
#include "shell/program.h"

namespace {

using machine_test::At;

constexpr const char* kLabels[13] = {"TRILLIONS", "HUNDRED BILLIONS",  "TEN BILLIONS",
                                     "BILLIONS",  "HUNDRED MILLIONS",  "TEN MILLIONS",
                                     "MILLIONS",  "HUNDRED THOUSANDS", "TEN THOUSANDS",
                                     "THOUSANDS", "HUNDREDS",          "TENS",
                                     "ONES"};

// Label i lies in the 7-pixel column starting at x = 41 + 45 i, running up from row 106.
constexpr int kColumnWidth = 7;
int ColumnLeft(int i) { return 41 + 45 * i; }
// Below it the picture draws the digit window's frame.
constexpr int kLowestLabelRow = 107;
bool IsGroupName(int i) { return i == 0 || i == 3 || i == 6 || i == 9; }

struct ColumnInk {
  int red = 0;    // colour 4
  int black = 0;  // colour 0
  int top = 999;  // first row with ink
};

ColumnInk Ink(const std::vector<uint8_t>& screen, int i) {
  ColumnInk ink;
  for (int y = 0; y <= kLowestLabelRow; ++y) {
    for (int x = ColumnLeft(i); x < ColumnLeft(i) + kColumnWidth; ++x) {
      const int c = At(screen, x, y);
      if (c == 4) ++ink.red;
      if (c == 0) ++ink.black;
      if ((c == 4 || c == 0) && y < ink.top) ink.top = y;
    }
  }
  return ink;
}

void ExpectLabelsShown(const std::vector<uint8_t>& screen, const char* when) {
  ASSERT_FALSE(screen.empty()) << when << ": the program never waited there";
  for (int i = 0; i < 13; ++i) {
    const ColumnInk ink = Ink(screen, i);
    if (IsGroupName(i)) {
      EXPECT_GT(ink.red, 10) << when << ": " << kLabels[i] << " should be red";
      EXPECT_EQ(ink.black, 0) << when << ": " << kLabels[i] << " has black ink";
    } else {
      EXPECT_GT(ink.black, 10) << when << ": " << kLabels[i] << " should be black";
      EXPECT_EQ(ink.red, 0) << when << ": " << kLabels[i] << " has red ink";
    }
  }
  // The text runs upward from the digit window: long labels reach far up, short ones do not.
  EXPECT_LT(Ink(screen, 7).top, 40) << when << ": HUNDRED THOUSANDS is too short";
  EXPECT_GT(Ink(screen, 12).top, 70) << when << ": ONES reaches too high";
  EXPECT_LT(Ink(screen, 12).top, 106) << when << ": ONES is not above row 106";
}

// With the labels hidden the strip shows the machine picture as it is.
void ExpectLabelsHidden(const std::vector<uint8_t>& screen, const char* when) {
  ASSERT_FALSE(screen.empty()) << when << ": the program never waited there";
  const pictures::Picture* zorb = pictures::BuiltLibrary::Get().Load("zorb.pcx");
  ASSERT_NE(zorb, nullptr);
  int differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y <= 111; ++y) {
    for (int x = 18; x <= 582; ++x) {
      if (At(screen, x, y) != zorb->At(x, y) && differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  EXPECT_EQ(differing, 0) << when << ": the label strip differs from zorb.pcx, first at (" << firstX
                          << "," << firstY << ")";
}

// Every pixel the labels change lies in a label column above the digit window.
void ExpectOnlyColumnsDiffer(const std::vector<uint8_t>& shown,
                             const std::vector<uint8_t>& hidden) {
  ASSERT_FALSE(shown.empty());
  ASSERT_FALSE(hidden.empty());
  for (int y = 0; y < host::kScreenHeight; ++y) {
    for (int x = 0; x < host::kScreenWidth; ++x) {
      if (At(shown, x, y) == At(hidden, x, y)) continue;
      const int i = (x - 41) / 45;
      const bool inColumn = x >= 41 && i <= 12 && x - ColumnLeft(i) < kColumnWidth;
      ASSERT_TRUE(inColumn && y <= kLowestLabelRow) << "labels change (" << x << "," << y << ")";
    }
  }
}

class LabelRun : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(data_.Ready()) << data_.Error(); }
  machine_test::DataCopy data_;
  machine_test::ProbeHost host_;
};

TEST_F(LabelRun, SpaceAndStripClicksToggleThem) {
  const size_t base = machine_test::DataCopy::HasNotice() ? 1 : 0;
  if (base) host_.PushKey(' ');
  host_.PushKey(' ');
  host_.PushKey(' ');
  host_.PushClick(host::MouseButton::kLeft, 100, 108);  // the strip's bottom edge
  host_.PushClick(host::MouseButton::kRight, 100, 108);
  host_.PushKey(27);
  host_.PushKey('y');
  host_.PushKey(' ');
  host_.Script(host_.ScriptLeft());
  EXPECT_EQ(shell::RunProgram(&host_), 0);
  host::SetCurrent(nullptr);

  machine_test::SaveScreen("main_screen", host_.Screen(base));
  machine_test::SaveScreen("labels_hidden", host_.Screen(base + 1));
  ExpectLabelsShown(host_.Screen(base), "after start-up");
  ExpectLabelsHidden(host_.Screen(base + 1), "after the first Space");
  ExpectLabelsShown(host_.Screen(base + 2), "after the second Space");
  ExpectLabelsHidden(host_.Screen(base + 3), "after a left click at (100, 108)");
  ExpectLabelsShown(host_.Screen(base + 4), "after a right click at (100, 108)");
  ExpectOnlyColumnsDiffer(host_.Screen(base + 2), host_.Screen(base + 3));
}

TEST_F(LabelRun, EachRunStartsWithTheLabelsShown) {
  // A run that ends with the labels hidden must not leave the next run hiding them.
  for (int run = 0; run < 2; ++run) {
    machine_test::ProbeHost probe;
    const size_t base = machine_test::DataCopy::HasNotice() ? 1 : 0;
    if (base) probe.PushKey(' ');
    probe.PushKey(' ');
    probe.PushKey(27);
    probe.PushKey('y');
    probe.PushKey(' ');
    probe.Script(probe.ScriptLeft());
    shell::RunProgram(&probe);
    host::SetCurrent(nullptr);
    ExpectLabelsShown(probe.Screen(base), ("run " + std::to_string(run)).c_str());
    ExpectLabelsHidden(probe.Screen(base + 1), ("run " + std::to_string(run)).c_str());
  }
}

}  // namespace
