// The yardstick: the smallest Win32 program, one window with a caption. Built
// a second time with MORVANE_WITH_OLE, it first initialises OLE as Morvane
// must, to tell that part of the start-up from the window's own.
#include <ole2.h>
#include <windows.h>

#include "bench/win32/shown_probe.hpp"
#include "bench/win32/yardstick.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
#ifdef MORVANE_WITH_OLE
    OleInitialize(nullptr);
#endif
    ShownProbe probe;
    const HWND window = yardstick::MakeWindow(instance, L"Minimal", WS_OVERLAPPEDWINDOW, 380, 250);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    return yardstick::RunMessageLoop();
}
