// The Windows entry. OLE is initialised for the window's thread before the
// window exists and torn down last, after everything else is released.
#include <ole2.h>
#include <windows.h>

#include "ui/win32/window.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
    // Its answer is not examined: nothing in the window depends on it.
    OleInitialize(nullptr);
    const int exit_code = morvane::win32::RunMainWindow(instance);
    OleUninitialize();
    return exit_code;
}
