// The readers against the data the build makes for the program: every picture, font and
// recording the program asks for must load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/gem_font.h"
#include "formats/image_library.h"
#include "formats/pcx.h"
#include "formats/sound_resource.h"
#include "formats/voc.h"

namespace {

std::string DataFile(const char* name) { return std::string(BROVIK_DATA_DIR) + "/" + name; }

TEST(ProgramData, EveryPictureAndFontOfTheLibraryLoads) {
  const std::string path = DataFile("zorb.gxl");
  ASSERT_TRUE(std::filesystem::exists(path)) << "no built data at " << path;
  formats::ImageLibrary library{};
  ASSERT_EQ(formats::OpenLibrary(&library, path.c_str()), 0);

  for (const char* name : {"ttl14_46.gft", "bit8x14.gft", "bit5x7.gft"}) {
    formats::Font font;
    EXPECT_EQ(formats::LoadFont(&library, name, &font), 0) << name;
    EXPECT_GT(font.width['0'], 0) << name;
  }

  formats::Palette colours{};
  EXPECT_EQ(formats::ReadPcxPalette(&library, "zorb.pcx", &colours), 0);

  const char* machine[] = {"zorb.pcx",    "zbstop.pcx",  "handle1.pcx", "handle2.pcx",
                           "handle3.pcx", "dial1.pcx",   "dial2.pcx",   "dial3.pcx",
                           "dial4.pcx",   "switch1.pcx", "switch2.pcx", "switch3.pcx",
                           "switch4.pcx", "gauge1.pcx",  "gauge2.pcx",  "gauge3.pcx",
                           "puff1.pcx",   "puff2.pcx",   "puff3.pcx",   "zbleave.pcx"};
  for (const char* name : machine) {
    formats::LibraryEntry entry;
    ASSERT_EQ(formats::FindEntry(&library, name, &entry), 0) << name;
  }

  // Every picture stored, found through the wildcard walk.
  formats::LibraryEntry entry;
  int pictures = 0;
  for (int found = formats::FindEntry(&library, "*.pcx", &entry); found == 0;
       found = formats::FindNextEntry(&library, &entry)) {
    std::vector<uint8_t> data;
    ASSERT_EQ(formats::ReadEntryData(&library, entry, &data), 0);
    formats::PcxPicture picture;
    EXPECT_EQ(formats::DecodePcx(data.data(), data.size(), &picture), 0)
        << std::string(entry.key, 12);
    ++pictures;
  }
  EXPECT_GE(pictures, 19);
  formats::CloseLibrary(&library);
}

TEST(ProgramData, SpokenWordsArePlayableRecordings) {
  const std::string path = DataFile("zorb.rsc");
  ASSERT_TRUE(std::filesystem::exists(path)) << "no built data at " << path;
  ASSERT_GT(formats::OpenResource(path.c_str()), 0);
  for (const char* word : {"1.VOC", "hundred.VOC", "thousand.VOC", "20.VOC"}) {
    std::vector<uint8_t> data;
    ASSERT_TRUE(formats::LoadElement(word, &data)) << word;
    formats::VoiceClip card, speaker;
    EXPECT_EQ(formats::ParseVocForCard(data.data(), data.size(), &card), 0) << word;
    ASSERT_FALSE(card.pieces.empty()) << word;
    EXPECT_EQ(card.pieces[0].rate, 22222) << word;
    EXPECT_EQ(formats::ParseVocForSpeaker(data.data(), data.size(), &speaker), 0) << word;
    ASSERT_EQ(speaker.pieces.size(), 1u) << word;
    EXPECT_GT(speaker.pieces[0].samples.size(), 1000u) << word;
  }
  formats::CloseResource();
}

}  // namespace
