// The bear reward on the headless host: the walk seen frame by frame, the still bear without
// expanded memory, the wait for one key or click, and every picture freed.
#include "numbers/bear_reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/library_writer.h"
#include "exercise_test_support.h"
#include "formats/image_library.h"
#include "library_members.h"

namespace {

using exercise_test::BearAt;
using exercise_test::BearSeen;
using exercise_test::BearsOnPath;
using exercise_test::kPathPoints;
using exercise_test::MemoryLeft;
using exercise_test::PathX;
using exercise_test::PathY;
using host::MouseButton;

bool SameMemory(const MemoryLeft& a, const MemoryLeft& b) {
  return a.conventional == b.conventional && a.ems == b.ems && a.xms == b.xms;
}

class BearRewardTest : public exercise_test::ExerciseMachine {
 protected:
  // Runs the reward at panel top `top` with every frame kept, ended by the Space Bar once the
  // walk is over.
  void RunCapturingFrames(int16_t top) {
    host_.ClearFrames();
    host_.SetFrameCapture(true);
    host_.PushKey(' ');
    host_.Script(1);
    numbers::BearReward(top);
    host_.SetFrameCapture(false);
  }
};

TEST_F(BearRewardTest, WalksThePathOneStepAtATimeWithTheFramesInTurn) {
  ASSERT_TRUE(shell::resources.emsAvailable);
  for (const int16_t top : {int16_t{186}, int16_t{0}}) {
    SCOPED_TRACE("panel top " + std::to_string(top));
    const MemoryLeft before = exercise_test::CurrentMemoryLeft();
    RunCapturingFrames(top);

    // Each captured frame shows one bear; together they show every point after the first, in
    // order, with the frames cycling 1, 2, 3, 1, ...
    std::vector<BearSeen> walk;
    std::vector<uint32_t> times;
    for (const auto& frame : host_.Frames()) {
      const std::vector<BearSeen> seen = BearsOnPath(frame.pixels, top);
      ASSERT_LE(seen.size(), 1u) << "more than one bear at " << frame.timeMs << " ms";
      if (seen.empty()) continue;
      if (!walk.empty() && walk.back().point == seen[0].point) continue;
      walk.push_back(seen[0]);
      times.push_back(frame.timeMs);
    }
    ASSERT_GE(walk.size(), 16u);
    const size_t first = walk.size() - 16;
    for (size_t i = 0; i < walk.size(); ++i) {
      const int point = static_cast<int>(i - first + 1);
      EXPECT_EQ(walk[i].point, point) << "step " << i;
      EXPECT_EQ(walk[i].frame, point % 3) << "at point " << point;
    }
    EXPECT_EQ(walk.back().point, kPathPoints - 1);
    // Paced so that a child sees the walk: 80 to 120 ms a step, 1.5 to 2 s in all.
    for (size_t i = first + 1; i < times.size(); ++i) {
      EXPECT_GE(times[i] - times[i - 1], 80u);
      EXPECT_LE(times[i] - times[i - 1], 120u);
    }
    const uint32_t walkMs = times.back() - times[first] + (times[first + 1] - times[first]);
    EXPECT_GE(walkMs, 1500u);
    EXPECT_LE(walkMs, 2000u);

    // The bear stays at the end of the walk while the program waits, with the ground it
    // crossed given back.
    const std::vector<uint8_t>& waiting = host_.Screen(0);
    const std::vector<BearSeen> still = BearsOnPath(waiting, top);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].point, 16);
    EXPECT_EQ(still[0].frame, 1);
    // The three frames, the sprites and the animation are held while the bear shows, and all
    // of it is given back afterwards.
    ASSERT_FALSE(host_.MemoryAtWaits().empty());
    EXPECT_LT(host_.MemoryAtWaits().back().conventional, before.conventional);
    EXPECT_TRUE(SameMemory(exercise_test::CurrentMemoryLeft(), before));
    EXPECT_EQ(host_.ScriptLeft(), 0u);
  }
}

TEST_F(BearRewardTest, LeavesTheGroundItCrossesAsItWas) {
  const std::vector<uint8_t> before = Page();
  host_.PushKey(' ');
  numbers::BearReward(186);
  // Only the last bear's rectangle differs.
  const std::vector<uint8_t> after = Page();
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool underBear =
          x >= PathX(16) && x < PathX(16) + 48 && y >= PathY(186) && y < PathY(186) + 35;
      if (underBear) continue;
      ASSERT_EQ(exercise_test::At(after, x, y), exercise_test::At(before, x, y)) << x << ", " << y;
    }
  }
}

