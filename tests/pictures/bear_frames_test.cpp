// The walking bear's frames are sprites with colour 14 transparent: the bear must be closed,
// so that no transparent pixel sits inside it.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "built_pictures.h"
#include "numbers/activities.h"

namespace {

using pictures::Need;
using pictures::Picture;

constexpr int kTransparent = 14;

// Colour-14 pixels that cannot be reached from the picture's edge through colour 14 (4-way).
int EnclosedTransparent(const Picture& picture, int* firstX, int* firstY) {
  std::vector<uint8_t> reached(picture.pixels.size(), 0);
  std::deque<std::pair<int, int>> queue;
  auto visit = [&](int x, int y) {
    if (picture.At(x, y) != kTransparent) return;
    uint8_t& mark = reached[static_cast<size_t>(y) * picture.width + x];
    if (mark) return;
    mark = 1;
    queue.emplace_back(x, y);
  };
  for (int x = 0; x < picture.width; ++x) {
    visit(x, 0);
    visit(x, picture.height - 1);
  }
  for (int y = 0; y < picture.height; ++y) {
    visit(0, y);
    visit(picture.width - 1, y);
  }
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    visit(x + 1, y);
    visit(x - 1, y);
    visit(x, y + 1);
    visit(x, y - 1);
  }
  int enclosed = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y) == kTransparent &&
          !reached[static_cast<size_t>(y) * picture.width + x]) {
        if (enclosed++ == 0) {
          *firstX = x;
          *firstY = y;
        }
      }
    }
  }
  return enclosed;
}

TEST(EnclosedTransparent, FindsAHoleAndOnlyTheHole) {
  // 5 x 5: transparent ring, a bear pixel block with one transparent pixel in its middle.
  Picture picture{5, 5, std::vector<uint8_t>(25, kTransparent)};
  for (int y = 1; y <= 3; ++y) {
    for (int x = 1; x <= 3; ++x) picture.pixels[y * 5 + x] = 6;
  }
  int x = -1, y = -1;
  EXPECT_EQ(EnclosedTransparent(picture, &x, &y), 0);
  picture.pixels[2 * 5 + 2] = kTransparent;
  EXPECT_EQ(EnclosedTransparent(picture, &x, &y), 1);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
}

TEST(BearFrames, ShareOneSizeAndHaveNoHoles) {
  const Picture* first = Need("zbbear1.pcx");
  ASSERT_NE(first, nullptr);
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "zbbear" + std::to_string(k) + ".pcx";
    const Picture* frame = Need(name);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, first->width) << name;
    EXPECT_EQ(frame->height, first->height) << name;
    // The corners are the ground the sprite leaves out.
    EXPECT_EQ(frame->At(0, 0), kTransparent) << name;
    EXPECT_EQ(frame->At(frame->width - 1, frame->height - 1), kTransparent) << name;
    int x = -1, y = -1;
    EXPECT_EQ(EnclosedTransparent(*frame, &x, &y), 0)
        << name << " has transparent pixels inside the bear, first at (" << x << "," << y << ")";
  }
}

TEST(BearFrames, QuizRewardFitsItsSavedCorner) {
  // Drawn at (505, 0); the entry screen restores only (500, 0)-(639, 117) afterwards.
  const Picture* reward = Need("zbbear4.pcx");
  ASSERT_NE(reward, nullptr);
  EXPECT_LE(505 + reward->width - 1, 639);
  EXPECT_LE(reward->height - 1, 117);
}

// The quiz reward is made into a sprite with whatever transparent colour is in force then: 7
// from start-up, or 14 after a bear walked. Its ground is 11 and it uses neither 7 nor 14, so
// the bear shows the same either way.
TEST(BearFrames, QuizRewardDrawsTheSameWithEitherTransparentColour) {
  const Picture* reward = Need("zbbear4.pcx");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->At(0, 0), numbers::kRewardBearTransparent);
  EXPECT_EQ(reward->At(reward->width - 1, reward->height - 1), numbers::kRewardBearTransparent);
  int forbidden = 0;
  for (const uint8_t c : reward->pixels) forbidden += c == 7 || c == 14;
  EXPECT_EQ(forbidden, 0);
}

}  // namespace
