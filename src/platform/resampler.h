// Band-limited rate conversion of 8-bit recordings to the 16-bit output stream.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sk {

// Appends `in` (8-bit unsigned, 128 is silence) converted from inRate to outRate as 16-bit
// signed samples: exactly round(in.size() * outRate / inRate) of them, so a clip lasts as long
// at any rate. A windowed-sinc interpolator cut off just below the lower of the two Nyquist
// frequencies; beyond its ends the first and last samples are held, so a run that starts and
// ends at silence stays silent there. Rates must be positive.
void ResampleU8(std::span<const uint8_t> in, int inRate, int outRate, std::vector<int16_t>* out);

}  // namespace sk
