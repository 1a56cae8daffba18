// The folder the program works in: the start folder when it holds the data; otherwise the user's
// own folder beside the installed data, prepared on first use and kept on later ones; a private
// folder of the run, prepared the same way, with the reason, when the user's folder cannot be
// used; the installed folder itself only when not even that can be made.
#include "shell/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shell::DataFolderKind;

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every name in a folder, links and all, with what each holds or points to.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code e;
  for (const auto& item : fs::recursive_directory_iterator(folder, e)) {
    std::string line = item.path().lexically_relative(folder).string();
    if (item.is_symlink()) {
      line += " -> " + fs::read_symlink(item.path()).string();
    } else if (item.is_regular_file()) {
      line += " = " + Read(item.path());
    }
    names.insert(line);
  }
  return names;
}

class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brovik_data_folder_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    installed_ = root_ / "prefix/share/brovik";
    fs::create_directories(installed_);
    Write(installed_ / "zorb.gxl", "library");
    Write(installed_ / "zorb.rsc", "sounds");
    Write(installed_ / "ZORB.DBF", "facts");
    fs::create_directories(root_ / "start");
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "tmp");
    places_.temporary = (root_ / "tmp").string();
    places_.working = (root_ / "start").string();
    places_.installed = {(root_ / "nowhere/share/brovik").string(), installed_.string()};
    places_.xdgDataHome = (root_ / "xdg").string();
    places_.home = (root_ / "home").string();
    user_ = root_ / "xdg/brovik";
  }
  void TearDown() override {
    std::error_code e;
    for (const fs::path& folder : {root_ / "xdg", user_}) {
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, e);
    }
    fs::remove_all(root_, e);
  }

  // Prepares, and checks that the installed data and the start folder are as they were.
  shell::DataFolder Prepare() {
    const auto installedBefore = Listing(installed_);
    const auto startBefore = Listing(root_ / "start");
    shell::DataFolder chosen = shell::PrepareDataFolder(places_);
    EXPECT_EQ(Listing(installed_), installedBefore);
    EXPECT_EQ(Listing(root_ / "start"), startBefore);
    return chosen;
  }

  // The user's folder as a first use leaves it.
  std::set<std::string> Prepared() const {
    return {"zorb.gxl -> " + (installed_ / "zorb.gxl").string(),
            "zorb.rsc -> " + (installed_ / "zorb.rsc").string(), "ZORB.DBF = facts"};
  }

  fs::path root_, installed_, user_;
  shell::DataFolderPlaces places_;
};

TEST_F(DataFolderTest, AStartFolderHoldingTheDataIsKeptAndNothingIsWritten) {
  Write(root_ / "start/zorb.gxl", "own library");
  const shell::DataFolder chosen = Prepare();
  EXPECT_EQ(chosen.kind, DataFolderKind::kWorking);
  EXPECT_EQ(chosen.folder, places_.working);
  EXPECT_TRUE(chosen.problem.empty());
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
  EXPECT_TRUE(Listing(root_ / "home").empty());
}

