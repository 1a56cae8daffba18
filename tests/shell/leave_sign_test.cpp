// The leave sign the activities show in the top-left corner: its own picture, drawn over the
// machine and taken away again without a trace.
#include <gtest/gtest.h>

#include <vector>

#include "machine_test_support.h"
#include "screen/screen_helpers.h"

namespace {

using machine_test::At;
using machine_test::StartedMachine;

constexpr int kSignWidth = 46;
constexpr int kSignHeight = 61;

class LeaveSign : public StartedMachine {};

TEST_F(LeaveSign, MainScreenShowsNoSignInTheCorner) {
  const pictures::Picture* zorb = pictures::Need("zorb.pcx");
  ASSERT_NE(zorb, nullptr);
  const std::vector<uint8_t> screen = host_.Pixels();
  // Left of the first label column: the machine's own sky, nothing drawn over it.
  for (int y = 0; y < kSignHeight; ++y) {
    for (int x = 0; x < 39; ++x) {
      ASSERT_EQ(At(screen, x, y), zorb->At(x, y)) << x << "," << y;
    }
  }
  EXPECT_FALSE(shell::LeaveSignShown());
}

TEST_F(LeaveSign, DrawnAtTheCornerAndRemovedWithoutATrace) {
  const pictures::Picture* sign = pictures::Need("zbleave.pcx");
  ASSERT_NE(sign, nullptr);
  ASSERT_EQ(sign->width, kSignWidth);
  ASSERT_EQ(sign->height, kSignHeight);
  // Something other than the sky under the sign, so that a restore from the picture or a
  // clear would show.
  for (int y = 20; y <= 70; ++y) {
    for (int x = 10; x <= 60; ++x) gk::PutPixel(x, y, (x + y) % 16);
  }
  const std::vector<uint8_t> before = host_.Pixels();

  shell::DrawLeaveSign();
  EXPECT_TRUE(shell::LeaveSignShown());
  const std::vector<uint8_t> shown = host_.Pixels();
  for (int y = 0; y < host::kScreenHeight; ++y) {
    for (int x = 0; x < host::kScreenWidth; ++x) {
      // The sign's sky lets what was there show through.
      const bool onSign = x < kSignWidth && y < kSignHeight && sign->At(x, y) != 11;
      const int expected = onSign ? sign->At(x, y) : At(before, x, y);
      ASSERT_EQ(At(shown, x, y), expected) << x << "," << y;
    }
  }
  int signPixels = 0;
  for (int y = 0; y < kSignHeight; ++y) {
    for (int x = 0; x < kSignWidth; ++x) signPixels += sign->At(x, y) != 11;
  }
  EXPECT_GT(signPixels, kSignWidth * kSignHeight / 4) << "hardly any sign is drawn";
  // Drawing it again keeps the first copy of what was under it.
  shell::DrawLeaveSign();

  shell::RemoveLeaveSign();
  EXPECT_FALSE(shell::LeaveSignShown());
  EXPECT_EQ(host_.Pixels(), before);
  // A second removal has nothing left to put back.
  shell::RemoveLeaveSign();
  EXPECT_EQ(host_.Pixels(), before);
}

// Without memory to keep what lies under it, a sign could never be taken away again: none is
// drawn, and the corner is left as it was.
TEST_F(LeaveSign, NotDrawnWhenItsGroundCannotBeKept) {
  const gk::MemoryModel memory = gk::CurrentMemoryModel();
  gk::MemoryModel full = memory;
  full.conventionalBytes = kSignWidth * kSignHeight - 1;
  gk::SetMemoryModel(full);
  const std::vector<uint8_t> before = host_.Pixels();
  shell::DrawLeaveSign();
  const bool shown = shell::LeaveSignShown();
  const std::vector<uint8_t> drawn = host_.Pixels();
  shell::RemoveLeaveSign();
  gk::SetMemoryModel(memory);
  EXPECT_FALSE(shown);
  EXPECT_EQ(drawn, before);
  EXPECT_EQ(host_.Pixels(), before);
  // With the memory back it is drawn as usual.
  shell::DrawLeaveSign();
  EXPECT_TRUE(shell::LeaveSignShown());
  EXPECT_NE(host_.Pixels(), before);
  shell::RemoveLeaveSign();
  EXPECT_EQ(host_.Pixels(), before);
}

}  // namespace
