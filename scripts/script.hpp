// The conversions as scripts: fixed tables of named functions, looked up by the
// name a caller gives, exactly as spelt (case-sensitive). Every function is
// there on UTF-16 text, as the window runs it through RunScriptFunction, and
// on UTF-8, as the command line runs it.
#pragma once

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

struct NamedFunction {
    std::string_view name;
    ScriptFunction function;
    // The same conversion on UTF-8: an amount's writer, a case mapping, or
    // capital figures read back by a FiguresReader in the style given.
    AmountWriter amount_writer = nullptr;
    Utf8CaseMapping case_mapping = {};
    std::optional<AmountStyle> figures_reading = std::nullopt;
    // How an amount writer's figures are read: each style reads its own.
    AmountStyle amount_reading = AmountStyle::kPlain;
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

}  // namespace morvane
