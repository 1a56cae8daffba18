#include "formats/voc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/format_files.h"

namespace {

using formats_test::Bytes;
using formats_test::Fixture;

Bytes Block(int type, const Bytes& body) {
  Bytes out = {static_cast<uint8_t>(type), static_cast<uint8_t>(body.size()),
               static_cast<uint8_t>(body.size() >> 8), static_cast<uint8_t>(body.size() >> 16)};
  formats_test::Append(&out, body);
  return out;
}

Bytes Voc(const std::vector<Bytes>& blocks) {
  const std::string signature = "Creative Voice File\x1a";
  Bytes out(signature.begin(), signature.end());
  for (uint8_t b : {26, 0, 0x0A, 0x01, 0x29, 0x11}) out.push_back(b);
  for (const Bytes& block : blocks) formats_test::Append(&out, block);
  return out;
}

Bytes SoundData(int timeConstant, const Bytes& samples, int pack = 0) {
  Bytes body = {static_cast<uint8_t>(timeConstant), static_cast<uint8_t>(pack)};
  formats_test::Append(&body, samples);
  return Block(1, body);
}

const Bytes kTerminator = {0};

struct RealVoice {
  const char* file;
  size_t cardPieces;
  int cardRate;
  size_t cardSamples;
  int speakerRate;
  size_t speakerSamples;
};

// Rates and counts as decoded independently (see tests/fixtures/PROVENANCE.md).
const RealVoice kRealVoices[] = {
    {"voc/allegro_welcome.voc", 1, 22222, 24080, 22222, 24080},
    {"voc/sox_monkey.voc", 1, 8130, 1652, 8130, 1652},
    {"voc/generated/sox_mono_u8_11025.voc", 1, 10989, 2240, 10989, 2240},
    // Extended block 8 says stereo: the card mixes the 3304 bytes down to 1652 samples; the
    // speaker takes the sound-data block as it is.
    {"voc/generated/sox_stereo_u8.voc", 1, 8130, 1652, 8130, 3304},
    // 16-bit signed samples in a block 9: nothing the kit can play, and no block 1.
    {"voc/generated/sox_mono_s16.voc", 0, 0, 0, 0, 0},
};

TEST(Voc, RealRecordings) {
  for (const RealVoice& real : kRealVoices) {
    SCOPED_TRACE(real.file);
    const Bytes file = Fixture(real.file);
    ASSERT_FALSE(file.empty());
    formats::VoiceClip card;
    ASSERT_EQ(formats::ParseVocForCard(file.data(), file.size(), &card), 0);
    ASSERT_EQ(card.pieces.size(), real.cardPieces);
    if (real.cardPieces > 0) {
      EXPECT_EQ(card.pieces[0].rate, real.cardRate);
      EXPECT_EQ(card.pieces[0].samples.size(), real.cardSamples);
    }
    formats::VoiceClip speaker;
    ASSERT_EQ(formats::ParseVocForSpeaker(file.data(), file.size(), &speaker), 0);
    if (real.speakerSamples == 0) {
      EXPECT_TRUE(speaker.pieces.empty());
    } else {
      ASSERT_EQ(speaker.pieces.size(), 1u);
      EXPECT_EQ(speaker.pieces[0].rate, real.speakerRate);
      EXPECT_EQ(speaker.pieces[0].samples.size(), real.speakerSamples);
    }
  }
}

TEST(Voc, SamplesAreTheBlocksBytes) {
  const Bytes file = Fixture("voc/sox_monkey.voc");
  formats::VoiceClip clip;
  ASSERT_EQ(formats::ParseVocForSpeaker(file.data(), file.size(), &clip), 0);
  ASSERT_EQ(clip.pieces.size(), 1u);
  const size_t first = 26 + 4 + 2;  // header, block header, time constant and pack
  EXPECT_EQ(clip.pieces[0].samples, Bytes(file.begin() + first, file.begin() + first + 1652));
}

TEST(Voc, CardWalksEveryPlayableBlock) {
  const Bytes file = Voc({
      SoundData(156, {1, 2, 3}),     // 1000000 / 100 = 10000 Hz
      Block(2, {4, 5}),              // continuation at the same rate
      Block(3, {0x63, 0x00, 206}),   // 100 samples of silence at 20000 Hz
      Block(8, {0x00, 0x83, 0, 0}),  // 256000000 / 0x7D00 = 8000 Hz, mono ...
      SoundData(0, {6, 7}),          // ... for this block, whatever its own constant
      Block(9, {0x11, 0x2B, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0, 8, 9}),  // 11025 Hz, 8-bit mono
      kTerminator, SoundData(156, {10}),  // after the terminator: never reached
  });
  formats::VoiceClip clip;
  ASSERT_EQ(formats::ParseVocForCard(file.data(), file.size(), &clip), 0);
  ASSERT_EQ(clip.pieces.size(), 5u);
  EXPECT_EQ(clip.pieces[0].rate, 10000);
  EXPECT_EQ(clip.pieces[0].samples, (Bytes{1, 2, 3}));
  EXPECT_EQ(clip.pieces[1].rate, 10000);
  EXPECT_EQ(clip.pieces[1].samples, (Bytes{4, 5}));
  EXPECT_EQ(clip.pieces[2].rate, 20000);
  EXPECT_TRUE(clip.pieces[2].samples.empty());
  EXPECT_EQ(clip.pieces[2].silenceSamples, 100u);
  EXPECT_EQ(clip.pieces[3].rate, 8000);
  EXPECT_EQ(clip.pieces[3].samples, (Bytes{6, 7}));
  EXPECT_EQ(clip.pieces[4].rate, 11025);
  EXPECT_EQ(clip.pieces[4].samples, (Bytes{8, 9}));
}

TEST(Voc, CardStopsAtBlocksItCannotPlay) {
  struct Case {
    const char* what;
    Bytes block;
  };
  const Case cases[] = {
      {"marker block", Block(4, {1, 0})},
      {"text block", Block(5, {'h', 'i', 0})},
      {"repeat block", Block(6, {2, 0})},
      {"4-bit packed data", SoundData(156, {1, 2}, 1)},
      {"16-bit new format", Block(9, {0x40, 0x1F, 0, 0, 16, 1, 4, 0, 0, 0, 0, 0, 1, 2})},
      {"new format without a rate", Block(9, {0, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0, 1})},
      {"extended block with packing", Block(8, {0x00, 0x83, 1, 0})},
      {"sound data too short", Block(1, {156})},
      {"silence too short", Block(3, {1, 0})},
      {"unknown type", Block(0x42, {})},
  };
  for (const Case& c : cases) {
    Bytes blocks = c.block;
    // The extended case has to be followed by the block it applies to.
    formats_test::Append(&blocks, SoundData(156, {9, 9}));
    const Bytes file = Voc({SoundData(156, {1}), blocks, kTerminator});
    formats::VoiceClip clip;
    ASSERT_EQ(formats::ParseVocForCard(file.data(), file.size(), &clip), 0) << c.what;
    ASSERT_EQ(clip.pieces.size(), 1u) << c.what;
    EXPECT_EQ(clip.pieces[0].samples, Bytes{1}) << c.what;
  }
}

TEST(Voc, ContinuationWithoutSoundDataBeforeItStops) {
  const Bytes file = Voc({Block(2, {1, 2}), SoundData(156, {3}), kTerminator});
  formats::VoiceClip clip;
  ASSERT_EQ(formats::ParseVocForCard(file.data(), file.size(), &clip), 0);
  EXPECT_TRUE(clip.pieces.empty());
}

TEST(Voc, StereoIsMixedDownToMono) {
  const Bytes file = Voc({Block(8, {0x00, 0x83, 0, 1}), SoundData(0, {10, 20, 0, 255, 7, 8}),
                          Block(2, {100, 200}), kTerminator});
  formats::VoiceClip clip;
  ASSERT_EQ(formats::ParseVocForCard(file.data(), file.size(), &clip), 0);
  ASSERT_EQ(clip.pieces.size(), 2u);
  EXPECT_EQ(clip.pieces[0].rate, 4000);  // the time constant counts both channels
  EXPECT_EQ(clip.pieces[0].samples, (Bytes{15, 128, 8}));
  EXPECT_EQ(clip.pieces[1].rate, 4000);
  EXPECT_EQ(clip.pieces[1].samples, (Bytes{150}));
}

TEST(Voc, SpeakerTakesTheFirstSoundDataBlockOnly) {
  const Bytes file = Voc({Block(5, {'a', 'b', 0}), Block(3, {9, 0, 100}), Block(8, {0, 0x83, 0, 0}),
                          SoundData(206, {1, 2, 3}), SoundData(156, {4}), kTerminator});
  formats::VoiceClip clip;
  ASSERT_EQ(formats::ParseVocForSpeaker(file.data(), file.size(), &clip), 0);
  ASSERT_EQ(clip.pieces.size(), 1u);
  EXPECT_EQ(clip.pieces[0].rate, 20000);
  EXPECT_EQ(clip.pieces[0].samples, (Bytes{1, 2, 3}));
}

TEST(Voc, SpeakerGetsAnEmptyClipWhenNothingCanBePlayed) {
  const std::vector<Bytes> files = {
      Voc({kTerminator, SoundData(156, {1})}),
      Voc({}),
      Voc({Block(5, {'x', 0})}),
      Voc({SoundData(156, {1, 2}, 2)}),
  };
  for (const Bytes& file : files) {
    formats::VoiceClip clip;
    clip.pieces.resize(3);  // whatever was there before goes
    ASSERT_EQ(formats::ParseVocForSpeaker(file.data(), file.size(), &clip), 0);
    EXPECT_TRUE(clip.pieces.empty());
  }
}

TEST(Voc, BlockLengthsAreTwentyFourBits) {
  Bytes big(70000, 0x80);
  const Bytes file = Voc({Block(5, big), SoundData(156, {1}), kTerminator});
  formats::VoiceClip clip;
  ASSERT_EQ(formats::ParseVocForSpeaker(file.data(), file.size(), &clip), 0);
  ASSERT_EQ(clip.pieces.size(), 1u);
  EXPECT_EQ(clip.pieces[0].samples, Bytes{1});

  Bytes samples(70000, 0x42);
  const Bytes longer = Voc({SoundData(156, samples), kTerminator});
  ASSERT_EQ(formats::ParseVocForCard(longer.data(), longer.size(), &clip), 0);
  ASSERT_EQ(clip.pieces.size(), 1u);
  EXPECT_EQ(clip.pieces[0].samples.size(), 70000u);
}

TEST(Voc, BadHeadersAreRefused) {
  const Bytes good = Voc({SoundData(156, {1}), kTerminator});
  Bytes wrongName = good;
  wrongName[0] = 'c';
  Bytes offsetInsideHeader = good;
  offsetInsideHeader[20] = 20;
  Bytes offsetPastEnd = good;
  offsetPastEnd[20] = 200;
  const Bytes files[] = {wrongName, offsetInsideHeader, offsetPastEnd,
                         Bytes(good.begin(), good.begin() + 25)};
  for (const Bytes& file : files) {
    formats::VoiceClip clip;
    EXPECT_LT(formats::ParseVocForCard(file.data(), file.size(), &clip), 0);
    EXPECT_LT(formats::ParseVocForSpeaker(file.data(), file.size(), &clip), 0);
    EXPECT_TRUE(clip.pieces.empty());
  }
}

TEST(Voc, TruncatedRecordingsPlayUpToTheDamage) {
  const Bytes file = Fixture("voc/generated/sox_stereo_u8.voc");
  ASSERT_FALSE(file.empty());
  for (size_t length = 0; length <= file.size(); ++length) {
    std::unique_ptr<uint8_t[]> copy(new uint8_t[length + 1]);
    std::copy(file.begin(), file.begin() + static_cast<long>(length), copy.get());
    formats::VoiceClip card, speaker;
    const int cardResult = formats::ParseVocForCard(copy.get(), length, &card);
    const int speakerResult = formats::ParseVocForSpeaker(copy.get(), length, &speaker);
    EXPECT_EQ(cardResult < 0, length < 26) << length;
    EXPECT_EQ(speakerResult < 0, length < 26) << length;
    // The one sound-data block is played only when it is whole.
    const bool whole = length >= file.size() - 1;
    EXPECT_EQ(card.pieces.size(), whole ? 1u : 0u) << length;
    EXPECT_EQ(speaker.pieces.size(), whole ? 1u : 0u) << length;
  }
}

}  // namespace
