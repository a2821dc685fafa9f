#include "ui/win32/window.hpp"

#include <commctrl.h>
#include <windowsx.h>

#include <array>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "bridge/bridge.hpp"
#include "ui/win32/layout.hpp"
#include "ui/win32/platform.hpp"

namespace morvane::win32 {
namespace {

constexpr wchar_t kClassName[] = L"MorvaneMainWindow";
constexpr std::size_t kControlCount = kRows.size();
constexpr std::size_t kTabControl = 0;
// The layout was drawn at 96 pixels to the inch.
constexpr int kLayoutDpi = USER_DEFAULT_SCREEN_DPI;

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                               WS_CLIPCHILDREN;
constexpr DWORD kBoxStyle = WS_CHILD | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL |
                            ES_WANTRETURN;
constexpr DWORD kButtonStyle = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER |
                               BS_MULTILINE;
// Not a tab stop: Tab never reaches it, a click gives it the focus so that
// the arrow keys then switch pages.
constexpr DWORD kTabStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TCS_TABS |
                            TCS_SINGLELINE | TCS_FOCUSONBUTTONDOWN;

enum class CommandKind { kConvert, kCopy, kClear };

struct CommandRow {
    std::size_t button;
    CommandKind kind;
    std::size_t source;  // the box read
    std::size_t target;  // the box written
    const Script* script;
    std::string_view function;
    std::string_view bank_function;
};

constexpr std::size_t kAmountBox = 1, kWordsBox = 2, kEnglishBox = 6;

// clang-format off
const std::array<CommandRow, 8> kCommands = {{
    {3, CommandKind::kConvert, kAmountBox, kWordsBox, &AmountScript, "ToTrans", "ToTransBank"},
    {4, CommandKind::kCopy, kWordsBox, 0, nullptr, {}, {}},
    {5, CommandKind::kClear, 0, kWordsBox, nullptr, {}, {}},
    {7, CommandKind::kConvert, kEnglishBox, kEnglishBox, &CaseScript, "toUpperCase", {}},
    {8, CommandKind::kConvert, kEnglishBox, kEnglishBox, &CaseScript, "toLowerCase", {}},
    {9, CommandKind::kConvert, kEnglishBox, kEnglishBox, &CaseScript, "FirstLetterCase", {}},
    {10, CommandKind::kCopy, kEnglishBox, 0, nullptr, {}, {}},
    {11, CommandKind::kClear, 0, kEnglishBox, nullptr, {}, {}},
}};
// clang-format on

// The words box's context menu: the edit box's own entries, then the style.
enum MenuEntry : UINT {
    kMenuUndo = 1,
    kMenuCut,
    kMenuCopy,
    kMenuPaste,
    kMenuDelete,
    kMenuSelectAll,
    kMenuBankStyle,
};

class MainWindow {
public:
    explicit MainWindow(HINSTANCE instance) : instance_(instance) {}
    ~MainWindow();

    // False when the window or one of its controls could not be made; what
    // was made is destroyed again.
    bool Create();
    // Handles the keys that the window takes before the focused control sees
    // them; true when `message` has been dealt with.
    bool PreTranslate(const MSG& message);

