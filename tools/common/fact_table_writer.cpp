#include "common/fact_table_writer.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "formats/dbf.h"

namespace tools {
namespace {

constexpr const char* kColumns[] = {"LINE_A",     "LINE_B",  "LINE_C",   "SENTNC_BEG",
                                    "SENTNC_END", "NUM_POS", "NUM_LINE", "NUMBER",
                                    "PIC_FILE",   "PICTURE", "SOURCE"};
constexpr size_t kColumnCount = sizeof kColumns / sizeof kColumns[0];
constexpr size_t kTextWidth = 31;
constexpr size_t kNumberWidth = 18;
constexpr size_t kPicFileWidth = 13;
constexpr size_t kMaxFacts = 9999;  // ZFACT.DBF's FACT_REC has four digits
constexpr int kMaxDigits = 13;
constexpr size_t kLanguageDriverByte = 29;  // of the table header

// Splits CSV text into rows of fields; each row remembers the line it starts on.
bool SplitCsv(const std::string& text, std::vector<std::vector<std::string>>* rows,
              std::vector<int>* lines, std::string* error) {
  size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    std::vector<std::string> fields;
    const int startLine = line;
    std::string field;
    bool endOfRow = false;
    while (!endOfRow) {
      field.clear();
      if (i < text.size() && text[i] == '"') {
        ++i;
        for (;;) {
          if (i >= text.size()) {
            *error = "line " + std::to_string(startLine) + ": a quoted field is not closed";
            return false;
          }
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (text[i] == '\n') ++line;
          field += text[i++];
        }
        if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
          *error = "line " + std::to_string(line) + ": text after a closing quote";
          return false;
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
          if (text[i] == '"') {
            *error = "line " + std::to_string(line) + ": a quote inside an unquoted field";
            return false;
          }
          field += text[i++];
        }
      }
      fields.push_back(field);
      if (i < text.size() && text[i] == ',') {
        ++i;
      } else {
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        ++line;
        endOfRow = true;
      }
    }
    // Blank lines are allowed and skipped.
    if (fields.size() == 1 && fields[0].empty()) continue;
    rows->push_back(std::move(fields));
    lines->push_back(startLine);
  }
  return true;
}

// The line of byte `at` in `text`.
int LineAt(const std::string& text, size_t at) {
  int line = 1;
  for (size_t k = 0; k < at && k < text.size(); ++k) line += text[k] == '\n';
  return line;
}

// The length of the UTF-8 sequence at `at` and its code point; 0 for bytes that are not UTF-8.
// Overlong forms count as not UTF-8: they would let one letter hide behind several spellings.
size_t Utf8Sequence(const std::string& text, size_t at, uint32_t* code) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  size_t length = 0;
  if (lead >= 0xC2 && lead < 0xE0) length = 2;
  if (lead >= 0xE0 && lead < 0xF0) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || at + length > text.size()) return 0;
  *code = lead & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    *code = (*code << 6) | (next & 0x3F);
  }
  if ((length == 3 && *code < 0x800) || (length == 4 && *code < 0x10000)) return 0;
  return length;
}

// The text with every UTF-8 sequence replaced by its Latin-1 byte; false at the first byte
// that is not UTF-8 or a letter Latin-1 has not, with its line in `error`.
bool Utf8ToLatin1(const std::string& text, std::string* out, std::string* error) {
  out->clear();
  for (size_t i = 0; i < text.size();) {
    uint32_t code = 0;
    const size_t length = Utf8Sequence(text, i, &code);
    if (length == 0) {
      *error = "line " + std::to_string(LineAt(text, i)) + ": not UTF-8";
      return false;
    }
    if (code > 0xFF) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
      *error = "line " + std::to_string(LineAt(text, i)) + ": " + hex +
               " cannot be stored in Latin-1 (write accents as one letter: \u00e4, not a\u0308)";
      return false;
    }
    out->push_back(static_cast<char>(code));
    i += length;
  }
  return true;
}

// A character a text field may hold: printable ASCII, and the letters and signs of Latin-1
// (0xA0..0xFF) where the table stores Latin-1.
bool StorableChar(char ch, const FactStyle& style) {
  const unsigned char c = static_cast<unsigned char>(ch);
  return (c >= ' ' && c <= '~') || (style.latin1 && c >= 0xA0);
}

// A number of a Latin-1 language: up to 13 digits, no leading zero; from the style's
// `groupedFrom` digits on its separator between every group of three, below that none
// (2000, 12 700; 999, 1.500).
bool ValidGroupedNumber(const std::string& number, const FactStyle& style) {
  int count = 0;
  for (char c : number) count += c >= '0' && c <= '9';
  if (count < 1 || count > kMaxDigits) return false;
  if (count > 1 && number[0] == '0') return false;
  const bool grouped = count >= style.groupedFrom;
  for (size_t k = 0; k < number.size(); ++k) {
    const bool separatorPlace = grouped && (number.size() - k) % 4 == 0;
    const char c = number[k];
    if (separatorPlace ? c != style.groupSeparator : (c < '0' || c > '9')) return false;
  }
  return number.size() == static_cast<size_t>(grouped ? count + (count - 1) / 3 : count);
}

