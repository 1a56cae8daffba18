// Replacing a file whole: the mode kept, links written through, the temporary file never made
// through a link planted under its name, a folder that refuses new files, and the sweep of
// temporary files a cut-off run left behind.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "unprivileged.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, the working directory while it lives.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "brovik_replace_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  fs::path path_, previous_;
};

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Replace(const std::string& path, const std::string& text) {
  return files::ReplaceFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Names in `folder`, sorted.
std::vector<std::string> Names(const std::string& folder = ".") {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t Mode(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

ino_t Inode(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class FileReplace : public testing::Test {
 protected:
  ScratchFolder folder_;
};

TEST_F(FileReplace, ReplacesTheWholeFileKeepingItsPermissionBits) {
  for (mode_t mode : {0600, 0640, 0604, 0444}) {
    Write("zorb.cfg", "an older and longer content");
    ASSERT_EQ(chmod("zorb.cfg", mode), 0);
    const ino_t before = Inode("zorb.cfg");
    EXPECT_TRUE(Replace("zorb.cfg", "new"));
    EXPECT_EQ(Read("zorb.cfg"), "new");
    EXPECT_EQ(Mode("zorb.cfg"), mode) << std::oct << mode;
    EXPECT_NE(Inode("zorb.cfg"), before) << "replaced, not written over";
    EXPECT_EQ(Names(), std::vector<std::string>{"zorb.cfg"});
  }
}

TEST_F(FileReplace, NewFileGetsTheUsualModeLessTheUmask) {
  const mode_t previous = umask(027);
  EXPECT_TRUE(Replace("ZORB.NTX", "index"));
  umask(previous);
  EXPECT_EQ(Read("ZORB.NTX"), "index");
  EXPECT_EQ(Mode("ZORB.NTX"), 0640u);
}

// The link stays a link; the file it points to, through any number of links, gets the bytes.
TEST_F(FileReplace, LinkIsWrittenThroughAndStays) {
  ASSERT_TRUE(fs::create_directory("store"));
  Write("store/real.cfg", "old");
  ASSERT_EQ(chmod("store/real.cfg", 0640), 0);
  ASSERT_EQ(symlink("real.cfg", "store/middle.cfg"), 0);  // relative to its own folder
  ASSERT_EQ(symlink("store/middle.cfg", "zorb.cfg"), 0);
  EXPECT_TRUE(Replace("zorb.cfg", "new"));
  EXPECT_EQ(Read("store/real.cfg"), "new");
  EXPECT_EQ(Mode("store/real.cfg"), 0640u);
  EXPECT_TRUE(fs::is_symlink("zorb.cfg"));
  EXPECT_EQ(fs::read_symlink("zorb.cfg"), "store/middle.cfg");
  EXPECT_TRUE(fs::is_symlink("store/middle.cfg"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"store", "zorb.cfg"}));
  EXPECT_EQ(Names("store"), (std::vector<std::string>{"middle.cfg", "real.cfg"}));

  // A link to a file not yet there makes it.
  ASSERT_EQ(symlink("store/later.cfg", "later.cfg"), 0);
  EXPECT_TRUE(Replace("later.cfg", "made"));
  EXPECT_EQ(Read("store/later.cfg"), "made");
  EXPECT_TRUE(fs::is_symlink("later.cfg"));

  // A loop of links is refused and changes nothing.
  ASSERT_EQ(symlink("loop2", "loop1"), 0);
  ASSERT_EQ(symlink("loop1", "loop2"), 0);
  EXPECT_FALSE(Replace("loop1", "x"));
}

// The name a replacement picks is taken by a link to a file of someone else's just before the
// temporary file is made (as another user could in a shared folder): the link is not followed,
// another name is used.
int plantedOpens = 0;
int OpenAfterPlantingALink(const char* path, int flags, mode_t mode) {
  if (plantedOpens++ == 0) (void)symlink("victim", path);
  return open(path, flags, mode);
}

TEST_F(FileReplace, LinkPlantedUnderTheTemporaryNameIsNeverFollowed) {
  Write("victim", "keep me");
  Write("zorb.cfg", "old");
  plantedOpens = 0;
  const files::FileCalls before = files::SetFileCalls({});
  files::SetFileCalls({OpenAfterPlantingALink, before.fsync, before.rename});
  const bool replaced = Replace("zorb.cfg", "new");
  files::SetFileCalls(before);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(plantedOpens, 2);
  EXPECT_EQ(Read("victim"), "keep me");
  EXPECT_EQ(Read("zorb.cfg"), "new");
  // The planted link is left as it was found: not ours to remove.
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "victim");
  EXPECT_EQ(names[1], "zorb.cfg");
  EXPECT_TRUE(files::IsTemporaryName(names[2])) << names[2];
  EXPECT_TRUE(fs::is_symlink(names[2]));
}

using test_support::AsUnprivileged;

// A folder the user may not write, holding a file the user may: the file is written in place,
// cut to its new length; a file the user may not write either stays as it was.
TEST_F(FileReplace, FolderThatRefusesNewFilesGetsTheFileWrittenInPlace) {
  Write("ZORB.NTX", "a longer index that was there before");
  Write("locked.cfg", "old");
  ASSERT_EQ(chmod("ZORB.NTX", 0666), 0);
  ASSERT_EQ(chmod("locked.cfg", 0444), 0);
  const ino_t before = Inode("ZORB.NTX");
  ASSERT_EQ(chmod(".", 0555), 0);
  const bool asExpected = AsUnprivileged([] {
    return Replace("ZORB.NTX", "short") && !Replace("new.cfg", "x") &&
           !Replace("locked.cfg", "new");
  });
  ASSERT_EQ(chmod(".", 0755), 0);
  EXPECT_TRUE(asExpected);
  EXPECT_EQ(Read("ZORB.NTX"), "short");
  EXPECT_EQ(Inode("ZORB.NTX"), before);
  EXPECT_EQ(Read("locked.cfg"), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"ZORB.NTX", "locked.cfg"}));
}

