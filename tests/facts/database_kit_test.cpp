// The database kit on real files: tables it creates and changes, tables and indexes written by
// Clipper and Harbour, damaged files, and our files read by Perl's XBase and Python's dbfread.
#include "platform/database_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "durable_calls_log.h"
#include "fact_test_support.h"
#include "formats/ntx.h"

namespace {

using facttest::KeyOrder;
using facttest::ReadBytes;
using facttest::WorkFolder;
using facttest::WriteBytes;

const db::FieldSpec kFields[] = {
    {"NAME", 'C', 10, 0}, {"ORDER", 'N', 3, 0}, {"BIG", 'N', 9, 0}, {"PRICE", 'N', 7, 2}};

// A table TEST.DBF of records with these ORDER values (NAME "rN"), left open and current.
int16_t MakeTable(const std::vector<int>& orders, const char* name = "TEST.DBF") {
  const int16_t table = db::CreateTable(name, 4, kFields, 0);
  EXPECT_GE(table, 0);
  const int32_t nameRef = db::FieldReference("NAME");
  const int32_t orderRef = db::FieldReference("order");
  for (size_t i = 0; i < orders.size(); ++i) {
    (void)db::AssignText(nameRef, ("r" + std::to_string(i + 1)).c_str());
    (void)db::AssignInt16(orderRef, static_cast<int16_t>(orders[i]));
    EXPECT_EQ(db::WriteRecord(static_cast<int32_t>(i + 1)), db::kOk);
  }
  return table;
}

// Record numbers from the top to the end in the table's order.
std::vector<int32_t> Walk() {
  std::vector<int32_t> recnos;
  if (db::GoTop() != db::kOk) return recnos;
  for (size_t guard = 0; !db::AtEnd() && guard < 100000; ++guard) {
    recnos.push_back(db::RecordNumber());
    (void)db::Skip(1);
  }
  return recnos;
}

TEST(DatabaseKit, CreatedTableHoldsWhatWasWritten) {
  WorkFolder folder;
  MakeTable({5, 999, 0});
  const int32_t name = db::FieldReference("NAME");
  const int32_t big = db::FieldReference("BIG");
  ASSERT_EQ(db::GoToRecord(2), db::kOk);
  (void)db::AssignText(name, "replaced");
  ASSERT_EQ(db::AssignInt32(big, 123456789), db::kOk);
  ASSERT_EQ(db::WriteRecord(2), db::kOk);
  ASSERT_EQ(db::CloseTable(), db::kOk);
  EXPECT_EQ(db::CurrentTable(), -1);

  ASSERT_GE(db::OpenTable("TEST.DBF"), 0);
  EXPECT_EQ(db::RecordCount(), 3);
  EXPECT_EQ(db::RecordNumber(), 0);
  const int32_t order2 = db::FieldReference("ORDER");
  const int32_t big2 = db::FieldReference("BIG");
  const int32_t name2 = db::FieldReference("NAME");
  const int32_t price2 = db::FieldReference("PRICE");
  EXPECT_STREQ(db::FieldText(name2), "          ");  // blank until a record is read
  struct Row {
    int32_t recno;
    const char* name;
    int order;
    int32_t big;
  };
  const Row rows[] = {
      {1, "r1        ", 5, 0}, {2, "replaced  ", 999, 123456789}, {3, "r3        ", 0, 0}};
  for (const Row& row : rows) {
    ASSERT_EQ(db::GoToRecord(row.recno), db::kOk);
    EXPECT_STREQ(db::FieldText(name2), row.name);
    EXPECT_EQ(db::FieldFirstChar(name2), row.name[0]);
    EXPECT_EQ(db::FieldInt16(order2), row.order);
    EXPECT_EQ(db::FieldInt32(big2), row.big);  // never assigned: blank, which gives 0
    EXPECT_EQ(db::FieldInt32(price2), 0);
  }
  ASSERT_EQ(db::GoToRecord(1), db::kOk);
  EXPECT_STREQ(db::FieldText(order2), "  5");  // numbers right-aligned at full width
  (void)db::CloseTable();

  // The header counts three records dated today; the end mark follows the last one.
  const std::vector<uint8_t> bytes = ReadBytes("TEST.DBF");
  const uint16_t headerLength = bytes[8] | (bytes[9] << 8);
  const uint16_t recordLength = bytes[10] | (bytes[11] << 8);
  EXPECT_EQ(headerLength, 32 * 5 + 1);
  EXPECT_EQ(recordLength, 1 + 10 + 3 + 9 + 7);
  EXPECT_EQ(bytes[4], 3);
  ASSERT_EQ(bytes.size(), headerLength + 3u * recordLength + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_EQ(bytes[1], local.tm_year);
  EXPECT_EQ(bytes[2], local.tm_mon + 1);
}

TEST(DatabaseKit, MovingFailsWithoutChangingTheRecord) {
  WorkFolder folder;
  EXPECT_EQ(db::GoToRecord(1), db::kErrNoTable);
  EXPECT_EQ(db::Skip(1), db::kErrNoTable);
  EXPECT_EQ(db::RecordNumber(), 0);
  MakeTable({1, 2, 3});
  const int32_t name = db::FieldReference("NAME");
  ASSERT_EQ(db::GoToRecord(2), db::kOk);
  for (int32_t bad : {0, -1, 4, 1000}) {
    EXPECT_EQ(db::GoToRecord(bad), db::kErrNoRecord) << bad;
    EXPECT_EQ(db::RecordNumber(), 2);
    EXPECT_STREQ(db::FieldText(name), "r2        ");
  }
  // Record order without an index; the end after the last record.
  EXPECT_EQ(Walk(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(db::AtEnd());
  EXPECT_EQ(db::RecordNumber(), 0);
  EXPECT_NE(db::Skip(1), 0);
  EXPECT_EQ(db::WriteRecord(5), db::kErrNoRecord);  // only one past the last appends
  EXPECT_EQ(db::FieldReference("NOSUCH"), 0);
  EXPECT_STREQ(db::FieldText(0), "");
}

TEST(DatabaseKit, ReferencesWorkWhicheverTableIsCurrent) {
  WorkFolder folder;
  const int16_t first = MakeTable({7, 8}, "ONE.DBF");
  const int32_t order = db::FieldReference("ORDER");
  ASSERT_EQ(db::GoToRecord(2), db::kOk);
  const int16_t second = MakeTable({1}, "TWO.DBF");
  ASSERT_NE(first, second);
  EXPECT_EQ(db::CurrentTable(), second);
  EXPECT_EQ(db::FieldInt16(order), 8);
  db::SelectTable(static_cast<int16_t>(first + second + 50));  // no such table: nothing changes
  EXPECT_EQ(db::CurrentTable(), second);
  (void)db::CloseTable();  // the other table becomes current
  EXPECT_EQ(db::CurrentTable(), first);
  EXPECT_EQ(db::RecordNumber(), 2);
}

TEST(DatabaseKit, IndexGivesKeyOrderAndFollowsWrites) {
  WorkFolder folder;
  const std::vector<int> orders = {500, 3, 999, 3, 0, 77, 3, 500};
  MakeTable(orders);
  const int16_t index = db::CreateIndex("TEST", "ORDER", 0, 0);
  ASSERT_GE(index, 0);
  EXPECT_TRUE(facttest::fs::exists("TEST.NTX"));
  EXPECT_EQ(db::RecordNumber(), 5);  // the index starts at its top
  EXPECT_EQ(Walk(), KeyOrder(orders));
  EXPECT_TRUE(db::IndexMatchesTable());

  // Going to a record continues the key order from there.
  ASSERT_EQ(db::GoToRecord(4), db::kOk);
  ASSERT_EQ(db::Skip(1), 0);
  EXPECT_EQ(db::RecordNumber(), 7);

  // A changed key and an appended record take their places, in memory and in the file.
  std::vector<int> changed = orders;
  const int32_t order = db::FieldReference("ORDER");
  ASSERT_EQ(db::GoToRecord(3), db::kOk);
  (void)db::AssignInt16(order, 1);
  ASSERT_EQ(db::WriteRecord(3), db::kOk);
  changed[2] = 1;
  (void)db::AssignInt16(order, 400);
  ASSERT_EQ(db::WriteRecord(9), db::kOk);
  changed.push_back(400);
  EXPECT_EQ(Walk(), KeyOrder(changed));
  EXPECT_TRUE(db::IndexMatchesTable());
  (void)db::CloseAllTables();
  ASSERT_GE(db::OpenTable("TEST.DBF"), 0);
  ASSERT_GE(db::OpenIndex("TEST"), 0);
  EXPECT_TRUE(db::IndexMatchesTable());
  EXPECT_EQ(Walk(), KeyOrder(changed));

  // Closed, the table is in record order again.
  const int16_t reopened = db::OpenIndex("TEST.NTX");
  ASSERT_GE(reopened, 0);
  ASSERT_EQ(db::CloseIndex(reopened), db::kOk);
  EXPECT_EQ(Walk(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(DatabaseKit, StaleIndexIsNoticed) {
  WorkFolder folder;
  MakeTable({4, 2, 9});
  const int16_t index = db::CreateIndex("TEST", "ORDER", 0, 0);
  ASSERT_GE(index, 0);
  (void)db::CloseIndex(index);
  const int32_t order = db::FieldReference("ORDER");
  (void)db::GoToRecord(1);
  (void)db::AssignInt16(order, 1);
  (void)db::WriteRecord(1);  // no index open: its key stays 4
  ASSERT_GE(db::OpenIndex("TEST"), 0);
  EXPECT_FALSE(db::IndexMatchesTable());
  // A record the index does not know about.
  ASSERT_GE(db::CreateIndex("TEST", "ORDER", 0, 0), 0);
  EXPECT_TRUE(db::IndexMatchesTable());
  (void)db::CloseIndex(db::OpenIndex("TEST"));
  (void)db::AssignInt16(order, 5);
  (void)db::WriteRecord(4);
  ASSERT_GE(db::OpenIndex("TEST"), 0);
  EXPECT_FALSE(db::IndexMatchesTable());
}

TEST(DatabaseKit, CreatingKeepsOrReplacesFilesWhole) {
  WorkFolder folder;
  MakeTable({1, 2});
  (void)db::CloseTable();
  EXPECT_EQ(db::CreateTable("TEST.DBF", 4, kFields, 1), db::kErrExists);
  ASSERT_GE(db::OpenTable("TEST.DBF"), 0);
  EXPECT_EQ(db::RecordCount(), 2);
  EXPECT_GE(db::CreateIndex("TEST", "ORDER", 0, 0), 0);
  EXPECT_EQ(db::CreateIndex("TEST", "ORDER", 0, 1), db::kErrExists);
  EXPECT_EQ(db::CreateIndex("TEST", "NOSUCH", 0, 0), db::kErrBadArgument);
  (void)db::CloseAllTables();
  ASSERT_GE(db::CreateTable("TEST.DBF", 4, kFields, 0), 0);
  EXPECT_EQ(db::RecordCount(), 0);
  (void)db::CloseAllTables();
  // No temporary files stay behind.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"TEST.DBF", "TEST.NTX"}));
  const db::FieldSpec bad[] = {{"TOO_LONG_NAME", 'C', 5, 0}};
  EXPECT_LT(db::CreateTable("BAD.DBF", 1, bad, 0), 0);
  const db::FieldSpec wide[] = {{"N", 'N', 30, 0}};
  EXPECT_LT(db::CreateTable("BAD.DBF", 1, wide, 0), 0);
}

// An index built or changed is a new file on the disk before its name replaces the old one; the
// folder is flushed afterwards so that the new name lasts.
TEST(DatabaseKit, IndexIsFlushedThenRenamedThenTheFolderFlushed) {
  WorkFolder folder;
  MakeTable({3, 1, 2});
  {
    durable_test::Recording recording;
    EXPECT_GE(db::CreateIndex("TEST", "ORDER", 0, 0), 0);
    EXPECT_EQ(durable_test::Log(), durable_test::Recording::Expected("TEST.NTX"));
  }

  // A key changed with the index open rewrites the index the same way.
  ASSERT_EQ(db::GoToRecord(1), db::kOk);
  (void)db::AssignInt16(db::FieldReference("ORDER"), 7);
  durable_test::Recording recording;
  EXPECT_EQ(db::WriteRecord(1), db::kOk);
  EXPECT_EQ(durable_test::Log(), durable_test::Recording::Expected("TEST.NTX"));
  EXPECT_EQ(Walk(), (std::vector<int32_t>{2, 3, 1}));
}

TEST(DatabaseKit, ReadsClipperAndHarbourIndexesInKeyOrder) {
  struct Case {
    const char* folder;
    const char* table;
    const char* index;
    const char* field;
    int32_t count;
  };
  const Case cases[] = {
      {"ntx/clipper_estoque_numeric", "DBEST.DBF", "DBEST", "CODIGO", 1633},
      {"ntx/clipper_venda_caixa", "dBcaixa.dbf", "IDCAIXA1", "CODIGO", 5},
      {"ntx/clipper_cec_empty_numeric", "CEC_MOV.DBF", "SEQ_MOV", "SEQ_MOV", 0},
      {"ntx/harbour_test", "test.dbf", "test1.ntx", "LAST", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    WorkFolder folder;
    facttest::fs::copy(facttest::fs::path(BROVIK_FIXTURES_DIR) / c.folder, folder.Path());
    for (const auto& entry : facttest::fs::directory_iterator(folder.Path())) {
      facttest::fs::permissions(entry.path(), facttest::fs::perms::owner_write,
                                facttest::fs::perm_options::add);
    }
    ASSERT_GE(db::OpenTable(c.table), 0);
    ASSERT_GE(db::OpenIndex(c.index), 0);
    EXPECT_TRUE(db::IndexMatchesTable());
    const int32_t field = db::FieldReference(c.field);
    const bool numeric = c.field != std::string("LAST") && c.count != 5;
    std::vector<int32_t> recnos = Walk();
    ASSERT_EQ(static_cast<int32_t>(recnos.size()), c.count);
    std::sort(recnos.begin(), recnos.end());
    for (int32_t i = 0; i < c.count; ++i) ASSERT_EQ(recnos[i], i + 1);
    std::string previousText;
    int32_t previousNumber = INT32_MIN;
    for ((void)db::GoTop(); !db::AtEnd(); (void)db::Skip(1)) {
      if (numeric) {
        EXPECT_LE(previousNumber, db::FieldInt32(field));
        previousNumber = db::FieldInt32(field);
      } else {
        EXPECT_LE(previousText, db::FieldText(field));
        previousText = db::FieldText(field);
      }
    }
  }
}

TEST(DatabaseKit, DamagedFilesAreRefused) {
  WorkFolder folder;
  MakeTable({3, 1, 2});
  ASSERT_GE(db::CreateIndex("TEST", "ORDER", 0, 0), 0);
  (void)db::CloseAllTables();
  const std::vector<uint8_t> table = ReadBytes("TEST.DBF");
  const std::vector<uint8_t> index = ReadBytes("TEST.NTX");

  // Tables: empty, cut in the header, garbage, a count beyond the file (cut to what is there).
  for (size_t size : {size_t{0}, size_t{40}}) {
    WriteBytes("BAD.DBF", std::vector<uint8_t>(table.begin(), table.begin() + size));
    EXPECT_LT(db::OpenTable("BAD.DBF"), 0) << size;
  }
  WriteBytes("BAD.DBF", std::vector<uint8_t>(500, 0xAB));
  EXPECT_LT(db::OpenTable("BAD.DBF"), 0);
  EXPECT_LT(db::OpenTable("MISSING.DBF"), 0);
  std::vector<uint8_t> counted = table;
  counted[5] = 0x40;
  WriteBytes("BAD.DBF", counted);
  ASSERT_GE(db::OpenTable("BAD.DBF"), 0);
  EXPECT_EQ(db::RecordCount(), 3);
  (void)db::CloseAllTables();

  // Indexes: cut, garbage, a page that leads back to itself, a key of another width.
  ASSERT_GE(db::OpenTable("TEST.DBF"), 0);
  std::vector<std::vector<uint8_t>> bad;
  bad.emplace_back(index.begin(), index.begin() + 1500);
  bad.emplace_back(2048, 0x5A);
  std::vector<uint8_t> loop = index;
  const size_t firstItem = 2 * (formats::NtxMaxItems(3) + 2);
  loop[1024 + firstItem] = 0x00;  // the only page's first child is the page itself
  loop[1024 + firstItem + 1] = 0x04;
  bad.push_back(loop);
  std::vector<uint8_t> width = index;
  width[14] = 4;
  width[12] = 12;
  bad.push_back(width);
  for (size_t i = 0; i < bad.size(); ++i) {
    WriteBytes("BAD.NTX", bad[i]);
    EXPECT_LT(db::OpenIndex("BAD"), 0) << i;
  }
  EXPECT_EQ(Walk(), (std::vector<int32_t>{1, 2, 3}));  // the table keeps record order
}

TEST(DatabaseKit, PerlXBaseWalksOurIndexesInKeyOrder) {
  for (size_t count : {0, 1, 76, 77, 2000, 9999}) {
    SCOPED_TRACE(count);
    WorkFolder folder;
    std::mt19937 random(static_cast<uint32_t>(count));
    std::vector<int> orders;
    for (size_t i = 0; i < count; ++i) orders.push_back(static_cast<int>(random() % 1000));
    MakeTable(orders);
    ASSERT_GE(db::CreateIndex("TEST", "ORDER", 0, 0), 0);
    (void)db::CloseAllTables();
    int exitCode = 0;
    const std::string out = facttest::PerlIndexKeys("TEST.DBF", "TEST.NTX", &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    std::ostringstream expected;
    for (int32_t recno : KeyOrder(orders)) {
      expected << orders[recno - 1] << ' ' << recno << '\n';
    }
    EXPECT_EQ(out, expected.str());
  }
}

}  // namespace
