#include "shell/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "language/language.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

// Read-only data, shared by every user through links: the pictures and each language's
// recordings.
std::vector<std::string> LinkedFiles() {
  std::vector<std::string> names = {"zorb.gxl"};
  for (const lang::Language* language : lang::Languages()) {
    names.emplace_back(language->soundFile);
  }
  return names;
}
// The file whose presence says "the data is here".
constexpr const char* kLibrary = "zorb.gxl";

bool HoldsData(const fs::path& folder) {
  std::error_code e;
  return fs::is_regular_file(folder / kLibrary, e);
}

// A name beside `path` no other start of the program uses at the same moment.
fs::path TempBeside(const fs::path& path) {
  return path.string() + ".tmp" + std::to_string(static_cast<long>(getpid()));
}

std::string Failed(const std::string& what, const fs::path& path, const std::error_code& e) {
  return what + " " + path.string() + " (" + e.message() + ")";
}

// Makes `link` a link to `target`, or removes it when there is no target. A link elsewhere or a
// broken one is replaced; a file of the user's own under that name is left alone.
std::string RefreshLink(const fs::path& link, const fs::path& target) {
  std::error_code e;
  const bool wanted = fs::is_regular_file(target, e);
  const fs::file_status status = fs::symlink_status(link, e);
  if (fs::is_symlink(status)) {
    if (wanted && fs::equivalent(link, target, e) && !e) return "";
  } else if (fs::exists(status)) {
    return "";
  }
  if (!wanted) {
    if (fs::is_symlink(status) && !fs::remove(link, e) && e)
      return Failed("cannot remove", link, e);
    return "";
  }
  // Made aside, then renamed over the old link: a second start at the same moment never sees
  // the name missing.
  const fs::path temp = TempBeside(link);
  fs::remove(temp, e);
  fs::create_symlink(target, temp, e);
  if (e) return Failed("cannot make a link in", link.parent_path(), e);
  fs::rename(temp, link, e);
  if (e) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return Failed("cannot make the link", link, e);
  }
  return "";
}

bool SyncFile(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

// The user's own copy of a fact table, made whole before it takes its name: it is reshuffled in
// place. A fresh copy starts without an index, which the program then builds from it.
std::string CopyFactTable(const fs::path& user, const fs::path& installed,
                          std::string_view factTable, std::string_view factIndex) {
  std::error_code e;
  const fs::path table = user / factTable;
  const fs::file_status status = fs::symlink_status(table, e);
  // A link would let the program reshuffle the shared table, or fail to.
  if (fs::exists(status) && !fs::is_symlink(status)) return "";
  const fs::path source = installed / factTable;
  if (!fs::is_regular_file(source, e)) return "";
  const fs::path temp = TempBeside(table);
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, e);
  if (!e)
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, e);
  if (!e && !SyncFile(temp)) e = std::error_code(errno, std::generic_category());
  if (!e) fs::rename(temp, table, e);
  if (e) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return Failed("cannot copy the fact table to", user, e);
  }
  fs::remove(user / factIndex, e);
  if (e) return Failed("cannot remove the old index", user / factIndex, e);
  return "";
}

std::string PrepareUserFolder(const fs::path& user, const fs::path& installed) {
  std::error_code e;
  if (fs::create_directories(user, e)) {
    // Settings and places are the child's own.
    fs::permissions(user, fs::perms::owner_all, fs::perm_options::replace, e);
  }
  if (e) return Failed("cannot create the folder", user, e);
  if (!fs::is_directory(user, e)) return "cannot use " + user.string() + " (not a folder)";
  if (access(user.c_str(), W_OK | X_OK) != 0) {
    return Failed("cannot write in the folder", user,
                  std::error_code(errno, std::generic_category()));
  }
  for (const std::string& name : LinkedFiles()) {
    if (std::string problem = RefreshLink(user / name, installed / name); !problem.empty()) {
      return problem;
    }
  }
  for (const lang::Language* language : lang::Languages()) {
    if (std::string problem =
            CopyFactTable(user, installed, language->factTable, language->factIndex);
        !problem.empty()) {
      return problem;
    }
  }
  return "";
}

