// Records the flushes and renames the program makes while it replaces a file, in order, each
// named by what it touched: "fsync file N", "rename N to NAME", "fsync folder" (N: the file's
// inode, so that the file flushed is seen to be the one renamed).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_replace.h"

namespace durable_test {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

inline int RecordFsync(int fd) {
  struct stat info {};
  struct stat here {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    const bool workingFolder =
        stat(".", &here) == 0 && here.st_ino == info.st_ino && here.st_dev == info.st_dev;
    Log().push_back(workingFolder ? "fsync folder" : "fsync other folder");
  } else {
    Log().push_back("fsync file " + std::to_string(info.st_ino));
  }
  return ::fsync(fd);
}

inline int RecordRename(const char* from, const char* to) {
  struct stat info {};
  const std::string name = std::filesystem::path(from).filename().string();
  const bool temporary = lstat(from, &info) == 0 && files::IsTemporaryName(name);
  Log().push_back("rename " + (temporary ? std::to_string(info.st_ino) : name) + " to " + to);
  return ::rename(from, to);
}

// Records while it lives; the program's own calls are back afterwards.
class Recording {
 public:
  Recording() : before_(files::SetFileCalls({})) {
    files::SetFileCalls({before_.openFile, RecordFsync, RecordRename});
    Log().clear();
  }
  ~Recording() { files::SetFileCalls(before_); }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  // The log as it should be for one replacement of `name` in the working folder, taking the
  // inode from the first flush.
  static std::vector<std::string> Expected(const std::string& name) {
    const std::string& first = Log().empty() ? std::string() : Log().front();
    const std::string inode = first.rfind("fsync file ", 0) == 0 ? first.substr(11) : "?";
    return {"fsync file " + inode, "rename " + inode + " to " + name, "fsync folder"};
  }

 private:
  files::FileCalls before_;
};

}  // namespace durable_test
