// The folder the program works in. Started in a folder that holds its data (the build tree, the
// tests), it stays there. Installed, it works in the user's own folder, $XDG_DATA_HOME/brovik:
// the files it writes live there, the fact table is copied there on first use, and the read-only
// files appear there as links to the installed ones, so that every file is still opened by name
// in the working folder.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct DataFolderPlaces {
  std::string working;                 // the folder the program was started in
  std::vector<std::string> installed;  // installed data folders to try, in order
  std::string xdgDataHome;             // $XDG_DATA_HOME; empty when unset
  std::string home;                    // the user's home folder; empty when unknown
  std::string temporary;               // where a private folder can be made ($TMPDIR, /tmp)
};

enum class DataFolderKind {
  kWorking,    // the folder the program was started in
  kUser,       // the user's own folder, prepared
  kTemporary,  // a private folder of this run: the user's folder could not be used
  kInstalled,  // the installed folder itself: not even a private folder could be made
};

struct DataFolder {
  DataFolderKind kind = DataFolderKind::kWorking;
  std::string folder;
  std::string problem;  // why the user's folder could not be used, in one line; else empty
};

// Chooses the folder and, when it is the user's own, prepares it. When the user's folder cannot
// be used, a private folder of this run is made under `temporary` and prepared the same way, so
// the program never writes among the installed files (a superuser could); what it writes there
// is not kept. Writes nothing outside these folders, and nothing at all when the working folder
// holds the data.
DataFolder PrepareDataFolder(const DataFolderPlaces& places);

// PrepareDataFolder for this process (its executable's prefix, `installedDataDir`, the
// environment), then makes the chosen folder the working folder. A problem goes to standard
// error; the program runs on either way, and a private folder is removed when it ends.
// `dataFromBinary` is the data folder relative to the executable's folder ("../share/brovik").
void EnterDataFolder(const char* installedDataDir, const char* dataFromBinary);

}  // namespace shell
