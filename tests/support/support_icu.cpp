// The helpers that take ICU as the reference; only where ICU is built for.
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/uversion.h>

#include <cstdlib>

#include "scripts/case_tables.hpp"
#include "tests/support/support.hpp"

namespace morvane::support {

std::u16string IcuCaseMapping(std::u16string_view text, IcuCase which) {
    const auto map = which == IcuCase::kUpper ? u_strToUpper : u_strToLower;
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
    const std::string icu = std::to_string(version[0]) + "." + std::to_string(version[1]);
    if (icu == casedata::kUnicodeVersion) return {};
    return "ICU here holds Unicode " + icu + ", the case tables Unicode " +
           casedata::kUnicodeVersion;
}

}  // namespace morvane::support
