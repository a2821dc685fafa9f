// The Windows edition's main window, made of the system's own window kinds:
// one top-level window, a comctl32 tab control, three multi-line edit boxes
// and eight push buttons.
#pragma once

#include <windows.h>

namespace morvane::win32 {

// Creates the main window and runs the message loop until it is closed.
// Gives the process's exit code: 0 after the window was closed, -1 after the
// fatal error report (the window or a control could not be made, or memory
// ran out). OLE is the caller's to start and end around it.
int RunMainWindow(HINSTANCE instance);

}  // namespace morvane::win32