TEST_F(BearRewardTest, AnyKeyOrClickEndsItAndIsNotPassedOn) {
  struct Input {
    const char* what;
    int key;  // 0: a click
    int x, y;
    MouseButton button;
  };
  const Input inputs[] = {
      {"Space", ' ', 0, 0, MouseButton::kLeft},
      {"Esc", 27, 0, 0, MouseButton::kLeft},
      {"a letter", 'x', 0, 0, MouseButton::kLeft},
      {"a left click", 0, 500, 300, MouseButton::kLeft},
      {"a right click", 0, 500, 300, MouseButton::kRight},
      {"a click in the leave corner", 0, 10, 10, MouseButton::kLeft},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.what);
    if (input.key != 0) {
      host_.PushKey(input.key);
    } else {
      exercise_test::Click(host_, input.x, input.y, input.button);
    }
    host_.PushKey('q');
    numbers::BearReward(186);
    ASSERT_EQ(host_.ScriptLeft(), 1u);
    EXPECT_EQ(shell::WaitForInput(0, 0, true).key, 'q');
  }
}

// The bear's colour 14 is its see-through colour, whatever colour another picture left set:
// where the picture has 14 the panel shows, everywhere else the bear.
testing::AssertionResult BearOverGround(const std::vector<uint8_t>& screen,
                                        const std::vector<uint8_t>& ground, int frame, int x,
                                        int y) {
  const pictures::Picture* bear = pictures::Need("zbbear" + std::to_string(frame + 1) + ".pcx");
  if (bear == nullptr || screen.empty()) return testing::AssertionFailure() << "no bear";
  int seeThrough = 0;
  for (int by = 0; by < bear->height; ++by) {
    for (int bx = 0; bx < bear->width; ++bx) {
      const int colour = bear->At(bx, by);
      seeThrough += colour == 14;
      const int want = colour == 14 ? exercise_test::At(ground, x + bx, y + by) : colour;
      if (exercise_test::At(screen, x + bx, y + by) != want) {
        return testing::AssertionFailure()
               << "(" << x + bx << ", " << y + by << ") is "
               << exercise_test::At(screen, x + bx, y + by) << ", expected " << want
               << " (picture colour " << colour << ")";
      }
    }
  }
  if (seeThrough == 0) return testing::AssertionFailure() << "the picture has no colour 14";
  return testing::AssertionSuccess();
}

TEST_F(BearRewardTest, ColourFourteenIsSeeThrough) {
  for (const bool ems : {true, false}) {
    SCOPED_TRACE(ems ? "walking" : "still");
    shell::resources.emsAvailable = ems;
    // A ground of every colour but 14 under the end of the walk, so that no colour of the
    // bear can pass for it.
    for (int y = 228; y < 228 + 40; ++y) {
      for (int x = 330; x < 330 + 60; ++x) gk::PutPixel(x, y, (x + y) % 14);
    }
    gk::SetTransparent(0);
    const std::vector<uint8_t> ground = Page();
    host_.PushKey(' ');
    Script();
    numbers::BearReward(186);
    EXPECT_TRUE(BearOverGround(host_.Screen(0), ground, ems ? 1 : 0, 330, 228));
  }
}

// A frame of the walk that cannot be loaded: with expanded memory the walk needs all three,
// so no bear shows, the child still ends the reward, and whatever was loaded is given back.
class BearFrameMissing : public BearRewardTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    RemoveFromLibrary(GetParam());
    if (HasFatalFailure()) return;
    BearRewardTest::SetUp();
  }
  // Writes the working folder's image library again without `missing`.
  static void RemoveFromLibrary(const std::string& missing) {
    std::vector<tools::LibraryMember> members = test_support::ReadLibraryMembers("zorb.gxl");
    const auto lowerName = [](std::string name) {
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return name;
    };
    const auto gone = std::remove_if(members.begin(), members.end(), [&](const auto& member) {
      return lowerName(member.name) == missing;
    });
    ASSERT_TRUE(gone != members.end()) << missing;
    members.erase(gone, members.end());
    test_support::WriteLibraryMembers("zorb.gxl", members);
  }
};

