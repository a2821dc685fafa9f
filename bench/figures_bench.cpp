// Reading capital figures back, against writing them: the same amounts, as
// figures for AmountInWords and as the words of either style for the reader.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/amount.hpp"
#include "scripts/figures.hpp"
#include "tests/figures_reference.hpp"

namespace {

namespace ref = morvane::testing_reference;

// Amounts a user meets, from one yuan to the limit, with and without zeros.
constexpr std::array<std::u16string_view, 16> kAmounts = {
    u"6543219870.12", u"0.00",     u"0.05",         u"1.05",          u"10.00",          u"101.00",
    u"1010.00",       u"10203.00", u"100020003.00", u"1000010000.00", u"20000000000.00", u"1234.50",
    u"1234567.89",    u"16409.02", u"107000.53",    u"99999999999.99"};

std::vector<std::string> Words(morvane::AmountStyle style) {
    std::vector<std::string> words;
    for (const auto amount : kAmounts) {
        if (style == morvane::AmountStyle::kPlain) {
            words.push_back(ref::Utf8(morvane::AmountInWords(amount)));
        } else {
            const std::string figures(amount.begin(), amount.end());
            words.push_back(ref::Utf8(ref::BankWords(ref::FromFigures(figures))));
        }
    }
    return words;
}

void BM_WriteWords(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(morvane::AmountInWords(kAmounts[i]));
        i = (i + 1) % kAmounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteWords);

void BM_ReadFigures(benchmark::State& state, morvane::AmountStyle style) {
    const std::vector<std::string> words = Words(style);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(morvane::ReadFigures(words[i], style));
        i = (i + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_ReadFigures, plain, morvane::AmountStyle::kPlain);
BENCHMARK_CAPTURE(BM_ReadFigures, bank, morvane::AmountStyle::kBank);

}  // namespace
