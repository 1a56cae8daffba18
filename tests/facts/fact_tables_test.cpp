// The fact tables on real files in a private folder: first start, passes through the ORDER
// order, reshuffles, the remembered position across restarts, and the files that are missing,
// damaged, stale, or changed by another program.
#include "facts/fact_tables.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fact_test_support.h"
#include "language/language.h"
#include "platform/database_kit.h"
#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "platform/quit.h"
#include "shell/startup.h"

namespace {

using facttest::KeyOrder;
using facttest::WorkFolder;

const db::FieldSpec kFactFields[] = {
    {"ORDER", 'N', 3, 0},     {"LINE_A", 'C', 31, 0},     {"LINE_B", 'C', 31, 0},
    {"LINE_C", 'C', 31, 0},   {"SENTNC_BEG", 'C', 31, 0}, {"SENTNC_END", 'C', 31, 0},
    {"NUM_POS", 'C', 1, 0},   {"NUM_LINE", 'N', 1, 0},    {"NUMBER", 'C', 18, 0},
    {"PIC_FILE", 'C', 13, 0}, {"PICTURE", 'N', 3, 0}};

// ZORB.DBF with one fact per ORDER value; LINE_A says which ("fact N"). `fields` leaves out
// the last ones when smaller than 11.
void WriteFacts(const std::vector<int>& orders, int fields = 11) {
  ASSERT_GE(db::CreateTable("ZORB.DBF", fields, kFactFields, 0), 0);
  const int32_t order = db::FieldReference("ORDER");
  const int32_t line = db::FieldReference("LINE_A");
  for (size_t i = 0; i < orders.size(); ++i) {
    (void)db::AssignInt16(order, static_cast<int16_t>(orders[i]));
    (void)db::AssignText(line, ("fact " + std::to_string(i + 1)).c_str());
    ASSERT_EQ(db::WriteRecord(static_cast<int32_t>(i + 1)), db::kOk);
  }
  (void)db::CloseAllTables();
}

// ZFACT.DBF with one record holding this FACT_REC text (4 characters), or no record.
void WritePosition(const char* factRec) {
  const db::FieldSpec field = {"FACT_REC", 'N', 4, 0};
  ASSERT_GE(db::CreateTable("ZFACT.DBF", 1, &field, 0), 0);
  if (factRec != nullptr) {
    const int32_t ref = db::FieldReference("FACT_REC");
    (void)db::AssignInt32(ref, std::atoi(factRec));
    if (std::string(factRec) == "    ") (void)db::AssignText(ref, "");  // not a C field: stays
    ASSERT_EQ(db::WriteRecord(1), db::kOk);
  }
  (void)db::CloseAllTables();
}

// FACT_REC of record 1 of ZFACT.DBF; -1 without a record, -2 without a readable file.
int32_t SavedPosition() {
  if (db::OpenTable("ZFACT.DBF") < 0) return -2;
  int32_t value = -1;
  if (db::RecordCount() == 1 && db::GoToRecord(1) == db::kOk) {
    value = db::FieldInt32(db::FieldReference("FACT_REC"));
  }
  (void)db::CloseTable();
  return value;
}

// Every ORDER of ZORB.DBF, by record; to be called with the fact tables closed.
std::vector<int> Orders() {
  std::vector<int> orders;
  if (db::OpenTable("ZORB.DBF") < 0) return orders;
  const int32_t ref = db::FieldReference("ORDER");
  for (int32_t r = 1; r <= db::RecordCount(); ++r) {
    (void)db::GoToRecord(r);
    orders.push_back(db::FieldInt16(ref));
  }
  (void)db::CloseTable();
  return orders;
}

// A font of 32-pixel-wide cells whose only ink is in rows 5..9: "Indexing..." drawn at x = 7
// reaches x = 358, past the text panel's right edge (x = 308), so the end of what was drawn
// stays visible after the panel is cleared.
gk::Font WideFont() {
  gk::Font font;
  font.marker = 0xCA10;
  font.first = ' ';
  font.last = 'z';
  font.height = 14;
  font.descent = 3;
  font.ascent = 11;
  int column = 0;
  for (int c = font.first; c <= font.last; ++c) {
    font.start[c] = static_cast<uint16_t>(column);
    font.width[c] = 32;
    column += 32;
  }
  font.start[font.last + 1] = static_cast<uint16_t>(column);
  font.imageWidth = column;
  font.glyphs.assign(static_cast<size_t>(column / 8) * font.height, 0);
  for (int row = 5; row < 10; ++row) {
    std::fill_n(font.glyphs.begin() + row * (column / 8), column / 8, 0xFF);
  }
  return font;
}

class FactTables : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrent(&host_);
    gk::SetMemoryModel(gk::MemoryModel{});
    ASSERT_EQ(gk::Initialise(&host_), 0);
    ASSERT_EQ(gk::SelectMode(gk::kModeEga640x350), 0);
    ASSERT_EQ(gk::GraphicsOn(), 0);
    // The shell's drawing helpers restore the whole screen as the viewport from these.
    ASSERT_EQ(gk::GetModeInfo(&shell::resources.modeInfo), 0);
    font_ = WideFont();
    ASSERT_EQ(gk::SelectFont(&font_), 0);
    gk::SetTextColours(1, 9);
    gk::SeedRandom(12345);
    facts::factTableState = facts::FactTableState{};
  }
  void TearDown() override {
    facts::SaveFactPosition();
    (void)db::CloseAllTables();
    gk::FreeFont(&font_);
    host::SetCurrent(nullptr);
  }

  // The end of the message right of the panel: eleven 32-pixel cells from x = 7 end at 358;
  // ink in colour 1 in rows 325..329 (y = 320 plus rows 5..9).
  bool IndexingShown() const {
    for (int x = 309; x <= 358; ++x) {
      for (int y = 325; y <= 329; ++y) {
        if (gk::GetPixel(x, y) != 1) return false;
      }
    }
    return gk::GetPixel(359, 327) != 1 && gk::GetPixel(330, 324) != 1 &&
           gk::GetPixel(330, 330) != 1;
  }
  // Straight into the page: drawing calls would be clipped to whatever viewport is set.
  void ClearMarks() {
    uint8_t* page = gk::PagePixels(0);
    for (int y = 315; y < 340; ++y) std::fill_n(page + y * 640 + 300, 100, 0);
    gk::Touch();
  }

  // The current fact, then `count - 1` more, each after AdvanceFactPosition.
  std::vector<int32_t> Show(size_t count) {
    std::vector<int32_t> recnos;
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) facts::AdvanceFactPosition();
      recnos.push_back(db::RecordNumber());
    }
    return recnos;
  }

  WorkFolder folder_;
  host::HeadlessHost host_;
  gk::Font font_;
};