// A shared folder with the sticky bit (as /tmp): anyone may make a file there, but only a file's
// owner may rename another file over it. Another user's file that this user may write is then
// written in place, and the temporary file made on the way is gone.
TEST_F(FileReplace, StickyFolderGetsAnotherUsersFileWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user's needs root to make";
  Write("zorb.cfg", "settings of the folder's owner");
  ASSERT_EQ(chmod("zorb.cfg", 0666), 0);
  const ino_t before = Inode("zorb.cfg");
  ASSERT_EQ(chmod(".", 01777), 0);
  const bool replaced = AsUnprivileged([] { return Replace("zorb.cfg", "edited"); });
  ASSERT_EQ(chmod(".", 0755), 0);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(Read("zorb.cfg"), "edited");
  EXPECT_EQ(Inode("zorb.cfg"), before);
  EXPECT_EQ(Names(), std::vector<std::string>{"zorb.cfg"});
}

TEST(FileReplaceNames, TemporaryNamesHaveOneForm) {
  struct Case {
    const char* name;
    bool temporary;
  };
  for (const Case& c : std::vector<Case>{{"zorb.cfg.brovik-Ab12Zz", true},
                                         {"ZORB.NTX.brovik-000000", true},
                                         {"x.brovik-abcdef", true},
                                         {".brovik-abcdef", false},  // names no file
                                         {"zorb.cfg.brovik-Ab12Z", false},
                                         {"zorb.cfg.brovik-Ab12Zz9", false},
                                         {"zorb.cfg.brovik-Ab1.Zz", false},
                                         {"zorb.cfg.brovik_Ab12Zz", false},
                                         {"zorb.cfg.tmp", false},
                                         {"zorb.cfg", false}}) {
    EXPECT_EQ(files::IsTemporaryName(c.name), c.temporary) << c.name;
  }
}

// Only regular files of our form that no run is writing go; links, folders and other names
// under a similar form stay.
TEST_F(FileReplace, SweepRemovesOnlyLeftoversOfOurs) {
  Write("zorb.cfg", "settings");
  Write("zorb.cfg.brovik-Ab12Zz", "half");
  Write("ZORB.NTX.brovik-000000", "");
  Write("zorb.cfg.tmp", "someone's");
  Write("notes.brovik-abc", "someone's");
  Write("target", "someone's");
  ASSERT_EQ(symlink("target", "ZFACT.DBF.brovik-link01"), 0);
  ASSERT_TRUE(fs::create_directory("ZFACT.DBF.brovik-dir001"));
  Write("ZFACT.DBF.brovik-live01", "being written");
  const int live = open("ZFACT.DBF.brovik-live01", O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(flock(live, LOCK_EX), 0);

  EXPECT_EQ(files::RemoveLeftoverTemporaries("."), 2);
  close(live);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ZFACT.DBF.brovik-dir001", "ZFACT.DBF.brovik-link01",
                                               "ZFACT.DBF.brovik-live01", "notes.brovik-abc",
                                               "target", "zorb.cfg", "zorb.cfg.tmp"}));
  EXPECT_EQ(Read("target"), "someone's");
  EXPECT_EQ(files::RemoveLeftoverTemporaries("no such folder"), 0);
}

}  // namespace
