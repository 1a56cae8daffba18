// Creative Voice Files: the blocks each output path plays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/media.h"

namespace formats {

// Sound card: sound data (1), continuation (2), silence (3), extended (8, 9) until a
// terminator or any other block type.
[[nodiscard]] int ParseVocForCard(const uint8_t* data, size_t size, VoiceClip* clip);
// Speaker: the first sound-data block only; an empty clip when a terminator comes first.
[[nodiscard]] int ParseVocForSpeaker(const uint8_t* data, size_t size, VoiceClip* clip);

}  // namespace formats
