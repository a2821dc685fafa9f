/*
 * Looks up a script function by name and runs it on UTF-16 text. A missing function or any
 * exception is turned into an error code with empty text, so no exception leaves the call.
 */
#include "bridge/bridge.hpp"

#include <new>

namespace morvane {

ScriptResult CallScriptFunction(const Script& script, std::string_view function_name,
                                std::u16string_view text) noexcept {
    // Looked up anew on every call: nothing is kept from one conversion to the next.
    const NamedFunction* function = script.Find(function_name);
    if (function == nullptr || function->function == nullptr) {
        return {ScriptError::kUnknownFunction, {}};
    }
    try {
        return {ScriptError::kNone, function->function(text)};
    } catch (const std::bad_alloc&) {
        return {ScriptError::kOutOfMemory, {}};
    } catch (...) {
        return {ScriptError::kFailed, {}};
    }
}

// Drops the error code, so a caller sees any failure only as empty text.
std::u16string RunScriptFunction(const Script& script, std::string_view function_name,
                                 std::u16string_view text) noexcept {
    return CallScriptFunction(script, function_name, text).text;
}

}  // namespace morvane