TEST_F(DataFolderTest, WithoutInstalledDataTheStartFolderIsKept) {
  places_.installed = {(root_ / "nowhere/share/brovik").string(), ""};
  const shell::DataFolder chosen = Prepare();
  EXPECT_EQ(chosen.kind, DataFolderKind::kWorking);
  EXPECT_EQ(chosen.folder, places_.working);
  EXPECT_TRUE(chosen.problem.empty());
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(DataFolderTest, FirstUseLinksTheSharedDataAndCopiesTheFactTable) {
  const shell::DataFolder chosen = Prepare();
  EXPECT_EQ(chosen.kind, DataFolderKind::kUser);
  EXPECT_EQ(chosen.folder, user_.string());
  EXPECT_TRUE(chosen.problem.empty()) << chosen.problem;
  EXPECT_EQ(Listing(user_), Prepared());
  // The copy is the user's to rewrite; the folder is the user's alone.
  EXPECT_EQ(access((user_ / "ZORB.DBF").c_str(), W_OK), 0);
  EXPECT_EQ(fs::status(user_).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(DataFolderTest, FirstUseOfAReadOnlyInstalledTableGivesAWritableCopy) {
  fs::permissions(installed_ / "ZORB.DBF", fs::perms::owner_read | fs::perms::group_read);
  Prepare();
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(user_ / "ZORB.DBF")));
  EXPECT_NE(fs::status(user_ / "ZORB.DBF").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(DataFolderTest, WithoutXdgDataHomeTheFolderIsUnderTheHomeFolder) {
  for (const char* xdg : {"", "relative/data"}) {
    SCOPED_TRACE(xdg);
    places_.xdgDataHome = xdg;
    const shell::DataFolder chosen = Prepare();
    const fs::path expected = root_ / "home/.local/share/brovik";
    EXPECT_EQ(chosen.kind, DataFolderKind::kUser);
    EXPECT_EQ(chosen.folder, expected.string());
    EXPECT_EQ(Listing(expected), Prepared());
    EXPECT_FALSE(fs::exists(root_ / "xdg"));
    EXPECT_FALSE(fs::exists(root_ / "start/relative"));
  }
}

TEST_F(DataFolderTest, LaterUsesKeepWhatTheUserWrote) {
  Prepare();
  Write(user_ / "ZORB.DBF", "reshuffled");
  Write(user_ / "ZORB.NTX", "index");
  Write(user_ / "ZFACT.DBF", "place");
  Write(user_ / "zorb.cfg", "settings");
  const auto before = Listing(user_);
  // Even a newer installed table leaves the user's copy alone.
  Write(installed_ / "ZORB.DBF", "new facts");
  const shell::DataFolder chosen = Prepare();
  EXPECT_EQ(chosen.kind, DataFolderKind::kUser);
  EXPECT_EQ(Listing(user_), before);
}

TEST_F(DataFolderTest, TwoUsersKeepFoldersOfTheirOwn) {
  const shell::DataFolder first = Prepare();
  Write(user_ / "zorb.cfg", "first");
  places_.xdgDataHome = (root_ / "other").string();
  const shell::DataFolder second = Prepare();
  EXPECT_EQ(second.folder, (root_ / "other/brovik").string());
  EXPECT_EQ(Listing(root_ / "other/brovik"), Prepared());
  EXPECT_EQ(Read(user_ / "zorb.cfg"), "first");
}

TEST_F(DataFolderTest, LinksThatAreBrokenOrPointElsewhereAreRenewed) {
  Write(root_ / "old.gxl", "old library");
  struct Case {
    const char* name;
    fs::path target;
  };
  const Case cases[] = {
      {"broken", root_ / "gone/zorb.gxl"},
      {"elsewhere", root_ / "old.gxl"},
      {"relative elsewhere", "../../old.gxl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(user_);
    fs::create_directories(user_);
    fs::create_symlink(c.target, user_ / "zorb.gxl");
    fs::create_symlink(c.target, user_ / "zorb.rsc");
    Write(user_ / "zorb.cfg", "settings");
    const shell::DataFolder chosen = Prepare();
    EXPECT_EQ(chosen.kind, DataFolderKind::kUser);
    auto expected = Prepared();
    expected.insert("zorb.cfg = settings");
    EXPECT_EQ(Listing(user_), expected);
    EXPECT_EQ(Read(root_ / "old.gxl"), "old library");
  }
}

TEST_F(DataFolderTest, ALinkedFactTableIsReplacedByACopyAndItsIndexDropped) {
  // A link would make the program reshuffle the shared table; a fresh copy needs a new index.
  fs::create_directories(user_);
  fs::create_symlink(installed_ / "ZORB.DBF", user_ / "ZORB.DBF");
  Write(user_ / "ZORB.NTX", "index of another table");
  Prepare();
  EXPECT_EQ(Listing(user_), Prepared());
}

TEST_F(DataFolderTest, InstalledFilesThatAreMissingAreLeftOut) {
  fs::remove(installed_ / "zorb.rsc");
  fs::remove(installed_ / "ZORB.DBF");
  fs::create_directories(user_);
  fs::create_symlink(root_ / "gone/zorb.rsc", user_ / "zorb.rsc");
  const shell::DataFolder chosen = Prepare();
  EXPECT_EQ(chosen.kind, DataFolderKind::kUser);
  EXPECT_EQ(Listing(user_),
            std::set<std::string>{"zorb.gxl -> " + (installed_ / "zorb.gxl").string()});
}

TEST_F(DataFolderTest, AFileOfTheUsersOwnUnderADataNameIsLeftAlone) {
  fs::create_directories(user_);
  Write(user_ / "zorb.rsc", "own sounds");
  Prepare();
  EXPECT_EQ(Read(user_ / "zorb.rsc"), "own sounds");
  EXPECT_TRUE(fs::is_symlink(user_ / "zorb.gxl"));
}

TEST_F(DataFolderTest, AFolderThatCannotBeUsedIsReportedAndAPrivateFolderUsed) {
  // Each case arranges the folders and names the place the report must mention; both run after
  // the fresh folders of the case are made.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<std::string()> mention;
  };
  std::vector<Case> cases = {
      {"under a file", [&] { Write(root_ / "xdg", "a file"); },
       [&] { return (root_ / "xdg").string(); }},
      {"is a file",
       [&] {
         fs::create_directories(root_ / "xdg");
         Write(user_, "a file");
       },
       [&] { return user_.string(); }},
      {"no home", [&] { places_.xdgDataHome = places_.home = ""; }, [] { return "home"; }},
  };
  // The superuser may write anywhere: only others meet a folder without write permission.
  if (geteuid() != 0) {
    cases.push_back({"read-only",
                     [&] {
                       fs::create_directories(user_);
                       fs::permissions(user_, fs::perms::owner_read | fs::perms::owner_exec);
                     },
                     [&] { return user_.string(); }});
    cases.push_back({"parent read-only",
                     [&] {
                       fs::create_directories(root_ / "xdg");
                       fs::permissions(root_ / "xdg",
                                       fs::perms::owner_read | fs::perms::owner_exec);
                     },
                     [&] { return user_.string(); }});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange();
    const shell::DataFolder chosen = Prepare();
    EXPECT_EQ(chosen.kind, DataFolderKind::kTemporary);
    EXPECT_EQ(fs::path(chosen.folder).parent_path(), root_ / "tmp");
    EXPECT_EQ(Listing(chosen.folder), Prepared());
    EXPECT_EQ(fs::status(chosen.folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_NE(chosen.problem.find(c.mention()), std::string::npos) << chosen.problem;
    EXPECT_EQ(chosen.problem.find('\n'), std::string::npos);
    EXPECT_TRUE(Listing(root_ / "home").empty());
  }
}

// Only when no private folder can be made either does the program work among the installed
// files, still saying why.
TEST_F(DataFolderTest, WithoutAPrivateFolderTheInstalledFolderIsTheLastResort) {
  for (std::string temporary : {std::string(), (root_ / "missing").string()}) {
    SCOPED_TRACE(temporary);
    places_.xdgDataHome = places_.home = "";
    places_.temporary = temporary;
    const shell::DataFolder chosen = Prepare();
    EXPECT_EQ(chosen.kind, DataFolderKind::kInstalled);
    EXPECT_EQ(chosen.folder, installed_.string());
    EXPECT_NE(chosen.problem.find("home"), std::string::npos) << chosen.problem;
  }
}

}  // namespace
