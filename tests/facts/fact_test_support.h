// Helpers of the database kit and fact table tests: a private working folder and running the
// independent readers and writers (Perl's XBase, Python's dbfread).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/database_kit.h"

namespace facttest {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder as the working directory; the tables are
// closed, the previous directory restored and the folder removed on destruction.
class WorkFolder {
 public:
  WorkFolder() {
    static int serial = 0;
    path_ = fs::temp_directory_path() /
            ("brovik_facts_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~WorkFolder() {
    (void)db::CloseAllTables();
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  // Names of the files in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
  fs::path previous_;
};

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Runs a command line; its standard output, and its exit code in `exitCode`.
inline std::string Run(const std::string& command, int* exitCode) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    *exitCode = -1;
    return output;
  }
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = pclose(pipe);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

// Runs a Perl program given as text (written to a file in the working folder).
inline std::string RunPerl(const std::string& program, int* exitCode) {
  WriteText("check.pl", program);
  std::string out = Run("perl check.pl", exitCode);
  fs::remove("check.pl");
  return out;
}

// Perl's XBase::Index reading an index of `table` in key order: a "key record" line each.
inline std::string PerlIndexKeys(const std::string& table, const std::string& index,
                                 int* exitCode) {
  std::string program = "use strict; use XBase; use XBase::Index;\n";
  program += "my $table = XBase->new('" + table + "') or die XBase->errstr;\n";
  program += "my $index = XBase::Index->new('" + index + "', 'dbf' => $table)";
  program += " or die XBase::Index->errstr;\n";
  program += "$index->prepare_select;\n";
  program += "while (my ($key, $recno) = $index->fetch) { print \"$key $recno\\n\"; }\n";
  return RunPerl(program, exitCode);
}

inline std::string RunPython(const std::string& program, int* exitCode) {
  WriteText("check.py", program);
  std::string out = Run("/usr/bin/python3 check.py", exitCode);
  fs::remove("check.py");
  return out;
}

// Record numbers (from 1) sorted by their ORDER values, equal values by record number: the key
// order of an index on ORDER, and so the order of a pass through the facts.
inline std::vector<int32_t> KeyOrder(const std::vector<int>& orders) {
  std::vector<std::pair<int, int32_t>> entries;
  for (size_t i = 0; i < orders.size(); ++i) {
    entries.emplace_back(orders[i], static_cast<int32_t>(i + 1));
  }
  std::sort(entries.begin(), entries.end());
  std::vector<int32_t> recnos;
  for (const auto& e : entries) recnos.push_back(e.second);
  return recnos;
}

}  // namespace facttest
