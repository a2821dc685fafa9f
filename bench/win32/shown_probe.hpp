// Reports the moment a program's window has been drawn, then ends it: the end
// point of the start-up benchmark.
//
// Windows hands out a timer's message only when no window of the thread waits
// to be painted, so the first timer message to arrive once a window is visible
// arrives once everything has been painted. The timer is set before the
// program makes its window, and has long elapsed by then: the report waits for
// nothing but the paints.
//
// The probe watches nothing else. A message hook would see the first paint
// directly, but it is called for every message of the thread, and a window
// with a dozen controls sends hundreds more than the yardstick's one window
// before it is shown: the hook would weigh on one side only.
#pragma once

#include <windows.h>

#include <cstdio>

class ShownProbe {
public:
    ShownProbe() { timer_ = SetTimer(nullptr, 0, 0, Check); }
    ~ShownProbe() {
        if (timer_ != 0) KillTimer(nullptr, timer_);
    }
    ShownProbe(const ShownProbe&) = delete;
    ShownProbe& operator=(const ShownProbe&) = delete;

private:
    static BOOL CALLBACK IsShown(HWND window, LPARAM shown) {
        if (IsWindowVisible(window) && !IsIconic(window)) {
            *reinterpret_cast<bool*>(shown) = true;
            return FALSE;
        }
        return TRUE;
    }

    // Until a window is visible, the timer goes on and is asked again.
    static void CALLBACK Check(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
        bool shown = false;
        EnumThreadWindows(GetCurrentThreadId(), IsShown, reinterpret_cast<LPARAM>(&shown));
        if (!shown) return;
        KillTimer(nullptr, timer);
        timer_ = 0;
        // Nanoseconds since 1970, the clock that the driver reads too.
        FILETIME now{};
        GetSystemTimePreciseAsFileTime(&now);
        const unsigned long long ticks =
            (static_cast<unsigned long long>(now.dwHighDateTime) << 32U) | now.dwLowDateTime;
        const unsigned long long unix_ns = (ticks - 116444736000000000ULL) * 100ULL;
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%llu\n", unix_ns);
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written,
                  nullptr);
        PostQuitMessage(0);
    }

    static inline UINT_PTR timer_ = 0;
};