    int exit_code() const { return exit_code_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM w, LPARAM l,
                                    UINT_PTR id, DWORD_PTR data);
    static LRESULT CALLBACK WordsBoxProc(HWND window, UINT message, WPARAM w, LPARAM l,
                                         UINT_PTR id, DWORD_PTR data);

    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    bool CreateControls();
    void Layout();
    void ApplyFont();
    int Scale(int value) const { return MulDiv(value, dpi_, kLayoutDpi); }
    // Shows `page` (1 or 2) and hides the other's members; with `focus`, the
    // focus goes to the page's first member.
    void ShowPage(int page, bool focus = true);
    void MoveFocus(bool backward);
    HWND FirstInTabOrder() const;
    bool IsBox(HWND control) const;
    void Click(HWND button);
    void Run(const CommandRow& command);
    void ShowWordsMenu(HWND box, LPARAM where);
    void Fatal();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    UINT dpi_ = kLayoutDpi;
    // DEFAULT_GUI_FONT at the DPI the desktop was started with; a copy of it
    // scaled to the window's DPI where that differs.
    HFONT font_ = nullptr;
    bool own_font_ = false;
    HWND last_focus_ = nullptr;
    AmountStyle style_ = AmountStyle::kPlain;
    int exit_code_ = 0;
};

MainWindow* TheWindow(HWND window) {
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
    if (own_font_) DeleteObject(font_);
}

bool MainWindow::Create() {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance_;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kClassName;
    window_class.hIcon = static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    window_class.hIconSm = static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    if (RegisterClassExW(&window_class) == 0) return false;

    // The whole primary screen, not its work area; the division is on signed
    // numbers, so a screen narrower than the window gives a negative place.
    dpi_ = SystemDpi();
    const int width = Scale(kOuterWidth);
    const int height = Scale(kOuterHeight);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    window_ = CreateWindowExW(0, kClassName, kWindowCaption, kWindowStyle, left, top, width,
                              height, nullptr, nullptr, instance_, this);
    if (window_ == nullptr) return false;
    // Created on a screen of another DPI than the primary's, it is measured
    // in that one's.
    const UINT window_dpi = WindowDpi(window_);
    if (window_dpi != dpi_) dpi_ = window_dpi;
    RECT outer{};
    GetWindowRect(window_, &outer);
    if (outer.right - outer.left != Scale(kOuterWidth) ||
        outer.bottom - outer.top != Scale(kOuterHeight)) {
        SetWindowPos(window_, nullptr, outer.left, outer.top, Scale(kOuterWidth),
                     Scale(kOuterHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ApplyFont();
    if (!CreateControls()) return false;
    style_ = SavedAmountStyle();
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    return true;
}

bool MainWindow::CreateControls() {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const Row& row = kRows[i];
        const HWND parent = row.kind == Kind::kTabControl ? window_ : controls_[kTabControl];
        const auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(row.id));
        HWND control = nullptr;
        switch (row.kind) {
            case Kind::kTabControl:
                control = CreateWindowExW(0, WC_TABCONTROLW, L"", kTabStyle, 0, 0, 0, 0, parent,
                                          id, instance_, nullptr);
                break;
            case Kind::kEditBox:
                control = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", row.text,
                                          kBoxStyle | (row.vertical_scroll_bar ? WS_VSCROLL : 0),
                                          0, 0, 0, 0, parent, id, instance_, nullptr);
                break;
            case Kind::kPushButton:
                control = CreateWindowExW(0, L"BUTTON", row.text, kButtonStyle, 0, 0, 0, 0, parent,
                                          id, instance_, nullptr);
                break;
        }
        if (control == nullptr) return false;
        controls_[i] = control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (row.kind == Kind::kTabControl) {
            for (int page = 0; page < static_cast<int>(kPageCaptions.size()); ++page) {
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = const_cast<wchar_t*>(kPageCaptions[page]);
                if (TabCtrl_InsertItem(control, page, &item) != page) return false;
            }
            TabCtrl_SetCurSel(control, 0);
            // The page members' notices reach the tab control, their parent;
            // the window handles them.
            if (!SetWindowSubclass(control, TabProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
                return false;
            }
        } else if (row.kind == Kind::kEditBox) {
            // 0 gives the largest limit the system has.
            SendMessageW(control, EM_LIMITTEXT, 0, 0);
            SendMessageW(control, EM_SETSEL, 0, 0);
            if (i == kWordsBox &&
                !SetWindowSubclass(control, WordsBoxProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
                return false;
            }
        }
    }
    Layout();
    ShowWindow(controls_[kTabControl], SW_SHOW);
    // The focus goes to 编辑框1 once the window is shown and active.
    ShowPage(1, false);
    return true;
}

void MainWindow::Layout() {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const Row& row = kRows[i];
        SetWindowPos(controls_[i], nullptr, Scale(row.left), Scale(row.top), Scale(row.width),
                     Scale(row.height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::ApplyFont() {
    const HFONT previous = own_font_ ? font_ : nullptr;
    font_ = GuiFont(dpi_, own_font_);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (const HWND control : controls_) {
        if (control != nullptr) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        }
    }
    if (previous != nullptr) DeleteObject(previous);
}

void MainWindow::ShowPage(int page, bool focus) {
    // The new page's members appear and take the focus before the old ones
    // go, so that the focus never wanders through a control on its way.
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (kRows[i].page == page) ShowWindow(controls_[i], SW_SHOWNA);
    }
    // The page keeps its members newest first, so the first enabled one is
    // the last created: 按钮3 on page 1, 按钮8 on page 2.
    for (std::size_t i = kControlCount; focus && i-- > 0;) {
        if (kRows[i].page == page && IsWindowEnabled(controls_[i])) {
            SetFocus(controls_[i]);
            break;
        }
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (kRows[i].page != 0 && kRows[i].page != page) ShowWindow(controls_[i], SW_HIDE);
    }
}

bool Reachable(HWND control) {
    return IsWindowVisible(control) && IsWindowEnabled(control) &&
           (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0;
}

HWND MainWindow::FirstInTabOrder() const {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (i != kTabControl && Reachable(controls_[i])) return controls_[i];
    }
    return nullptr;
}

void MainWindow::MoveFocus(bool backward) {
    std::array<HWND, kControlCount> order{};
    std::size_t count = 0;
    std::size_t current = kControlCount;
    const HWND focus = GetFocus();
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (i == kTabControl || !Reachable(controls_[i])) continue;
        if (controls_[i] == focus) current = count;
        order[count++] = controls_[i];
    }
    if (count == 0) return;
    std::size_t next = 0;
    if (current == kControlCount) {
        next = backward ? count - 1 : 0;
    } else {
        next = backward ? (current + count - 1) % count : (current + 1) % count;
    }
    SetFocus(order[next]);
}

bool MainWindow::IsBox(HWND control) const {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (controls_[i] == control) return kRows[i].kind == Kind::kEditBox;
    }
    return false;
}

bool MainWindow::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN || window_ == nullptr) return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (alt) return false;
    switch (message.wParam) {
        case VK_TAB:
            if (ctrl) return true;  // pages switch by a click or the arrows only
            MoveFocus(shift);
            return true;
        case VK_ESCAPE:
            if (ctrl || shift) return false;
            // Exactly as the close button does it.
            SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        case VK_RETURN:
            // A box breaks the line; anywhere else Enter does nothing.
            return !IsBox(message.hwnd);
        case VK_F1:
            return !ctrl && !shift;
        case 'A':
            // The classic edit box has no key to select all its text.
            if (ctrl && !shift && IsBox(message.hwnd)) {
                SendMessageW(message.hwnd, EM_SETSEL, 0, -1);
                return true;
            }
            return false;
        default:
            return false;
    }
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    MainWindow* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = TheWindow(window);
    }
    if (self == nullptr) return DefWindowProcW(window, message, w, l);
    try {
        return self->Handle(message, w, l);
    } catch (const std::bad_alloc&) {
        self->Fatal();
        return 0;
    }
}

