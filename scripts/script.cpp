/*
 * Builds each script as a span over its own rows of kConversions, proves at compile time that
 * those rows are contiguous, and looks up a function by exact name with a linear scan.
 */
#include "scripts/script.hpp"

#include <algorithm>
#include <cstddef>

namespace morvane {
namespace {

// The rows of `script` in kConversions, which stand together.
constexpr std::span<const NamedFunction> RowsOf(ScriptId script) {
    // first starts past the end so that min keeps the lowest match, and end is one past the last
    // match: the kCase rows at 4, 5 and 6 give subspan(4, 3).
    std::size_t first = kConversions.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < kConversions.size(); ++i) {
        if (kConversions[i].script != script) continue;
        first = std::min(first, i);
        end = i + 1;
    }
    if (end == 0) return {};
    return std::span<const NamedFunction>(kConversions).subspan(first, end - first);
}

// The span runs from the first match to the last, so a row of another script between them makes
// this false.
constexpr bool RowsTogether(ScriptId script) {
    for (const NamedFunction& row : RowsOf(script)) {
        if (row.script != script) return false;
    }
    return true;
}

static_assert(RowsTogether(ScriptId::kAmount) && RowsTogether(ScriptId::kCase),
              "each script's rows of kConversions must stand together");

}  // namespace

const NamedFunction* Script::Find(std::string_view name) const noexcept {
    for (const NamedFunction& entry : functions) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

constinit const Script AmountScript{RowsOf(ScriptId::kAmount)};
constinit const Script CaseScript{RowsOf(ScriptId::kCase)};

const Script& ScriptOf(ScriptId script) noexcept {
    // Any id other than kAmount gives CaseScript.
    return script == ScriptId::kAmount ? AmountScript : CaseScript;
}

}  // namespace morvane
