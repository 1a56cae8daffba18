#include "formats/voc.h"

#include <cstring>

#include "formats/bytes.h"
#include "formats/errors.h"

namespace formats {
namespace {

constexpr char kSignature[] = "Creative Voice File\x1a";
constexpr size_t kSignatureSize = sizeof kSignature - 1;
constexpr size_t kHeaderSize = 26;
constexpr size_t kBlockHeaderSize = 4;
constexpr int kErrNotVoc = errors::kErrFormat;

enum BlockType : uint8_t {
  kTerminator = 0,
  kSoundData = 1,
  kContinuation = 2,
  kSilence = 3,
  kExtended = 8,
  kNewFormat = 9,
};
constexpr int kPack8BitUnsigned = 0;
constexpr int kCodec8BitUnsigned = 0;
constexpr uint32_t kHighestRate = 1000000;

int RateOf(int timeConstant) { return 1000000 / (256 - timeConstant); }

// Where the blocks start, or 0 for a file that is no VOC file.
size_t FirstBlock(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kHeaderSize || std::memcmp(data, kSignature, kSignatureSize) != 0) {
    return 0;
  }
  const size_t first = Le16(data + 20);
  if (first < kHeaderSize || first > size) return 0;
  return first;
}

struct Block {
  int type;
  const uint8_t* body;
  size_t length;
};

// The block at `at`; false at the end of the data, at a terminator, or when the block runs
// past the end (a damaged file plays up to its damage).
bool NextBlock(const uint8_t* data, size_t size, size_t* at, Block* block) {
  if (*at >= size || data[*at] == kTerminator) return false;
  if (size - *at < kBlockHeaderSize) return false;
  const uint8_t* p = data + *at;
  const size_t length = p[1] | (p[2] << 8) | (static_cast<size_t>(p[3]) << 16);
  if (length > size - *at - kBlockHeaderSize) return false;
  block->type = p[0];
  block->body = p + kBlockHeaderSize;
  block->length = length;
  *at += kBlockHeaderSize + length;
  return true;
}

// Adds 8-bit samples, mixing interleaved stereo down to mono.
void AddSamples(VoiceClip* clip, int rate, int channels, const uint8_t* samples, size_t n) {
  VoicePiece piece;
  piece.rate = rate;
  if (channels == 2) {
    piece.samples.resize(n / 2);
    for (size_t i = 0; i < n / 2; ++i) {
      piece.samples[i] = static_cast<uint8_t>((samples[2 * i] + samples[2 * i + 1] + 1) / 2);
    }
  } else {
    piece.samples.assign(samples, samples + n);
  }
  clip->pieces.push_back(std::move(piece));
}

}  // namespace

int ParseVocForCard(const uint8_t* data, size_t size, VoiceClip* clip) {
  clip->pieces.clear();
  size_t at = FirstBlock(data, size);
  if (at == 0) return kErrNotVoc;

  // Settings of an extended block wait for the sound-data block they apply to.
  bool extended = false;
  int extendedRate = 0;
  int extendedPack = 0;
  int extendedChannels = 1;
  // Continuations play at the rate of the sound data before them.
  int rate = 0;
  int channels = 1;

  Block block;
  while (NextBlock(data, size, &at, &block)) {
    if (block.type == kSoundData) {
      if (block.length < 2) break;
      int pack = block.body[1];
      rate = RateOf(block.body[0]);
      channels = 1;
      if (extended) {
        rate = extendedRate;
        pack = extendedPack;
        channels = extendedChannels;
        extended = false;
      }
      if (pack != kPack8BitUnsigned) break;
      AddSamples(clip, rate, channels, block.body + 2, block.length - 2);
    } else if (block.type == kContinuation) {
      if (rate == 0) break;
      AddSamples(clip, rate, channels, block.body, block.length);
    } else if (block.type == kSilence) {
      if (block.length < 3) break;
      VoicePiece piece;
      piece.rate = RateOf(block.body[2]);
      piece.silenceSamples = Le16(block.body) + 1u;
      clip->pieces.push_back(std::move(piece));
    } else if (block.type == kExtended) {
      if (block.length < 4) break;
      const int mode = block.body[3];
      if (mode > 1) break;
      extendedChannels = mode + 1;
      // The time constant counts both channels of a stereo recording.
      extendedRate = static_cast<int>(256000000u / (65536u - Le16(block.body))) / extendedChannels;
      extendedPack = block.body[2];
      extended = true;
    } else if (block.type == kNewFormat) {
      if (block.length < 12) break;
      const uint32_t newRate = Le32(block.body);
      const int bits = block.body[4];
      const int newChannels = block.body[5];
      const int codec = Le16(block.body + 6);
      if (newRate == 0 || newRate > kHighestRate || bits != 8 || codec != kCodec8BitUnsigned ||
          (newChannels != 1 && newChannels != 2)) {
        break;
      }
      rate = static_cast<int>(newRate);
      channels = newChannels;
      extended = false;
      AddSamples(clip, rate, channels, block.body + 12, block.length - 12);
    } else {
      break;
    }
  }
  return 0;
}

int ParseVocForSpeaker(const uint8_t* data, size_t size, VoiceClip* clip) {
  clip->pieces.clear();
  size_t at = FirstBlock(data, size);
  if (at == 0) return kErrNotVoc;
  Block block;
  while (NextBlock(data, size, &at, &block)) {
    if (block.type != kSoundData) continue;
    // The speaker plays 8-bit samples only.
    if (block.length < 2 || block.body[1] != kPack8BitUnsigned) return 0;
    AddSamples(clip, RateOf(block.body[0]), 1, block.body + 2, block.length - 2);
    return 0;
  }
  return 0;
}

}  // namespace formats
