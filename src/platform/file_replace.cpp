#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace files {

namespace {

namespace fs = std::filesystem;

// "<file name>.brovik-" and six letters or digits: distinct enough that a sweep never takes a
// file of someone else's for one of ours.
constexpr char kTag[] = ".brovik-";
constexpr size_t kTagLength = sizeof kTag - 1;
constexpr size_t kSuffixLength = 6;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameTries = 100;
constexpr int kMaxLinks = 40;  // as the system's own limit on links in a row

int OpenFile(const char* path, int flags, mode_t mode) { return open(path, flags, mode); }

FileCalls calls = {OpenFile, ::fsync, ::rename};

// Not the program's random generator: naming a file must not change the facts' order.
uint64_t NextRandom() {
  static uint64_t state = 0;
  if (state == 0) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    state = (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
            (static_cast<uint64_t>(now.tv_sec) << 20) ^ 1;
  }
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);  // splitmix64
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::string TemporaryPath(const fs::path& file) {
  std::string name = file.filename().string() + kTag;
  uint64_t bits = NextRandom();
  for (size_t i = 0; i < kSuffixLength; ++i) {
    name += kAlphabet[bits % (sizeof kAlphabet - 1)];
    bits /= sizeof kAlphabet - 1;
  }
  return (file.parent_path() / name).string();
}

std::string FolderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? "." : folder.string();
}

// Follows `path` while it names a symbolic link; false on a loop or a link that cannot be read.
bool ResolveLinks(std::string* path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat info {};
    if (lstat(path->c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::vector<char> target(4096);
    const ssize_t length = readlink(path->c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return false;
    // A relative link is relative to the link's own folder.
    *path =
        (fs::path(*path).parent_path() / std::string(target.data(), static_cast<size_t>(length)))
            .string();
  }
  return false;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t put = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// The answers of a folder (or a sticky folder's rename) that a write in place may get round.
bool RefusedByFolder(int error) { return error == EACCES || error == EPERM; }

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename is done; its entry reaches the disk in the system's time
  (void)calls.fsync(fd);
  close(fd);
}

bool WriteInPlace(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && WriteAll(fd, data, size);
  if (ok && static_cast<uint64_t>(info.st_size) > size) {
    ok = ftruncate(fd, static_cast<off_t>(size)) == 0;
  }
  ok = ok && calls.fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  return ok;
}

}  // namespace

bool IsTemporaryName(const std::string& name) {
  if (name.size() <= kTagLength + kSuffixLength) return false;
  const size_t tag = name.size() - kSuffixLength - kTagLength;
  if (name.compare(tag, kTagLength, kTag) != 0) return false;
  for (size_t i = name.size() - kSuffixLength; i < name.size(); ++i) {
    const char c = name[i];
    const bool alphanumeric =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alphanumeric) return false;
  }
  return true;
}

bool ReplaceFile(const std::string& path, const uint8_t* data, size_t size) {
  std::string target = path;
  if (!ResolveLinks(&target)) return false;
  struct stat old {};
  const bool exists = lstat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;

  // A new file gets the usual mode less the umask; a replacement gets the old file's mode once it
  // is written, and until then only its owner may look.
  const mode_t createMode = exists ? 0600 : 0666;
  std::string temp;
  int fd = -1;
  int error = 0;
  for (int i = 0; i < kNameTries && fd < 0; ++i) {
    temp = TemporaryPath(target);
    fd = calls.openFile(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        createMode);
    error = errno;
    if (fd < 0 && error != EEXIST) break;
  }
  if (fd < 0) return exists && RefusedByFolder(error) && WriteInPlace(target, data, size);

  // Held until the rename: a sweep at another start leaves a file that is being written.
  (void)flock(fd, LOCK_EX | LOCK_NB);
  bool ok = WriteAll(fd, data, size);
  if (ok && exists) {
    (void)fchown(fd, old.st_uid, old.st_gid);  // only root may give a file away
    ok = fchmod(fd, old.st_mode & 07777) == 0;
  }
  ok = ok && calls.fsync(fd) == 0;
  if (ok) {
    if (calls.rename(temp.c_str(), target.c_str()) == 0) {
      close(fd);
      SyncFolder(FolderOf(target));
      return true;
    }
    error = errno;
  }
  close(fd);
  unlink(temp.c_str());
  // A sticky folder lets a user make files but not rename over another user's file.
  return ok && exists && RefusedByFolder(error) && WriteInPlace(target, data, size);
}

int RemoveLeftoverTemporaries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return 0;
  const int dirFd = dirfd(dir);
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryName(name)) continue;
    // A link or anything else under our name is not ours; O_NONBLOCK so a pipe does not hang.
    const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        unlinkat(dirFd, name.c_str(), 0) == 0) {
      ++removed;
    }
    close(fd);
  }
  closedir(dir);
  return removed;
}

FileCalls SetFileCalls(FileCalls replacement) {
  const FileCalls before = calls;
  calls = replacement;
  return before;
}

}  // namespace files