TEST_P(BearFrameMissing, WithExpandedMemoryNoBearShowsButTheRewardStillWaits) {
  ASSERT_TRUE(shell::resources.emsAvailable);
  for (const int16_t top : {int16_t{186}, int16_t{0}}) {
    SCOPED_TRACE("panel top " + std::to_string(top));
    const MemoryLeft before = exercise_test::CurrentMemoryLeft();
    const std::vector<uint8_t> ground = Page();
    host_.ClearFrames();
    host_.SetFrameCapture(true);
    host_.PushKey(' ');
    host_.PushKey('q');
    Script();
    numbers::BearReward(top);
    host_.SetFrameCapture(false);
    EXPECT_EQ(Page(), ground);
    for (const auto& frame : host_.Frames()) EXPECT_EQ(frame.pixels, ground);
    ASSERT_EQ(host_.ScriptLeft(), 1u);
    EXPECT_EQ(shell::WaitForInput(0, 0, true).key, 'q');
    EXPECT_TRUE(SameMemory(exercise_test::CurrentMemoryLeft(), before));
  }
}

INSTANTIATE_TEST_SUITE_P(SecondOrThird, BearFrameMissing,
                         testing::Values("zbbear2.pcx", "zbbear3.pcx"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param[6] == '2' ? "Second" : "Third");
                         });

// A machine without an expanded-memory driver.
class BearWithoutEms : public BearRewardTest {
 protected:
  gk::MemoryModel Memory() const override {
    gk::MemoryModel model = ExerciseMachine::Memory();
    model.emsDriver = false;
    return model;
  }
};

TEST_F(BearWithoutEms, StandsStillAtTheEndOfTheWalkFromTheFirstPictureAlone) {
  ASSERT_FALSE(shell::resources.emsAvailable);
  // What one bear picture and its sprite hold, loaded the way the reward loads them.
  const MemoryLeft start = exercise_test::CurrentMemoryLeft();
  gk::Image picture;
  gk::Sprite sprite;
  ASSERT_EQ(shell::LoadImageWithFallback(&shell::resources.imageLibrary, "zbbear1.pcx", &picture),
            0);
  ASSERT_EQ(shell::MakeSpriteWithFallback(&sprite, picture), 0);
  const long long oneFrame = start.conventional - exercise_test::CurrentMemoryLeft().conventional;
  gk::FreeSprite(&sprite);
  gk::ImageFree(&picture);
  ASSERT_GT(oneFrame, 0);

  for (const int16_t top : {int16_t{186}, int16_t{0}}) {
    SCOPED_TRACE("panel top " + std::to_string(top));
    const MemoryLeft ahead = exercise_test::CurrentMemoryLeft();
    RunCapturingFrames(top);

    // The first frame at the last point of the path, and never anywhere else.
    const std::vector<uint8_t>& waiting = host_.Screen(0);
    EXPECT_TRUE(BearAt(waiting, 0, 330, top == 0 ? 43 : 228));
    const std::vector<BearSeen> seen = BearsOnPath(waiting, top);
    ASSERT_EQ(seen.size(), 1u);
    for (const auto& frame : host_.Frames()) {
      for (const BearSeen& bear : BearsOnPath(frame.pixels, top)) {
        EXPECT_EQ(bear.point, 16);
        EXPECT_EQ(bear.frame, 0);
      }
    }
    // Only "zbbear1.pcx" was loaded: the memory held while the bear shows is one picture and
    // its sprite, in conventional memory, and it is given back.
    ASSERT_FALSE(host_.MemoryAtWaits().empty());
    const MemoryLeft held = host_.MemoryAtWaits().back();
    EXPECT_EQ(ahead.conventional - held.conventional, oneFrame);
    EXPECT_EQ(held.xms, ahead.xms);
    EXPECT_TRUE(SameMemory(exercise_test::CurrentMemoryLeft(), ahead));
  }
}

// Nowhere to put a picture: no bear, but the reward still waits for the child.
class BearWithoutMemory : public exercise_test::ExerciseMachine {};

TEST_F(BearWithoutMemory, ShowsNothingButStillWaitsForOneInput) {
  for (const bool ems : {true, false}) {
    SCOPED_TRACE(ems ? "with expanded memory" : "without expanded memory");
    shell::resources.emsAvailable = ems;
    gk::MemoryModel model = gk::CurrentMemoryModel();
    model.conventionalBytes = 0;
    model.emsBytes = 0;
    model.xmsBytes = 0;
    gk::SetMemoryModel(model);
    const std::vector<uint8_t> before = Page();
    host_.PushKey(' ');
    host_.PushKey('q');
    numbers::BearReward(186);
    EXPECT_EQ(Page(), before);
    ASSERT_EQ(host_.ScriptLeft(), 1u);
    EXPECT_EQ(shell::WaitForInput(0, 0, true).key, 'q');
  }
}

}  // namespace
