#include "numbers/bear_reward.h"

#include "screen/inks.h"
#include "screen/input.h"
#include "screen/layout.h"
#include "screen/resources.h"
#include "screen/screen_helpers.h"

namespace numbers {

namespace {

constexpr int kFrames = 3;
constexpr int kBearTransparent = shell::ink::kYellow;
constexpr int16_t kPathStartX = 10;
constexpr int16_t kPathStepX = 20;
constexpr int16_t kUpperPathY = 43;
// Below a lower panel the bear walks 42 rows under its top: y 228 for the panel at 186.
constexpr int16_t kLowerPathBelowTop = 42;

constexpr const char* kFrameNames[kFrames] = {"zbbear1.pcx", "zbbear2.pcx", "zbbear3.pcx"};

// Everything one reward loads; the animation points at the sprites, so they stay put.
struct Bear {
  gk::Image pictures[kFrames];
  gk::Sprite sprites[kFrames];
  gk::Animation walk;
  bool walking = false;  // all three frames and the animation are ready

  Bear() = default;
  Bear(const Bear&) = delete;
  Bear& operator=(const Bear&) = delete;
  ~Bear() {
    gk::AnimationFree(&walk);
    for (int i = 0; i < kFrames; ++i) {
      gk::FreeSprite(&sprites[i]);
      gk::ImageFree(&pictures[i]);
    }
  }
};

bool LoadFrame(Bear& bear, int i) {
  return shell::LoadImageWithFallback(&shell::resources.imageLibrary, kFrameNames[i],
                                      &bear.pictures[i]) == 0 &&
         shell::MakeSpriteWithFallback(&bear.sprites[i], bear.pictures[i]) == 0;
}

// False when not even the first frame could be made; without expanded memory that frame is
// all there is.
bool LoadBear(Bear& bear) {
  gk::SetTransparent(kBearTransparent);
  if (!LoadFrame(bear, 0)) return false;
  if (!shell::resources.emsAvailable) return true;
  if (!LoadFrame(bear, 1) || !LoadFrame(bear, 2)) return false;
  if (gk::AnimationCreate(&bear.walk, &bear.sprites[0], gk::kConventional) != 0 &&
      gk::AnimationCreate(&bear.walk, &bear.sprites[0], gk::kEms) != 0) {
    return false;
  }
  if (gk::AnimationAppend(&bear.walk, &bear.sprites[1]) != 0 ||
      gk::AnimationAppend(&bear.walk, &bear.sprites[2]) != 0) {
    return false;
  }
  bear.walking = true;
  return true;
}

void ShowBear(Bear& bear, int16_t panelTop) {
  const std::array<gk::Point, kBearPathPoints> path = BearPath(panelTop);
  shell::HiddenCursor hidden;
  if (!bear.walking) {
    (void)gk::PutSprite(bear.sprites[0], path.back().x, path.back().y);
    return;
  }
  // The kit paces each step (about 100 ms), so the walk takes long enough for a child to see.
  if (gk::AnimationStart(&bear.walk, path.data(), kBearPathPoints) != 0) return;
  (void)gk::AnimationStep(&bear.walk, kBearSteps);
  (void)gk::AnimationStop(&bear.walk);
}

}  // namespace

std::array<gk::Point, kBearPathPoints> BearPath(int16_t panelTop) {
  std::array<gk::Point, kBearPathPoints> path{};
  const int16_t y =
      panelTop == 0 ? kUpperPathY : static_cast<int16_t>(panelTop + kLowerPathBelowTop);
  for (int i = 0; i < kBearPathPoints; ++i) {
    path[static_cast<size_t>(i)] = {static_cast<int16_t>(kPathStartX + kPathStepX * i), y};
  }
  return path;
}

void BearReward(int16_t panelTop) {
  Bear bear;
  if (LoadBear(bear)) ShowBear(bear, panelTop);
  // Whatever the child presses or clicks only ends the reward.
  (void)shell::WaitForInput(shell::layout::kLeaveCorner.x, shell::layout::kLeaveCorner.y, true);
}

}  // namespace numbers
