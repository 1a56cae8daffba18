// Creative Voice Files: the blocks each output path plays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sound_kit.h"

namespace formats {

// Sound card: sound data (1), continuation (2), silence (3), extended (8, 9) until a
// terminator or any other block type.
[[nodiscard]] int ParseVocForCard(const uint8_t* data, size_t size, sk::VoiceClip* clip);
// Speaker: the first sound-data block only; an empty clip when a terminator comes first.
[[nodiscard]] int ParseVocForSpeaker(const uint8_t* data, size_t size, sk::VoiceClip* clip);

}  // namespace formats
