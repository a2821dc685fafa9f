// Reading capital figures back, against writing them: the same amounts, as
// figures for the writers and as the words of either style for the reader.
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

// The amounts' words in `style`, as its writer writes them.
std::vector<std::u16string> Words(morvane::AmountStyle style) {
    std::vector<std::u16string> words;
    for (const auto amount : kAmounts) {
        words.push_back(style == morvane::AmountStyle::kPlain ? morvane::AmountInWords(amount)
                                                              : morvane::BankAmountInWords(amount));
    }
    return words;
}

void BM_WriteWords(benchmark::State& state, std::u16string (*write)(std::u16string_view)) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(write(kAmounts[i]));
        i = (i + 1) % kAmounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_WriteWords, plain, &morvane::AmountInWords);
BENCHMARK_CAPTURE(BM_WriteWords, bank, &morvane::BankAmountInWords);

// UTF-8, as the command line writes and reads.
void BM_WriteWordsUtf8(benchmark::State& state, morvane::AmountResult (*write)(std::string_view)) {
    std::vector<std::string> amounts;
    for (const auto amount : kAmounts) amounts.emplace_back(amount.begin(), amount.end());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(write(amounts[i]));
        i = (i + 1) % amounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_WriteWordsUtf8, plain, &morvane::AmountInWordsUtf8);
BENCHMARK_CAPTURE(BM_WriteWordsUtf8, bank, &morvane::BankAmountInWordsUtf8);

void BM_ReadFigures(benchmark::State& state, morvane::AmountStyle style) {
    std::vector<std::string> words;
    for (const std::u16string& text : Words(style)) words.push_back(ref::Utf8(text));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(morvane::ReadFigures(words[i], style));
        i = (i + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_ReadFigures, plain, morvane::AmountStyle::kPlain);
BENCHMARK_CAPTURE(BM_ReadFigures, bank, morvane::AmountStyle::kBank);

// UTF-16 in and out, as the window would run "ToFigures" and "ToFiguresBank",
// against BM_WriteWords.
void BM_ToFigures(benchmark::State& state, morvane::AmountStyle style) {
    const std::vector<std::u16string> words = Words(style);
    const auto read = style == morvane::AmountStyle::kPlain ? &morvane::FiguresFromWords
                                                            : &morvane::FiguresFromBankWords;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(words[i]));
        i = (i + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_ToFigures, plain, morvane::AmountStyle::kPlain);
BENCHMARK_CAPTURE(BM_ToFigures, bank, morvane::AmountStyle::kBank);

}  // namespace
