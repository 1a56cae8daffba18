// gxl_pack OUT.gxl FILE...
//
// Packs files into an image library in the order given, each under its own file name with the
// date and time it was last changed.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/library_writer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gxl_pack OUT.gxl FILE...\n");
    return 2;
  }
  std::vector<tools::LibraryMember> members;
  for (int i = 2; i < argc; ++i) {
    tools::LibraryMember m;
    m.name = tools::BaseName(argv[i]);
    struct stat info {};
    if (stat(argv[i], &info) != 0 || !tools::ReadWholeFile(argv[i], &m.data)) {
      std::fprintf(stderr, "gxl_pack: cannot read %s\n", argv[i]);
      return 1;
    }
    tools::DosDateTime(info.st_mtime, &m.date, &m.time);
    members.push_back(std::move(m));
  }
  std::vector<uint8_t> library;
  std::string error;
  if (!tools::EncodeLibrary(members, &library, &error)) {
    std::fprintf(stderr, "gxl_pack: %s\n", error.c_str());
    return 1;
  }
  if (!tools::WriteFileReplacing(argv[1], library)) {
    std::fprintf(stderr, "gxl_pack: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
