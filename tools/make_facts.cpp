// make_facts [--language CODE] FACTS.csv OUT.DBF
//
// Writes a language's fact table (ZORB.DBF, ZORB<TAG>.DBF) from its fact list (format
// in common/fact_table_writer.h); English when no language is given. A language other than
// English groups its numbers as the facts.txt beside its list says.
// The first ORDER values come from a fixed seed and the header date from SOURCE_DATE_EPOCH
// when it is set, so a build gives the same file every time.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fact_table_writer.h"
#include "common/file_io.h"

namespace {
constexpr uint32_t kOrderSeed = 20261216;

// The grouping of numbers from the facts.txt in the list's folder (languages/<code>/).
bool ApplyFactRules(const std::string& csvPath, tools::FactStyle* style) {
  const std::string path = (std::filesystem::path(csvPath).parent_path() / "facts.txt").string();
  std::vector<uint8_t> bytes;
  if (!tools::ReadWholeFile(path, &bytes)) {
    std::fprintf(stderr, "make_facts: cannot read %s\n", path.c_str());
    return false;
  }
  std::string error;
  if (!tools::ReadFactRules(std::string(bytes.begin(), bytes.end()), style, &error)) {
    std::fprintf(stderr, "make_facts: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  std::string language = "en";
  if (argc == 5 && std::string(argv[1]) == "--language") {
    language = argv[2];
    argv += 2;
    argc -= 2;
  }
  tools::FactStyle style;
  if (argc != 3 || !tools::FactStyleOf(language, &style)) {
    std::fprintf(stderr, "usage: make_facts [--language %s] FACTS.csv OUT.DBF\n",
                 BROVIK_LANGUAGE_CODES);
    return 2;
  }
  if (style.latin1 && !ApplyFactRules(argv[1], &style)) return 1;
  std::vector<uint8_t> bytes;
  if (!tools::ReadWholeFile(argv[1], &bytes)) {
    std::fprintf(stderr, "make_facts: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<tools::FactRow> rows;
  std::string error;
  if (!tools::ParseFactsCsv(std::string(bytes.begin(), bytes.end()), style, &rows, &error)) {
    std::fprintf(stderr, "make_facts: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::time_t moment = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"))
    moment = std::strtoll(epoch, nullptr, 10);
  std::tm date{};
  gmtime_r(&moment, &date);
  const uint8_t ymd[3] = {static_cast<uint8_t>(date.tm_year), static_cast<uint8_t>(date.tm_mon + 1),
                          static_cast<uint8_t>(date.tm_mday)};
  std::vector<uint8_t> table;
  if (!tools::EncodeFactTable(rows, style, kOrderSeed, ymd, &table, &error)) {
    std::fprintf(stderr, "make_facts: %s\n", error.c_str());
    return 1;
  }
  if (!tools::WriteFileReplacing(argv[2], table)) {
    std::fprintf(stderr, "make_facts: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
