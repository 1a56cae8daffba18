// VOC block walking of arbitrary bytes, for both output paths.
#include <cstddef>
#include <cstdint>

#include "formats/voc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  formats::VoiceClip clip;
  (void)formats::ParseVocForCard(data, size, &clip);
  size_t samples = 0;
  for (const formats::VoicePiece& piece : clip.pieces) {
    if (piece.rate <= 0) __builtin_trap();
    samples += piece.samples.size();
  }
  if (samples > size) __builtin_trap();
  (void)formats::ParseVocForSpeaker(data, size, &clip);
  if (clip.pieces.size() > 1) __builtin_trap();
  return 0;
}
