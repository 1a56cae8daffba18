// The settings file "zorb.cfg": creation with the defaults, short and long files, saving, and a
// file that can be neither opened nor created.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "shell_test_data.h"

namespace {

using Bytes = std::vector<uint8_t>;
using shell_test::ReadBytes;
using shell_test::WriteBytes;

const Bytes kDefaults = {0x33, 0, 0, 0x31, 0x33, 0, 0x31, 0, 0x37, 0, 0, 0x59, 0};

Bytes Record() {
  const auto* p = reinterpret_cast<const uint8_t*>(&settings::programSettings);
  return Bytes(p, p + sizeof settings::programSettings);
}

void SetRecord(const Bytes& bytes) {
  std::memcpy(&settings::programSettings, bytes.data(), sizeof settings::programSettings);
}

class SettingsFile : public testing::Test {
 protected:
  void SetUp() override { settings::programSettings = settings::ProgramSettings{}; }
  void TearDown() override {
    // Nothing half-written is ever left beside it.
    EXPECT_FALSE(shell_test::FileExists("zorb.cfg.tmp"));
  }
  shell_test::WorkFolder folder_;
};

TEST_F(SettingsFile, MissingFileIsCreatedWithTheDefaults) {
  settings::LoadSettings();
  EXPECT_EQ(ReadBytes("zorb.cfg"), kDefaults);
  EXPECT_EQ(Record(), kDefaults);
  EXPECT_STREQ(settings::programSettings.minDigits, "3");
  EXPECT_STREQ(settings::programSettings.maxDigits, "13");
  EXPECT_STREQ(settings::programSettings.soundDevice, "1");
  EXPECT_STREQ(settings::programSettings.speechLevel, "7");
  EXPECT_STREQ(settings::programSettings.speechOn, "Y");
}

TEST_F(SettingsFile, ExistingFileIsReadByteForByteAndUnchecked) {
  const Bytes stored = {'9', 0, 'x', '9', '9', 0, '2', 'z', '5', ' ', 0, 'N', 0};
  WriteBytes("zorb.cfg", stored);
  settings::LoadSettings();
  EXPECT_EQ(Record(), stored);
  EXPECT_EQ(ReadBytes("zorb.cfg"), stored);
}

TEST_F(SettingsFile, OnlyTheFirstThirteenBytesAreRead) {
  Bytes stored = kDefaults;
  stored[6] = '2';
  stored.insert(stored.end(), {'e', 'x', 't', 'r', 'a'});
  WriteBytes("zorb.cfg", stored);
  settings::LoadSettings();
  EXPECT_EQ(Record(), Bytes(stored.begin(), stored.begin() + 13));
}

TEST_F(SettingsFile, ShortFileReplacesOnlyTheLeadingBytes) {
  const Bytes before = {'4', 0, 0, '1', '0', 0, '2', 0, '9', 0, 0, 'N', 0};
  SetRecord(before);
  WriteBytes("zorb.cfg", {'6', 0, 0, '8', 0});
  settings::LoadSettings();
  EXPECT_EQ(Record(), (Bytes{'6', 0, 0, '8', 0, 0, '2', 0, '9', 0, 0, 'N', 0}));
}

TEST_F(SettingsFile, EmptyFileChangesNothing) {
  const Bytes before = {'4', 0, 0, '1', '0', 0, '2', 0, '9', 0, 0, 'N', 0};
  SetRecord(before);
  WriteBytes("zorb.cfg", {});
  settings::LoadSettings();
  EXPECT_EQ(Record(), before);
  EXPECT_TRUE(ReadBytes("zorb.cfg").empty());
}

TEST_F(SettingsFile, SaveWritesTheRecordAndKeepsWhatFollows) {
  Bytes stored = kDefaults;
  stored.insert(stored.end(), {'t', 'a', 'i', 'l'});
  WriteBytes("zorb.cfg", stored);
  const Bytes edited = {'5', ' ', 0, '1', '2', 0, '2', 0, '1', '5', 0, 'N', 0};
  SetRecord(edited);
  settings::SaveSettings();
  Bytes expected = edited;
  expected.insert(expected.end(), {'t', 'a', 'i', 'l'});
  EXPECT_EQ(ReadBytes("zorb.cfg"), expected);
  EXPECT_EQ(Record(), edited);
}

TEST_F(SettingsFile, SaveExtendsAShortFile) {
  WriteBytes("zorb.cfg", {'1'});
  const Bytes edited = {'5', 0, 0, '9', 0, 0, '1', 0, '3', 0, 0, 'Y', 0};
  SetRecord(edited);
  settings::SaveSettings();
  EXPECT_EQ(ReadBytes("zorb.cfg"), edited);
}

TEST_F(SettingsFile, SavingAfterTheFileDisappearedKeepsTheEdits) {
  settings::LoadSettings();
  std::remove("zorb.cfg");
  const Bytes edited = {'5', ' ', 0, '9', ' ', 0, '2', 0, '1', '2', 0, 'N', 0};
  SetRecord(edited);
  EXPECT_TRUE(settings::SaveSettings());
  EXPECT_EQ(Record(), edited);
  EXPECT_EQ(ReadBytes("zorb.cfg"), edited);
}

TEST_F(SettingsFile, DefaultsKeepTheBytesAfterEachText) {
  SetRecord({'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'});
  settings::LoadSettings();
  EXPECT_EQ(Record(), (Bytes{'3', 0, 'x', '1', '3', 0, '1', 0, '7', 0, 'x', 'Y', 0}));
  EXPECT_EQ(ReadBytes("zorb.cfg"), Record());
}

TEST_F(SettingsFile, FileThatCanNeitherBeReadNorCreatedGivesTheDefaultsAndSaysSo) {
  ASSERT_EQ(mkdir("zorb.cfg", 0755), 0);  // a folder in its place
  testing::internal::CaptureStderr();
  settings::LoadSettings();
  settings::LoadSettings();  // start-up loads twice; the reason is told once
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Record(), kDefaults);
  EXPECT_NE(told.find("zorb.cfg"), std::string::npos) << told;
  EXPECT_EQ(told.find('\n'), told.size() - 1) << told;

