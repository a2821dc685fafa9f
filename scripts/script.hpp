// The conversions as scripts: one fixed table of named functions, each a
// conversion in one style, looked up by the name a caller gives, exactly as
// spelt (case-sensitive). Every function is there on UTF-16 text, as the
// window runs it through RunScriptFunction, and on UTF-8, as the command line
// runs it. The command line's modes and the window's commands name their
// conversion in this table, so a new conversion or style is one row here.
#pragma once

#include <array>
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

struct Script;

// One conversion in one style.
struct NamedFunction {
    // The conversion, as the command line's mode names it ("amount") and the
    // window's commands refer to it, and the style this row writes or reads.
    // A conversion without styles has only its kPlain row.
    std::string_view conversion = {};
    AmountStyle style = AmountStyle::kPlain;
    const Script* script = nullptr;     // where the function is
    std::string_view name = {};         // the script function's name: "ToTrans"
    ScriptFunction function = nullptr;  // on UTF-16 text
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

// Each script's rows stand together.
// clang-format off
inline constexpr std::array kConversions = {
    NamedFunction{"amount",     AmountStyle::kPlain, &AmountScript, "ToTrans",         &AmountInWords,        &WriteAmountWords},
    NamedFunction{"amount",     AmountStyle::kBank,  &AmountScript, "ToTransBank",     &BankAmountInWords,    &WriteBankAmountWords},
    NamedFunction{"figures",    AmountStyle::kPlain, &AmountScript, "ToFigures",       &FiguresFromWords,     nullptr, {}, true},
    NamedFunction{"figures",    AmountStyle::kBank,  &AmountScript, "ToFiguresBank",   &FiguresFromBankWords, nullptr, {}, true},
    NamedFunction{"upper",      AmountStyle::kPlain, &CaseScript,   "toUpperCase",     &ToUpperCase,          nullptr, {&ToUpperCaseUtf8, false}},
    NamedFunction{"lower",      AmountStyle::kPlain, &CaseScript,   "toLowerCase",     &ToLowerCase,          nullptr, {&ToLowerCaseUtf8, true}},
    NamedFunction{"capitalize", AmountStyle::kPlain, &CaseScript,   "FirstLetterCase", &CapitalizeWords,      nullptr, {&CapitalizeWordsUtf8, true}},
};
// clang-format on

// The row of `conversion` in `style`, or in kPlain when the conversion has no
// row of that style; nullptr when there is no such conversion.
constexpr const NamedFunction* FindConversion(std::string_view conversion,
                                              AmountStyle style = AmountStyle::kPlain) noexcept {
    const NamedFunction* plain = nullptr;
    for (const NamedFunction& row : kConversions) {
        if (row.conversion != conversion) continue;
        if (row.style == style) return &row;
        if (row.style == AmountStyle::kPlain) plain = &row;
    }
    return plain;
}

// True when `conversion` has a row in the style banks require.
constexpr bool HasBankStyle(std::string_view conversion) noexcept {
    const NamedFunction* row = FindConversion(conversion, AmountStyle::kBank);
    return row != nullptr && row->style == AmountStyle::kBank;
}

namespace detail {

// Every conversion has its plain row, no two rows share a conversion and a
// style or a script and a name, and each row has exactly one UTF-8 form.
constexpr bool ConversionsWellFormed() {
    for (std::size_t i = 0; i < kConversions.size(); ++i) {
        const NamedFunction& row = kConversions[i];
        const NamedFunction* plain = FindConversion(row.conversion);
        if (plain == nullptr || plain->style != AmountStyle::kPlain) return false;
        if (row.script == nullptr || row.name.empty() || row.function == nullptr) return false;
        const int utf8_forms =
            (row.amount_writer != nullptr) + (row.case_mapping.map != nullptr) + row.reads_figures;
        if (utf8_forms != 1) return false;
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
