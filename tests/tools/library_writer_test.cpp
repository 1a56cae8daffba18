// Image libraries written by gxl_pack, opened and searched by the program's library reader.
#include "common/library_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstring>

#include "common/file_io.h"
#include "formats/image_library.h"
#include "tool_test_support.h"

namespace {

class KeyAgreesWithReader : public testing::TestWithParam<const char*> {};

TEST_P(KeyAgreesWithReader, ForName) {
  char written[12];
  char looked_up[12];
  tools::MakeLibraryKey(GetParam(), written);
  formats::MakeNameKey(GetParam(), looked_up);
  EXPECT_EQ(std::string(written, 12), std::string(looked_up, 12));
}

INSTANTIATE_TEST_SUITE_P(Names, KeyAgreesWithReader,
                         testing::Values("zorb.pcx", "ttl14_46.gft", "handle1.pcx", "ZB17.PCX",
                                         "averyverylongname.pcx", "noext", "x.longext",
                                         "two.dots.pcx", "trailing.", "MiXeD.Gft"));

TEST(LibraryKey, PadsAndUpperCases) {
  char key[12];
  tools::MakeLibraryKey("handle1.pcx", key);
  EXPECT_EQ(std::string(key, 12), "HANDLE1 .PCX");
  tools::MakeLibraryKey("ttl14_46.gft", key);
  EXPECT_EQ(std::string(key, 12), "TTL14_46.GFT");
}

struct Member {
  std::string name;
  std::string content;
};

const std::vector<Member>& Members() {
  static const std::vector<Member> members = {
      {"zorb.pcx", std::string(5000, 'z')},
      {"zbstop.pcx", "stop"},
      {"handle1.pcx", "h1"},
      {"dial1.pcx", std::string("\0\x01\xCA\xFF", 4)},
      {"empty.pcx", ""},
      {"ZB0.PCX", "fact zero"},
      {"zb10.pcx", "fact ten"},
      {"ttl14_46.gft", "title font"},
      {"bit5x7.gft", "labels"},
      {"bit8x14.gft", std::string(70000, '\x7E')},
  };
  return members;
}

class PackedLibrary : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> args = {scratch_.File("out.gxl")};
    for (const Member& m : Members()) {
      const std::string path = scratch_.File(m.name);
      ASSERT_TRUE(tools::WriteFileReplacing(
          path, std::vector<uint8_t>(m.content.begin(), m.content.end())));
      args.push_back(path);
    }
    // A known time for one member: 14 March 2001 10:20:30 local time.
    std::tm when{};
    when.tm_year = 101;
    when.tm_mon = 2;
    when.tm_mday = 14;
    when.tm_hour = 10;
    when.tm_min = 20;
    when.tm_sec = 30;
    when.tm_isdst = -1;
    const utimbuf times{std::mktime(&when), std::mktime(&when)};
    ASSERT_EQ(utime(scratch_.File("zbstop.pcx").c_str(), &times), 0);

    const tooltest::ToolRun run = tooltest::RunTool("gxl_pack", args, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(formats::OpenLibrary(&library_, scratch_.File("out.gxl").c_str()), 0);
    opened_ = true;
  }
  void TearDown() override {
    if (opened_) formats::CloseLibrary(&library_);
  }

  tooltest::ScratchDir scratch_{"gxl_pack"};
  formats::ImageLibrary library_{};
  bool opened_ = false;
};

TEST_F(PackedLibrary, EveryMemberIsFoundByAnyCaseOfItsNameAndIsByteEqual) {
  EXPECT_EQ(library_.count, static_cast<int>(Members().size()));
  // Backwards, so that the directory cache has to move back as well as forward.
  for (auto m = Members().rbegin(); m != Members().rend(); ++m) {
    std::string name = m->name;
    for (char& c : name) c = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    formats::LibraryEntry entry;
    ASSERT_GE(formats::FindEntry(&library_, name, &entry), 0) << m->name;
    std::vector<uint8_t> data;
    ASSERT_GE(formats::ReadEntryData(&library_, entry, &data), 0) << m->name;
    EXPECT_EQ(std::string(data.begin(), data.end()), m->content) << m->name;
  }
}

TEST_F(PackedLibrary, KeepsTheGivenOrderAndTheFileTimes) {
  std::vector<uint8_t> file;
  ASSERT_TRUE(tools::ReadWholeFile(scratch_.File("out.gxl"), &file));
  ASSERT_GE(file.size(), 128 + 26 * Members().size());
  EXPECT_EQ(file[0], 0x01);
  EXPECT_EQ(file[1], 0xCA);
  EXPECT_EQ(file[94] | (file[95] << 8), static_cast<int>(Members().size()));
  for (size_t i = 0; i < Members().size(); ++i) {
    const uint8_t* entry = &file[128 + 26 * i];
    char key[12];
    formats::MakeNameKey(Members()[i].name, key);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry + 1), 12), std::string(key, 12));
    EXPECT_EQ(entry[0], 0);
    EXPECT_EQ(entry[13], 0);
  }
  formats::LibraryEntry entry;
  ASSERT_GE(formats::FindEntry(&library_, "zbstop.pcx", &entry), 0);
  EXPECT_EQ(entry.date, (21 << 9) | (3 << 5) | 14);
  EXPECT_EQ(entry.time, (10 << 11) | (20 << 5) | 15);
}

TEST_F(PackedLibrary, AWildcardFindsTheFirstFactPicture) {
  formats::LibraryEntry entry;
  ASSERT_GE(formats::FindEntry(&library_, "zb*.pcx", &entry), 0);
  EXPECT_EQ(std::string(entry.key, 12), "ZBSTOP  .PCX");
}

TEST(GxlPack, RefusesTwoFilesWithTheSameKey) {
  tooltest::ScratchDir scratch("gxl_pack_same");
  std::filesystem::create_directories(scratch.File("other"));
  ASSERT_TRUE(tools::WriteFileReplacing(scratch.File("dial1.pcx"), {1}));
  ASSERT_TRUE(tools::WriteFileReplacing(scratch.File("other/DIAL1.PCX"), {2}));
  const tooltest::ToolRun run = tooltest::RunTool(
      "gxl_pack",
      {scratch.File("out.gxl"), scratch.File("dial1.pcx"), scratch.File("other/DIAL1.PCX")},
      scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("same library key"), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(scratch.File("out.gxl")));
}

TEST(GxlPack, AnEmptyLibraryOpensAndFindsNothing) {
  tooltest::ScratchDir scratch("gxl_pack_empty");
  const tooltest::ToolRun run = tooltest::RunTool("gxl_pack", {scratch.File("out.gxl")}, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  formats::ImageLibrary library{};
  ASSERT_EQ(formats::OpenLibrary(&library, scratch.File("out.gxl").c_str()), 0);
  formats::LibraryEntry entry;
  EXPECT_LT(formats::FindEntry(&library, "zorb.pcx", &entry), 0);
  formats::CloseLibrary(&library);
}

TEST(GxlPack, AMissingInputLeavesNoLibrary) {
  tooltest::ScratchDir scratch("gxl_pack_missing");
  const tooltest::ToolRun run =
      tooltest::RunTool("gxl_pack", {scratch.File("out.gxl"), scratch.File("absent.pcx")}, scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("absent.pcx"), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(scratch.File("out.gxl")));
}

}  // namespace
