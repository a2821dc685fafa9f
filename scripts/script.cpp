#include "scripts/script.hpp"

#include <array>

#include "scripts/amount.hpp"
#include "scripts/lettercase.hpp"

namespace morvane {
namespace {

constexpr std::array kAmountFunctions = {
    NamedFunction{"ToTrans", &AmountInWords},
};

constexpr std::array kCaseFunctions = {
    NamedFunction{"toLowerCase", &ToLowerCase},
    NamedFunction{"toUpperCase", &ToUpperCase},
    NamedFunction{"FirstLetterCase", &CapitalizeWords},
};

}  // namespace

ScriptFunction Script::Find(std::string_view name) const noexcept {
    for (const NamedFunction& entry : functions) {
        if (entry.name == name) return entry.function;
    }
    return nullptr;
}

const Script AmountScript{kAmountFunctions};
const Script CaseScript{kCaseFunctions};

}  // namespace morvane
