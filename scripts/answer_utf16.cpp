/*
 * Converts the UTF-8 answers of the amount functions to UTF-16, one unit per character, decoding
 * one, two or three bytes by the lead byte without checking the bytes that follow.
 */
#include "scripts/answer_utf16.hpp"

namespace morvane {

std::u16string AnswerUtf16(std::string_view utf8) {
    std::u16string text;
    // Each character takes at least as many UTF-8 bytes as UTF-16 units, so the byte count is
    // always enough room.
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            text += static_cast<char16_t>(b);
            i += 1;
        } else if (b < 0xE0) {
            text += static_cast<char16_t>((b & 0x1F) << 6 | (utf8[i + 1] & 0x3F));
            i += 2;
        } else {
            // For example, 零 is E9 9B B6: 0x9000 | 0x1B << 6 | 0x36 gives U+96F6.
            text += static_cast<char16_t>((b & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 |
                                          (utf8[i + 2] & 0x3F));
            i += 3;
        }
    }
    return text;
}

}  // namespace morvane
