// The reward for a number formed word by word: a small bear walks across the exercise panel,
// or stands at the end of its walk where expanded memory is missing.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics_kit.h"

namespace numbers {

// The walk: 17 points, 20 pixels apart, along y 43 for a panel at the top of the screen and
// 42 rows below the panel's top otherwise (y 228 for the entry's panel at 186).
constexpr int kBearPathPoints = 17;
constexpr int kBearSteps = kBearPathPoints - 1;
std::array<gk::Point, kBearPathPoints> BearPath(int16_t panelTop);

// Shows the bear for the exercise panel at `panelTop`, waits for one key or click, and frees
// every bear picture before returning.
void BearReward(int16_t panelTop);

}  // namespace numbers
