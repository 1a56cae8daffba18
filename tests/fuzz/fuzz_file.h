// The library and resource readers work on files: each input is written to one temporary file
// of this fuzzer process, removed at exit.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline const char* FuzzFile(const uint8_t* data, size_t size) {
  static std::string path;
  if (path.empty()) {
    // Memory-backed when the machine has it: the file is rewritten for every input.
    for (const char* folder : {"/dev/shm", "/tmp"}) {
      std::string name = std::string(folder) + "/bvk_fuzz_XXXXXX";
      const int fd = mkstemp(name.data());
      if (fd < 0) continue;
      close(fd);
      path = name;
      break;
    }
    if (path.empty()) std::abort();
    std::atexit([] { std::remove(path.c_str()); });
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path.c_str();
}
