/*
 * Checks the image library reader on small libraries written to a temporary file. MakeLibrary
 * builds the bytes, the fixture's Open writes and opens them, Find fills a LibraryEntry, and
 * ReadEntryData fetches the bytes that entry points to. The ImageLibrary record is the shared
 * state: it holds the open file, the entry count and a cached block of the directory, and
 * FindNextEntry continues the search that FindEntry began. A library must be open for lookups to
 * succeed, and closing it overwrites the record. Several tests also damage a directory field to
 * see at which of these calls the error appears.
 */
#include "formats/image_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/format_files.h"

namespace {

using formats_test::Bytes;
using formats_test::MakeLibrary;
using formats_test::Member;
using formats_test::TempPath;
using formats_test::WriteFile;

// The key has exactly twelve columns and the buffer no room for a terminating NUL, so the length
// is passed to the string.
std::string Key(const char* name) {
  char key[12];
  formats::MakeNameKey(name, key);
  return std::string(key, 12);
}

TEST(NameKey, ColumnsOfNamePartDotAndExtension) {
  struct Case {
    const char* name;
    const char* key;
  };
  const Case cases[] = {
      {"TTL14_46.GFT", "TTL14_46.GFT"},  // fills all twelve columns
      {"HANDLE1.PCX", "HANDLE1 .PCX"},
      {"handle1.pcx", "HANDLE1 .PCX"},
      {"DIAL1.PCX", "DIAL1   .PCX"},
      {"ZORB", "ZORB    .   "},  // no dot: blank extension
      {"ZORB.", "ZORB    .   "},
      {"A.B", "A       .B  "},
      {"LONGERNAME.PCX", "LONGERNA.PCX"},  // the ninth and later name characters are skipped
      {"X.LONG", "X       .LON"},
      {"*.PCX", "????????.PCX"},
      {"ZB*.P*", "ZB??????.P??"},
      {"*", "????????.   "},
      {"*.*", "????????.???"},
      {"DIAL?.PCX", "DIAL?   .PCX"},
      {"AB*CD.GFT", "AB??????.GFT"},  // nothing after "*" counts up to the dot
      {"", "        .   "},
  };
  for (const Case& c : cases) EXPECT_EQ(Key(c.name), c.key) << c.name;
}

// A library whose members each hold their own index, so that a wrong entry shows.
std::vector<Member> NumberedMembers(int count) {
  std::vector<Member> members;
  for (int i = 0; i < count; ++i) {
    std::string key = "PIC" + std::to_string(i);
    // Pads the name part to its eight columns, because a stored key has to match column by column,
    // blanks included.
    key.resize(8, ' ');
    // Member i holds i + 1 bytes of value i, so both the length and the content tell which entry
    // was read.
    members.push_back({key + ".PCX", Bytes(static_cast<size_t>(i) + 1, static_cast<uint8_t>(i))});
  }
  return members;
}

// Gives each test a fresh library record and closes it afterwards, also when an assertion ended
// the test early.
class ImageLibraryTest : public ::testing::Test {
 protected:
  // Runs even after a failed Open or after the test closed the library itself, so CloseLibrary has
  // to accept a record that is not open.
  void TearDown() override { formats::CloseLibrary(&library_); }

  // Reuses one path and overwrites the file, so a library opened earlier in the same test should
  // be closed before the next call.
  int Open(const Bytes& file) {
    path_ = TempPath("lib.gxl");
    WriteFile(path_, file);
    return formats::OpenLibrary(&library_, path_.c_str());
  }

  int Find(std::string_view name, formats::LibraryEntry* entry) {
    return formats::FindEntry(&library_, name, entry);
  }

