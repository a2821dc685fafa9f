// Throughput of the conversions, one core.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/amount.hpp"
#include "scripts/lettercase.hpp"
#include "scripts/script.hpp"

namespace {

// The worked examples a user meets: typical amounts, groupings and refusals.
constexpr std::array<std::string_view, 24> kAmounts = {"6543219870.12",
                                                       "0",
                                                       "0.05",
                                                       "1.05",
                                                       "10",
                                                       "101",
                                                       "1010",
                                                       "10203",
                                                       "100020003",
                                                       "1000010000",
                                                       "20000000000",
                                                       "1,234.5",
                                                       "1,234,567.89",
                                                       "12,34",
                                                       "1.234,567",
                                                       "12.345",
                                                       "0.999",
                                                       "99999999999.99",
                                                       "99999999999.991",
                                                       "100000000000",
                                                       "",
                                                       "abc",
                                                       "1..2",
                                                       " 12"};

// The bytes of an amount to its words, as the command line runs it, in the
// window's style and in the style banks require.
void BM_AmountInWordsUtf8(benchmark::State& state,
                          morvane::AmountResult (*convert)(std::string_view)) {
    // The index walks all 24 amounts in turn so each iteration converts a different input, and
    // wraps after the last: at i = 23, (23 + 1) % 24 gives 0.
    std::size_t i = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the returned result alive, so the compiler cannot drop the
        // conversion as unused work.
        benchmark::DoNotOptimize(convert(kAmounts[i]));
        i = (i + 1) % kAmounts.size();
    }
    // One item per iteration, so the report reads as conversions per second.
    state.SetItemsProcessed(state.iterations());
}
// Each capture registers the same loop under a plain or bank suffix, with the converter as its
// extra argument.
BENCHMARK_CAPTURE(BM_AmountInWordsUtf8, plain, &morvane::AmountInWordsUtf8);
BENCHMARK_CAPTURE(BM_AmountInWordsUtf8, bank, &morvane::BankAmountInWordsUtf8);

// The same through UTF-16, as the window runs it ("ToTrans", "ToTransBank").
void BM_ToTrans(benchmark::State& state, const char* function) {
    // The function names passed in must be known to AmountScript, because Find's answer is
    // dereferenced directly. The lookup happens before the loop, so only the conversion is timed.
    const morvane::ScriptFunction convert = morvane::AmountScript.Find(function)->function;
    std::vector<std::u16string> amounts;
    // Widening each byte to one char16_t gives the same text because every amount is ASCII.
    for (const std::string_view amount : kAmounts)
        amounts.emplace_back(amount.begin(), amount.end());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert(amounts[i]));
        i = (i + 1) % amounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_ToTrans, plain, "ToTrans");
BENCHMARK_CAPTURE(BM_ToTrans, bank, "ToTransBank");

// Appends whole copies of the unit until the text reaches the requested size in UTF-16 bytes, at
// two per unit. It may overshoot by up to one unit: for 1 << 22 bytes the text has at least
// 2097152 units.
std::u16string Repeat(std::u16string_view unit, std::size_t bytes) {
    std::u16string text;
    while (text.size() * 2 < bytes) text += unit;
    return text;
}

const std::u16string kAscii = Repeat(
    u"The quick brown fox jumps over the lazy dog. Pack MY box with 5 dozen jugs!\n", 1 << 22);
// Latin with accents, Greek, Cyrillic, Chinese and ASCII words in one text.
const std::u16string kMixed = Repeat(
    u"Ärger über Straßen; Σίσυφος ΟΔΟΣ; Москва и Киев; 中文 文本 abc DEF; "
    u"École ﬁne ÇA VA\n",
    1 << 22);

void BM_Case(benchmark::State& state, std::u16string (*convert)(std::u16string_view),
             const std::u16string* text) {
    for (auto _ : state) benchmark::DoNotOptimize(convert(*text));
    // Throughput counts UTF-16 bytes, two per unit. BM_CaseUtf8 counts UTF-8 bytes, so for the
    // mixed text the two figures rest on different byte counts for the same characters.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text->size() * 2));
}

BENCHMARK_CAPTURE(BM_Case, upper_ascii, &morvane::ToUpperCase, &kAscii);
BENCHMARK_CAPTURE(BM_Case, lower_ascii, &morvane::ToLowerCase, &kAscii);
BENCHMARK_CAPTURE(BM_Case, capitalize_ascii, &morvane::CapitalizeWords, &kAscii);
BENCHMARK_CAPTURE(BM_Case, upper_mixed, &morvane::ToUpperCase, &kMixed);
BENCHMARK_CAPTURE(BM_Case, lower_mixed, &morvane::ToLowerCase, &kMixed);
BENCHMARK_CAPTURE(BM_Case, capitalize_mixed, &morvane::CapitalizeWords, &kMixed);

// The texts hold no lone surrogate.
std::string Utf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate is joined with the unit after it. For example, 0xD83D 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        }
        // The length follows the code point: one byte below 0x80, two below 0x800, three below
        // 0x10000, four above. For example, U+00E9 becomes 0xC3 0xA9 and U+4E2D becomes 0xE4 0xB8
        // 0xAD.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The UTF-8 forms, as the command line runs them, found by their script names.
void BM_CaseUtf8(benchmark::State& state, const char* function, const std::u16string* text) {
    // The mapping is looked up by its script name, as the command line does it, before timing
    // starts.
    const morvane::Utf8CaseMapping mapping = morvane::CaseScript.Find(function)->case_mapping;
    // The text is encoded once, outside the loop, so the encoding is not charged to the mapping.
    const std::string utf8 = Utf8(*text);
    std::string out;
    for (auto _ : state) {
        // Clearing keeps the buffer's capacity, so after the first pass the output is not
        // reallocated inside the timing.
        out.clear();
        // A fresh default context each pass means no state from the previous pass carries into the
        // next.
        morvane::CaseContext context;
        mapping.map(utf8, context, out);
        // The mapping writes into out rather than returning a value, so its data is what is kept
        // from the optimiser.
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(utf8.size()));
}

// The script names differ from the C++ functions: FirstLetterCase is paired here with the
// capitalize rows of BM_Case.
BENCHMARK_CAPTURE(BM_CaseUtf8, upper_ascii, "toUpperCase", &kAscii);
BENCHMARK_CAPTURE(BM_CaseUtf8, lower_ascii, "toLowerCase", &kAscii);
BENCHMARK_CAPTURE(BM_CaseUtf8, capitalize_ascii, "FirstLetterCase", &kAscii);
BENCHMARK_CAPTURE(BM_CaseUtf8, upper_mixed, "toUpperCase", &kMixed);
BENCHMARK_CAPTURE(BM_CaseUtf8, lower_mixed, "toLowerCase", &kMixed);
BENCHMARK_CAPTURE(BM_CaseUtf8, capitalize_mixed, "FirstLetterCase", &kMixed);

}  // namespace