TEST_F(FactTables, FirstStartBuildsTheIndexAndThePositionFile) {
  WriteFacts({500, 20, 700});
  facts::OpenFactTables();
  EXPECT_TRUE(facts::factTableState.factsAvailable);
  EXPECT_TRUE(db::FileExists("ZORB.NTX"));
  EXPECT_TRUE(db::FileExists("ZFACT.DBF"));
  EXPECT_EQ(db::CurrentTable(), facts::factTableState.factTable);
  EXPECT_EQ(db::RecordNumber(), 2);  // the smallest ORDER
  EXPECT_STREQ(db::FieldText(facts::factTableState.lineAField), "fact 2                         ");
  EXPECT_EQ(db::FieldInt16(facts::factTableState.orderField), 20);
  EXPECT_EQ(host_.Stdout(), "");
  facts::SaveFactPosition();
  EXPECT_EQ(SavedPosition(), 2);
  EXPECT_EQ(db::CurrentTable(), -1);
  EXPECT_EQ(facts::factTableState.factPosition, 2);
}

TEST_F(FactTables, SavingAgainOrWithoutOpeningChangesNothing) {
  // A start-up that failed before the tables were opened leaves the position file alone.
  facts::SaveFactPosition();
  EXPECT_FALSE(db::FileExists("ZFACT.DBF"));
  WriteFacts({3, 1, 2});
  facts::OpenFactTables();
  facts::AdvanceFactPosition();
  facts::SaveFactPosition();  // the quit saver
  facts::SaveFactPosition();  // and shutdown after it: nothing is open any more
  EXPECT_EQ(SavedPosition(), 3);
}

