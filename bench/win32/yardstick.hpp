// What the benchmark's yardsticks share: a top-level window of their own
// class that ends the program when it is closed, and the message loop.
#pragma once

#include <windows.h>

namespace yardstick {

inline LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

// A window of class `name`, captioned so, on the dialog background; nullptr
// when it can't be made.
inline HWND MakeWindow(HINSTANCE instance, const wchar_t* name, DWORD style, int width,
                       int height) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = name;
    RegisterClassExW(&window_class);
    return CreateWindowExW(0, name, name, style, CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                           nullptr, nullptr, instance, nullptr);
}

// Until the window is closed, or the probe ends the program.
inline int RunMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace yardstick
