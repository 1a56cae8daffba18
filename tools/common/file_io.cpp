/*
 * Moves whole files between disk and byte vectors and supplies helpers for DOS time stamps and
 * file names. A write goes to a temporary name first and reaches the real path only after write,
 * flush and close have all succeeded. Read and write failures come back as false, without a
 * message.
 */
#include "common/file_io.h"

#include <unistd.h>

#include <cstdio>

namespace tools {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data) {
  data->clear();
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
    data->insert(data->end(), chunk, chunk + n);
  // fread gives 0 both at the end of the file and on an error; ferror tells them apart.
  const bool ok = !std::ferror(in);
  std::fclose(in);
  return ok;
}

bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& data) {
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return false;
  bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), out) == data.size();
  // The call stands left of && so that it runs even after a failed write.
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

void DosDateTime(std::time_t moment, uint16_t* date, uint16_t* time) {
  std::tm parts{};
  if (!localtime_r(&moment, &parts) || parts.tm_year < 80) {
    *date = (1 << 5) | 1;
    *time = 0;
    return;
  }
  // The year field has seven bits, so years after 2107 are stored as 2107.
  const int year = parts.tm_year - 80 > 127 ? 127 : parts.tm_year - 80;
  *date = static_cast<uint16_t>((year << 9) | ((parts.tm_mon + 1) << 5) | parts.tm_mday);
  *time = static_cast<uint16_t>((parts.tm_hour << 11) | (parts.tm_min << 5) | (parts.tm_sec / 2));
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tools
