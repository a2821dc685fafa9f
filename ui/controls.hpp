// The window, its pages and its controls as fixed data, in plain C++ for every
// toolkit. A window is built from these rows alone, so a place, a caption or
// an order is changed here and nowhere else.
//
// Texts are UTF-16, as both the Qt and the Win32 toolkits hold text. A line
// break in a text is one LF; a toolkit whose edit boxes break lines with
// CR LF converts at the box.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace morvane {

// A place and size in pixels.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

inline constexpr std::u16string_view kWindowCaption = u"Morvane";
inline constexpr std::uint32_t kWindowIdentifier = 0x52010001;
// Frame and title bar included.
inline constexpr Size kWindowOuterSize{380, 250};

// Every control of the window, in creation order, which is also the order
// that Tab walks. Each indexes its row of kControls.
enum class Control {
    kTabControl,           // 选择夹1
    kAmountBox,            // 编辑框1
    kWordsBox,             // 编辑框2
    kConvertAmountButton,  // 按钮1
    kCopyWordsButton,      // 按钮2
    kClearWordsButton,     // 按钮3
    kEnglishBox,           // 编辑框3
    kUpperCaseButton,      // 按钮4
    kLowerCaseButton,      // 按钮5
    kCapitalizeButton,     // 按钮6
    kCopyEnglishButton,    // 按钮7
    kClearEnglishButton,   // 按钮8
};

enum class ControlKind { kTabControl, kEditBox, kPushButton };

struct ControlRow {
    Control control;
    std::u16string_view name;  // the control's name, which screen readers and tests see
    std::uint32_t identifier;  // by which the commands and the platform address it
    ControlKind kind;
    int page;  // 1 or 2; 0 for the tab control, which is on no page
    // The tab control's in the window's client area; a member's measured from
    // the tab control's top-left corner, so the tab row lies above top 32.
    Rect place;
    std::u16string_view text;  // caption or initial text
    bool vertical_scroll_bar;
    // What a screen reader says of a box; a button is known by its caption.
    std::u16string_view accessible_name = {};
    std::u16string_view accessible_description = {};
};

inline constexpr std::u16string_view kEnglishIntroduction =
    u"工具简介:\n可以实现单词、段落、语句以及文章的英文大小写转换，可以将大写字母全部转换成小写"
    u"字母，也可以将小写字母全部转换为大写字母，还可以实现首字母大写转换。";

// clang-format off
inline constexpr std::array kControls = {
    ControlRow{Control::kTabControl, u"选择夹1", 0x16010003, ControlKind::kTabControl, 0, {8, 8, 352, 200}, {}, false},
    ControlRow{Control::kAmountBox, u"编辑框1", 0x16010004, ControlKind::kEditBox, 1, {8, 32, 328, 56}, u"6543219870.12", false,
               u"金额", u"要转换的金额，用阿拉伯数字书写，例如 1234.56"},
    ControlRow{Control::kWordsBox, u"编辑框2", 0x16010005, ControlKind::kEditBox, 1, {8, 130, 328, 56},
               u"工具简介:\n通过本工具可以实现人民币数字大写转换", false,
               u"大写金额", u"转换得到的人民币中文大写金额"},
    ControlRow{Control::kConvertAmountButton, u"按钮1", 0x16010006, ControlKind::kPushButton, 1, {8, 93, 128, 32}, u"转换成中文大写", false},
    ControlRow{Control::kCopyWordsButton,     u"按钮2", 0x16010009, ControlKind::kPushButton, 1, {146, 93, 80, 32}, u"复制", false},
    ControlRow{Control::kClearWordsButton,    u"按钮3", 0x1601000A, ControlKind::kPushButton, 1, {239, 93, 80, 32}, u"清空", false},
    ControlRow{Control::kEnglishBox, u"编辑框3", 0x16010022, ControlKind::kEditBox, 2, {8, 32, 336, 112}, kEnglishIntroduction, true,
               u"英文文本", u"要转换大小写的英文文本，转换结果也写回这里"},
    ControlRow{Control::kUpperCaseButton,     u"按钮4", 0x16010023, ControlKind::kPushButton, 2, {7, 158, 80, 32}, u"转换成大写", false},
    ControlRow{Control::kLowerCaseButton,     u"按钮5", 0x16010024, ControlKind::kPushButton, 2, {90, 158, 80, 32}, u"转换成小写", false},
    ControlRow{Control::kCapitalizeButton,    u"按钮6", 0x16010025, ControlKind::kPushButton, 2, {173, 158, 80, 32}, u"首字母大写", false},
    ControlRow{Control::kCopyEnglishButton,   u"按钮7", 0x16010026, ControlKind::kPushButton, 2, {264, 159, 40, 32}, u"复制", false},
    ControlRow{Control::kClearEnglishButton,  u"按钮8", 0x16010027, ControlKind::kPushButton, 2, {306, 159, 40, 32}, u"清空", false},
};
// clang-format on

// The entry of the words box's context menu that asks for amounts written as
// banks require.
inline constexpr std::u16string_view kBankStyleEntry = u"按银行规范书写";

// The tab captions, page 1 first.
inline constexpr std::array<std::u16string_view, 2> kPageCaptions = {u"人民币数字大写转换",
                                                                     u"英文大小写转换"};
inline constexpr int kPageCount = static_cast<int>(kPageCaptions.size());

inline constexpr std::size_t kControlCount = kControls.size();

constexpr std::size_t IndexOf(Control control) {
    return static_cast<std::size_t>(control);
}

constexpr const ControlRow& RowOf(Control control) {
    return kControls[IndexOf(control)];
}

// The control whose identifier is `identifier`, if any: how a platform that
// reports a click by the button's identifier finds its command.
constexpr std::optional<Control> ControlWithIdentifier(std::uint32_t identifier) {
    for (const ControlRow& row : kControls) {
        if (row.identifier == identifier) return row.control;
    }
    return std::nullopt;
}

// The members of `page` (1 or 2) in the page's stored order, which decides
// where the focus goes after a page switch. A page keeps its members newest
// first: each control joins the front of its page's list as it is created.
std::vector<Control> PageMembers(int page);

namespace detail {

constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (IndexOf(kControls[i].control) != i) return false;
    }
    return true;
}

// Names and identifiers address one control each; every member is on a page.
constexpr bool RowsDistinct() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        for (std::size_t j = i + 1; j < kControls.size(); ++j) {
            if (kControls[i].name == kControls[j].name) return false;
            if (kControls[i].identifier == kControls[j].identifier) return false;
        }
        const bool tabs = kControls[i].kind == ControlKind::kTabControl;
        if (tabs != (kControls[i].page == 0) || kControls[i].page > kPageCount) return false;
        if (kControls[i].identifier == kWindowIdentifier) return false;
    }
    return true;
}

}  // namespace detail

static_assert(detail::RowsInEnumOrder(), "every row of kControls must sit at its Control's index");
static_assert(detail::RowsDistinct(), "rows of kControls must differ in name and identifier");

}  // namespace morvane
