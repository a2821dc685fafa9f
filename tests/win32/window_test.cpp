// The window's start and end as the system sees them: the exit code after the
// window was closed, and the fatal report with -1 when the window or one of
// its controls can't be made or memory runs out, with nothing half-made shown
// and nothing left behind. Needs a display: the desktop test runs it.
// clang-format off
#include <windows.h>
// clang-format on

#include "ui/win32/window.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/failing_allocation.hpp"
#include "ui/controls.hpp"
#include "ui/messages.hpp"

namespace morvane::win32 {
namespace {

using morvane::testing::AllocationFailed;
using morvane::testing::FailAllocationAfter;
using morvane::testing::StopFailingAllocations;

constexpr wchar_t kMainWindowClass[] = L"MorvaneMainWindow";

struct Case {
    const char* name;
    enum class Fault { kNone, kRefused, kNoMemory } fault;
    // Refused: the control that can't be made, nothing for the main window.
    // No memory: the button clicked once memory has run out.
    std::optional<Control> control;
    // The report expected; none when the window is simply closed.
    std::optional<Message> report;
};

// What one run did.
struct Seen {
    Case test;
    bool refused = false;
    std::wstring reports;
    HWND box = nullptr;
    bool shown = false;
    bool clicked = false;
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

std::wstring Wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

HWND ControlIn(HWND main, Control control) {
    const HWND tab = GetDlgItem(main, static_cast<int>(RowOf(Control::kTabControl).identifier));
    return control == Control::kTabControl
               ? tab
               : GetDlgItem(tab, static_cast<int>(RowOf(control).identifier));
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
    if (seen->test.fault != Case::Fault::kRefused) return false;
    if (!seen->test.control) {
        return (create.style & WS_CHILD) == 0 && !IS_INTRESOURCE(create.lpszClass) &&
               std::wstring(create.lpszClass) == kMainWindowClass;
    }
    const auto identifier = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(create.hMenu));
    return (create.style & WS_CHILD) != 0 && identifier == RowOf(*seen->test.control).identifier;
}

void CALLBACK AnswerBox(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
    KillTimer(nullptr, timer);
    seen->reports += TextOf(seen->box) + L": " + BoxText(seen->box) + L"\n";
    PostMessageW(seen->box, WM_COMMAND, IDOK, 0);
}

// Refuses the one window, reads each message box and answers it, and once
// the main window is shown, closes it or clicks the button with memory gone.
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
    } else if (code == HCBT_ACTIVATE && ClassOf(window) == kMainWindowClass && !seen->shown) {
        seen->shown = true;
        if (seen->test.fault == Case::Fault::kNoMemory) {
            const HWND button = ControlIn(window, *seen->test.control);
            PostMessageW(GetParent(button), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        } else {
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, w, l);
}

// Memory runs out at the first allocation once the click is taken from the
// queue.
LRESULT CALLBACK WatchQueue(int code, WPARAM w, LPARAM l) {
    const auto* message = reinterpret_cast<const MSG*>(l);
    if (code == HC_ACTION && w == PM_REMOVE && message->message == WM_COMMAND &&
        seen->test.fault == Case::Fault::kNoMemory && !seen->clicked) {
        seen->clicked = true;
        FailAllocationAfter(0);
    }
    return CallNextHookEx(nullptr, code, w, l);
}

class WindowStartTest : public ::testing::TestWithParam<Case> {};

TEST_P(WindowStartTest, ReportsAndEndsWithItsExitCodeLeavingNothing) {
    Seen run;
    run.test = GetParam();
    seen = &run;
    const HHOOK hook = SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId());
    const HHOOK queue = SetWindowsHookExW(WH_GETMESSAGE, WatchQueue, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    ASSERT_NE(queue, nullptr);
    const int exit_code = RunMainWindow(GetModuleHandleW(nullptr));
    StopFailingAllocations();
    UnhookWindowsHookEx(queue);
    UnhookWindowsHookEx(hook);
    seen = nullptr;

    EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr);
    // Nor a quit that would end the caller's next message loop at once.
    MSG quit{};
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    if (run.test.fault == Case::Fault::kNoMemory) {
        EXPECT_TRUE(AllocationFailed()) << "no allocation failed";
    }
    if (run.test.fault == Case::Fault::kRefused) {
        ASSERT_TRUE(run.refused) << "nothing was refused";
        EXPECT_FALSE(run.shown) << "a half-made window was shown";
    }
    EXPECT_EQ(exit_code, run.test.report ? -1 : 0);
    EXPECT_EQ(run.reports, run.test.report ? Wide(run.test.report->caption) + L": " +
                                                 Wide(run.test.report->text) + L"\n"
                                           : L"");
}

// Each case is a start of the window in this process, so these also show
// that it can be made again once it has ended, however it ended.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowStartTest,
    ::testing::Values(
        Case{"Closed", Case::Fault::kNone, std::nullopt, std::nullopt},
        Case{"MainWindowRefused", Case::Fault::kRefused, std::nullopt, WindowFailedMessage()},
        Case{"TabControlRefused", Case::Fault::kRefused, Control::kTabControl,
             WindowFailedMessage()},
        Case{"AmountBoxRefused", Case::Fault::kRefused, Control::kAmountBox, WindowFailedMessage()},
        Case{"WordsBoxRefused", Case::Fault::kRefused, Control::kWordsBox, WindowFailedMessage()},
        Case{"LastButtonRefused", Case::Fault::kRefused, Control::kClearEnglishButton,
             WindowFailedMessage()},
        Case{"NoMemoryToConvert", Case::Fault::kNoMemory, Control::kConvertAmountButton,
             OutOfMemoryMessage()},
        Case{"NoMemoryToClear", Case::Fault::kNoMemory, Control::kClearWordsButton,
             OutOfMemoryMessage()},
        Case{"ClosedAgain", Case::Fault::kNone, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::win32