LRESULT MainWindow::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(w) == BN_CLICKED && l != 0) Click(reinterpret_cast<HWND>(l));
            return 0;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(l);
            if (notice->hwndFrom == controls_[kTabControl] && notice->code == TCN_SELCHANGE) {
                ShowPage(TabCtrl_GetCurSel(controls_[kTabControl]) + 1);
            }
            return 0;
        }
        case WM_CTLCOLOREDIT: {
            // Black on white whatever the colour scheme.
            const auto dc = reinterpret_cast<HDC>(w);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        }
        case WM_ACTIVATE:
            if (LOWORD(w) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus != nullptr && IsChild(window_, focus)) last_focus_ = focus;
                return 0;
            }
            if (HIWORD(w) == 0) {
                // The focus comes back where it was when the window was left.
                const HWND back = last_focus_ != nullptr && IsWindow(last_focus_) &&
                                          IsChild(window_, last_focus_)
                                      ? last_focus_
                                      : FirstInTabOrder();
                if (back != nullptr) SetFocus(back);
                return 0;
            }
            break;
        case WM_SETFOCUS: {
            const HWND first = FirstInTabOrder();
            if (first != nullptr) SetFocus(first);
            return 0;
        }
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_DPICHANGED: {
            // Moved to a screen of another DPI: the layout and the font follow
            // it, and the window takes the place the system proposes.
            dpi_ = HIWORD(w);
            const auto* proposed = reinterpret_cast<const RECT*>(l);
            SetWindowPos(window_, nullptr, proposed->left, proposed->top, Scale(kOuterWidth),
                         Scale(kOuterHeight), SWP_NOZORDER | SWP_NOACTIVATE);
            ApplyFont();
            Layout();
            return 0;
        }
        case WM_DESTROY:
            window_ = nullptr;
            PostQuitMessage(exit_code_);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, w, l);
}

LRESULT CALLBACK MainWindow::TabProc(HWND window, UINT message, WPARAM w, LPARAM l,
                                     UINT_PTR /*id*/, DWORD_PTR data) {
    auto* self = reinterpret_cast<MainWindow*>(data);
    switch (message) {
        case WM_COMMAND:
        case WM_CTLCOLOREDIT:
            return SendMessageW(self->window_, message, w, l);
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, TabProc, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, w, l);
}

LRESULT CALLBACK MainWindow::WordsBoxProc(HWND window, UINT message, WPARAM w, LPARAM l,
                                          UINT_PTR /*id*/, DWORD_PTR data) {
    auto* self = reinterpret_cast<MainWindow*>(data);
    switch (message) {
        case WM_CONTEXTMENU:
            try {
                self->ShowWordsMenu(window, l);
            } catch (const std::bad_alloc&) {
                self->Fatal();
            }
            return 0;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, WordsBoxProc, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, w, l);
}

