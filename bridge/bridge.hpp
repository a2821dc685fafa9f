// How the window runs a conversion: a named function of a script on one text.
// The command line finds the same functions by the same names in the same
// script tables and runs their UTF-8 forms on streams.
#pragma once

#include <string>
#include <string_view>

#include "scripts/script.hpp"

namespace morvane {

// Why a call of a script function gave no answer.
enum class ScriptError {
    kNone,
    kUnknownFunction,  // the script has no function of that name (names are exact)
    kOutOfMemory,      // memory ran out while converting
    kFailed,           // the function failed in any other way
};

struct ScriptResult {
    ScriptError error = ScriptError::kNone;
    // The answer; empty whenever `error` is not kNone.
    std::u16string text;
};

// The answer of `function_name` in `script` for `text`, or why there is none.
// Nothing is thrown. Text stays UTF-16 throughout, embedded U+0000 included.
ScriptResult CallScriptFunction(const Script& script, std::string_view function_name,
                                std::u16string_view text) noexcept;

// The answer of `function_name` in `script` for `text`. An unknown or empty
// name, or any failure while converting, gives an empty text: nothing is
// thrown and nothing is reported, so a caller cannot tell failure from an
// empty answer. A caller that must tell, such as the window, which ends the
// program when memory runs out, uses CallScriptFunction.
std::u16string RunScriptFunction(const Script& script, std::string_view function_name,
                                 std::u16string_view text) noexcept;

}  // namespace morvane
