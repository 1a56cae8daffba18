// The fact tables at their largest: 9,999 facts, the most ZFACT.DBF's FACT_REC can address.
// Times the reshuffle (every ORDER rewritten, the index built again and renamed into place)
// and the start-up (tables opened, the index read and checked against every record).
//
//   build/<dir>/bench/facts_bench     (works in a folder of its own under the temp folder)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "facts/fact_tables.h"
#include "platform/database_kit.h"
#include "platform/graphics_kit.h"
#include "platform/headless_host.h"
#include "shell/startup.h"

namespace {

constexpr int kFacts = 9999;

// A folder with a 9,999-fact ZORB.DBF as the working directory, a screen and a font.
class Setting {
 public:
  Setting() {
    folder_ =
        std::filesystem::temp_directory_path() / ("brovik_facts_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    if (gk::Initialise(&host_) != 0 || gk::SelectMode(gk::kModeEga640x350) != 0 ||
        gk::GraphicsOn() != 0 || gk::GetModeInfo(&shell::resources.modeInfo) != 0) {
      std::abort();
    }
    font_.marker = 0xCA10;
    font_.first = 'A';
    font_.last = 'z';
    font_.height = 14;
    font_.ascent = 11;
    font_.descent = 3;
    font_.imageWidth = 8;
    font_.glyphs.assign(14, 0x3C);
    for (int c = font_.first; c <= font_.last; ++c) font_.width[c] = 8;
    font_.start[font_.last + 1] = 8;
    gk::SelectFont(&font_);
    gk::SetTextColours(1, 9);

    const db::FieldSpec fields[] = {
        {"ORDER", 'N', 3, 0},     {"LINE_A", 'C', 31, 0},     {"LINE_B", 'C', 31, 0},
        {"LINE_C", 'C', 31, 0},   {"SENTNC_BEG", 'C', 31, 0}, {"SENTNC_END", 'C', 31, 0},
        {"NUM_POS", 'C', 1, 0},   {"NUM_LINE", 'N', 1, 0},    {"NUMBER", 'C', 18, 0},
        {"PIC_FILE", 'C', 13, 0}, {"PICTURE", 'N', 3, 0}};
    (void)db::CreateTable("ZORB.DBF", 11, fields, 0);
    const int32_t order = db::FieldReference("ORDER");
    (void)db::AssignText(db::FieldReference("LINE_A"), "A fact about a number");
    (void)db::AssignText(db::FieldReference("NUMBER"), "1,234,567");
    for (int32_t r = 1; r <= kFacts; ++r) {
      (void)db::AssignInt16(order, static_cast<int16_t>(gk::Random(1000)));
      (void)db::WriteRecord(r);
    }
    (void)db::CloseAllTables();
  }
  ~Setting() {
    (void)db::CloseAllTables();
    std::filesystem::current_path("/");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
  host::HeadlessHost host_;
  gk::Font font_;
};

Setting& TheSetting() {
  static Setting setting;
  return setting;
}

void BM_ReshuffleFacts(benchmark::State& state) {
  TheSetting();
  facts::OpenFactTables();
  for (auto _ : state) facts::ReshuffleFacts();
  (void)db::CloseAllTables();
  state.SetItemsProcessed(state.iterations() * kFacts);
}
BENCHMARK(BM_ReshuffleFacts)->Unit(benchmark::kMillisecond);

void BM_OpenFactTables(benchmark::State& state) {
  TheSetting();
  facts::OpenFactTables();  // the index and ZFACT.DBF exist from here on
  (void)db::CloseAllTables();
  for (auto _ : state) {
    facts::OpenFactTables();
    state.PauseTiming();
    (void)db::CloseAllTables();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenFactTables)->Unit(benchmark::kMillisecond);

// The check alone: the index read and compared with every record's ORDER.
void BM_OpenAndCheckIndex(benchmark::State& state) {
  TheSetting();
  facts::OpenFactTables();
  (void)db::CloseAllTables();
  (void)db::OpenTable("ZORB.DBF");
  for (auto _ : state) {
    const int16_t index = db::OpenIndex("ZORB");
    benchmark::DoNotOptimize(db::IndexMatchesTable());
    (void)db::CloseIndex(index);
  }
  (void)db::CloseAllTables();
}
BENCHMARK(BM_OpenAndCheckIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
