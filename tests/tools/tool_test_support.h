// Shared helpers of the data builder tests: scratch folders and running the built tools.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tooltest {

// A fresh folder under the system temp folder, removed again by the destructor.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag) {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("brovik_" + tag + "_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

struct ToolRun {
  int exitCode = -1;
  std::string errors;  // what the tool wrote to standard error
};

inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs tools/<tool> from the build with the given arguments.
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                       const ScratchDir& scratch) {
  std::string command = Quote(std::string(BROVIK_TOOLS_DIR) + "/" + tool);
  for (const std::string& a : args) command += " " + Quote(a);
  const std::string errorFile = scratch.File(tool + ".stderr");
  command += " 2>" + Quote(errorFile);
  ToolRun run;
  const int status = std::system(command.c_str());
  run.exitCode = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
  if (std::FILE* in = std::fopen(errorFile.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) run.errors.append(buffer, n);
    std::fclose(in);
  }
  return run;
}

}  // namespace tooltest
