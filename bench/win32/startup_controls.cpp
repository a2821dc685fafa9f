// The second yardstick: Morvane's window with its twelve controls made the
// plainest way, from the same control table, with the same styles and font,
// OLE initialised first, and nothing else: no settings, no commands, no key
// handling. What this costs over the smallest window is what the system
// charges for the controls themselves; what Morvane costs over this is its own.
// windows.h first: the other system headers build on it.
// clang-format off
#include <windows.h>
// clang-format on
#include <commctrl.h>
#include <ole2.h>

#include <string>

#include "bench/win32/shown_probe.hpp"
#include "bench/win32/yardstick.hpp"
#include "ui/controls.hpp"
#include "ui/focus.hpp"
#include "ui/win32/platform.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
    using namespace morvane;
    OleInitialize(nullptr);
    ShownProbe probe;
    INITCOMMONCONTROLSEX common{sizeof common, ICC_TAB_CLASSES};
    InitCommonControlsEx(&common);
    const HWND window = yardstick::MakeWindow(
        instance, L"Controls",
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
        kWindowOuterSize.width, kWindowOuterSize.height);
    if (window == nullptr) return 1;
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    HWND tab = nullptr;
    for (const ControlRow& row : kControls) {
        const DWORD visible = row.page == 0 || row.page == kStartPage ? WS_VISIBLE : 0;
        const std::wstring text = win32::WithCrLf(row.text);
        const auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(row.identifier));
        HWND control = nullptr;
        switch (row.kind) {
            case ControlKind::kTabControl:
                control = tab = CreateWindowExW(0, WC_TABCONTROLW, L"",
                                                WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                                    TCS_TABS | TCS_FOCUSONBUTTONDOWN | visible,
                                                row.place.x, row.place.y, row.place.width,
                                                row.place.height, window, id, instance, nullptr);
                break;
            case ControlKind::kEditBox:
                control = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
                                          WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                                              ES_WANTRETURN |
                                              (row.vertical_scroll_bar ? WS_VSCROLL : 0) | visible,
                                          row.place.x, row.place.y, row.place.width,
                                          row.place.height, tab, id, instance, nullptr);
                break;
            case ControlKind::kPushButton:
                control = CreateWindowExW(
                    0, L"BUTTON", text.c_str(),
                    WS_CHILD | WS_TABSTOP | BS_CENTER | BS_VCENTER | BS_MULTILINE | visible,
                    row.place.x, row.place.y, row.place.width, row.place.height, tab, id, instance,
                    nullptr);
                break;
        }
        if (control == nullptr) return 1;
        SendMessageW(control, WM_SETFONT, font, FALSE);
        if (control == tab) {
            for (int page = 0; page < kPageCount; ++page) {
                std::wstring caption =
                    win32::WithCrLf(kPageCaptions[static_cast<std::size_t>(page)]);
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = caption.data();
                TabCtrl_InsertItem(tab, page, &item);
            }
        }
    }
    ShowWindow(window, SW_SHOWNORMAL);
    const int exit_code = yardstick::RunMessageLoop();
    OleUninitialize();
    return exit_code;
}
