#include "ui/win32/window.hpp"

#include <commctrl.h>
#include <windowsx.h>

#include <array>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "ui/changes.hpp"
#include "ui/commands.hpp"
#include "ui/controls.hpp"
#include "ui/focus.hpp"
#include "ui/messages.hpp"
#include "ui/settings.hpp"
#include "ui/win32/platform.hpp"

namespace morvane::win32 {
namespace {

constexpr wchar_t kClassName[] = L"MorvaneMainWindow";
// The layout was drawn at 96 pixels to the inch.
constexpr int kLayoutDpi = USER_DEFAULT_SCREEN_DPI;

constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kBoxStyle =
    WS_CHILD | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
constexpr DWORD kButtonStyle =
    WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE;
// Not a tab stop: Tab never reaches it, a click gives it the focus so that
// the arrow keys then switch pages.
constexpr DWORD kTabStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TCS_TABS |
                            TCS_SINGLELINE | TCS_FOCUSONBUTTONDOWN;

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

std::wstring Wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

class MainWindow : private KeyActions {
public:
    explicit MainWindow(HINSTANCE instance) : instance_(instance) {}
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // False when the window or one of its controls could not be made; what
    // was made is destroyed again.
    bool Create();
    // Handles the keys that the window takes before the focused control sees
    // them; true when `message` has been dealt with.
    bool PreTranslate(const MSG& message);

    int exit_code() const { return exit_code_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                    DWORD_PTR data);
    static LRESULT CALLBACK WordsBoxProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                         DWORD_PTR data);

    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    bool CreateControls();
    void Layout();
    void ApplyFont();
    int Scale(int value) const { return MulDiv(value, static_cast<int>(dpi_), kLayoutDpi); }
    int Page() const { return TabCtrl_GetCurSel(HandleOf(Control::kTabControl)) + 1; }
    HWND HandleOf(Control control) const { return controls_[IndexOf(control)]; }
    std::optional<Control> ControlOf(HWND handle) const;
    // Shows `page` (1 or 2) and hides the other's members; the focus goes
    // where a switch `how` puts it, and stays without one.
    void ShowPage(int page, std::optional<PageSwitch> how);
    void Focus(Control control) { SetFocus(HandleOf(control)); }
    // What the window's keys do here.
    void MoveFocus(Control to, bool forward) override;
    void Close() override;
    // Shows the page after the current one (`forward`) or before it.
    void TurnPage(bool forward) override;
    void TakeBackChange(bool redo) override;
    void Click(HWND button);
    void ShowWordsMenu(HWND box, LPARAM where);
    // The user ticked or unticked the bank style.
    void ChooseStyle(AmountStyle style);
    // Takes up the style that another window kept since, if any.
    void FollowKeptStyle();
    CommandContext Context();
    // Ends the program when memory ran out; the report has been shown.
    void EndOnOutOfMemory(CommandOutcome outcome);
    void Fatal();

