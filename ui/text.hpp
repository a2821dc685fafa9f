// Measures of a box's text that the commands decide by.
#pragma once

#include <cstddef>
#include <string_view>

namespace morvane {

// The length of `text` in bytes in UTF-8, the system's encoding. A lone
// surrogate counts as the three bytes of the U+FFFD it is written as.
std::size_t Utf8Length(std::u16string_view text) noexcept;

}  // namespace morvane
