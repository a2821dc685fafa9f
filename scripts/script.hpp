// The conversions as scripts: one fixed table of named functions, each a
// conversion in one style, looked up by the name a caller gives, exactly as
// spelt (case-sensitive). Every function is there on UTF-16 text, as the
// window runs it through RunScriptFunction, and on UTF-8, as the command line
// runs it. The command line's modes and the window's commands name their
// conversion in this table, so a new conversion or style is one row here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "scripts/amount.hpp"
#include "scripts/amount_style.hpp"
#include "scripts/figures.hpp"
#include "scripts/lettercase.hpp"

namespace morvane {

using ScriptFunction = std::u16string (*)(std::u16string_view);

// The words for figures that an AmountReader read: how the command line, which
// reads every amount record in pieces, writes an amount.
using AmountWriter = AmountResult (*)(const AmountFigures&);

// A case mapping of a piece of UTF-8 text in its context (ToLowerCaseUtf8 ...).
struct Utf8CaseMapping {
    void (*map)(std::string_view piece, CaseContext& context, std::string& out) = nullptr;
    // The mapping of a Σ depends on the text after it (final sigma), so a
    // caller that has not seen that text yet holds the Σ back
    // (WaitingSigmaStart).
    bool reads_ahead = false;
};

// Which of the two scripts a function is in.
enum class ScriptId { kAmount, kCase };

// One conversion in one style.
struct NamedFunction {
    // The conversion, as the command line's mode names it ("amount") and the
    // window's commands refer to it, and the style this row writes or reads.
    // A conversion without styles has only its kPlain row.
    std::string_view conversion = {};
    AmountStyle style = AmountStyle::kPlain;
    ScriptId script = ScriptId::kAmount;  // where the function is
    std::string_view name = {};           // the script function's name: "ToTrans"
    ScriptFunction function = nullptr;    // on UTF-16 text
    // The same conversion on UTF-8, one of: an amount's writer, a case
    // mapping, or capital figures read back by a FiguresReader in `style`.
    AmountWriter amount_writer = nullptr;
    Utf8CaseMapping case_mapping = {};
    bool reads_figures = false;
};

struct Script {
    std::span<const NamedFunction> functions;

    // The function called `name`, or nullptr when the script has none.
    const NamedFunction* Find(std::string_view name) const noexcept;
};

// "ToTrans": the amount in words; "ToTransBank": the same in the style banks
// require. "ToFigures": capital figures read back to figures, in the forms
// either style writes and those commonly written besides; "ToFiguresBank":
// the same, held to the rules banks hold documents to.
extern const Script AmountScript;
// "toLowerCase", "toUpperCase", "FirstLetterCase".
extern const Script CaseScript;

// AmountScript or CaseScript.
const Script& ScriptOf(ScriptId script) noexcept;

// Each script's rows stand together.
// clang-format off
inline constexpr std::array kConversions = {
    NamedFunction{"amount",     AmountStyle::kPlain, ScriptId::kAmount, "ToTrans",         &AmountInWords,        &WriteAmountWords},
    NamedFunction{"amount",     AmountStyle::kBank,  ScriptId::kAmount, "ToTransBank",     &BankAmountInWords,    &WriteBankAmountWords},
    NamedFunction{"figures",    AmountStyle::kPlain, ScriptId::kAmount, "ToFigures",       &FiguresFromWords,     nullptr, {}, true},
    NamedFunction{"figures",    AmountStyle::kBank,  ScriptId::kAmount, "ToFiguresBank",   &FiguresFromBankWords, nullptr, {}, true},
    NamedFunction{"upper",      AmountStyle::kPlain, ScriptId::kCase,   "toUpperCase",     &ToUpperCase,          nullptr, {&ToUpperCaseUtf8, false}},
    NamedFunction{"lower",      AmountStyle::kPlain, ScriptId::kCase,   "toLowerCase",     &ToLowerCase,          nullptr, {&ToLowerCaseUtf8, true}},
    NamedFunction{"capitalize", AmountStyle::kPlain, ScriptId::kCase,   "FirstLetterCase", &CapitalizeWords,      nullptr, {&CapitalizeWordsUtf8, true}},
};
// clang-format on

// Where the row of `conversion` in `style` stands in kConversions, or its
// kPlain row when the conversion has no row of that style; none when there is
// no such conversion. (Checks made as the tables are compiled use indexes:
// some compilers can't compare addresses while compiling with sanitizers.)
constexpr std::optional<std::size_t> ConversionIndex(std::string_view conversion,
                                                     AmountStyle style = AmountStyle::kPlain) {
    std::optional<std::size_t> plain;
    for (std::size_t i = 0; i < kConversions.size(); ++i) {
        const NamedFunction& row = kConversions[i];
        if (row.conversion != conversion) continue;
        if (row.style == style) return i;
        if (row.style == AmountStyle::kPlain) plain = i;
    }
    return plain;
}

// The row of `conversion` in `style`, or in kPlain when the conversion has no
// row of that style; nullptr when there is no such conversion.
constexpr const NamedFunction* FindConversion(std::string_view conversion,
                                              AmountStyle style = AmountStyle::kPlain) noexcept {
    const std::optional<std::size_t> index = ConversionIndex(conversion, style);
    return index ? &kConversions[*index] : nullptr;
}

// True when `conversion` has a row in the style banks require.
constexpr bool HasBankStyle(std::string_view conversion) noexcept {
    const std::optional<std::size_t> index = ConversionIndex(conversion, AmountStyle::kBank);
    return index && kConversions[*index].style == AmountStyle::kBank;
}

namespace detail {

// Every conversion has its plain row, and no two rows share a conversion and
// a style or a script and a name. (That each has its functions is tested:
// whether a function's address is null is not known to every compiler while
// compiling with sanitizers.)
constexpr bool ConversionsWellFormed() {
    for (std::size_t i = 0; i < kConversions.size(); ++i) {
        const NamedFunction& row = kConversions[i];
        const std::optional<std::size_t> plain = ConversionIndex(row.conversion);
        if (!plain || kConversions[*plain].style != AmountStyle::kPlain) return false;
        if (row.conversion.empty() || row.name.empty()) return false;
        for (std::size_t j = i + 1; j < kConversions.size(); ++j) {
            const NamedFunction& other = kConversions[j];
            if (other.conversion == row.conversion && other.style == row.style) return false;
            if (other.script == row.script && other.name == row.name) return false;
        }
    }
    return true;
}

}  // namespace detail

static_assert(detail::ConversionsWellFormed(), "a row of kConversions is missing or doubled");

}  // namespace morvane
