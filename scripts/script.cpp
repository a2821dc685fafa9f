#include "scripts/script.hpp"

#include <algorithm>
#include <cstddef>

namespace morvane {
namespace {

// The rows of `script` in kConversions, which stand together.
constexpr std::span<const NamedFunction> RowsOf(const Script* script) {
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

constexpr bool RowsTogether(const Script* script) {
    for (const NamedFunction& row : RowsOf(script)) {
        if (row.script != script) return false;
    }
    return true;
}

static_assert(RowsTogether(&AmountScript) && RowsTogether(&CaseScript),
              "each script's rows of kConversions must stand together");

}  // namespace

const NamedFunction* Script::Find(std::string_view name) const noexcept {
    for (const NamedFunction& entry : functions) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

constinit const Script AmountScript{RowsOf(&AmountScript)};
constinit const Script CaseScript{RowsOf(&CaseScript)};

}  // namespace morvane
