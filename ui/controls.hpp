// The window, its pages and its controls as fixed data. The window is built
// from these rows alone, so a place, a caption or an order is changed here and
// nowhere else.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <vector>

namespace morvane {

inline constexpr QStringView kWindowCaption = u"Morvane";
// Frame and title bar included.
inline constexpr QSize kWindowOuterSize{380, 250};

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
    QStringView name;  // the widget's object name, which screen readers and tests see
    ControlKind kind;
    int page;  // 1 or 2; 0 for the tab control, which is on no page
    // The tab control's in the window's client area; a member's measured from
    // the tab control's top-left corner, so the tab row lies above top 32.
    QRect place;
    QStringView text;  // caption or initial text
    bool vertical_scroll_bar;
    // What a screen reader says of a box; a button is known by its caption.
    QStringView accessible_name = {};
    QStringView accessible_description = {};
};

inline constexpr QStringView kEnglishIntroduction =
    u"工具简介:\n可以实现单词、段落、语句以及文章的英文大小写转换，可以将大写字母全部转换成小写"
    u"字母，也可以将小写字母全部转换为大写字母，还可以实现首字母大写转换。";

// clang-format off
inline constexpr std::array kControls = {
    ControlRow{Control::kTabControl, u"选择夹1", ControlKind::kTabControl, 0, {8, 8, 352, 200}, {}, false},
    ControlRow{Control::kAmountBox, u"编辑框1", ControlKind::kEditBox, 1, {8, 32, 328, 56}, u"6543219870.12", false,
               u"金额", u"要转换的金额，用阿拉伯数字书写，例如 1234.56"},
    ControlRow{Control::kWordsBox, u"编辑框2", ControlKind::kEditBox, 1, {8, 130, 328, 56},
               u"工具简介:\n通过本工具可以实现人民币数字大写转换", false,
               u"大写金额", u"转换得到的人民币中文大写金额"},
    ControlRow{Control::kConvertAmountButton, u"按钮1", ControlKind::kPushButton, 1, {8, 93, 128, 32}, u"转换成中文大写", false},
    ControlRow{Control::kCopyWordsButton,     u"按钮2", ControlKind::kPushButton, 1, {146, 93, 80, 32}, u"复制", false},
    ControlRow{Control::kClearWordsButton,    u"按钮3", ControlKind::kPushButton, 1, {239, 93, 80, 32}, u"清空", false},
    ControlRow{Control::kEnglishBox, u"编辑框3", ControlKind::kEditBox, 2, {8, 32, 336, 112}, kEnglishIntroduction, true,
               u"英文文本", u"要转换大小写的英文文本，转换结果也写回这里"},
    ControlRow{Control::kUpperCaseButton,     u"按钮4", ControlKind::kPushButton, 2, {7, 158, 80, 32}, u"转换成大写", false},
    ControlRow{Control::kLowerCaseButton,     u"按钮5", ControlKind::kPushButton, 2, {90, 158, 80, 32}, u"转换成小写", false},
    ControlRow{Control::kCapitalizeButton,    u"按钮6", ControlKind::kPushButton, 2, {173, 158, 80, 32}, u"首字母大写", false},
    ControlRow{Control::kCopyEnglishButton,   u"按钮7", ControlKind::kPushButton, 2, {264, 159, 40, 32}, u"复制", false},
    ControlRow{Control::kClearEnglishButton,  u"按钮8", ControlKind::kPushButton, 2, {306, 159, 40, 32}, u"清空", false},
};
// clang-format on

// The entry of the words box's context menu that asks for amounts written as
// banks require.
inline constexpr QStringView kBankStyleEntry = u"按银行规范书写";

inline constexpr std::array<QStringView, 2> kPageCaptions = {u"人民币数字大写转换",
                                                             u"英文大小写转换"};

inline constexpr std::size_t kControlCount = kControls.size();

constexpr std::size_t IndexOf(Control control) {
    return static_cast<std::size_t>(control);
}

constexpr const ControlRow& RowOf(Control control) {
    return kControls[IndexOf(control)];
}

// The object name of `control`: 编辑框1 ...
inline QString NameOf(Control control) {
    return RowOf(control).name.toString();
}

// The members of `page` (1 or 2) in the page's stored order, which decides
// where the focus goes after a page switch. A page keeps its members newest
// first: each control joins the front of its page's list as it is created.
inline std::vector<Control> PageMembers(int page) {
    std::vector<Control> members;
    for (std::size_t i = kControls.size(); i-- > 0;) {
        if (kControls[i].page == page) members.push_back(kControls[i].control);
    }
    return members;
}

namespace detail {

constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (IndexOf(kControls[i].control) != i) return false;
    }
    return true;
}

}  // namespace detail

static_assert(detail::RowsInEnumOrder(), "every row of kControls must sit at its Control's index");

}  // namespace morvane
