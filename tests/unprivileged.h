// Runs a check as a user without root's right to write anywhere, so that a folder's refusal is
// the kernel's own also when the tests run as root.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// The test itself when it is not root, else a child process that gives up root first. The
// check's result.
inline bool AsUnprivileged(bool (*check)()) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child == 0) {
    const bool ok =
        setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0 && check();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace test_support
