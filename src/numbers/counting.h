// Counting by a step: the machine shows and says step, 2 * step, 3 * step, ... until a key or
// a click, or until the count would pass the limit.
#pragma once

#include <cstdint>

namespace numbers {

// The largest count shown; the 32-bit count never overflows on the way there.
constexpr int32_t kCountLimit = 2'147'000'000;

// The counting half of CountBy: shows and says `count`, then count + step and so on, one
// number about every second plus its speech, until input arrives or the limit is passed.
void CountUpFrom(int16_t step, int32_t count);

}  // namespace numbers
