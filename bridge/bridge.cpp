#include "bridge/bridge.hpp"

namespace morvane {

std::u16string RunScriptFunction(const Script& script, std::string_view function_name,
                                 std::u16string_view text) noexcept {
    // Looked up anew on every call: nothing is kept from one conversion to the next.
    const NamedFunction* function = script.Find(function_name);
    if (function == nullptr) return {};
    try {
        return function->function(text);
    } catch (...) {
        return {};
    }
}

}  // namespace morvane
