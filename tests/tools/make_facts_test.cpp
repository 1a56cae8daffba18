// make_facts: each language's fact table it writes, read back by Python's dbfread and Perl's
// XBase against the CSV read by Python's csv module, and the rows it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/fact_table_writer.h"
#include "common/file_io.h"
#include "tool_test_support.h"

namespace {

using tooltest::RunTool;
using tooltest::ScratchDir;

const std::string kHeader =
    "LINE_A,LINE_B,LINE_C,SENTNC_BEG,SENTNC_END,NUM_POS,NUM_LINE,NUMBER,PIC_FILE,PICTURE,SOURCE\n";

void WriteText(const std::string& path, const std::string& text) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}

std::string RunCommand(const std::string& command, int* exitCode) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  size_t got;
  while (pipe != nullptr && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    output.append(buffer, got);
  }
  const int status = pipe != nullptr ? pclose(pipe) : -1;
  *exitCode = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
  return output;
}

// Each language's list into its own table, read back by two readers of our own choosing: Python's
// dbfread (which takes the text's code page from the header's language driver byte) and Perl's
// XBase (which hands back the stored bytes, read here as Latin-1), both against the CSV.
TEST(MakeFacts, EachLanguagesTableReadsBackAsItsCsv) {
  ScratchDir scratch("make_facts");
  const std::string script = scratch.File("check.py");
  WriteText(script,
            "import csv, subprocess, sys, dbfread\n"
            "code, csv_path, table_path = sys.argv[1:4]\n"
            "rows = list(csv.DictReader(open(csv_path, newline='', encoding='utf-8-sig')))\n"
            "header = open(table_path, 'rb').read(32)\n"
            "assert header[29] == (0 if code == 'en' else 0x57), header[29]\n"
            "table = dbfread.DBF(table_path, char_decode_errors='strict')\n"
            "assert table.encoding == ('ascii' if code == 'en' else 'cp1252'), table.encoding\n"
            "names = [f.name for f in table.fields]\n"
            "assert names == ['ORDER','LINE_A','LINE_B','LINE_C','SENTNC_BEG','SENTNC_END',\n"
            "  'NUM_POS','NUM_LINE','NUMBER','PIC_FILE','PICTURE'], names\n"
            "widths = {f.name: (f.type, f.length, f.decimal_count) for f in table.fields}\n"
            "assert widths['ORDER'] == ('N', 3, 0) and widths['NUMBER'] == ('C', 18, 0)\n"
            "assert widths['NUM_LINE'] == ('N', 1, 0) and widths['PIC_FILE'] == ('C', 13, 0)\n"
            "assert widths['PICTURE'] == ('N', 3, 0) and widths['LINE_A'] == ('C', 31, 0)\n"
            "records = list(table)\n"
            "assert len(records) == len(rows) == len(table), (len(records), len(rows))\n"
            "texts = ['LINE_A','LINE_B','LINE_C','SENTNC_BEG','SENTNC_END','NUM_POS','NUMBER',\n"
            "         'PIC_FILE']\n"
            "for row, rec in zip(rows, records):\n"
            "  for name in texts:\n"
            "    assert rec[name] == row[name], (name, rec[name], row[name])\n"
            "  assert rec['NUM_LINE'] == int(row['NUM_LINE'])\n"
            "  assert rec['PICTURE'] == int(row['PICTURE'])\n"
            "  assert 0 <= rec['ORDER'] <= 999\n"
            "perl = ('use XBase; my $t = XBase->new($ARGV[0]) or die XBase->errstr;'\n"
            "  'binmode STDOUT; for my $r (0 .. $t->last_record) {'\n"
            "  ' my @v = $t->get_record($r, @ARGV[1..$#ARGV]); shift @v;'\n"
            "  ' s/ +$// for @v; print join(\"\\x1f\", @v), \"\\n\" }')\n"
            "out = subprocess.run(['perl', '-e', perl, table_path] + texts, check=True,\n"
            "                     stdout=subprocess.PIPE).stdout.decode('latin-1')\n"
            "lines = out.split('\\n')[:-1]\n"
            "assert len(lines) == len(rows), (len(lines), len(rows))\n"
            "for row, line in zip(rows, lines):\n"
            "  assert line.split('\\x1f') == [row[n] for n in texts], (line, row)\n"
            "print(len(records))\n");
  // Every language of languages/list.txt: English's list beside the assets, each other one in
  // its folder, into ZORB<TAG>.DBF (the code upper-cased without '-').
  std::vector<std::string> codes;
  std::istringstream listed(BROVIK_LANGUAGE_CODES);
  for (std::string code; listed >> code;) codes.push_back(code);
  ASSERT_GE(codes.size(), 2u);
  ASSERT_EQ(codes.front(), "en");
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    const bool english = code == "en";
    std::string tag;
    for (char c : code) {
      if (c != '-') tag += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::string csv = std::string(BROVIK_SOURCE_DIR) +
                            (english ? "/assets/facts.csv" : "/languages/" + code + "/facts.csv");
    const std::string table = scratch.File(english ? "ZORB.DBF" : "ZORB" + tag + ".DBF");
    const tooltest::ToolRun run = RunTool("make_facts", {"--language", code, csv, table}, scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    int exitCode = 0;
    const std::string out =
        RunCommand("/usr/bin/python3 " + tooltest::Quote(script) + " " + code + " " +
                       tooltest::Quote(csv) + " " + tooltest::Quote(table),
                   &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    EXPECT_GE(std::atoi(out.c_str()), english ? 1 : 150) << out;
  }
}

// German and Spanish letters are stored one byte each, so widths count letters; what Latin-1
// cannot hold, or holds under another spelling, is refused; numbers group with blanks.
TEST(MakeFacts, GermanAndSpanishListsAreStoredAsLatin1) {
  tools::FactStyle german;
  ASSERT_TRUE(tools::FactStyleOf("de", &german));
  tools::FactStyle english;
  ASSERT_TRUE(tools::FactStyleOf("en", &english));
  EXPECT_FALSE(tools::FactStyleOf("fr", &english));

  std::vector<tools::FactRow> rows;
  std::string error;
  const std::string umlauts31 = [] {
    std::string s;
    for (int i = 0; i < 31; ++i) s += "\xC3\xA4";  // ä
    return s;
  }();
  ASSERT_TRUE(tools::ParseFactsCsv("\xEF\xBB\xBF" + kHeader +
                                       "\xC3\x9C"
                                       "ber,,,\xC2\xBFQu\xC3\xA9,?,M,1," +
                                       "\"12 700\",,0,s\n" + umlauts31 + ",,,a,b,M,2,2000,,0,s\n",
                                   german, &rows, &error))
      << error;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].lineA,
            "\xDC"
            "ber");
  EXPECT_EQ(rows[0].sentenceBegin, "\xBFQu\xE9");
  EXPECT_EQ(rows[0].number, "12 700");
  EXPECT_EQ(rows[1].lineA, std::string(31, '\xE4'));

  const std::string good = "a,b,c,d,e,M,1,42,,0,src\n";
  const struct {
    std::string row, message;
  } cases[] = {
      {umlauts31 + "\xC3\xA4,b,c,d,e,M,1,42,,0,src\n", "LINE_A has 32 characters"},
      {"a,b,c,d,5 \xE2\x82\xAC,M,1,42,,0,src\n", "U+20AC cannot be stored in Latin-1"},
      {"a\xCC\x88,b,c,d,e,M,1,42,,0,src\n", "U+0308"},
      {"a,b,c,d,F\xFC\xDF,M,1,42,,0,src\n", "not UTF-8"},
      {"a,b,c,d,\xE0\x83\xA4,M,1,42,,0,src\n", "not UTF-8"},  // ä spelt overlong
      {"a,b,c,d,\xC2\x85,M,1,42,,0,src\n", "control character"},
      {"a,b,c,d,e,M,1,1 000,,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,12700,,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,\"12,700\",,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,12.700,,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,12  700,,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,$5,,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,12 345 678 901 234,,0,src\n", "NUMBER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_FALSE(tools::ParseFactsCsv(kHeader + good + c.row, german, &rows, &error));
    EXPECT_NE(error.find("line 3: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // English keeps its own numbers and ASCII.
  EXPECT_FALSE(
      tools::ParseFactsCsv(kHeader + "a,b,c,d,e,M,1,12 700,,0,src\n", english, &rows, &error));
  EXPECT_NE(error.find("NUMBER"), std::string::npos) << error;

  ScratchDir scratch("make_facts_language");
  WriteText(scratch.File("facts.csv"), kHeader + good);
  const tooltest::ToolRun run =
      RunTool("make_facts", {"--language", "fr", scratch.File("facts.csv"), scratch.File("X.DBF")},
              scratch);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(scratch.File("X.DBF")));
}

// A language's facts.txt says how its numbers group: "numbers=dotted" with a dot from four digits
// on (Brazilian), "numbers=spaced" with a blank from five; anything else is refused.
TEST(MakeFacts, FactRulesNameTheGrouping) {
  const struct {
    std::string text;
    bool read;
    char separator;
    int from;
  } cases[] = {
      {"# How the checker reads it.\nnumbers = dotted\nleaning=tamb\xC3\xA9m\n", true, '.', 4},
      {"numbers=spaced\n", true, ' ', 5},
      {"\r\nleaning=auch\r\nnumbers=dotted\r\n", true, '.', 4},
      {"numbers=dotted", true, '.', 4},
      {"", false, 0, 0},
      {"leaning=auch\n", false, 0, 0},
      {"# numbers=dotted\n", false, 0, 0},
      {"numbers=commas\n", false, 0, 0},
      {"numbers\n", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    tools::FactStyle style;
    ASSERT_TRUE(tools::FactStyleOf("de", &style));
    std::string error;
    ASSERT_EQ(tools::ReadFactRules(c.text, &style, &error), c.read) << error;
    if (c.read) {
      EXPECT_EQ(style.groupSeparator, c.separator);
      EXPECT_EQ(style.groupedFrom, c.from);
    } else {
      EXPECT_NE(error.find("numbers="), std::string::npos) << error;
    }
  }
}

// Dotted numbers (Brazilian Portuguese): a dot between all groups of three from four digits on;
// the blank of the spaced languages, or a dot in the wrong place, is refused, and a spaced
// language refuses the dot.
TEST(MakeFacts, DottedNumbersGroupFromFourDigits) {
  tools::FactStyle dotted;
  ASSERT_TRUE(tools::FactStyleOf("de", &dotted));
  tools::FactStyle spaced = dotted;
  std::string error;
  ASSERT_TRUE(tools::ReadFactRules("numbers=dotted\n", &dotted, &error)) << error;
  std::vector<tools::FactRow> rows;
  auto row = [](const std::string& number) {
    return "S\xC3\xA3o,,,a,b,M,1,\"" + number + "\",,0,src\n";  // São
  };
  for (const std::string number :
       {"0", "7", "999", "1.500", "12.700", "150.000.000", "1.000.000.000.000"}) {
    SCOPED_TRACE(number);
    EXPECT_TRUE(tools::ParseFactsCsv(kHeader + row(number), dotted, &rows, &error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].number, number);
    EXPECT_EQ(rows[0].lineA, "S\xE3o");
  }
  for (const std::string number :
       {"1500", "12700", "12 700", "12,700", "1.2345", "1.000000", "1..000", "0.500", "01", ".500",
        "1.500.", "$5", "", "12.345.678.901.234"}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(tools::ParseFactsCsv(kHeader + row(number), dotted, &rows, &error));
    EXPECT_NE(error.find("line 2: NUMBER"), std::string::npos) << error;
    EXPECT_NE(error.find("from 4 digits on a dot between groups"), std::string::npos) << error;
  }
  EXPECT_FALSE(tools::ParseFactsCsv(kHeader + row("1.500"), spaced, &rows, &error));
  EXPECT_NE(error.find("from 5 digits on a blank between groups"), std::string::npos) << error;
}

// make_facts takes the grouping from the facts.txt beside the list, and needs one for a language
// other than English.
TEST(MakeFacts, TheListsFolderGivesItsRules) {
  ScratchDir scratch("make_facts_rules");
  const std::string csv = scratch.File("facts.csv");
  const std::string rules = scratch.File("facts.txt");
  const std::string table = scratch.File("T.DBF");
  WriteText(csv, kHeader + "S\xC3\xA3o,,,a,b,M,1,1.500,,0,src\n");
  tooltest::ToolRun run = RunTool("make_facts", {"--language", "de", csv, table}, scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("facts.txt"), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(table));

  WriteText(rules, "numbers=spaced\n");
  run = RunTool("make_facts", {"--language", "de", csv, table}, scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("NUMBER \"1.500\""), std::string::npos) << run.errors;

  WriteText(rules, "numbers=dotted\n");
  run = RunTool("make_facts", {"--language", "de", csv, table}, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(std::filesystem::exists(table));

  WriteText(rules, "numbers=\n");
  run = RunTool("make_facts", {"--language", "de", csv, scratch.File("U.DBF")}, scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("numbers="), std::string::npos) << run.errors;
}

TEST(MakeFacts, TheSameInputGivesTheSameFile) {
  ScratchDir scratch("make_facts_same");
  const std::string csv = std::string(BROVIK_SOURCE_DIR) + "/assets/facts.csv";
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  ASSERT_EQ(RunTool("make_facts", {csv, scratch.File("A.DBF")}, scratch).exitCode, 0);
  ASSERT_EQ(RunTool("make_facts", {csv, scratch.File("B.DBF")}, scratch).exitCode, 0);
  unsetenv("SOURCE_DATE_EPOCH");
  std::vector<uint8_t> a, b;
  ASSERT_TRUE(tools::ReadWholeFile(scratch.File("A.DBF"), &a));
  ASSERT_TRUE(tools::ReadWholeFile(scratch.File("B.DBF"), &b));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a[1], 123);  // 2023 - 1900
}

TEST(MakeFacts, QuotedFieldsKeepTheirCommasAndQuotes) {
  std::vector<tools::FactRow> rows;
  std::string error;
  ASSERT_TRUE(tools::ParseFactsCsv(kHeader +
                                       "\"One, two\",\"say \"\"hi\"\"\",,,,M,2,\"1,000\",ZORB2.PCX,"
                                       "48,\"A book, page 3\"\r\n\nx,,,,,B,1,$5,,0,s\n",
                                   tools::FactStyle{}, &rows, &error))
      << error;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].lineA, "One, two");
  EXPECT_EQ(rows[0].lineB, "say \"hi\"");
  EXPECT_EQ(rows[0].number, "1,000");
  EXPECT_EQ(rows[0].picture, 48);
  EXPECT_EQ(rows[0].numLine, 2);
  EXPECT_EQ(rows[1].line, 4);
  EXPECT_EQ(rows[1].number, "$5");
}

TEST(MakeFacts, RowsBreakingTheLimitsAreRefusedByLine) {
  const std::string good = "a,b,c,d,e,M,1,42,,0,src\n";
  struct Case {
    std::string row;
    std::string message;
  };
  const Case cases[] = {
      {std::string(32, 'x') + ",b,c,d,e,M,1,42,,0,src\n", "LINE_A has 32 characters"},
      {"a,b,c,d," + std::string(40, 'y') + ",M,1,42,,0,src\n", "SENTNC_END has 40"},
      {"a,b,c,d,e,X,1,42,,0,src\n", "NUM_POS"},
      {"a,b,c,d,e,,1,42,,0,src\n", "NUM_POS"},
      {"a,b,c,d,e,M,5,42,,0,src\n", "NUM_LINE"},
      {"a,b,c,d,e,M,0,42,,0,src\n", "NUM_LINE"},
      {"a,b,c,d,e,M,1,12345678901234,,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,\"1,00,000\",,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,\"1000,000\",,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,$$5,,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,4 2,,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,,,0,src\n", "NUMBER"},
      {"a,b,c,d,e,M,1,42,ABCDEFGHIJKLMN,0,src\n", "PIC_FILE"},
      {"a,b,c,d,e,M,1,42,,1000,src\n", "PICTURE"},
      {"a,b,c,d,e,M,1,42,,-1,src\n", "PICTURE"},
      {"a,b,c,d,e,M,1,42,,0,\n", "SOURCE"},
      {"a,b,c,d,e,M,1,42,,0\n", "expected 11 fields, found 10"},
      {"a,b,c,d,e\xC3\xA9,M,1,42,,0,src\n", "only ASCII"},
      {"a,\"b,c,d,e,M,1,42,,0,src\n", "not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::vector<tools::FactRow> rows;
    std::string error;
    EXPECT_FALSE(tools::ParseFactsCsv(kHeader + good + c.row, tools::FactStyle{}, &rows, &error));
    EXPECT_NE(error.find("line 3: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::vector<tools::FactRow> rows;
  std::string error;
  EXPECT_FALSE(tools::ParseFactsCsv("LINE_A,LINE_B\n" + good, tools::FactStyle{}, &rows, &error));
  EXPECT_NE(error.find("line 1: the header"), std::string::npos) << error;

  // The tool itself names the file and the line and writes nothing.
  ScratchDir scratch("make_facts_bad");
  WriteText(scratch.File("bad.csv"), kHeader + good + cases[0].row);
  const tooltest::ToolRun run =
      RunTool("make_facts", {scratch.File("bad.csv"), scratch.File("ZORB.DBF")}, scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("bad.csv: line 3: LINE_A"), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(scratch.File("ZORB.DBF")));
}

}  // namespace
