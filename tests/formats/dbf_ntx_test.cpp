// dBASE III headers and Clipper NTX pages: real files of Clipper, Harbour and other writers,
// damaged copies of them, and indexes we build read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "format_files.h"
#include "formats/dbf.h"
#include "formats/ntx.h"

namespace {

using formats_test::Bytes;
using formats_test::Fixture;

// Expected header values for one table. A null lastField skips the four checks on the last field,
// so the zeros beside it are placeholders and are not compared with the file.
struct TableCase {
  const char* file;
  uint32_t records;
  uint16_t headerLength;
  uint16_t recordLength;
  size_t fields;
  const char* lastField;
  char lastType;
  int lastWidth;
  int lastDecimals;
};

TEST(DbfHeader, ReadsTablesOfOtherWriters) {
  // Writers disagree on the header length by one byte. The fixed block, the descriptors and the
  // end mark take 32 + 32 * fields + 1: 31 fields give 1025 exactly, but the three fields of
  // hb_items.dbf give 129 where the file says 130. The reader must therefore use the stored length
  // to find the first record, not one computed from the field count.
  const TableCase cases[] = {
      {"dbf/rb_dbase_03.dbf", 14, 1025, 590, 31, "Point_ID", 'N', 9, 0},
      {"dbf/hb_items.dbf", 29, 130, 106, 3, "PRICE", 'N', 9, 2},
      {"dbf/hb_carts_empty.dbf", 0, 162, 48, 4, "TOTAL", 'N', 9, 2},
      {"dbf/clipper_dBconta.dbf", 10, 130, 18, 3, "PERCENTUAL", 'N', 5, 2},
      {"ntx/clipper_estoque_numeric/DBEST.DBF", 1633, 290, 97, 8, "LANCAMENTO", 'D', 8, 0},
      {"ntx/clipper_cec_empty_numeric/CEC_MOV.DBF", 0, 450, 306, 13, nullptr, 0, 0, 0},
      {"dbf/php_dBaseIII_nomemo.dbf", 10, 609, 225, 18, nullptr, 0, 0, 0},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes file = Fixture(c.file);
    ASSERT_FALSE(file.empty());
    formats::DbfLayout layout;
    ASSERT_EQ(formats::ParseDbfHeader(file.data(), file.size(), &layout), formats::kDbfOk);
    EXPECT_EQ(layout.recordCount, c.records);
    // Counts from the file size, not from the header's count, so this shows that the two agree for
    // undamaged files, including the tables with no records.
    EXPECT_EQ(formats::DbfRecordsPresent(layout, file.size()), c.records);
    EXPECT_EQ(layout.headerLength, c.headerLength);
    EXPECT_EQ(layout.recordLength, c.recordLength);
    // Stops the test on a mismatch, because back() below needs a list that is not empty.
    ASSERT_EQ(layout.fields.size(), c.fields);
    // The fields fill the record after the deletion flag.
    const formats::DbfField& last = layout.fields.back();
    EXPECT_EQ(last.offset + last.width, layout.recordLength);
    if (c.lastField != nullptr) {
      EXPECT_STREQ(last.name, c.lastField);
      EXPECT_EQ(last.type, c.lastType);
      EXPECT_EQ(last.width, c.lastWidth);
      EXPECT_EQ(last.decimals, c.lastDecimals);
    }
  }
}

TEST(DbfHeader, ReadsValuesOfRealRecords) {
  // hb_items.dbf record 1 of 29, PRICE N9.2.
  const Bytes file = Fixture("dbf/hb_items.dbf");
  formats::DbfLayout layout;
  ASSERT_EQ(formats::ParseDbfHeader(file.data(), file.size(), &layout), formats::kDbfOk);
  // The lookup ignores case: the field is stored as PRICE.
  const int price = formats::FindDbfField(layout, "price");
  // A negative index would read outside the field list in the next step.
  ASSERT_GE(price, 0);
  const formats::DbfField& field = layout.fields[price];
  // Record 1 starts right at headerLength, so no multiple of the record length is added. The field
  // offset already counts the deletion flag.
  const char* text =
      reinterpret_cast<const char*>(file.data()) + layout.headerLength + field.offset;
  const std::string shown(text, field.width);
  // Numbers are handled as integers scaled by the decimals, so a text of 12.50 would become 1250.
  // Formatting that integer again must give the same bytes, padding included, which checks both
  // directions without naming a price here.
  const int64_t cents = formats::ParseDbfNumber(text, field.width, 2);
  char back[16] = {};
  ASSERT_TRUE(formats::FormatDbfNumber(cents, field.width, 2, back));
  EXPECT_EQ(std::string(back, field.width), shown);
}

TEST(DbfHeader, RefusesDamagedHeaders) {
  const Bytes good = Fixture("dbf/clipper_dBconta.dbf");
  ASSERT_FALSE(good.empty());
  // One changed byte and the error it must cause. The error code is checked too, so a header
  // refused for a different reason fails the test.
  struct Damage {
    const char* what;
    size_t at;
    uint8_t value;
    int error;
  };
  // Offsets follow the dBASE III header: 8 and 9 hold the header length, 10 and 11 the record
  // length, low byte first, and the first descriptor starts at 32 with its width at byte 16.
  // Writing 0x7F at byte 9 turns 130 into 32642. Writing 0x0D at 32 puts the end mark where the
  // first descriptor should be.
  const Damage damages[] = {
      {"not a dBASE III version", 0, 0x02, formats::kDbfNotDbase},
      {"header length beyond the file", 9, 0x7F, formats::kDbfBadHeaderLength},
      {"header length too small", 8, 0x20, formats::kDbfBadHeaderLength},
      {"record shorter than its fields", 10, 0x05, formats::kDbfBadRecordLength},
      {"record length zero", 10, 0x00, formats::kDbfBadRecordLength},
      {"field width zero", 32 + 16, 0, formats::kDbfBadField},
      {"field name empty", 32, 0, formats::kDbfBadField},
      {"no fields", 32, 0x0D, formats::kDbfBadField},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // Each case starts from a fresh copy, so damage does not add up.
    Bytes bad = good;
    bad[d.at] = d.value;
    // The lengths are two bytes wide. Clearing the high byte makes the whole value equal the one
    // in the table, 5 or 0 here and 32 for the header length below.
    if (d.at == 10) bad[11] = 0;
    if (d.at == 8) bad[9] = 0;
    formats::DbfLayout layout;
    EXPECT_EQ(formats::ParseDbfHeader(bad.data(), bad.size(), &layout), d.error);
  }
  formats::DbfLayout layout;
  // 0 and 20 end inside the fixed 32 bytes; 100 ends inside the descriptors, which for three
  // fields run to byte 128.
  for (size_t size : {size_t{0}, size_t{20}, size_t{100}}) {
    EXPECT_NE(formats::ParseDbfHeader(good.data(), size, &layout), formats::kDbfOk) << size;
  }
  // A file cut inside its records holds only the whole records that remain.
  ASSERT_EQ(formats::ParseDbfHeader(good.data(), good.size(), &layout), formats::kDbfOk);
  // 130 + 3 * 18 + 5 = 189 bytes: after the header 59 remain, which is three records of 18 and 5
  // bytes over. The header still says 10, so the file size must win.
  EXPECT_EQ(formats::DbfRecordsPresent(layout, layout.headerLength + 3 * layout.recordLength + 5),
            3u);
}

// Layout, build and parse in a circle. The test sets names, types, widths and decimals only; the
// offsets and the record length it checks at the end come from the code under test.
TEST(DbfHeader, BuiltHeaderReadsBack) {
  std::vector<formats::DbfField> fields(3);
  std::strcpy(fields[0].name, "order");
  fields[0].type = 'N';
  fields[0].width = 3;
  std::strcpy(fields[1].name, "LINE_A");
  fields[1].type = 'C';
  // One byte holds at most 255, and keeping only the low byte of 300 would read back as 44. The
  // width check further down guards against that.
  fields[1].width = 300;  // Clipper's long character field
  std::strcpy(fields[2].name, "PRICE");
  fields[2].type = 'N';
  fields[2].width = 9;
  fields[2].decimals = 2;
  formats::DbfLayout layout;
  ASSERT_EQ(formats::LayOutDbfFields(fields, &layout), formats::kDbfOk);
  layout.recordCount = 7;
  const std::vector<uint8_t> header = formats::BuildDbfHeader(layout);
  // Three descriptors and the fixed block of 32 bytes each, plus the end mark. The builder adds no
  // extra byte, unlike the Clipper table above with three fields and a length of 130.
  EXPECT_EQ(header.size(), 32u * 4 + 1);
  formats::DbfLayout back;
  // The buffer holds no records although the count says 7. Parsing accepts that, since comparing
  // the count with the data is left to DbfRecordsPresent.
  ASSERT_EQ(formats::ParseDbfHeader(header.data(), header.size(), &back), formats::kDbfOk);
  EXPECT_EQ(back.recordLength, 1 + 3 + 300 + 9);
  EXPECT_EQ(back.recordCount, 7u);
  ASSERT_EQ(back.fields.size(), 3u);
  EXPECT_STREQ(back.fields[0].name, "ORDER");
  EXPECT_EQ(back.fields[1].width, 300);
  EXPECT_EQ(back.fields[2].decimals, 2);
  // The deletion flag takes offset 0, so the fields start at 1, 1 + 3 = 4 and 4 + 300 = 304.
  EXPECT_EQ(back.fields[2].offset, 304);

  // Names twice, too long, widths out of range.
  std::vector<formats::DbfField> twice(2, fields[0]);
  EXPECT_NE(formats::LayOutDbfFields(twice, &layout), formats::kDbfOk);
  std::vector<formats::DbfField> wide(1, fields[0]);
  // The copied field is of type N, where 21 is too wide, although the character field above may
  // have 300. The width limit depends on the type.
  wide[0].width = 21;
  EXPECT_NE(formats::LayOutDbfFields(wide, &layout), formats::kDbfOk);
  wide[0].width = 0;
  EXPECT_NE(formats::LayOutDbfFields(wide, &layout), formats::kDbfOk);
}

TEST(DbfNumbers, FormatsRightAlignedAndParsesBack) {
  struct Case {
    int64_t scaled;
    int width;
    int decimals;
    const char* text;  // nullptr: does not fit
  };
  // The sign and the decimal point each take a column: -100 needs four and fails in three, while
  // 1250 with two decimals needs five and gets one leading space. Values below one keep a zero
  // before the point, as 5 becomes 0.05.
  const Case cases[] = {
      {7, 3, 0, "  7"},           {999, 3, 0, "999"},    {1000, 3, 0, nullptr},  {0, 4, 0, "   0"},
      {-5, 3, 0, " -5"},          {-100, 3, 0, nullptr}, {1250, 6, 2, " 12.50"}, {5, 5, 2, " 0.05"},
      {-12345, 8, 2, " -123.45"}, {9999, 4, 0, "9999"},  {12345, 4, 0, nullptr}, {3, 1, 0, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaled);
    char out[32] = {};
    const bool fits = formats::FormatDbfNumber(c.scaled, c.width, c.decimals, out);
    if (c.text == nullptr) {
      EXPECT_FALSE(fits);
      // A number that does not fit fills the whole field with asterisks besides returning false,
      // so no cut-off number is left in the buffer.
      EXPECT_EQ(std::string(out, c.width), std::string(c.width, '*'));
      continue;
    }
    EXPECT_TRUE(fits);
    EXPECT_EQ(std::string(out, c.width), c.text);
    // Only values that fitted get here; asterisks could not give the number back.
    EXPECT_EQ(formats::ParseDbfNumber(out, c.width, c.decimals), c.scaled);
  }
  struct Parse {
    const char* text;
    int decimals;
    int64_t value;
  };
  // Parsing is lenient. Blank or non-numeric text gives 0, reading stops at the first character
  // that does not belong (7x gives 7), surplus decimals are cut and not rounded (12.99 gives 12),
  // and absent ones count as zeros (1.5 with two decimals gives 150).
  const Parse parses[] = {{"    ", 0, 0}, {" 12 ", 0, 12}, {"12.99", 0, 12},  {"1.5", 2, 150},
                          {"-3", 0, -3},  {"abc", 0, 0},   {"  42.", 1, 420}, {"7x", 0, 7}};
  for (const Parse& p : parses) {
    EXPECT_EQ(formats::ParseDbfNumber(p.text, std::strlen(p.text), p.decimals), p.value) << p.text;
  }
}

TEST(NtxKeys, NumbersEncodeAsClipperStoresThem) {
  struct Case {
    int64_t scaled;
    int width;
    int decimals;
    const char* key;
  };
  // Keys are padded with zeros. For a negative number each character c of the padded absolute
  // value becomes 92 - c: -5 in width 3 is 005, where 0 (48) turns into a comma (44) and 5 (53)
  // into an apostrophe (39). The point is 46 and maps to itself. The sign takes no column.
  const Case cases[] = {
      {1, 8, 0, "00000001"},      {-5, 3, 0, ",,'"},      {-1, 8, 0, ",,,,,,,+"},
      {-12345, 8, 2, ",,+*).('"}, {1250, 6, 2, "012.50"}, {999, 3, 0, "999"},
      {0, 3, 0, "000"},
  };
  for (const Case& c : cases) {
    char key[32] = {};
    ASSERT_TRUE(formats::EncodeNtxNumber(c.scaled, c.width, c.decimals, key));
    EXPECT_EQ(std::string(key, c.width), c.key) << c.scaled;
  }
  // Encoded keys sort as the numbers do.
  std::vector<int64_t> values = {-999, -100, -99, -10, -1, 0, 1, 9, 10, 99, 100, 999};
  std::string previous;
  for (int64_t v : values) {
    char key[5] = {};
    ASSERT_TRUE(formats::EncodeNtxNumber(v, 4, 0, key));
    const std::string now(key, 4);
    if (!previous.empty()) {
      EXPECT_LT(previous, now) << v;
    }
    previous = now;
  }
  // The results match this arithmetic: a 1024-byte page has a 2-byte count, and each key costs its
  // size plus 8 bytes of item and 2 of offset. One slot is kept spare and the result is rounded
  // down to even. For 8 bytes: 1022 / 18 = 56, less one is 55, so 54.
  EXPECT_EQ(formats::NtxMaxItems(8), 54);
  EXPECT_EQ(formats::NtxMaxItems(20), 32);
  EXPECT_EQ(formats::NtxMaxItems(2), 84);
  EXPECT_EQ(formats::NtxMaxItems(3), 76);
  EXPECT_EQ(formats::NtxMaxItems(6), 62);
  EXPECT_EQ(formats::NtxMaxItems(35), 20);
}

// The key a record's field gives, as the index stores it.
std::string RecordKey(const Bytes& table, const formats::DbfLayout& layout, int field,
                      uint32_t recno) {
  const formats::DbfField& f = layout.fields[field];
  // Record numbers start at 1, so record 1 has no distance from the end of the header.
  const char* text = reinterpret_cast<const char*>(table.data()) + layout.headerLength +
                     (recno - 1) * layout.recordLength + f.offset;
  // Fields of other types go into the key as the raw bytes of the table, trailing spaces included.
  if (f.type != 'N') return std::string(text, f.width);
  std::string key(f.width, ' ');
  // The table pads numbers with spaces and the index with zeros, so the text has to be parsed and
  // encoded again before the two can be compared.
  formats::EncodeNtxNumber(formats::ParseDbfNumber(text, f.width, f.decimals), f.width, f.decimals,
                           key.data());
  return key;
}

TEST(NtxIndex, ReadsClipperAndHarbourIndexesInTheirTablesKeyOrder) {
  struct Case {
    const char* table;
    const char* index;
    const char* field;
    const char* expression;
    uint32_t keys;
  };
  // The expression is compared exactly as stored, in its own case and with a prefix such as
  // FIELD->, so the field to look up is given separately. The empty table must still have a
  // readable index, with no keys.
  const Case cases[] = {
      {"ntx/clipper_estoque_numeric/DBEST.DBF", "ntx/clipper_estoque_numeric/DBEST.NTX", "CODIGO",
       "codigo", 1633},
      {"ntx/clipper_venda_caixa/dBcaixa.dbf", "ntx/clipper_venda_caixa/IDCAIXA1.NTX", "CODIGO",
       "CODIGO", 5},
      {"ntx/clipper_cec_empty_numeric/CEC_MOV.DBF", "ntx/clipper_cec_empty_numeric/SEQ_MOV.NTX",
       "SEQ_MOV", "seq_mov", 0},
      {"ntx/harbour_test/test.dbf", "ntx/harbour_test/test1.ntx", "LAST", "FIELD->LAST", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const Bytes table = Fixture(c.table);
    const Bytes index = Fixture(c.index);
    formats::DbfLayout layout;
    ASSERT_EQ(formats::ParseDbfHeader(table.data(), table.size(), &layout), formats::kDbfOk);
    const int field = formats::FindDbfField(layout, c.field);
    ASSERT_GE(field, 0);
    formats::NtxHeader header;
    ASSERT_EQ(formats::ParseNtxHeader(index.data(), index.size(), &header), formats::kNtxOk);
    EXPECT_EQ(header.keyExpression, c.expression);
    EXPECT_EQ(header.keySize, layout.fields[field].width);
    formats::NtxKeys keys;
    ASSERT_EQ(formats::ReadNtxKeys(index.data(), index.size(), header, &keys), formats::kNtxOk);
    ASSERT_EQ(keys.Count(), c.keys);
    const uint32_t records = formats::DbfRecordsPresent(layout, table.size());
    ASSERT_EQ(records, c.keys);
    // One slot more than there are records, so a record number can be used directly as the index.
    // With the counts equal, every number in range and none seen twice, each record must appear
    // exactly once.
    std::vector<bool> seen(records + 1, false);
    std::string previous;
    for (size_t i = 0; i < keys.Count(); ++i) {
      const uint32_t recno = keys.recnos[i];
      ASSERT_GE(recno, 1u);
      ASSERT_LE(recno, records);
      EXPECT_FALSE(seen[recno]) << recno;
      seen[recno] = true;
      // Keys lie end to end in one buffer, keySize bytes each and with no terminator; recnos runs
      // parallel to it.
      const std::string key(&keys.keys[i * keys.keySize], keys.keySize);
      EXPECT_EQ(key, RecordKey(table, layout, field, recno)) << i;
      // Equal neighbours are allowed, as two records may share a key. The empty first value of
      // previous sorts before any key.
      EXPECT_LE(previous, key) << i;
      previous = key;
    }
  }
}

// Makes count keys for records 1 to count, in index order. The width must be at least 3, since
// values go up to 999. Larger counts must repeat keys; sorting the pairs then orders equal keys by
// record number, so there is one expected order. The fixed seed makes each run the same.
formats::NtxKeys SortedKeys(size_t count, uint32_t seed, int width) {
  std::mt19937 random(seed);
  std::vector<std::pair<std::string, uint32_t>> entries;
  for (uint32_t r = 1; r <= count; ++r) {
    std::string key(width, ' ');
    formats::EncodeNtxNumber(static_cast<int64_t>(random() % 1000), width, 0, key.data());
    entries.emplace_back(key, r);
  }
  std::sort(entries.begin(), entries.end());
  formats::NtxKeys keys;
  keys.keySize = width;
  for (const auto& [key, recno] : entries) {
    keys.keys.insert(keys.keys.end(), key.begin(), key.end());
    keys.recnos.push_back(recno);
  }
  return keys;
}

// The part of the header a caller gives to BuildNtx. An item is the key plus two 4-byte numbers,
// the child page and the record number. Signature, capacity, half page and root are not set here
// and are checked after the build.
formats::NtxHeader Shape(int width) {
  formats::NtxHeader shape;
  shape.keySize = static_cast<uint16_t>(width);
  shape.itemSize = static_cast<uint16_t>(width + 8);
  shape.keyExpression = "ORDER";
  return shape;
}

TEST(NtxIndex, BuiltIndexesReadBackInOrderAtEverySize) {
  // Around the page capacity (76 keys of 3 bytes), a second level and a third.
  for (size_t count : {0, 1, 2, 75, 76, 77, 153, 154, 1000, 5852, 5853, 9999}) {
    SCOPED_TRACE(count);
    const formats::NtxKeys keys = SortedKeys(count, static_cast<uint32_t>(count), 3);
    std::vector<uint8_t> file;
    ASSERT_EQ(formats::BuildNtx(Shape(3), keys, &file), formats::kNtxOk);
    ASSERT_EQ(file.size() % formats::kNtxPageSize, 0u);
    formats::NtxHeader header;
    ASSERT_EQ(formats::ParseNtxHeader(file.data(), file.size(), &header), formats::kNtxOk);
    EXPECT_EQ(header.signature, 6);
    EXPECT_EQ(header.maxItems, 76);
    EXPECT_EQ(header.halfPage, 38);
    EXPECT_EQ(header.root, file.size() - formats::kNtxPageSize);  // root last, as Clipper
    formats::NtxKeys back;
    ASSERT_EQ(formats::ReadNtxKeys(file.data(), file.size(), header, &back), formats::kNtxOk);
    // Comparing record numbers as well as keys also proves that records with equal keys keep their
    // order.
    EXPECT_EQ(back.recnos, keys.recnos);
    EXPECT_EQ(back.keys, keys.keys);
  }
}

TEST(NtxIndex, DamagedIndexesEndTheWalk) {
  const formats::NtxKeys keys = SortedKeys(500, 7, 3);
  std::vector<uint8_t> good;
  ASSERT_EQ(formats::BuildNtx(Shape(3), keys, &good), formats::kNtxOk);
  formats::NtxHeader header;
  ASSERT_EQ(formats::ParseNtxHeader(good.data(), good.size(), &header), formats::kNtxOk);
  const size_t root = header.root;
  // Offset of the first item in a page: a 2-byte count, then maxItems + 1 offsets of 2 bytes. With
  // 76 that is 2 * 78 = 156. An item begins with its child page, so writing 4 bytes here replaces
  // that pointer.
  const size_t firstItem = 2 * (header.maxItems + 2);
  // Writes a 32-bit number low byte first, the byte order of the index file.
  auto put32 = [](std::vector<uint8_t>* f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) (*f)[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>*)> apply;
    int error;
  };
  // Page 1024 is the first after the header. Pointing it at itself or at the root makes a loop
  // that would never end unless visited pages are remembered. 1030 is no multiple of 1024. Offset
  // 0x03FA is 1018, where an 11-byte item would pass the end of the page, and offset 4 lies inside
  // the offset table, which fills bytes 2 to 155.
  const Damage damages[] = {
      {"a child points back at the root",
       [&](auto* f) { put32(f, 1024 + firstItem, static_cast<uint32_t>(root)); },
       formats::kNtxPageRevisited},
      {"a leaf points at itself", [&](auto* f) { put32(f, 1024 + firstItem, 1024); },
       formats::kNtxPageRevisited},
      {"a child beyond the file",
       [&](auto* f) { put32(f, root + firstItem, static_cast<uint32_t>(f->size())); },
       formats::kNtxBadPage},
      {"a child inside a page", [&](auto* f) { put32(f, root + firstItem, 1030); },
       formats::kNtxBadPage},
      {"a child at the header", [&](auto* f) { put32(f, root + firstItem, 0x0); }, formats::kNtxOk},
      {"more keys than a page holds", [&](auto* f) { (*f)[1024] = 200; }, formats::kNtxBadPage},
      {"an item offset out of the page",
       [&](auto* f) {
         (*f)[1024 + 2] = 0xFA;
         (*f)[1024 + 3] = 0x03;
       },
       formats::kNtxBadPage},
      {"an item offset into the offset table",
       [&](auto* f) {
         (*f)[1024 + 2] = 4;
         (*f)[1024 + 3] = 0;
       },
       formats::kNtxBadPage},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::vector<uint8_t> bad = good;
    d.apply(&bad);
    formats::NtxKeys out;
    // Uses the header parsed from the undamaged file, so each error must come from walking the
    // pages.
    const int result = formats::ReadNtxKeys(bad.data(), bad.size(), header, &out);
    if (d.error == formats::kNtxOk) {
      // A child pointer of 0 only means no subtree: fewer keys, no failure.
      EXPECT_EQ(result, formats::kNtxOk);
      EXPECT_LT(out.Count(), keys.Count());
    } else {
      EXPECT_EQ(result, d.error);
    }
  }
  struct HeaderDamage {
    const char* what;
    size_t at;
    uint8_t value;
  };
  // Bytes 4 to 7 hold the root: 0x10 in the top byte moves it far past the end, in the lowest byte
  // off the page boundary. An item size of 9 contradicts 3 + 8 = 11, and 0x10 at byte 19 raises
  // the capacity from 76 to 4172.
  const HeaderDamage headerDamages[] = {
      {"signature", 0, 0x01},  {"root beyond the file", 7, 0x10}, {"root inside a page", 4, 0x10},
      {"item size", 12, 0x09}, {"key size zero", 14, 0x00},       {"max items too many", 19, 0x10},
  };
  for (const HeaderDamage& d : headerDamages) {
    std::vector<uint8_t> bad = good;
    bad[d.at] = d.value;
    formats::NtxHeader out;
    EXPECT_NE(formats::ParseNtxHeader(bad.data(), bad.size(), &out), formats::kNtxOk) << d.what;
  }
  formats::NtxHeader out;
  // 1000 bytes are less than the one page the header occupies.
  EXPECT_NE(formats::ParseNtxHeader(good.data(), 1000, &out), formats::kNtxOk);
}

}  // namespace