TEST_F(FactTables, APassInOrderThenAReshuffle) {
  WriteFacts({30, 10, 20});
  facts::OpenFactTables();
  EXPECT_EQ(Show(3), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_FALSE(IndexingShown());
  facts::AdvanceFactPosition();  // past the last fact: a new order
  EXPECT_TRUE(IndexingShown());
  // The message's panel is cleared in colour 3: (1,313)-(308,409).
  // The message's panel is cleared in colour 3: (1,313)-(308,409), clipped to the screen.
  for (auto [x, y] : {std::pair{1, 313}, {308, 349}, {50, 327}, {7, 320}, {308, 327}}) {
    EXPECT_EQ(gk::GetPixel(x, y), 3) << x << "," << y;
  }
  EXPECT_NE(gk::GetPixel(0, 313), 3);
  EXPECT_NE(gk::GetPixel(1, 312), 3);
  const int32_t next = db::RecordNumber();
  EXPECT_TRUE(db::IndexMatchesTable());
  facts::SaveFactPosition();
  const std::vector<int> orders = Orders();
  ASSERT_EQ(orders.size(), 3u);
  for (int order : orders) {
    EXPECT_GE(order, 0);
    EXPECT_LE(order, 999);
  }
  EXPECT_EQ(next, KeyOrder(orders)[0]);  // the first fact of the new order comes next
  EXPECT_EQ(SavedPosition(), next);
}

// What the program leaves behind is read by other dBASE readers: the facts after a reshuffle
// (Python's dbfread for the table, Perl's XBase::Index for the rebuilt index) and the position
// table.
TEST_F(FactTables, OutsideReadersReadTheTablesAfterAReshuffle) {
  WriteFacts({30, 10, 20, 10});
  facts::OpenFactTables();
  Show(4);
  facts::AdvanceFactPosition();  // the reshuffle
  facts::AdvanceFactPosition();  // the first fact of the new order shown: the second is next
  const int32_t next = db::RecordNumber();
  facts::SaveFactPosition();
  const std::vector<int> orders = Orders();
  ASSERT_EQ(orders.size(), 4u);
  ASSERT_EQ(KeyOrder(orders)[1], next);

  int exitCode = 0;
  std::string out = facttest::RunPython(
      "import dbfread, os, struct\n"
      "for name in ('ZORB.DBF', 'ZFACT.DBF'):\n"
      "    t = dbfread.DBF(name, load=True, char_decode_errors='strict')\n"
      "    print(name, len(t.records), ' '.join('%s:%s:%d:%d' % (f.name, f.type, f.length,\n"
      "          f.decimal_count) for f in t.fields))\n"
      "    head = open(name, 'rb').read(32)\n"
      "    count, header, record = struct.unpack('<IHH', head[4:12])\n"
      "    size = os.path.getsize(name)\n"
      "    print(count == len(t.records), size in (header + count * record,\n"
      "          header + count * record + 1), 1 <= head[2] <= 12 and 1 <= head[3] <= 31)\n"
      "    for r in t.records:\n"
      "        print('|'.join(str(r[f]) for f in ('ORDER', 'LINE_A') if f in r)\n"
      "              if 'ORDER' in r else r['FACT_REC'])\n",
      &exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  std::string expected =
      "ZORB.DBF 4 ORDER:N:3:0 LINE_A:C:31:0 LINE_B:C:31:0 LINE_C:C:31:0 SENTNC_BEG:C:31:0 "
      "SENTNC_END:C:31:0 NUM_POS:C:1:0 NUM_LINE:N:1:0 NUMBER:C:18:0 PIC_FILE:C:13:0 "
      "PICTURE:N:3:0\nTrue True True\n";
  for (size_t i = 0; i < orders.size(); ++i) {
    expected += std::to_string(orders[i]) + "|fact " + std::to_string(i + 1) + "\n";
  }
  expected += "ZFACT.DBF 1 FACT_REC:N:4:0\nTrue True True\n" + std::to_string(next) + "\n";
  EXPECT_EQ(out, expected);
  for (int order : orders) {
    EXPECT_GE(order, 0);
    EXPECT_LE(order, 999);
  }

  out = facttest::PerlIndexKeys("ZORB.DBF", "ZORB.NTX", &exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  std::string keys;
  for (int32_t recno : KeyOrder(orders)) {
    keys += std::to_string(orders[recno - 1]) + " " + std::to_string(recno) + "\n";
  }
  EXPECT_EQ(out, keys);
}

// The first letter beyond ASCII in a UTF-8 file (ü, ñ, ä), empty when it has none.
std::string FirstLetterBeyondAscii(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0xC0) continue;
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(i, end - i);
  }
  return {};
}

// Every other language's table as built: a whole pass and a reshuffle by the program leave its
// Latin-1 letters and its language driver byte as they were, so dbfread still reads every fact
// as written, the first letter beyond ASCII of the language's list among them. (The English file
// names: the language record names the files, the kit the rest.) A damaged header can send
// dbfread round for ever: the reader is given five minutes.
TEST_F(FactTables, EveryLanguagesTableKeepsItsLettersThroughAReshuffle) {
  const std::string reader =
      "import dbfread, sys\n"
      "t = dbfread.DBF(sys.argv[1], load=True, char_decode_errors='strict')\n"
      "print(open(sys.argv[1], 'rb').read(32)[29], t.encoding, len(t.records))\n"
      "for r in t.records:\n"
      "    print('|'.join(r[f] for f in ('LINE_A', 'LINE_B', 'LINE_C', 'SENTNC_BEG',\n"
      "                                  'SENTNC_END', 'NUMBER')))\n";
  facttest::WriteText("read.py", reader);
  for (const lang::Language* language : lang::Languages()) {
    if (language->code == "en") continue;
    const std::string table(language->factTable);
    SCOPED_TRACE(table);
    const std::string built = std::string(BROVIK_DATA_DIR) + "/" + table;
    int exitCode = 0;
    const std::string before = facttest::Run(
        "PYTHONIOENCODING=utf-8 timeout 300 /usr/bin/python3 read.py '" + built + "'", &exitCode);
    ASSERT_EQ(exitCode, 0) << before;
    EXPECT_EQ(before.rfind("87 cp1252 ", 0), 0u) << before.substr(0, 40);
    const std::string letter =
        FirstLetterBeyondAscii(std::string(BROVIK_SOURCE_DIR) + "/languages/" +
                               std::string(language->code) + "/facts.csv");
    ASSERT_FALSE(letter.empty()) << "its facts.csv has no letter beyond ASCII";
    EXPECT_NE(before.find(letter), std::string::npos) << letter;

    std::filesystem::copy_file(built, "ZORB.DBF",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove("ZORB.NTX");
    std::filesystem::remove("ZFACT.DBF");
    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    ASSERT_TRUE(facts::factTableState.factsAvailable);
    Show(static_cast<size_t>(db::RecordCount()));
    facts::AdvanceFactPosition();  // past the last fact: every ORDER written anew
    EXPECT_TRUE(IndexingShown());
    facts::SaveFactPosition();

    const std::string after = facttest::Run(
        "PYTHONIOENCODING=utf-8 timeout 300 /usr/bin/python3 read.py ZORB.DBF", &exitCode);
    ASSERT_EQ(exitCode, 0) << after;
    EXPECT_EQ(after, before);
  }
  std::filesystem::remove("read.py");
}

TEST_F(FactTables, ReshuffleDrawsOrdersFromTheWholeRange) {
  std::vector<int> orders(3000, 5);
  WriteFacts(orders);
  facts::OpenFactTables();
  std::vector<int32_t> shown = Show(3000);
  facts::AdvanceFactPosition();
  facts::SaveFactPosition();
  const std::vector<int> after = Orders();
  ASSERT_EQ(after.size(), orders.size());
  std::vector<bool> seen(1000, false);
  for (int v : after) {
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 999);
    seen[v] = true;
  }
  EXPECT_GT(std::count(seen.begin(), seen.end(), true), 900);
}

TEST_F(FactTables, EqualOrdersAreAllShown) {
  WriteFacts({7, 7, 3, 7, 7});
  facts::OpenFactTables();
  std::vector<int32_t> shown = Show(5);
  EXPECT_EQ(shown, KeyOrder({7, 7, 3, 7, 7}));
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(IndexingShown());
  facts::AdvanceFactPosition();
  EXPECT_TRUE(IndexingShown());
}

TEST_F(FactTables, ARestartContinuesThePass) {
  WriteFacts({40, 10, 30, 20});
  facts::OpenFactTables();
  EXPECT_EQ(Show(2), (std::vector<int32_t>{2, 4}));
  facts::AdvanceFactPosition();  // the two facts were shown: the third is next
  facts::SaveFactPosition();
  EXPECT_EQ(SavedPosition(), 3);

  facts::factTableState = facts::FactTableState{};
  facts::OpenFactTables();
  EXPECT_EQ(Show(2), (std::vector<int32_t>{3, 1}));
  EXPECT_FALSE(IndexingShown());
}

// Whichever fact comes next, record 1 among them, a restart begins with it and never repeats
// the fact the child saw last.
TEST_F(FactTables, ARestartBeginsWithTheNextFactWhateverItsRecord) {
  const std::vector<int> orders = {20, 10, 30};  // records 2, 1, 3
  for (size_t seen = 1; seen <= 2; ++seen) {
    SCOPED_TRACE(seen);
    WriteFacts(orders);
    std::filesystem::remove("ZFACT.DBF");
    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    const std::vector<int32_t> shown = Show(seen);
    facts::AdvanceFactPosition();
    const int32_t next = db::RecordNumber();
    ASSERT_EQ(next, KeyOrder(orders)[seen]);
    facts::SaveFactPosition();
    EXPECT_EQ(SavedPosition(), next);

    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    EXPECT_EQ(db::RecordNumber(), next);
    EXPECT_NE(db::RecordNumber(), shown.back());
    facts::SaveFactPosition();
  }
}

TEST_F(FactTables, PositionsThatNameNoFactStartAtTheFirst) {
  // FACT_REC 0, blank, beyond the last record, no record at all.
  const char* cases[] = {"0", "    ", "99", nullptr};
  for (const char* factRec : cases) {
    SCOPED_TRACE(factRec == nullptr ? "no record" : factRec);
    WriteFacts({9, 2, 5});
    WritePosition(factRec);
    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    EXPECT_EQ(db::RecordNumber(), 2);
    facts::SaveFactPosition();
    EXPECT_EQ(SavedPosition(), 2);
  }
}

TEST_F(FactTables, WithoutZorbDbfThereAreNoFactsAndPositionZeroIsSaved) {
  facts::OpenFactTables();
  EXPECT_FALSE(facts::factTableState.factsAvailable);
  EXPECT_EQ(host_.Stdout(), "");
  EXPECT_TRUE(db::FileExists("ZFACT.DBF"));
  EXPECT_EQ(db::CurrentTable(), -1);
  facts::SaveFactPosition();
  EXPECT_EQ(SavedPosition(), 0);
  EXPECT_FALSE(db::FileExists("ZORB.NTX"));
}

TEST_F(FactTables, UnusableZorbDbfIsReported) {
  struct Case {
    const char* what;
    int fields;  // 0: garbage bytes
  };
  for (const Case& c : {Case{"garbage", 0}, Case{"without PICTURE", 10}, Case{"one field", 1}}) {
    SCOPED_TRACE(c.what);
    if (c.fields == 0) {
      facttest::WriteText("ZORB.DBF", std::string(300, 'x'));
    } else {
      WriteFacts({1, 2}, c.fields);
    }
    host_.ClearStdout();
    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    EXPECT_FALSE(facts::factTableState.factsAvailable);
    EXPECT_EQ(host_.Stdout(), "\nError loading fact file - ZORB.DBF");
    EXPECT_EQ(db::CurrentTable(), -1);
    facts::SaveFactPosition();
    EXPECT_EQ(SavedPosition(), 0);
  }
}

TEST_F(FactTables, AnEmptyTableReshufflesAtEveryRequest) {
  WriteFacts({});
  facts::OpenFactTables();
  EXPECT_TRUE(facts::factTableState.factsAvailable);
  EXPECT_EQ(db::RecordNumber(), 0);
  for (int request = 0; request < 3; ++request) {
    ClearMarks();
    facts::AdvanceFactPosition();
    EXPECT_TRUE(IndexingShown()) << request;
  }
  facts::SaveFactPosition();
  EXPECT_EQ(SavedPosition(), 0);
}

TEST_F(FactTables, StaleOrDamagedIndexesAreBuiltAgain) {
  const std::vector<int> orders = {50, 40, 30, 20, 10};
  struct Case {
    const char* what;
    void (*damage)();
  };
  const Case cases[] = {
      {"cut short", [] { std::filesystem::resize_file("ZORB.NTX", 1500); }},
      {"garbage", [] { facttest::WriteText("ZORB.NTX", std::string(3072, '\x07')); }},
      {"a loop of pages",
       [] {
         std::vector<uint8_t> bytes = facttest::ReadBytes("ZORB.NTX");
         const size_t firstItem = 2 * (76 + 2);
         bytes[1024 + firstItem] = 0x00;
         bytes[1024 + firstItem + 1] = 0x04;
         facttest::WriteBytes("ZORB.NTX", bytes);
       }},
      {"an ORDER changed behind its back",
       [] {
         (void)db::OpenTable("ZORB.DBF");
         (void)db::GoToRecord(5);
         (void)db::AssignInt16(db::FieldReference("ORDER"), 99);
         (void)db::WriteRecord(5);
         (void)db::CloseAllTables();
       }},
      {"the index of another table",
       [] {
         (void)db::OpenTable("ZORB.DBF");
         (void)db::CreateIndex("OTHER", "PICTURE", 0, 0);
         (void)db::CloseAllTables();
         std::filesystem::rename("OTHER.NTX", "ZORB.NTX");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFacts(orders);
    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    facts::SaveFactPosition();
    c.damage();
    std::filesystem::remove("ZFACT.DBF");  // from the first fact on
    const std::vector<int> now = Orders();
    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    EXPECT_TRUE(db::IndexMatchesTable());
    EXPECT_EQ(Show(5), KeyOrder(now));
    facts::SaveFactPosition();
  }
}

TEST_F(FactTables, FactsAddedByAnotherProgramAreShown) {
  WriteFacts({300, 100, 200});
  facts::OpenFactTables();
  facts::SaveFactPosition();
  // Perl's XBase appends two facts, as a teacher's dBASE editor would.
  int exitCode = 0;
  const std::string out = facttest::RunPerl(
      "use strict; use XBase;\n"
      "my $t = XBase->new('ZORB.DBF') or die XBase->errstr;\n"
      "$t->set_record($t->last_record + 1, 150, 'added one', '', '', 'Look:', '', 'E', 1,\n"
      "  '42', '', 0) or die $t->errstr;\n"
      "$t->set_record($t->last_record + 1, 50, 'added two', '', '', '', '', 'B', 2,\n"
      "  '7', '', 0) or die $t->errstr;\n"
      "$t->close;\n",
      &exitCode);
  ASSERT_EQ(exitCode, 0) << out;
  facts::factTableState = facts::FactTableState{};
  facts::OpenFactTables();
  EXPECT_TRUE(db::IndexMatchesTable());
  EXPECT_EQ(db::RecordCount(), 5);
  // The saved position (record 2) comes first; the pass goes on in ORDER order from there.
  EXPECT_EQ(Show(3), (std::vector<int32_t>{2, 4, 3}));
  (void)db::GoToRecord(4);
  EXPECT_STREQ(facts::FactFieldText(facts::factTableState.lineAField, facts::kFactLineChars),
               "added one                      ");
  EXPECT_EQ(db::FieldFirstChar(facts::factTableState.numPosField), 'E');
  EXPECT_EQ(db::FieldInt16(facts::factTableState.numLineField), 1);
  facts::factTableState = facts::FactTableState{};
  (void)db::CloseAllTables();
  std::filesystem::remove("ZFACT.DBF");
  facts::OpenFactTables();
  EXPECT_EQ(Show(5), (std::vector<int32_t>{5, 2, 4, 3, 1}));
}

TEST_F(FactTables, EachMoveIsStoredBeforeAnyShutdown) {
  // A run that ends without its shutdown (a closed browser tab, a power cut) goes on from the
  // fact after the last one shown; the third move runs past the end into a reshuffle.
  for (int moves : {1, 2, 3}) {
    SCOPED_TRACE(moves);
    WriteFacts({3, 1, 2});
    std::filesystem::remove("ZFACT.DBF");
    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    for (int i = 0; i < moves; ++i) facts::AdvanceFactPosition();
    const int32_t next = db::RecordNumber();
    EXPECT_EQ(db::CurrentTable(), facts::factTableState.factTable);
    facts::factTableState = facts::FactTableState{};
    (void)db::CloseAllTables();
    EXPECT_EQ(SavedPosition(), next);
    if (moves < 3) {
      EXPECT_EQ(next, moves == 1 ? 3 : 1);
    }
  }
}

TEST_F(FactTables, ADamagedPositionFileIsReplaced) {
  WriteFacts({3, 1, 2});
  for (const std::string& bytes : {std::string(200, '\xFF'), std::string(10, 'a'), std::string()}) {
    facttest::WriteText("ZFACT.DBF", bytes);
    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    EXPECT_TRUE(facts::factTableState.factsAvailable);
    EXPECT_EQ(db::RecordNumber(), 2);
    facts::AdvanceFactPosition();
    facts::SaveFactPosition();
    EXPECT_EQ(SavedPosition(), 3);
  }
  // A table of another shape (no FACT_REC) is replaced as well.
  const db::FieldSpec other = {"OTHER", 'C', 4, 0};
  ASSERT_GE(db::CreateTable("ZFACT.DBF", 1, &other, 0), 0);
  (void)db::CloseAllTables();
  facts::factTableState = facts::FactTableState{};
  facts::OpenFactTables();
  facts::SaveFactPosition();
  EXPECT_EQ(SavedPosition(), 2);
}

TEST_F(FactTables, TextsAreCutToTheirLimits) {
  const db::FieldSpec wide[] = {
      {"ORDER", 'N', 3, 0},     {"LINE_A", 'C', 40, 0},     {"LINE_B", 'C', 31, 0},
      {"LINE_C", 'C', 31, 0},   {"SENTNC_BEG", 'C', 31, 0}, {"SENTNC_END", 'C', 31, 0},
      {"NUM_POS", 'C', 1, 0},   {"NUM_LINE", 'N', 1, 0},    {"NUMBER", 'C', 25, 0},
      {"PIC_FILE", 'C', 20, 0}, {"PICTURE", 'N', 3, 0}};
  ASSERT_GE(db::CreateTable("ZORB.DBF", 11, wide, 0), 0);
  (void)db::AssignText(db::FieldReference("LINE_A"), "0123456789012345678901234567890123456789");
  (void)db::AssignText(db::FieldReference("NUMBER"), "1,234,567,890,123,456,789");
  (void)db::AssignText(db::FieldReference("PIC_FILE"), "ZORB2.PCX");
  (void)db::WriteRecord(1);
  (void)db::CloseAllTables();
  facts::OpenFactTables();
  const facts::FactTableState& s = facts::factTableState;
  EXPECT_STREQ(facts::FactFieldText(s.lineAField, facts::kFactLineChars),
               "0123456789012345678901234567890");
  EXPECT_STREQ(facts::FactFieldText(s.numberField, facts::kFactNumberChars), "1,234,567,890,123,");
  EXPECT_STREQ(facts::FactFieldText(s.picFileField, facts::kFactPicFileChars), "ZORB2.PCX    ");
  EXPECT_STREQ(db::FieldText(s.picFileField), "ZORB2.PCX           ");  // the full width
}

// Closing the window ends the process from inside the host's pump; the files must then hold a
// pass that the next start can go on with. Each case runs in a child process.
void RunChild(const std::function<void()>& body) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    _exit(3);  // quit::Now() ends the process with 0 before this
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FactTables, ClosingTheWindowAfterAReshuffleKeepsTheNewOrder) {
  WriteFacts({30, 10, 20});
  RunChild([this] {
    facts::OpenFactTables();
    quit::AddSaver(facts::SaveFactPosition);
    Show(3);
    facts::AdvanceFactPosition();  // the reshuffle
    host_.PushQuit();
    host_.WaitForEvent();  // the close arrives at the next pump
  });
  const std::vector<int> orders = Orders();
  EXPECT_EQ(SavedPosition(), KeyOrder(orders)[0]);
  ASSERT_GE(db::OpenTable("ZORB.DBF"), 0);
  ASSERT_GE(db::OpenIndex("ZORB"), 0);
  EXPECT_TRUE(db::IndexMatchesTable());  // no rebuild needed
  (void)db::CloseAllTables();
}

TEST_F(FactTables, ClosingInTheMiddleOfAReshuffleLeavesFilesTheNextStartUses) {
  // The window is closed while "Indexing..." is up (the only moment the reshuffle lets the host
  // pump events): once with the quit savers running, once as a run killed there, which saves
  // nothing.
  const std::vector<int> orders = {60, 50, 40, 30, 20, 10};
  for (const bool savers : {true, false}) {
    SCOPED_TRACE(savers ? "closed" : "killed");
    WriteFacts(orders);
    std::filesystem::remove("ZFACT.DBF");
    std::filesystem::remove("ZORB.NTX");
    RunChild([&] {
      facts::factTableState = facts::FactTableState{};
      facts::OpenFactTables();
      if (savers) quit::AddSaver(facts::SaveFactPosition);
      Show(6);
      host_.PushQuitAt(host_.NowMs() + 1);
      facts::AdvanceFactPosition();  // the reshuffle, never finished
    });
    // Cut off inside the reshuffle, the position says "none", also when nothing ran at the
    // end: the next start begins a pass.
    EXPECT_EQ(SavedPosition(), 0);
    const std::vector<int> now = Orders();
    facts::factTableState = facts::FactTableState{};
    facts::OpenFactTables();
    EXPECT_TRUE(db::IndexMatchesTable());
    // The pass goes on in the order of the ORDER values now in the table, each fact once, and
    // ends with a reshuffle.
    const std::vector<int32_t> order = KeyOrder(now);
    const auto from = std::find(order.begin(), order.end(), db::RecordNumber());
    ASSERT_EQ(from, order.begin());
    const std::vector<int32_t> rest(from, order.end());
    ClearMarks();
    EXPECT_EQ(Show(rest.size()), rest);
    EXPECT_FALSE(IndexingShown());
    facts::AdvanceFactPosition();
    EXPECT_TRUE(IndexingShown());
    facts::SaveFactPosition();
  }
}

}  // namespace
