// Replacing a file as a whole (settings, index, a table made anew) so that a failure or a power
// cut leaves the old file or the new one, never a part; and sweeping away the temporary files a
// killed run left behind.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace files {

// Writes `data` as the whole of `path`. A temporary file beside the file (created exclusively,
// never through a link planted under its name) is flushed to the disk, renamed over the file,
// and the folder is flushed too. The new file keeps the old one's permission bits (and owner,
// where that is allowed). A `path` that is a symbolic link is replaced at the file it points to;
// the link stays. Where the folder refuses a new file but the file itself may be written, the
// file is written in place and flushed. False when the file could not be written; the old file
// is then unchanged, except after a failed write in place.
bool ReplaceFile(const std::string& path, const uint8_t* data, size_t size);

// Removes the temporary files of ReplaceFile that are left in `folder` by a run that was cut
// off. A file another run is still writing is left alone. The number removed.
int RemoveLeftoverTemporaries(const std::string& folder);

// True when `name` (no folder) has the form of ReplaceFile's temporary files.
bool IsTemporaryName(const std::string& name);

// The calls that make a replacement safe and lasting, in one place so that a test can watch their
// order or put something in the temporary file's way.
struct FileCalls {
  int (*openFile)(const char* path, int flags, mode_t mode);  // makes the temporary file
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
// Installs `calls` and returns the ones in use before.
FileCalls SetFileCalls(FileCalls calls);

}  // namespace files
