// The speech builder's resource and VOC writers, read back by the program's own readers.
#include "common/resource_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "formats/sound_resource.h"
#include "formats/voc.h"
#include "tool_test_support.h"

namespace {

TEST(ResourceWriter, ElementsAreFoundByTheReaderUnderUpperCaseNames) {
  const tooltest::ScratchDir scratch("writer");
  const std::string path = scratch.File("writer_test.rsc");
  std::vector<tools::ResourceElement> elements = {
      {"hundred.VOC", {1, 2, 3}}, {"twelvechars.", {4, 5}}, {"zorb_sw", {'h', 'i', '\n'}}};
  std::string error;
  ASSERT_TRUE(tools::WriteResource(path, elements, &error)) << error;
  ASSERT_EQ(formats::OpenResource(path.c_str()), 3);
  EXPECT_EQ(formats::OpenElement("Hundred.voc"), 3);
  uint8_t buffer[8] = {};
  EXPECT_EQ(formats::ReadElement(buffer, sizeof buffer), 3);
  EXPECT_EQ(buffer[2], 3);
  EXPECT_EQ(formats::OpenElement("TWELVECHARS."), 2);
  EXPECT_EQ(formats::OpenElement("zorb_sw"), 3);
  char line[82];
  EXPECT_EQ(formats::ReadElementLine(line, 80), 3);
  EXPECT_STREQ(line, "hi\n");
  formats::CloseResource();
}

TEST(ResourceWriter, RefusesNamesTheFormatCannotHold) {
  const tooltest::ScratchDir scratch("writer");
  std::string error;
  EXPECT_FALSE(tools::WriteResource(scratch.File("bad.rsc"), {{"thirteenchars", {}}}, &error));
  EXPECT_FALSE(tools::WriteResource(scratch.File("bad.rsc"), {{"", {}}}, &error));
  EXPECT_FALSE(std::filesystem::exists(scratch.File("bad.rsc")));
}

TEST(VocWriter, OneSoundBlockAtTheTimeConstantsRate) {
  std::vector<uint8_t> samples(1000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7);
  const std::vector<uint8_t> voc = tools::MakeVoc(samples, 211);
  for (auto parse : {formats::ParseVocForCard, formats::ParseVocForSpeaker}) {
    formats::VoiceClip clip;
    ASSERT_GE(parse(voc.data(), voc.size(), &clip), 0);
    ASSERT_EQ(clip.pieces.size(), 1u);
    EXPECT_EQ(clip.pieces[0].rate, 22222);
    EXPECT_EQ(clip.pieces[0].samples, samples);
  }
}

}  // namespace
