// The program's own message boxes, their texts, and the seam through which
// the commands show them. A window shows real, modal boxes; tests hand in
// MessageBoxes that answer at once, so that no modal loop ever waits for a
// user. (Not "MessageBox": Windows' headers make that name a macro.)
#pragma once

#include <string_view>

namespace morvane {

struct Message {
    enum class Icon { kNone, kError };
    Icon icon = Icon::kNone;
    std::u16string_view caption;
    std::u16string_view text;
    friend constexpr bool operator==(const Message&, const Message&) = default;
};

// "复制成功!" titled "提示", without an icon.
constexpr Message CopiedMessage() {
    return {Message::Icon::kNone, u"提示", u"复制成功!"};
}

// The window could not be made: the program ends.
constexpr Message WindowFailedMessage() {
    return {Message::Icon::kError, u"Morvane", u"无法创建程序窗口，程序将退出。"};
}

// Memory ran out: the program ends.
constexpr Message OutOfMemoryMessage() {
    return {Message::Icon::kError, u"Morvane", u"内存不足，程序将退出。"};
}

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows `message` with a single OK button and returns once it is
    // dismissed; until then no window of the program takes input.
    virtual void Show(const Message& message) = 0;
};

}  // namespace morvane
