// A language's fact table (ZORB.DBF, ZORBDE.DBF, ZORBES.DBF) from its fact list (assets/facts.csv,
// languages/<code>/facts.csv).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// One fact as the CSV gives it (SOURCE is checked for presence but not stored).
struct FactRow {
  int line = 0;  // line of the CSV where the row starts
  std::string lineA, lineB, lineC, sentenceBegin, sentenceEnd, numPos;
  int numLine = 0;
  std::string number, picFile;
  int picture = 0;
  std::string source;
};

// How a language's fact list is written and stored.
struct FactStyle {
  // English: ASCII text; numbers with commas between all groups of three digits or none and an
  // optional leading '$'. The other languages: UTF-8 text stored as Latin-1 (one byte a letter,
  // as the program's fonts draw them); numbers grouped as below.
  bool latin1 = false;
  // How a Latin-1 language groups the digits of a shown number (its facts.txt, ReadFactRules):
  // `groupSeparator` between all groups of three from `groupedFrom` digits on, shorter numbers
  // without; a blank from five digits (12 700, RAE, DIN 5008) unless its rules say otherwise.
  char groupSeparator = ' ';
  int groupedFrom = 5;
  // The table header's language driver byte: 0 (none) for ASCII, 0x57 (ANSI) for Latin-1 text,
  // which dBASE readers take as code page 1252, the same letters as Latin-1 in every byte the
  // table holds.
  uint8_t languageDriver = 0;
};

// The style of a language code of languages/list.txt: English's for "en", Latin-1 for the
// others; false for a code the list does not name.
bool FactStyleOf(const std::string& code, FactStyle* style);

// Applies a language's facts.txt (key=value lines, '#' starts a comment line) to its style:
// "numbers=spaced" groups digits with a blank from five digits on (12 700), "numbers=dotted"
// with a dot from four digits on (1.500). Other keys are the facts checker's. False, with a
// message, when the numbers key is missing or names no grouping.
bool ReadFactRules(const std::string& text, FactStyle* style, std::string* error);

// Reads UTF-8 CSV text: a header line with exactly the columns
// LINE_A,LINE_B,LINE_C,SENTNC_BEG,SENTNC_END,NUM_POS,NUM_LINE,NUMBER,PIC_FILE,PICTURE,SOURCE
// then one fact per row, fields quoted in the RFC 4180 way when needed. Every row is checked
// against the limits the program relies on, widths counted in stored bytes (letters); the
// first row that breaks one gives false and a message naming its line. The rows hold the
// texts as stored: ASCII, or Latin-1 bytes.
bool ParseFactsCsv(const std::string& text, const FactStyle& style, std::vector<FactRow>* rows,
                   std::string* error);

// The table's bytes: ORDER N(3,0), LINE_A..SENTNC_END C(31), NUM_POS C(1), NUM_LINE N(1,0),
// NUMBER C(18), PIC_FILE C(13), PICTURE N(3,0). ORDER gets values 0..999 from a generator
// seeded with `seed`, so the same input always gives the same file. `ymd`: the header date
// (years since 1900, month, day).
bool EncodeFactTable(const std::vector<FactRow>& rows, const FactStyle& style, uint32_t seed,
                     const uint8_t ymd[3], std::vector<uint8_t>* table, std::string* error);

}  // namespace tools