// The grouping rule in words, for the message that refuses a number.
std::string GroupedNumberRule(const FactStyle& style) {
  const std::string separator = style.groupSeparator == ' ' ? "a blank" : "a dot";
  return "must be 1 to 13 digits, from " + std::to_string(style.groupedFrom) + " digits on " +
         separator + " between groups of three";
}

std::string Trimmed(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// A shown number: up to 13 digits, optionally one leading '$', commas only between groups of
// three digits (all groups or none).
bool ValidNumber(const std::string& number) {
  std::string digits = number;
  if (!digits.empty() && digits[0] == '$') digits.erase(0, 1);
  if (digits.empty() || digits.size() > kNumberWidth) return false;
  const bool commas = digits.find(',') != std::string::npos;
  int count = 0;
  for (size_t k = 0; k < digits.size(); ++k) {
    const char c = digits[k];
    if (c >= '0' && c <= '9') {
      ++count;
    } else if (c == ',') {
      // Exactly three digits after every comma, and no comma first.
      if (k == 0 || (digits.size() - k - 1) % 4 != 3) return false;
    } else {
      return false;
    }
  }
  if (commas) {
    // Commas between every group: positions from the right 3, 7, 11 ...
    for (size_t k = 0; k < digits.size(); ++k) {
      const bool commaPlace = (digits.size() - k) % 4 == 0;
      if (commaPlace != (digits[k] == ',')) return false;
    }
  }
  return count >= 1 && count <= kMaxDigits;
}

bool SmallNumber(const std::string& text, int low, int high, int* value) {
  if (text.empty() || text.size() > 3) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  *value = v;
  return true;
}

void PutText(char* at, size_t width, const std::string& text) {
  std::memset(at, ' ', width);
  std::memcpy(at, text.data(), text.size() < width ? text.size() : width);
}

}  // namespace

bool FactStyleOf(const std::string& code, FactStyle* style) {
  if (code == "en") {
    *style = FactStyle{};
    return true;
  }
  // Every other listed language writes letters beyond ASCII, all of them Latin-1 ones.
  const std::string codes = " " BROVIK_LANGUAGE_CODES " ";
  if (code.empty() || codes.find(" " + code + " ") == std::string::npos) return false;
  *style = FactStyle{.latin1 = true, .languageDriver = 0x57};
  return true;
}

bool ReadFactRules(const std::string& text, FactStyle* style, std::string* error) {
  std::string numbers;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    const size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    if (Trimmed(line.substr(0, equals)) == "numbers") numbers = Trimmed(line.substr(equals + 1));
  }
  if (numbers == "spaced") {
    style->groupSeparator = ' ';
    style->groupedFrom = 5;
  } else if (numbers == "dotted") {
    style->groupSeparator = '.';
    style->groupedFrom = 4;
  } else {
    *error = "numbers=\"" + numbers + "\" is not spaced or dotted";
    return false;
  }
  return true;
}

