// The fact table ZORB.DBF from the fact list assets/facts.csv.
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

// Reads UTF-8 CSV text of ASCII content: a header line with exactly the columns
// LINE_A,LINE_B,LINE_C,SENTNC_BEG,SENTNC_END,NUM_POS,NUM_LINE,NUMBER,PIC_FILE,PICTURE,SOURCE
// then one fact per row, fields quoted in the RFC 4180 way when needed. Every row is checked
// against the limits the program relies on; the first row that breaks one gives false and a
// message naming its line.
bool ParseFactsCsv(const std::string& text, std::vector<FactRow>* rows, std::string* error);

// The table's bytes: ORDER N(3,0), LINE_A..SENTNC_END C(31), NUM_POS C(1), NUM_LINE N(1,0),
// NUMBER C(18), PIC_FILE C(13), PICTURE N(3,0). ORDER gets values 0..999 from a generator
// seeded with `seed`, so the same input always gives the same file. `ymd`: the header date
// (years since 1900, month, day).
bool EncodeFactTable(const std::vector<FactRow>& rows, uint32_t seed, const uint8_t ymd[3],
                     std::vector<uint8_t>* table, std::string* error);

}  // namespace tools
