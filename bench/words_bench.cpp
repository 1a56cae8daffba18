// Numbers in words: the words box's lines of random 13-digit numbers, and ICU's
// English spell-out of the same numbers in the same run, so the two can be compared.
//
//   build/<dir>/bench/words_bench
#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_words.h"

namespace {

constexpr int kNumbers = 4096;

const std::vector<uint64_t>& Numbers() {
  static const std::vector<uint64_t> numbers = [] {
    std::mt19937_64 random(8);
    std::uniform_int_distribution<uint64_t> thirteenDigits(1000000000000, 9999999999999);
    std::vector<uint64_t> out(kNumbers);
    for (uint64_t& n : out) n = thirteenDigits(random);
    return out;
  }();
  return numbers;
}

const std::vector<numbers::NumberRegister>& Registers() {
  static const std::vector<numbers::NumberRegister> registers = [] {
    std::vector<numbers::NumberRegister> out;
    for (uint64_t n : Numbers()) {
      numbers::NumberRegister reg;
      std::snprintf(reg.data(), reg.size(), "%13llu", static_cast<unsigned long long>(n));
      out.push_back(reg);
    }
    return out;
  }();
  return registers;
}

void BM_NumberLines(benchmark::State& state) {
  const auto& registers = Registers();
  size_t i = 0;
  for (auto _ : state) {
    const numbers::NumberRegister& reg = registers[i++ % registers.size()];
    std::vector<std::string> lines = numbers::NumberLines(reg);
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_NumberLines);

void BM_IcuSpellOut(benchmark::State& state) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat spellOut(icu::URBNF_SPELLOUT, icu::Locale::getUS(), status);
  if (U_FAILURE(status)) {
    state.SkipWithError("ICU spell-out unavailable");
    return;
  }
  const auto& numbers = Numbers();
  size_t i = 0;
  for (auto _ : state) {
    icu::UnicodeString text;
    spellOut.format(static_cast<int64_t>(numbers[i++ % numbers.size()]), text);
    std::string utf8;
    text.toUTF8String(utf8);
    benchmark::DoNotOptimize(utf8);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_IcuSpellOut);

}  // namespace

BENCHMARK_MAIN();