  const Bytes edited = {'5', 0, 0, '9', 0, 0, '1', 0, '3', 0, 0, 'N', 0};
  SetRecord(edited);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(settings::SaveSettings());
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Record(), edited);  // the edits stay in force for this run
  struct stat info;
  ASSERT_EQ(stat("zorb.cfg", &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(SettingsFile, SaveThatCannotWriteLeavesTheOldFile) {
  WriteBytes("zorb.cfg", kDefaults);
  // The temporary file's place is taken by a folder, so the new file cannot be written.
  ASSERT_EQ(mkdir("zorb.cfg.tmp", 0755), 0);
  const Bytes edited = {'5', 0, 0, '9', 0, 0, '1', 0, '3', 0, 0, 'N', 0};
  SetRecord(edited);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(settings::SaveSettings());
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadBytes("zorb.cfg"), kDefaults);
  EXPECT_EQ(Record(), edited);
  rmdir("zorb.cfg.tmp");
}

// Runs `check` as a user who may read the settings file but not write it: the test itself when
// it is not root, else a child process that gives up root first (root may write any file).
// Returns the check's result.
bool AsReaderOnly(bool (*check)()) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child == 0) {
    const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && check();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SettingsFile, ReadOnlyFileIsReadAndLeftAsItIs) {
  const Bytes stored = {'2', 0, 0, '4', 0, 0, '2', 0, '9', 0, 0, 'N', 0};
  WriteBytes("zorb.cfg", stored);
  ASSERT_EQ(chmod("zorb.cfg", 0444), 0);
  ASSERT_EQ(chmod(".", 0755), 0);
  EXPECT_TRUE(AsReaderOnly([] {
    settings::programSettings = settings::ProgramSettings{};
    settings::LoadSettings();
    if (Record() != Bytes{'2', 0, 0, '4', 0, 0, '2', 0, '9', 0, 0, 'N', 0}) return false;
    std::memcpy(settings::programSettings.minDigits, "5", 2);
    testing::internal::CaptureStderr();
    const bool saved = settings::SaveSettings();
    const bool told = !testing::internal::GetCapturedStderr().empty();
    return !saved && told && settings::programSettings.minDigits[0] == '5';
  }));
  EXPECT_EQ(ReadBytes("zorb.cfg"), stored);
}

}  // namespace

namespace {

TEST(SettingsSlots, TextStopsAtTheNulOrTheSlotsEnd) {
  settings::ProgramSettings record{};
  std::memcpy(&record,
              "5 \0"
              "13\0"
              "2\0"
              "123"
              "YN",
              13);  // two slots without a NUL
  EXPECT_EQ(settings::SlotText(record.minDigits), "5 ");
  EXPECT_EQ(settings::SlotText(record.maxDigits), "13");
  EXPECT_EQ(settings::SlotText(record.soundDevice), "2");
  EXPECT_EQ(settings::SlotText(record.speechLevel), "123");
  EXPECT_EQ(settings::SlotText(record.speechOn), "YN");
}

}  // namespace
