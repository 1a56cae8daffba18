// Reading every member of a built library and writing a changed copy back, for tests that need
// a library with a picture taken away or added under another name.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/library_writer.h"
#include "formats/image_library.h"

namespace test_support {

// Every member of the library at `path`, in its order, with its data. Fails the test (and
// gives back what it read so far) when the library cannot be read.
inline std::vector<tools::LibraryMember> ReadLibraryMembers(const char* path) {
  std::vector<tools::LibraryMember> members;
  formats::ImageLibrary library{};
  if (formats::OpenLibrary(&library, path) < 0) {
    ADD_FAILURE() << "cannot open " << path;
    return members;
  }
  formats::LibraryEntry entry{};
  for (int at = formats::FindEntry(&library, "*.*", &entry); at >= 0;
       at = formats::FindNextEntry(&library, &entry)) {
    const std::string key(entry.key, sizeof entry.key);
    std::string name = key.substr(0, 8);
    name.erase(name.find_last_not_of(' ') + 1);
    std::string ext = key.substr(9, 3);
    ext.erase(ext.find_last_not_of(' ') + 1);
    tools::LibraryMember member{name + "." + ext, {}, entry.date, entry.time};
    if (formats::ReadEntryData(&library, entry, &member.data) < 0) {
      ADD_FAILURE() << "cannot read " << member.name << " of " << path;
      break;
    }
    members.push_back(std::move(member));
  }
  formats::CloseLibrary(&library);
  return members;
}

inline void WriteLibraryMembers(const char* path,
                                const std::vector<tools::LibraryMember>& members) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(tools::EncodeLibrary(members, &bytes, &error)) << error;
  std::FILE* f = std::fopen(path, "wb");
  ASSERT_NE(f, nullptr);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ASSERT_EQ(std::fclose(f), 0);
  ASSERT_TRUE(written) << path;
}

}  // namespace test_support
