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
#include "ui/controls.hpp"
#include "ui/focus.hpp"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

std::wstring Wide(std::u16string_view text) {
    std::wstring wide;
    for (const char16_t unit : text) {
        if (unit == u'\n') wide += L'\r';
        wide += static_cast<wchar_t>(unit);
    }
    return wide;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
    using namespace morvane;
    OleInitialize(nullptr);
    ShownProbe probe;
    INITCOMMONCONTROLSEX common{sizeof common, ICC_TAB_CLASSES};
    InitCommonControlsEx(&common);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = L"Controls";
    RegisterClassExW(&window_class);
    const HWND window =
        CreateWindowExW(0, L"Controls", L"Controls",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                        CW_USEDEFAULT, CW_USEDEFAULT, kWindowOuterSize.width,
                        kWindowOuterSize.height, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    HWND tab = nullptr;
    for (const ControlRow& row : kControls) {
        const DWORD visible = row.page == 0 || row.page == kStartPage ? WS_VISIBLE : 0;
        const std::wstring text = Wide(row.text);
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
                std::wstring caption = Wide(kPageCaptions[static_cast<std::size_t>(page)]);
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = caption.data();
                TabCtrl_InsertItem(tab, page, &item);
            }
        }
    }
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    OleUninitialize();
    return static_cast<int>(message.wParam);
}