    HINSTANCE instance_;
    bool post_quit_ = true;
    HWND window_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    // The boxes as the commands see them, indexed by Control.
    std::array<std::optional<EditBox>, kControlCount> boxes_{};
    std::array<Box*, kControlCount> box_seams_{};
    SystemClipboard clipboard_;
    SystemMessageBoxes messages_;
    UINT dpi_ = kLayoutDpi;
    // DEFAULT_GUI_FONT at the DPI the desktop was started with; a copy of it
    // scaled to the window's DPI where that differs.
    HFONT font_ = nullptr;
    bool own_font_ = false;
    HWND last_focus_ = nullptr;
    IniSettings settings_;
    DebugNotices notices_;
    // In the words box's context menu: the style 按钮1 writes, kept for the
    // next run.
    AmountStyleChoice style_{settings_, notices_};
    CommandChanges changes_;
    int exit_code_ = 0;
};

MainWindow* TheWindow(HWND window) {
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

MainWindow::~MainWindow() {
    // A window still here was not closed: it failed to start or memory ran
    // out. No message loop follows to take a quit, which would end the
    // caller's next one at once.
    post_quit_ = false;
    if (window_ != nullptr) DestroyWindow(window_);
    // So that a window made later in this process registers it anew; this
    // fails harmlessly when it was never registered.
    UnregisterClassW(kClassName, instance_);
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

    // Centred on the whole primary screen, not its work area; the division
    // is on signed numbers, so a screen narrower than the window gives a
    // negative place.
    dpi_ = SystemDpi();
    const int width = Scale(kWindowOuterSize.width);
    const int height = Scale(kWindowOuterSize.height);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    const std::wstring caption = Wide(kWindowCaption);
    window_ = CreateWindowExW(0, kClassName, caption.c_str(), kWindowStyle, left, top, width,
                              height, nullptr, nullptr, instance_, this);
    if (window_ == nullptr) return false;
    // Made on a screen of another DPI than the primary's, it is measured in
    // that one's.
    dpi_ = WindowDpi(window_);
    RECT outer{};
    GetWindowRect(window_, &outer);
    if (outer.right - outer.left != Scale(kWindowOuterSize.width) ||
        outer.bottom - outer.top != Scale(kWindowOuterSize.height)) {
        SetWindowPos(window_, nullptr, outer.left, outer.top, Scale(kWindowOuterSize.width),
                     Scale(kWindowOuterSize.height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ApplyFont();
    if (!CreateControls()) return false;
    // Windows hides the focus frame until a key is pressed, so that after a
    // click on a tab nothing would show that Space now clicks 清空.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    // It becomes the active window, and its activation puts the focus on the
    // first control of the Tab order.
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    return true;
}

bool MainWindow::CreateControls() {
    for (const ControlRow& row : kControls) {
        const HWND parent =
            row.kind == ControlKind::kTabControl ? window_ : HandleOf(Control::kTabControl);
        const auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(row.identifier));
        const std::wstring text = WithCrLf(row.text);
        // Each control is made at its place, and shown only when it is on the
        // first page shown: a move or a show afterwards would cost a start as
        // much again.
        const DWORD visible = row.page == 0 || row.page == kStartPage ? WS_VISIBLE : 0;
        const int x = Scale(row.place.x);
        const int y = Scale(row.place.y);
        const int width = Scale(row.place.width);
        const int height = Scale(row.place.height);
        HWND control = nullptr;
        switch (row.kind) {
            case ControlKind::kTabControl:
                control = CreateWindowExW(0, WC_TABCONTROLW, L"", kTabStyle | visible, x, y, width,
                                          height, parent, id, instance_, nullptr);
                break;
            case ControlKind::kEditBox:
                control = CreateWindowExW(
                    WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
                    kBoxStyle | visible | (row.vertical_scroll_bar ? WS_VSCROLL : 0), x, y, width,
                    height, parent, id, instance_, nullptr);
                break;
            case ControlKind::kPushButton:
                control = CreateWindowExW(0, L"BUTTON", text.c_str(), kButtonStyle | visible, x, y,
                                          width, height, parent, id, instance_, nullptr);
                break;
        }
        if (control == nullptr) return false;
        controls_[IndexOf(row.control)] = control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (row.kind == ControlKind::kTabControl) {
            for (int page = 0; page < kPageCount; ++page) {
                std::wstring tab = Wide(kPageCaptions[static_cast<std::size_t>(page)]);
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = tab.data();
                if (TabCtrl_InsertItem(control, page, &item) != page) return false;
            }
            TabCtrl_SetCurSel(control, kStartPage - 1);
            // The page members' notices reach the tab control, their parent;
            // the window handles them.
            if (!SetWindowSubclass(control, TabProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
                return false;
            }
        } else if (row.kind == ControlKind::kEditBox) {
            // 0 gives the largest limit the system has.
            SendMessageW(control, EM_LIMITTEXT, 0, 0);
            SendMessageW(control, EM_SETSEL, 0, 0);
            boxes_[IndexOf(row.control)].emplace(control);
            box_seams_[IndexOf(row.control)] = &*boxes_[IndexOf(row.control)];
            if (row.control == Control::kWordsBox &&
                !SetWindowSubclass(control, WordsBoxProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
                return false;
            }
        }
    }
    // The focus goes to 编辑框1 once the window is shown and active.
    return true;
}

void MainWindow::Layout() {
    for (const ControlRow& row : kControls) {
        SetWindowPos(HandleOf(row.control), nullptr, Scale(row.place.x), Scale(row.place.y),
                     Scale(row.place.width), Scale(row.place.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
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

std::optional<Control> MainWindow::ControlOf(HWND handle) const {
    for (const ControlRow& row : kControls) {
        if (HandleOf(row.control) == handle) return row.control;
    }
    return std::nullopt;
}

void MainWindow::ShowPage(int page, std::optional<PageSwitch> how) {
    // The new page's members appear and take the focus before the old ones
    // go, so that the focus never wanders through a control on its way.
    for (const ControlRow& row : kControls) {
        if (row.page == page) ShowWindow(HandleOf(row.control), SW_SHOWNA);
    }
    if (how) Focus(FocusAfterSwitch(page, *how));
    for (const ControlRow& row : kControls) {
        if (row.page != 0 && row.page != page) ShowWindow(HandleOf(row.control), SW_HIDE);
    }
}

void MainWindow::TurnPage(bool forward) {
    const int page = PageAfter(Page(), forward);
    // Chosen in code, the tab control tells nothing: the page is shown here.
    TabCtrl_SetCurSel(HandleOf(Control::kTabControl), page - 1);
    ShowPage(page, PageSwitch::kPageKey);
}

bool MainWindow::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN || window_ == nullptr) return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    unsigned modifiers = kNoModifier;
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= kShift;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= kCtrl;
    if (GetKeyState(VK_MENU) < 0) modifiers |= kAlt;
    if (GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0) modifiers |= kMeta;
    const std::optional<Control> focused = ControlOf(message.hwnd);
    const std::optional<ControlKind> kind =
        focused ? std::optional(RowOf(*focused).kind) : std::nullopt;
    // The classic edit box has no key to select its whole text.
    if (message.wParam == 'A' && modifiers == kCtrl && kind == ControlKind::kEditBox) {
        SendMessageW(message.hwnd, EM_SETSEL, 0, -1);
        return true;
    }
    Key key = Key::kOther;
    switch (message.wParam) {
        case VK_TAB:
            key = Key::kTab;
            break;
        case VK_RETURN:
            key = Key::kEnter;
            break;
        case VK_ESCAPE:
            key = Key::kEscape;
            break;
        case VK_F1:
            key = Key::kF1;
            break;
        case VK_PRIOR:
            key = Key::kPageUp;
            break;
        case VK_NEXT:
            key = Key::kPageDown;
            break;
        case 'Z':
            key = Key::kZ;
            break;
        case 'Y':
            key = Key::kY;
            break;
        default:
            return false;
    }
    return ApplyKey({key, modifiers}, Page(), focused, *this);
}

void MainWindow::MoveFocus(Control to, bool /*forward*/) {
    Focus(to);
}

void MainWindow::Close() {
    // Exactly as the close button does it.
    SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void MainWindow::TakeBackChange(bool redo) {
    EndOnOutOfMemory(redo ? RedoCommandChange(Context()) : UndoCommandChange(Context()));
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
            // Nothing vetoes a switch: TCN_SELCHANGING has no handler.
            if (notice->hwndFrom == HandleOf(Control::kTabControl) &&
                notice->code == TCN_SELCHANGE) {
                ShowPage(Page(), PageSwitch::kTabRow);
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
            // Another window may have changed the style meanwhile; it is
            // followed at the latest when this one is used again.
            FollowKeptStyle();
            if (window_ == nullptr) return 0;
            if (HIWORD(w) == 0) {
                // The focus comes back where it was when the window was left.
                if (last_focus_ != nullptr && IsWindow(last_focus_) &&
                    IsChild(window_, last_focus_)) {
                    SetFocus(last_focus_);
                } else {
                    Focus(FocusAtStart());
                }
                return 0;
            }
            break;
        case WM_SETFOCUS:
            // Handed on to the first control of the Tab order, once there is one.
            if (HandleOf(Control::kTabControl) != nullptr) {
                Focus(NextInTabOrder(Page(), std::nullopt, true));
            }
            return 0;
        case WM_CHANGEUISTATE:
        case WM_UPDATEUISTATE:
            // The focused control always shows its focus frame, however the
            // focus got there: asked to hide it, the window shows it instead.
            if (LOWORD(w) != UIS_CLEAR && (HIWORD(w) & UISF_HIDEFOCUS) != 0) {
                const WORD others = HIWORD(w) & ~UISF_HIDEFOCUS;
                if (others != 0) DefWindowProcW(window_, message, MAKEWPARAM(LOWORD(w), others), l);
                return DefWindowProcW(window_, message, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), l);
            }
            break;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_DPICHANGED: {
            // Moved to a screen of another DPI: the layout and the font follow
            // it, and the window takes the place the system proposes.
            dpi_ = HIWORD(w);
            const auto* proposed = reinterpret_cast<const RECT*>(l);
            SetWindowPos(window_, nullptr, proposed->left, proposed->top,
                         Scale(kWindowOuterSize.width), Scale(kWindowOuterSize.height),
                         SWP_NOZORDER | SWP_NOACTIVATE);
            ApplyFont();
            Layout();
            return 0;
        }
        case WM_DESTROY:
            window_ = nullptr;
            if (post_quit_) PostQuitMessage(exit_code_);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, w, l);
}

LRESULT CALLBACK MainWindow::TabProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR /*id*/,
                                     DWORD_PTR data) {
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
    const bool bank = style_.Current() == AmountStyle::kBank;
    AppendMenuW(menu, MF_STRING | (bank ? MF_CHECKED : MF_UNCHECKED), kMenuBankStyle,
                Wide(kBankStyleEntry).c_str());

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
            ChooseStyle(bank ? AmountStyle::kPlain : AmountStyle::kBank);
            break;
        default:
            break;
    }
}

void MainWindow::Click(HWND button) {
    const std::optional<Control> control = ControlOf(button);
    const CommandRow* command = control ? CommandOf(*control) : nullptr;
    if (command == nullptr) return;
    EndOnOutOfMemory(RunCommand(*command, Context()));
}

void MainWindow::ChooseStyle(AmountStyle style) {
    style_.Choose(style);
    EndOnOutOfMemory(RewriteInStyle(Context()));
}

void MainWindow::FollowKeptStyle() {
    // The menu is made afresh each time it opens, with the current style.
    if (style_.FollowKept()) EndOnOutOfMemory(RewriteInStyle(Context()));
}

CommandContext MainWindow::Context() {
    return {box_seams_, clipboard_, messages_, style_.Current(), AnsiLength, &changes_};
}

void MainWindow::EndOnOutOfMemory(CommandOutcome outcome) {
    // The report has been shown; the program ends.
    if (outcome == CommandOutcome::kOutOfMemory && window_ != nullptr) {
        exit_code_ = -1;
        DestroyWindow(window_);
    }
}

void MainWindow::Fatal() {
    exit_code_ = -1;
    messages_.Show(OutOfMemoryMessage());
    if (window_ != nullptr) DestroyWindow(window_);
}

}  // namespace

int RunMainWindow(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    SystemMessageBoxes reports;
    try {
        MainWindow window(instance);
        if (!window.Create()) {
            reports.Show(WindowFailedMessage());
            return -1;
        }
        MSG message{};
        BOOL got = FALSE;
        while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
            if (window.PreTranslate(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return got < 0 ? -1 : static_cast<int>(message.wParam);
    } catch (const std::bad_alloc&) {
        reports.Show(OutOfMemoryMessage());
        return -1;
    }
}

}  // namespace morvane::win32
