#include "scripts/script.hpp"

#include <array>

namespace morvane {
namespace {

constexpr std::array kAmountFunctions = {
    NamedFunction{"ToTrans", &AmountInWords, &WriteAmountWords},
    NamedFunction{
        "ToTransBank", &BankAmountInWords, &WriteBankAmountWords, {}, {}, AmountStyle::kBank},
    NamedFunction{"ToFigures", &FiguresFromWords, nullptr, {}, AmountStyle::kPlain},
    NamedFunction{"ToFiguresBank", &FiguresFromBankWords, nullptr, {}, AmountStyle::kBank},
};

constexpr std::array kCaseFunctions = {
    NamedFunction{"toLowerCase", &ToLowerCase, nullptr, {&ToLowerCaseUtf8, true}},
    NamedFunction{"toUpperCase", &ToUpperCase, nullptr, {&ToUpperCaseUtf8, false}},
    NamedFunction{"FirstLetterCase", &CapitalizeWords, nullptr, {&CapitalizeWordsUtf8, true}},
};

}  // namespace

const NamedFunction* Script::Find(std::string_view name) const noexcept {
    for (const NamedFunction& entry : functions) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const Script AmountScript{kAmountFunctions};
const Script CaseScript{kCaseFunctions};

}  // namespace morvane