void MainWindow::ShowWordsMenu(HWND box, LPARAM where) {
    if (GetFocus() != box) SetFocus(box);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selected = start != end;
    const int length = GetWindowTextLengthW(box);
    const HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return;
    const auto enabled = [](bool on) { return on ? MF_ENABLED : MF_GRAYED; };
    AppendMenuW(menu, MF_STRING | enabled(SendMessageW(box, EM_CANUNDO, 0, 0) != 0), kMenuUndo,
                L"撤消(&U)");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | enabled(selected), kMenuCut, L"剪切(&T)");
    AppendMenuW(menu, MF_STRING | enabled(selected), kMenuCopy, L"复制(&C)");
    AppendMenuW(menu, MF_STRING | enabled(IsClipboardFormatAvailable(CF_UNICODETEXT) != 0),
                kMenuPaste, L"粘贴(&P)");
    AppendMenuW(menu, MF_STRING | enabled(selected), kMenuDelete, L"删除(&D)");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu,
                MF_STRING | enabled(length > 0 && (start != 0 || static_cast<int>(end) < length)),
                kMenuSelectAll, L"全选(&A)");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | (style_ == AmountStyle::kBank ? MF_CHECKED : MF_UNCHECKED),
                kMenuBankStyle, L"按银行规范书写");

    POINT point{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (where == -1) {
        // From the keyboard (Shift+F10, the menu key): at the caret.
        GetCaretPos(&point);
        ClientToScreen(box, &point);
    }
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                       point.x, point.y, 0, box, nullptr);
    DestroyMenu(menu);
    switch (chosen) {
        case kMenuUndo:
            SendMessageW(box, WM_UNDO, 0, 0);
            break;
        case kMenuCut:
            SendMessageW(box, WM_CUT, 0, 0);
            break;
        case kMenuCopy:
            SendMessageW(box, WM_COPY, 0, 0);
            break;
        case kMenuPaste:
            SendMessageW(box, WM_PASTE, 0, 0);
            break;
        case kMenuDelete:
            SendMessageW(box, WM_CLEAR, 0, 0);
            break;
        case kMenuSelectAll:
            SendMessageW(box, EM_SETSEL, 0, -1);
            break;
        case kMenuBankStyle:
            // Only kept: what the box shows changes with the next click on 按钮1.
            style_ = style_ == AmountStyle::kBank ? AmountStyle::kPlain : AmountStyle::kBank;
            SaveAmountStyle(style_);
            break;
        default:
            break;
    }
}

void MainWindow::Click(HWND button) {
    for (const CommandRow& command : kCommands) {
        if (controls_[command.button] == button) {
            Run(command);
            return;
        }
    }
}

void MainWindow::Run(const CommandRow& command) {
    switch (command.kind) {
        case CommandKind::kConvert: {
            const std::string_view function =
                style_ == AmountStyle::kBank && !command.bank_function.empty()
                    ? command.bank_function
                    : command.function;
            const std::wstring text = ReadBox(controls_[command.source]);
            const std::u16string answer = RunScriptFunction(
                *command.script, function,
                {reinterpret_cast<const char16_t*>(text.data()), text.size()});
            WriteBox(controls_[command.target],
                     {reinterpret_cast<const wchar_t*>(answer.data()), answer.size()});
            break;
        }
        case CommandKind::kCopy: {
            if (!PutOnClipboard(ReadBox(controls_[command.source]))) return;
            // Whether to confirm is decided on the box as it is once the
            // clipboard holds the text, read afresh.
            if (AnsiLength(ReadBox(controls_[command.source])) > 1) {
                MessageBoxW(nullptr, L"复制成功!", L"提示", MB_OK | MB_TASKMODAL);
            }
            break;
        }
        case CommandKind::kClear:
            WriteBox(controls_[command.target], {});
            break;
    }
}

void MainWindow::Fatal() {
    exit_code_ = -1;
    ReportFatal(L"内存不足，程序将退出。");
    if (window_ != nullptr) DestroyWindow(window_);
}

}  // namespace

int RunMainWindow(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    int exit_code = 0;
    try {
        MainWindow window(instance);
        if (!window.Create()) {
            ReportFatal(L"无法创建程序窗口，程序将退出。");
            return -1;
        }
        MSG message{};
        BOOL got = FALSE;
        while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
            if (window.PreTranslate(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        exit_code = got < 0 ? -1 : static_cast<int>(message.wParam);
    } catch (const std::bad_alloc&) {
        ReportFatal(L"内存不足，程序将退出。");
        return -1;
    }
    return exit_code;
}

}  // namespace morvane::win32
