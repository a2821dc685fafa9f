// The window's controls as fixed data: identifiers, kinds, pages, places,
// sizes and texts, in creation order.
#pragma once

#include <array>
#include <cstddef>

namespace morvane::win32 {

// One per row of kRows; the rows use only these three kinds.
enum class Kind { kTabControl, kEditBox, kPushButton };

// One control: its object name, identifier, kind, page, place and size, initial text, and whether
// it has a vertical scroll bar.
struct Row {
    const wchar_t* name;
    unsigned id;
    Kind kind;
    int page;  // 0 for the tab control
    // Example: 按钮2 at left 146, width 80, ends at 226, before 按钮3 starts at 239.
    int left, top, width, height;
    // Line breaks are written as CR LF, which an edit box needs; the tab control has none, its
    // page captions are in kPageCaptions.
    const wchar_t* text;
    // True only for 编辑框3, the one box whose long text runs past its height.
    bool vertical_scroll_bar;
};

inline constexpr const wchar_t* kWindowCaption = L"Morvane";
inline constexpr unsigned kWindowId = 0x52010001;
// The tab control at 8,8, 352 by 200, ends at 360,208, inside these 380 by 250.
inline constexpr int kOuterWidth = 380;
inline constexpr int kOuterHeight = 250;

// clang-format off
inline constexpr std::array<Row, 12> kRows = {{
    {L"选择夹1", 0x16010003, Kind::kTabControl, 0, 8, 8, 352, 200, nullptr, false},
    {L"编辑框1", 0x16010004, Kind::kEditBox, 1, 8, 32, 328, 56, L"6543219870.12", false},
    {L"编辑框2", 0x16010005, Kind::kEditBox, 1, 8, 130, 328, 56, L"工具简介:\r\n通过本工具可以实现人民币数字大写转换", false},
    {L"按钮1", 0x16010006, Kind::kPushButton, 1, 8, 93, 128, 32, L"转换成中文大写", false},
    {L"按钮2", 0x16010009, Kind::kPushButton, 1, 146, 93, 80, 32, L"复制", false},
    {L"按钮3", 0x1601000A, Kind::kPushButton, 1, 239, 93, 80, 32, L"清空", false},
    {L"编辑框3", 0x16010022, Kind::kEditBox, 2, 8, 32, 336, 112,
     L"工具简介:\r\n可以实现单词、段落、语句以及文章的英文大小写转换，可以将大写字母全部转换成小写字母，"
     L"也可以将小写字母全部转换为大写字母，还可以实现首字母大写转换。", true},
    {L"按钮4", 0x16010023, Kind::kPushButton, 2, 7, 158, 80, 32, L"转换成大写", false},
    {L"按钮5", 0x16010024, Kind::kPushButton, 2, 90, 158, 80, 32, L"转换成小写", false},
    {L"按钮6", 0x16010025, Kind::kPushButton, 2, 173, 158, 80, 32, L"首字母大写", false},
    {L"按钮7", 0x16010026, Kind::kPushButton, 2, 264, 159, 40, 32, L"复制", false},
    {L"按钮8", 0x16010027, Kind::kPushButton, 2, 306, 159, 40, 32, L"清空", false},
}};
// clang-format on

inline constexpr std::array<const wchar_t*, 2> kPageCaptions = {L"人民币数字大写转换",
                                                                L"英文大小写转换"};

}  // namespace morvane::win32