bool ParseFactsCsv(const std::string& utf8, const FactStyle& style, std::vector<FactRow>* rows,
                   std::string* error) {
  const bool bom = utf8.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::string text;
  if (style.latin1) {
    if (!Utf8ToLatin1(utf8.substr(bom ? 3 : 0), &text, error)) return false;
  } else {
    text = utf8.substr(bom ? 3 : 0);
    for (size_t i = 0; i < text.size(); ++i) {
      if (static_cast<unsigned char>(text[i]) >= 0x80) {
        *error =
            "line " + std::to_string(LineAt(text, i)) + ": only ASCII characters can be stored";
        return false;
      }
    }
  }
  std::vector<std::vector<std::string>> table;
  std::vector<int> lines;
  if (!SplitCsv(text, &table, &lines, error)) return false;
  if (table.empty()) {
    *error = "line 1: the header line is missing";
    return false;
  }
  const std::vector<std::string>& header = table[0];
  bool headerOk = header.size() == kColumnCount;
  for (size_t c = 0; headerOk && c < kColumnCount; ++c) headerOk = header[c] == kColumns[c];
  if (!headerOk) {
    *error = "line " + std::to_string(lines[0]) +
             ": the header must be LINE_A,LINE_B,LINE_C,SENTNC_BEG,SENTNC_END,NUM_POS,NUM_LINE,"
             "NUMBER,PIC_FILE,PICTURE,SOURCE";
    return false;
  }
  std::vector<FactRow> out;
  for (size_t r = 1; r < table.size(); ++r) {
    const std::vector<std::string>& f = table[r];
    const std::string where = "line " + std::to_string(lines[r]) + ": ";
    if (f.size() != kColumnCount) {
      *error = where + "expected 11 fields, found " + std::to_string(f.size());
      return false;
    }
    for (size_t c = 0; c < kColumnCount; ++c) {
      for (char ch : f[c]) {
        if (!StorableChar(ch, style)) {
          *error = where + kColumns[c] + " holds a control character";
          return false;
        }
      }
    }
    FactRow row;
    row.line = lines[r];
    std::string* texts[] = {&row.lineA, &row.lineB, &row.lineC, &row.sentenceBegin,
                            &row.sentenceEnd};
    for (size_t c = 0; c < 5; ++c) {
      if (f[c].size() > kTextWidth) {
        *error = where + kColumns[c] + " has " + std::to_string(f[c].size()) +
                 " characters; at most 31 fit";
        return false;
      }
      *texts[c] = f[c];
    }
    if (f[5] != "B" && f[5] != "M" && f[5] != "E") {
      *error = where + "NUM_POS must be B, M or E";
      return false;
    }
    row.numPos = f[5];
    if (!SmallNumber(f[6], 1, 4, &row.numLine)) {
      *error = where + "NUM_LINE must be 1, 2, 3 or 4";
      return false;
    }
    if (style.latin1 && !ValidGroupedNumber(f[7], style)) {
      *error = where + "NUMBER \"" + f[7] + "\" " + GroupedNumberRule(style);
      return false;
    }
    if (!style.latin1 && !ValidNumber(f[7])) {
      *error = where + "NUMBER \"" + f[7] +
               "\" must be 1 to 13 digits, commas between groups of three, at most one leading $";
      return false;
    }
    row.number = f[7];
    if (f[8].size() > kPicFileWidth) {
      *error = where + "PIC_FILE has more than 13 characters";
      return false;
    }
    row.picFile = f[8];
    if (!SmallNumber(f[9], 0, 999, &row.picture)) {
      *error = where + "PICTURE must be a whole number from 0 to 999";
      return false;
    }
    if (f[10].empty()) {
      *error = where + "SOURCE is empty; every fact names where its number can be checked";
      return false;
    }
    row.source = f[10];
    out.push_back(std::move(row));
  }
  if (out.size() > kMaxFacts) {
    *error = "line " + std::to_string(out[kMaxFacts].line) + ": more than 9999 facts";
    return false;
  }
  *rows = std::move(out);
  return true;
}

bool EncodeFactTable(const std::vector<FactRow>& rows, const FactStyle& style, uint32_t seed,
                     const uint8_t ymd[3], std::vector<uint8_t>* table, std::string* error) {
  const struct {
    const char* name;
    char type;
    uint16_t width;
  } kFields[] = {{"ORDER", 'N', 3},     {"LINE_A", 'C', 31},     {"LINE_B", 'C', 31},
                 {"LINE_C", 'C', 31},   {"SENTNC_BEG", 'C', 31}, {"SENTNC_END", 'C', 31},
                 {"NUM_POS", 'C', 1},   {"NUM_LINE", 'N', 1},    {"NUMBER", 'C', 18},
                 {"PIC_FILE", 'C', 13}, {"PICTURE", 'N', 3}};
  std::vector<formats::DbfField> fields;
  for (const auto& column : kFields) {
    formats::DbfField field;
    std::strncpy(field.name, column.name, 10);
    field.type = column.type;
    field.width = column.width;
    fields.push_back(field);
  }
  formats::DbfLayout layout;
  if (formats::LayOutDbfFields(fields, &layout) != formats::kDbfOk) {
    *error = "the field list cannot be laid out";
    return false;
  }
  layout.year = ymd[0];
  layout.month = ymd[1];
  layout.day = ymd[2];
  layout.recordCount = static_cast<uint32_t>(rows.size());
  std::vector<uint8_t> out = formats::BuildDbfHeader(layout);
  out[kLanguageDriverByte] = style.languageDriver;
  std::mt19937 random(seed);  // the same sequence with every standard library
  std::vector<char> record(layout.recordLength);
  for (const FactRow& row : rows) {
    record[0] = ' ';
    auto at = [&](int field) { return record.data() + layout.fields[field].offset; };
    formats::FormatDbfNumber(static_cast<int64_t>(random() % 1000), 3, 0, at(0));
    PutText(at(1), 31, row.lineA);
    PutText(at(2), 31, row.lineB);
    PutText(at(3), 31, row.lineC);
    PutText(at(4), 31, row.sentenceBegin);
    PutText(at(5), 31, row.sentenceEnd);
    PutText(at(6), 1, row.numPos);
    formats::FormatDbfNumber(row.numLine, 1, 0, at(7));
    PutText(at(8), 18, row.number);
    PutText(at(9), 13, row.picFile);
    formats::FormatDbfNumber(row.picture, 3, 0, at(10));
    out.insert(out.end(), record.begin(), record.end());
  }
  out.push_back(formats::kDbfEndMark);
  *table = std::move(out);
  return true;
}

}  // namespace tools
