// The case conversions never crash and agree with ICU's own mapping of the
// whole text, on UTF-16 (so the ASCII shortcut and the cuts of long texts
// change nothing) and on UTF-8 cut anywhere between characters; and
// CapitalizeWords gives the same answer however the text is cut after white
// space.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scripts/lettercase.hpp"
#include "scripts/script.hpp"
#include "tests/support/support.hpp"

namespace {

using morvane::support::IcuCase;
using morvane::support::IcuCaseMapping;

// Letters and marks around which final sigma turns, often enough to meet.
constexpr char16_t kInteresting[] = {u'Σ', u'σ', u'\'', u'.', u'\u0301', u'\u0345', u'ʰ', u'ß',
                                     u'İ', u'ΐ', u'ﬁ',  u' ', u'a',      u'A',      u'1', u'中'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Mostly ASCII letters and spaces, with characters that matter to case
    // mapping and any UTF-16 unit now and then.
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 0xE0 && i + 2 < size) {
            text += static_cast<char16_t>(data[i + 1] | data[i + 2] << 8);
            i += 2;
        } else if (data[i] >= 0xC0) {
            text += kInteresting[data[i] % std::size(kInteresting)];
        } else {
            text += static_cast<char16_t>(data[i] & 0x7F);
        }
    }

    const std::u16string upper = IcuCaseMapping(text, IcuCase::kUpper);
    const std::u16string lower = IcuCaseMapping(text, IcuCase::kLower);
    if (morvane::ToUpperCase(text) != upper) std::abort();
    if (morvane::ToLowerCase(text) != lower) std::abort();
    const std::size_t units = size > 0 ? 1 + data[0] % 8 : 1;
    if (morvane::ToUpperCase(text, units) != upper) std::abort();
    if (morvane::ToLowerCase(text, units) != lower) std::abort();

    const std::u16string whole = morvane::CapitalizeWords(text);
    morvane::FirstLetterCaser caser;
    std::u16string pieces;
    for (const std::u16string_view piece :
         morvane::support::CutAfter(std::u16string_view(text), std::u16string_view(u" \n"))) {
        pieces += caser.Feed(piece);
    }
    if (pieces != whole) std::abort();
    // Where every capital is one unit long, only capitals differ from lower
    // case, and each is ICU's upper case of its unit alone.
    if (whole.size() == lower.size()) {
        for (std::size_t i = 0; i < lower.size(); ++i) {
            const bool capital = i == 0 || (i >= 2 && lower[i - 1] == u' ');
            const std::u16string expected =
                capital ? IcuCaseMapping(lower.substr(i, 1), IcuCase::kUpper) : lower.substr(i, 1);
            if (expected.size() == 1 && whole[i] != expected[0]) std::abort();
        }
    }

    // UTF-8 has no lone surrogates; the rest must map alike in any pieces.
    const std::string utf8 = morvane::support::Utf8(text);
    if (morvane::support::Utf16(utf8) != text) return 0;
    const std::size_t sizes[] = {units, 1 + units * 3};
    const std::pair<const char*, const std::u16string*> mappings[] = {
        {"toUpperCase", &upper}, {"toLowerCase", &lower}, {"FirstLetterCase", &whole}};
    for (const auto& [name, expected] : mappings) {
        const morvane::NamedFunction* function = morvane::CaseScript.Find(name);
        if (morvane::support::MapUtf8InPieces(function->case_mapping, utf8, sizes) !=
            morvane::support::Utf8(*expected)) {
            std::abort();
        }
    }
    return 0;
}