// A new folder only this user can enter, under `base`; empty when none can be made.
std::string MakePrivateFolder(const std::string& base) {
  if (base.empty()) return "";
  std::string pattern = (fs::path(base) / "brovik-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return "";
  return pattern;
}

// The private folder of this run, removed when the program ends.
std::string privateFolder;

void RemovePrivateFolder() {
  std::error_code ignored;
  // Removes the links, never what they point to.
  if (!privateFolder.empty()) fs::remove_all(privateFolder, ignored);
}

}  // namespace

DataFolder PrepareDataFolder(const DataFolderPlaces& places) {
  DataFolder chosen;
  chosen.folder = places.working;
  if (!places.working.empty() && HoldsData(places.working)) return chosen;
  fs::path installed;
  for (const std::string& candidate : places.installed) {
    if (!candidate.empty() && HoldsData(candidate)) {
      installed = candidate;
      break;
    }
  }
  // Nowhere else to go: start-up reports the missing data as it always has.
  if (installed.empty()) return chosen;

  fs::path user;
  // A relative $XDG_DATA_HOME is invalid and must be ignored.
  if (!places.xdgDataHome.empty() && fs::path(places.xdgDataHome).is_absolute()) {
    user = fs::path(places.xdgDataHome) / "brovik";
  } else if (!places.home.empty()) {
    user = fs::path(places.home) / ".local" / "share" / "brovik";
  }
  std::string problem =
      user.empty() ? "no home folder to keep settings in" : PrepareUserFolder(user, installed);
  if (problem.empty()) {
    chosen.kind = DataFolderKind::kUser;
    chosen.folder = user.string();
    return chosen;
  }
  chosen.problem = std::move(problem);
  if (std::string scratch = MakePrivateFolder(places.temporary); !scratch.empty()) {
    if (PrepareUserFolder(scratch, installed).empty()) {
      chosen.kind = DataFolderKind::kTemporary;
      chosen.folder = std::move(scratch);
      return chosen;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  }
  chosen.kind = DataFolderKind::kInstalled;
  chosen.folder = installed.string();
  return chosen;
}

void EnterDataFolder(const char* installedDataDir, const char* dataFromBinary) {
  DataFolderPlaces places;
  std::error_code e;
  places.working = fs::current_path(e).string();
  const fs::path binary = fs::read_symlink("/proc/self/exe", e);
  if (!e) places.installed.push_back((binary.parent_path() / dataFromBinary).lexically_normal());
  if (installedDataDir && *installedDataDir) places.installed.push_back(installedDataDir);
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) places.xdgDataHome = xdg;
  const char* tmp = std::getenv("TMPDIR");
  places.temporary = tmp && fs::path(tmp).is_absolute() ? tmp : "/tmp";
  if (const char* home = std::getenv("HOME")) {
    places.home = home;
  } else if (const passwd* entry = getpwuid(getuid())) {
    places.home = entry->pw_dir;
  }

  const DataFolder chosen = PrepareDataFolder(places);
  if (!chosen.problem.empty()) {
    std::fprintf(stderr, "brovik: %s; starting with the default settings, which are not kept\n",
                 chosen.problem.c_str());
  }
  if (chosen.kind == DataFolderKind::kTemporary) {
    privateFolder = chosen.folder;
    std::atexit(RemovePrivateFolder);
  }
  if (chosen.kind != DataFolderKind::kWorking && chdir(chosen.folder.c_str()) != 0) {
    std::fprintf(stderr, "brovik: cannot enter the folder %s (%s)\n", chosen.folder.c_str(),
                 std::strerror(errno));
  }
}

}  // namespace shell
