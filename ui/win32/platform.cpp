#include "ui/win32/platform.hpp"

#include <knownfolders.h>
#include <shlobj.h>

#include <cstring>
#include <string>

namespace morvane::win32 {

UINT SystemDpi() {
    const UINT dpi = GetDpiForSystem();
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

UINT WindowDpi(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    return dpi != 0 ? dpi : SystemDpi();
}

HFONT GuiFont(UINT dpi, bool& owned) {
    const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    owned = false;
    const UINT system = SystemDpi();
    if (dpi == system) return stock;
    // The stock font is made for the DPI the desktop was started with; on a
    // screen of another, a copy of it in the same proportion, drawn afresh
    // rather than stretched.
    LOGFONTW font{};
    if (GetObjectW(stock, sizeof font, &font) != sizeof font) return stock;
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(system));
    font.lfWidth = MulDiv(font.lfWidth, static_cast<int>(dpi), static_cast<int>(system));
    const HFONT scaled = CreateFontIndirectW(&font);
    if (scaled == nullptr) return stock;
    owned = true;
    return scaled;
}

std::wstring ReadBox(HWND box) {
    const int length = GetWindowTextLengthW(box);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int read = GetWindowTextW(box, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(read > 0 ? read : 0));
    return text;
}

void WriteBox(HWND box, std::wstring_view text) {
    // An edit box breaks lines at CR LF only; a bare LF from a conversion
    // would show as a mark instead of a new line.
    std::wstring lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) lines += L'\r';
        lines += text[i];
    }
    // WM_SETTEXT would forget the undo history, so that one click could
    // destroy what the user typed with no way back.
    SendMessageW(box, EM_SETSEL, 0, -1);
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(lines.c_str()));
    SendMessageW(box, EM_SETSEL, 0, 0);
    SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

bool PutOnClipboard(std::wstring_view text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    bool put = false;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes); block != nullptr) {
        if (void* memory = GlobalLock(block); memory != nullptr) {
            std::memcpy(memory, text.data(), text.size() * sizeof(wchar_t));
            GlobalUnlock(block);
            // Once taken, the block is the clipboard's. Refused, it is still
            // ours, and nothing was copied: no confirmation may say otherwise.
            put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        }
        if (!put) GlobalFree(block);
    }
    CloseClipboard();
    return put;
}

int AnsiLength(std::wstring_view text) {
    if (text.empty()) return 0;
    return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                               nullptr, nullptr);
}

void ReportFatal(const wchar_t* text) {
    MessageBoxW(nullptr, text, L"Morvane", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

namespace {

// "[words] style=bank", in the words of morvane-convert --style.
constexpr wchar_t kSection[] = L"words";
constexpr wchar_t kStyleKey[] = L"style";
constexpr wchar_t kBank[] = L"bank";
constexpr wchar_t kPlain[] = L"plain";

// %APPDATA%\Morvane, the roaming profile's folder for programs; empty when
// the system does not tell it.
std::wstring SettingsFolder() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path))) {
        folder = std::wstring(path) + L"\\Morvane";
    }
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

AmountStyle SavedAmountStyle() {
    const std::wstring folder = SettingsFolder();
    if (folder.empty()) return AmountStyle::kPlain;
    wchar_t value[16] = {};
    GetPrivateProfileStringW(kSection, kStyleKey, L"", value, 16,
                             (folder + L"\\morvane.ini").c_str());
    // Anything but "bank", a hand-edited typo included, is the default.
    return std::wstring_view(value) == kBank ? AmountStyle::kBank : AmountStyle::kPlain;
}

void SaveAmountStyle(AmountStyle style) {
    const std::wstring folder = SettingsFolder();
    if (folder.empty()) return;
    CreateDirectoryW(folder.c_str(), nullptr);
    WritePrivateProfileStringW(kSection, kStyleKey, style == AmountStyle::kBank ? kBank : kPlain,
                               (folder + L"\\morvane.ini").c_str());
}

}  // namespace morvane::win32
