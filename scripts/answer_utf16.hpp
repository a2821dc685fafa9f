// The answers of the amount functions in UTF-16, as the window takes them.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

// `utf8` in UTF-16. Only for answers: words, figures and messages, which are
// well-formed UTF-8 of characters of one to three bytes.
std::u16string AnswerUtf16(std::string_view utf8);

}  // namespace morvane
