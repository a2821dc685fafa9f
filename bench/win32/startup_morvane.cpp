// Morvane's window from its start to shown, as the program starts it.
#include <ole2.h>
#include <windows.h>

#include "bench/win32/shown_probe.hpp"
#include "ui/win32/window.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
    OleInitialize(nullptr);
    int exit_code = 0;
    {
        ShownProbe probe;
        exit_code = morvane::win32::RunMainWindow(instance);
    }
    OleUninitialize();
    return exit_code;
}
