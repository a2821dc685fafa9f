// Reports the moment a program's windows are first drawn, then ends it: the
// end point of the start-up benchmark. Windows hands out a timer's message
// only once no window waits to be painted, so the first timer set when the
// first paint begins fires once every window has been painted. That paint is
// either taken from the queue or asked for at once (UpdateWindow), which
// sends it past the queue: both are watched, or a program that paints at
// once would be measured to whatever paint came next, if any.
#pragma once

#include <windows.h>

#include <cstdio>

class ShownProbe {
public:
    ShownProbe() {
        const DWORD thread = GetCurrentThreadId();
        queued_ = SetWindowsHookExW(WH_GETMESSAGE, WatchQueued, nullptr, thread);
        sent_ = SetWindowsHookExW(WH_CALLWNDPROC, WatchSent, nullptr, thread);
    }
    ~ShownProbe() {
        if (queued_ != nullptr) UnhookWindowsHookEx(queued_);
        if (sent_ != nullptr) UnhookWindowsHookEx(sent_);
    }
    ShownProbe(const ShownProbe&) = delete;
    ShownProbe& operator=(const ShownProbe&) = delete;

private:
    static LRESULT CALLBACK WatchQueued(int code, WPARAM w, LPARAM l) {
        if (code == HC_ACTION) Saw(reinterpret_cast<const MSG*>(l)->message);
        return CallNextHookEx(nullptr, code, w, l);
    }

    static LRESULT CALLBACK WatchSent(int code, WPARAM w, LPARAM l) {
        if (code == HC_ACTION) Saw(reinterpret_cast<const CWPSTRUCT*>(l)->message);
        return CallNextHookEx(nullptr, code, w, l);
    }

    static void Saw(UINT message) {
        static bool armed = false;
        if (!armed && message == WM_PAINT) {
            armed = true;
            SetTimer(nullptr, 0, 0, Shown);
        }
    }

    static void CALLBACK Shown(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
        KillTimer(nullptr, timer);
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

    HHOOK queued_ = nullptr;
    HHOOK sent_ = nullptr;
};
