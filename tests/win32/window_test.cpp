// The window's start and end as the system sees them: the exit code after the
// window was closed, and the fatal report with -1 when the window or one of
// its controls can't be made, with nothing half-made shown or left behind.
// Needs a display: the desktop test runs it in its session.
// clang-format off
#include <windows.h>
// clang-format on

#include "ui/win32/window.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ui/controls.hpp"
#include "ui/messages.hpp"

namespace morvane::win32 {
namespace {

constexpr wchar_t kMainWindowClass[] = L"MorvaneMainWindow";

struct Refusal {
    const char* what;
    // The control whose making fails; nothing for the main window.
    std::optional<Control> control;
};

// What one run showed: the message boxes' captions and texts, and whether the
// main window was ever activated.
struct Seen {
    std::optional<Refusal> refuse;
    bool refused = false;
    std::wstring reports;
    HWND box = nullptr;
    bool shown = false;
};
Seen* seen = nullptr;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    if (window != nullptr) GetWindowTextW(window, text, 256);
    return text;
}

// A message box's text is in its one static control with text; the
// control's identifier differs between systems.
std::wstring BoxText(HWND box) {
    std::wstring text;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) -> BOOL {
            if (ClassOf(child) == L"Static")
                *reinterpret_cast<std::wstring*>(found) += TextOf(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

bool IsRefused(const CREATESTRUCTW& create) {
    if (!seen->refuse) return false;
    if (!seen->refuse->control) {
        return (create.style & WS_CHILD) == 0 && !IS_INTRESOURCE(create.lpszClass) &&
               std::wstring(create.lpszClass) == kMainWindowClass;
    }
    const auto identifier = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(create.hMenu));
    return (create.style & WS_CHILD) != 0 && identifier == RowOf(*seen->refuse->control).identifier;
}

void CALLBACK AnswerBox(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
    KillTimer(nullptr, timer);
    seen->reports += TextOf(seen->box) + L": " + BoxText(seen->box) + L"\n";
    PostMessageW(seen->box, WM_COMMAND, IDOK, 0);
}

// Refuses the one window, reads each message box and answers it, and closes
// the main window once it is shown.
LRESULT CALLBACK Watch(int code, WPARAM w, LPARAM l) {
    const auto window = reinterpret_cast<HWND>(w);
    if (code == HCBT_CREATEWND && IsRefused(*reinterpret_cast<const CBT_CREATEWNDW*>(l)->lpcs)) {
        seen->refused = true;
        return 1;
    }
    if (code == HCBT_ACTIVATE && ClassOf(window) == L"#32770") {
        // Read and answered from its own loop, once it is whole.
        seen->box = window;
        SetTimer(nullptr, 0, 0, AnswerBox);
    } else if (code == HCBT_ACTIVATE && ClassOf(window) == kMainWindowClass) {
        seen->shown = true;
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return CallNextHookEx(nullptr, code, w, l);
}

class WindowStartTest : public testing::TestWithParam<std::optional<Refusal>> {};

TEST_P(WindowStartTest, EndsWithItsExitCodeAndLeavesNothing) {
    Seen run;
    run.refuse = GetParam();
    seen = &run;
    const HHOOK hook = SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const int exit_code = RunMainWindow(GetModuleHandleW(nullptr));
    UnhookWindowsHookEx(hook);
    seen = nullptr;

    EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr);
    // Nor a quit that would end the caller's next message loop at once.
    MSG quit{};
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    if (!run.refuse) {
        EXPECT_EQ(exit_code, 0);
        EXPECT_TRUE(run.shown);
        EXPECT_EQ(run.reports, L"");
        return;
    }
    ASSERT_TRUE(run.refused) << "nothing was refused";
    EXPECT_EQ(exit_code, -1);
    EXPECT_FALSE(run.shown) << "a half-made window was shown";
    const Message report = WindowFailedMessage();
    EXPECT_EQ(run.reports, std::wstring(report.caption.begin(), report.caption.end()) + L": " +
                               std::wstring(report.text.begin(), report.text.end()) + L"\n");
}

std::string NameOf(const testing::TestParamInfo<std::optional<Refusal>>& info) {
    return info.param ? info.param->what : "NothingRefused";
}

// Each run is a start of the window in this process, so these also show
// that it can be made again once it has ended.
INSTANTIATE_TEST_SUITE_P(Refusals, WindowStartTest,
                         testing::Values(std::nullopt, Refusal{"MainWindow", std::nullopt},
                                         Refusal{"TabControl", Control::kTabControl},
                                         Refusal{"AmountBox", Control::kAmountBox},
                                         Refusal{"WordsBox", Control::kWordsBox},
                                         Refusal{"LastButton", Control::kClearEnglishButton},
                                         std::nullopt),
                         [](const auto& info) {
                             return NameOf(info) + std::to_string(info.index);
                         });

}  // namespace
}  // namespace morvane::win32
