// The settings file "zorb.cfg": creation with the defaults, short and long files, saving, and a
// file that can be neither opened nor created.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "durable_calls_log.h"
#include "platform/file_replace.h"
#include "platform/host.h"
#include "settings/settings.h"
#include "shell_test_data.h"
#include "unprivileged.h"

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
  void SetUp() override {
    settings::programSettings = settings::ProgramSettings{};
    // A save tells the current host; a whole program run earlier in this process leaves its
    // host, long gone, as the current one.
    host::SetCurrent(nullptr);
  }
  void TearDown() override {
    // Nothing half-written is ever left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      EXPECT_FALSE(files::IsTemporaryName(entry.path().filename().string())) << entry.path();
    }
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

int FailingFsync(int) {
  errno = EIO;
  return -1;
}

TEST_F(SettingsFile, SaveThatCannotWriteLeavesTheOldFile) {
  WriteBytes("zorb.cfg", kDefaults);
  const Bytes edited = {'5', 0, 0, '9', 0, 0, '1', 0, '3', 0, 0, 'N', 0};
  SetRecord(edited);
  // The disk fails to take the new file.
  const files::FileCalls before = files::SetFileCalls({});
  files::SetFileCalls({before.openFile, FailingFsync, before.rename});
  testing::internal::CaptureStderr();
  const bool saved = settings::SaveSettings();
  const std::string told = testing::internal::GetCapturedStderr();
  files::SetFileCalls(before);
  EXPECT_FALSE(saved);
  EXPECT_NE(told, "");
  EXPECT_EQ(ReadBytes("zorb.cfg"), kDefaults);
  EXPECT_EQ(Record(), edited);
}

// The new file is on the disk before its name replaces the old one, and the folder is flushed
// afterwards so that the new name lasts too.
TEST_F(SettingsFile, SaveFlushesTheFileThenRenamesItThenFlushesTheFolder) {
  WriteBytes("zorb.cfg", kDefaults);
  const Bytes edited = {'5', 0, 0, '9', 0, 0, '1', 0, '3', 0, 0, 'N', 0};
  SetRecord(edited);
  {
    durable_test::Recording recording;
    EXPECT_TRUE(settings::SaveSettings());
    EXPECT_EQ(durable_test::Log(), durable_test::Recording::Expected("zorb.cfg"));
  }
  EXPECT_EQ(ReadBytes("zorb.cfg"), edited);

  // Created at the first start: the same order.
  std::remove("zorb.cfg");
  settings::programSettings = settings::ProgramSettings{};
  durable_test::Recording recording;
  settings::LoadSettings();
  EXPECT_EQ(durable_test::Log(), durable_test::Recording::Expected("zorb.cfg"));
  EXPECT_EQ(ReadBytes("zorb.cfg"), kDefaults);
}

// Saved through to the file the link points to, which keeps its permission bits; the link stays.
TEST_F(SettingsFile, LinkedFileIsSavedThroughTheLink) {
  ASSERT_EQ(mkdir("store", 0755), 0);
  WriteBytes("store/brovik.cfg", kDefaults);
  ASSERT_EQ(chmod("store/brovik.cfg", 0640), 0);
  ASSERT_EQ(symlink("store/brovik.cfg", "zorb.cfg"), 0);
  settings::LoadSettings();
  EXPECT_EQ(Record(), kDefaults);
  const Bytes edited = {'4', 0, 0, '8', 0, 0, '2', 0, '9', 0, 0, 'Y', 0};
  SetRecord(edited);
  EXPECT_TRUE(settings::SaveSettings());
  EXPECT_EQ(ReadBytes("store/brovik.cfg"), edited);
  struct stat info;
  ASSERT_EQ(lstat("zorb.cfg", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(stat("store/brovik.cfg", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  for (const auto& entry : std::filesystem::directory_iterator("store")) {
    EXPECT_EQ(entry.path().filename(), "brovik.cfg");
  }
  std::remove("zorb.cfg");
  std::remove("store/brovik.cfg");
  rmdir("store");
}

TEST_F(SettingsFile, ReplacedFileKeepsItsPermissionBits) {
  WriteBytes("zorb.cfg", kDefaults);
  ASSERT_EQ(chmod("zorb.cfg", 0664), 0);
  std::memcpy(settings::programSettings.speechOn, "N", 2);
  EXPECT_TRUE(settings::SaveSettings());
  struct stat info;
  ASSERT_EQ(stat("zorb.cfg", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
}

using test_support::AsUnprivileged;

TEST_F(SettingsFile, ReadOnlyFileIsReadAndLeftAsItIs) {
  const Bytes stored = {'2', 0, 0, '4', 0, 0, '2', 0, '9', 0, 0, 'N', 0};
  WriteBytes("zorb.cfg", stored);
  ASSERT_EQ(chmod("zorb.cfg", 0444), 0);
  ASSERT_EQ(chmod(".", 0755), 0);
  EXPECT_TRUE(AsUnprivileged([] {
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

// A settings file that is there but may not be read (and may be written, in a folder that takes
// new files): the run uses the defaults and says so, and the user's file is never overwritten.
TEST_F(SettingsFile, UnreadableFileIsLeftAsItIsAndTheDefaultsAreUsed) {
  const Bytes stored = {'2', 0, 0, '4', 0, 0, '2', 0, '9', 0, 0, 'N', 0};
  WriteBytes("zorb.cfg", stored);
  ASSERT_EQ(chmod("zorb.cfg", 0222), 0);
  ASSERT_EQ(chmod(".", 0777), 0);
  const bool asExpected = AsUnprivileged([] {
    settings::programSettings = settings::ProgramSettings{};
    testing::internal::CaptureStderr();
    settings::LoadSettings();
    const std::string told = testing::internal::GetCapturedStderr();
    return Record() == kDefaults && told.find("zorb.cfg") != std::string::npos &&
           told.find('\n') == told.size() - 1;
  });
  ASSERT_EQ(chmod(".", 0755), 0);
  EXPECT_TRUE(asExpected);
  EXPECT_EQ(ReadBytes("zorb.cfg"), stored);
}

// A locked-down machine: the folder refuses new files but the settings file may be written. The
// edits are written into the file itself.
TEST_F(SettingsFile, LockedFolderWithAWritableFileIsSavedInPlace) {
  WriteBytes("zorb.cfg", kDefaults);
  ASSERT_EQ(chmod("zorb.cfg", 0666), 0);
  struct stat before;
  ASSERT_EQ(stat("zorb.cfg", &before), 0);
  ASSERT_EQ(chmod(".", 0555), 0);
  const bool asExpected = AsUnprivileged([] {
    settings::programSettings = settings::ProgramSettings{};
    settings::LoadSettings();
    std::memcpy(settings::programSettings.minDigits, "5", 2);
    std::memcpy(settings::programSettings.speechLevel, "12", 3);
    testing::internal::CaptureStderr();
    const bool saved = settings::SaveSettings();
    const bool quiet = testing::internal::GetCapturedStderr().empty();
    return saved && quiet;
  });
  ASSERT_EQ(chmod(".", 0755), 0);
  EXPECT_TRUE(asExpected);
  EXPECT_EQ(ReadBytes("zorb.cfg"), (Bytes{'5', 0, 0, '1', '3', 0, '1', 0, '1', '2', 0, 'Y', 0}));
  struct stat after;
  ASSERT_EQ(stat("zorb.cfg", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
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