  formats::ImageLibrary library_{};
  std::string path_;
};

// After each refusal the record must still count as closed, since the same record is used for the
// next attempt.
TEST_F(ImageLibraryTest, OpenRefusesMissingShortAndUnmarkedFiles) {
  EXPECT_LT(formats::OpenLibrary(&library_, TempPath("no_such.gxl").c_str()), 0);
  EXPECT_FALSE(formats::LibraryOpen(library_));

  Bytes good = MakeLibrary({});
  // One byte less than the 128-byte header.
  EXPECT_LT(Open(Bytes(good.begin(), good.begin() + 127)), 0);
  EXPECT_FALSE(formats::LibraryOpen(library_));

  Bytes reversed = good;
  // The marker is 0x01 followed by 0xCA; the same two bytes in the other order are not accepted.
  reversed[0] = 0xCA;
  reversed[1] = 0x01;
  EXPECT_LT(Open(reversed), 0);
  EXPECT_FALSE(formats::LibraryOpen(library_));
}

TEST_F(ImageLibraryTest, EmptyLibraryOpensAndFindsNothing) {
  ASSERT_EQ(Open(MakeLibrary({})), 0);
  EXPECT_TRUE(formats::LibraryOpen(library_));
  EXPECT_EQ(library_.count, 0);
  formats::LibraryEntry entry;
  // Here the exact code is checked, so a name that is absent can be told from other failures.
  EXPECT_EQ(Find("zorb.pcx", &entry), formats::kErrNotFound);
  EXPECT_LT(Find("*.*", &entry), 0);
  // With no match to continue from, find-next has to fail as well.
  EXPECT_LT(formats::FindNextEntry(&library_, &entry), 0);
}

TEST_F(ImageLibraryTest, FindsEntriesAndTheirDataWithAbsoluteOffsets) {
  Bytes file =
      MakeLibrary({{"ZORB    .PCX", {1, 2, 3}}, {"TTL14_46.GFT", {4, 5}}, {"HANDLE1 .PCX", {6}}});
  ASSERT_EQ(Open(file), 0);
  formats::LibraryEntry entry;
  ASSERT_EQ(Find("ttl14_46.gft", &entry), 0);
  EXPECT_EQ(std::string(entry.key, 12), "TTL14_46.GFT");
  // The data starts after the 128-byte header and three directory entries of 26 bytes, and the
  // first member takes 3 bytes: 128 + 78 + 3 = 209.
  EXPECT_EQ(entry.offset, 128u + 3 * 26 + 3);
  EXPECT_EQ(entry.length, 2u);
  EXPECT_EQ(entry.date, 0x5A21);
  // MakeLibrary adds the member's index to the time, so 0x6001 shows that the second entry was
  // returned.
  EXPECT_EQ(entry.time, 0x6001);
  // The file is left at the entry's data.
  EXPECT_EQ(std::ftell(library_.file), static_cast<long>(entry.offset));

  Bytes data;
  // The vector is replaced, not appended to: the next read into the same vector gives a single
  // byte.
  ASSERT_EQ(formats::ReadEntryData(&library_, entry, &data), 0);
  EXPECT_EQ(data, (Bytes{4, 5}));

  ASSERT_EQ(Find("HANDLE1.PCX", &entry), 0);
  ASSERT_EQ(formats::ReadEntryData(&library_, entry, &data), 0);
  EXPECT_EQ(data, (Bytes{6}));
}

// The reader makes its own upper-case key: any case finds the entry, and the name is exactly
// the characters of the view, which need not end with a NUL.
TEST_F(ImageLibraryTest, LookupIgnoresCaseAndTakesTheNameAsGiven) {
  ASSERT_EQ(Open(MakeLibrary({{"BIT8X14 .GFT", {1}}, {"BIT8X1  .GFT", {2, 2}}})), 0);
  formats::LibraryEntry entry;
  for (const char* name : {"bit8x14.gft", "BIT8X14.GFT", "Bit8X14.gfT"}) {
    ASSERT_EQ(Find(name, &entry), 0) << name;
    EXPECT_EQ(entry.length, 1u) << name;
  }
  const std::string text = "bit8x1.gft bit8x14.gft";
  // The view ends after "bit8x1.gft" with a blank next in memory, so a reader that looked for a
  // NUL would take in the second name too.
  ASSERT_EQ(Find(std::string_view(text).substr(0, 10), &entry), 0);
  EXPECT_EQ(entry.length, 2u);
  // The upper-casing must happen in the reader's own key and not in the caller's text.
  EXPECT_EQ(text, "bit8x1.gft bit8x14.gft");
  // "bit8x1" without its extension is no entry's name, though the text goes on to one.
  EXPECT_LT(Find(std::string_view(text).substr(11, 6), &entry), 0);
  EXPECT_LT(Find("nope_1.pcx", &entry), 0);
}

// Stored keys are compared as they stand while requests are upper-cased, so a 'd' in the directory
// can never equal the 'D' of a request.
TEST_F(ImageLibraryTest, StoredLowerCaseKeyIsNeverFound) {
  ASSERT_EQ(Open(MakeLibrary({{"dial1   .pcx", {1}}, {"DIAL2   .PCX", {2}}})), 0);
  formats::LibraryEntry entry;
  EXPECT_LT(Find("dial1.pcx", &entry), 0);
  EXPECT_LT(Find("DIAL1.PCX", &entry), 0);
  // A request upper-cases its letters, so only "?" columns can stand for lower-case ones.
  ASSERT_EQ(Find("DIAL?.???", &entry), 0);
  EXPECT_EQ(std::string(entry.key, 12), "DIAL2   .PCX");
  ASSERT_EQ(Find("?????.???", &entry), 0);
  EXPECT_EQ(std::string(entry.key, 12), "dial1   .pcx");
}

TEST_F(ImageLibraryTest, FirstMatchWinsAndFindNextContinuesInDirectoryOrder) {
  ASSERT_EQ(Open(MakeLibrary({{"ZORB    .PCX", {0}},
                              {"BIT5X7  .GFT", {1}},
                              {"DIAL1   .PCX", {2}},
                              {"DIAL2   .PCX", {3}},
                              {"BIT8X14 .GFT", {4}},
                              {"DIAL1   .PCX", {5}}})),
            0);
  formats::LibraryEntry entry;
  Bytes data;
  std::vector<int> found;
  // ReadEntryData moves the file position between the steps, so find-next must keep its place in
  // the directory independently of it.
  for (int result = Find("*.gft", &entry); result == 0;
       result = formats::FindNextEntry(&library_, &entry)) {
    ASSERT_EQ(formats::ReadEntryData(&library_, entry, &data), 0);
    found.push_back(data.at(0));
  }
  EXPECT_EQ(found, (std::vector<int>{1, 4}));
  // A search that has run out stays finished and does not start again from the first entry.
  EXPECT_LT(formats::FindNextEntry(&library_, &entry), 0);

  found.clear();
  for (int result = Find("dial?.pcx", &entry); result == 0;
       result = formats::FindNextEntry(&library_, &entry)) {
    ASSERT_EQ(formats::ReadEntryData(&library_, entry, &data), 0);
    found.push_back(data.at(0));
  }
  EXPECT_EQ(found, (std::vector<int>{2, 3, 5}));

  ASSERT_EQ(Find("DIAL1.PCX", &entry), 0);
  ASSERT_EQ(formats::ReadEntryData(&library_, entry, &data), 0);
  EXPECT_EQ(data.at(0), 2);  // the duplicate later on is reached only by find-next
}

// The directory is read in blocks of at most six entries. With ten entries the last full block
// starts at 10 - 6 = 4, and a lookup near the front has to bring the block back to 0.
TEST_F(ImageLibraryTest, CacheBlockEndsAtTheLastEntryAndNeverStartsBeforeTheFirst) {
  ASSERT_EQ(Open(MakeLibrary(NumberedMembers(10))), 0);
  EXPECT_EQ(library_.cacheStart, 0);
  EXPECT_EQ(library_.cacheCount, 6);

  formats::LibraryEntry entry;
  Bytes data;
  ASSERT_EQ(Find("pic9.pcx", &entry), 0);
  EXPECT_EQ(library_.cacheStart, 4);  // moved back so that it ends at entry 9
  EXPECT_EQ(library_.cacheCount, 6);
  ASSERT_EQ(formats::ReadEntryData(&library_, entry, &data), 0);
  EXPECT_EQ(data, Bytes(10, 9));

  ASSERT_EQ(Find("pic0.pcx", &entry), 0);
  EXPECT_EQ(library_.cacheStart, 0);
  ASSERT_EQ(formats::ReadEntryData(&library_, entry, &data), 0);
  EXPECT_EQ(data, Bytes(1, 0));

  // Every entry is reachable, whichever block is cached when the search starts.
  for (int i = 9; i >= 0; --i) {
    // Going backwards makes the search start with a block that may lie beyond the wanted entry.
    ASSERT_EQ(Find("PIC" + std::to_string(i) + ".PCX", &entry), 0) << i;
    ASSERT_EQ(formats::ReadEntryData(&library_, entry, &data), 0);
    EXPECT_EQ(data, Bytes(static_cast<size_t>(i) + 1, static_cast<uint8_t>(i)));
  }
}

// With three entries, ending a full block at the last one would give a start of 3 - 6 = -3; the
// start must stay at 0 and the count at 3.
TEST_F(ImageLibraryTest, SmallLibraryCachesAllItsEntries) {
  ASSERT_EQ(Open(MakeLibrary(NumberedMembers(3))), 0);
  EXPECT_EQ(library_.cacheStart, 0);
  EXPECT_EQ(library_.cacheCount, 3);
  formats::LibraryEntry entry;
  EXPECT_EQ(Find("PIC2.PCX", &entry), 0);
  EXPECT_EQ(library_.cacheStart, 0);
}

// Opening and finding do not check an entry's range; the error shows up in ReadEntryData. The good
// entry is read last to show that the failures leave the library usable.
TEST_F(ImageLibraryTest, EntryRunningPastTheFileFailsWhenRead) {
  Bytes file =
      MakeLibrary({{"GOOD    .PCX", {1, 2}}, {"FAR     .PCX", {3}}, {"LONG    .PCX", {4, 5}}});
  // Entry 1 starts at 128 + 26 and its data offset is at byte 14; the length changed below is at
  // byte 18 of entry 2.
  formats_test::Put32(&file, 128 + 26 + 14, 0xFFFFFFF0u);
  formats_test::Put32(&file, 128 + 2 * 26 + 18, 3);  // the last data, one byte longer than the file
  ASSERT_EQ(Open(file), 0);
  formats::LibraryEntry entry;
  Bytes data;
  ASSERT_EQ(Find("LONG.PCX", &entry), 0);
  EXPECT_LT(formats::ReadEntryData(&library_, entry, &data), 0);
  ASSERT_EQ(Find("FAR.PCX", &entry), 0);
  EXPECT_LT(formats::ReadEntryData(&library_, entry, &data), 0);
  ASSERT_EQ(Find("GOOD.PCX", &entry), 0);
  EXPECT_EQ(formats::ReadEntryData(&library_, entry, &data), 0);
  EXPECT_EQ(data, (Bytes{1, 2}));
}

TEST_F(ImageLibraryTest, DirectoryShorterThanItsCountFailsTheLookup) {
  Bytes file = MakeLibrary(NumberedMembers(2));
  // The file has 183 bytes, while 40 entries would need 128 + 40 * 26 = 1168. Open still succeeds,
  // and the shortage is met when a lookup reads the directory.
  formats_test::Put16(&file, 94, 40);  // 40 entries claimed, 2 there (plus their data)
  ASSERT_EQ(Open(file), 0);
  formats::LibraryEntry entry;
  EXPECT_LT(Find("PIC39.PCX", &entry), 0);
  EXPECT_LT(Find("*.*", &entry), 0);  // even the first block of 6 cannot be read
}

TEST_F(ImageLibraryTest, CloseFillsTheRecordWithOnes) {
  ASSERT_EQ(Open(MakeLibrary(NumberedMembers(2))), 0);
  formats::CloseLibrary(&library_);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&library_);
  // Goes over the record byte by byte, so padding inside it counts too: the whole object must be
  // filled, not just its fields.
  for (size_t i = 0; i < sizeof library_; ++i) ASSERT_EQ(bytes[i], 0xFF) << i;
  EXPECT_FALSE(formats::LibraryOpen(library_));
  formats::LibraryEntry entry;
  EXPECT_LT(Find("PIC0.PCX", &entry), 0);
  formats::CloseLibrary(&library_);  // closing twice is harmless
}

}  // namespace
