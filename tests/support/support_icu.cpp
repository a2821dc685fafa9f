// The helpers that take ICU as the reference; only where ICU is built for.
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <cstdlib>

#include "scripts/case_tables.hpp"
#include "tests/support/support.hpp"

namespace morvane::support {

std::u16string IcuCaseMapping(std::u16string_view text, IcuCase which) {
    // Both ICU functions share one signature, so a single pointer serves either case.
    const auto map = which == IcuCase::kUpper ? u_strToUpper : u_strToLower;
    // Room for three units per input unit plus one. If ICU needs more, it reports an overflow
    // error, which counts as failure here, so the run aborts rather than returning a cut-short
    // mapping.
    std::u16string out(3 * text.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        map(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
            reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), "",
            &status);
    if (U_FAILURE(status)) std::abort();
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string IcuVersionMismatch() {
    UVersionInfo version;
    u_getUnicodeVersion(version);
    // Only the major and minor numbers are compared, and the resulting string must equal
    // kUnicodeVersion exactly.
    const std::string icu = std::to_string(version[0]) + "." + std::to_string(version[1]);
    if (icu == casedata::kUnicodeVersion) return {};
    return "ICU here holds Unicode " + icu + ", the case tables Unicode " +
           casedata::kUnicodeVersion;
}

namespace {

// Whether a cased letter follows the start of `rest` past case-ignorable
// characters, by the Unicode properties alone.
bool CasedLetterFollows(std::string_view rest) {
    int32_t i = 0;
    const auto length = static_cast<int32_t>(rest.size());
    while (i < length) {
        UChar32 c;
        // U8_NEXT moves i past the character, even an ill-formed one, which it reports as a
        // negative c.
        U8_NEXT(rest.data(), i, length, c);
        if (!u_hasBinaryProperty(c, UCHAR_CASE_IGNORABLE)) {
            return u_hasBinaryProperty(c, UCHAR_CASED);
        }
    }
    return false;
}

}  // namespace

std::string MapUtf8InPieces(const Utf8CaseMapping& mapping, std::string_view text,
                            std::span<const std::size_t> sizes) {
    std::string out;
    CaseContext context;
    std::size_t k = 0;
    do {
        std::size_t cut =
            sizes.empty() ? text.size() : std::min(text.size(), sizes[k++ % sizes.size()]);
        while (cut < text.size() && U8_IS_TRAIL(static_cast<unsigned char>(text[cut]))) ++cut;
        context.cased_after = CasedLetterFollows(text.substr(cut));
        mapping.map(text.substr(0, cut), context, out);
        text.remove_prefix(cut);
    } while (!text.empty());
    return out;
}

}  // namespace morvane::support
