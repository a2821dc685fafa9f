// The platform layer on Windows, on the system's own calls: the C runtime's
// descriptors are used only to find the handles behind them, so that its text
// mode and its reading of errors never come between the program and its bytes.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "cli/platform.hpp"

namespace morvane::cli::platform {
namespace {

// One call moves at most this much: the calls count in 32 bits.
constexpr DWORD kMostAtOnce = DWORD{1} << 30;

DWORD Clamp(std::size_t size) {
    return static_cast<DWORD>(std::min<std::size_t>(size, kMostAtOnce));
}

// The errno value for what GetLastError says, so that a failure is reported
// in the same words as on other systems.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_NAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return ENOENT;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        // The reader of a pipe went away: 232 while the pipe is being closed,
        // 233 once it is, 109 for an anonymous pipe.
        case ERROR_NO_DATA:
        case ERROR_PIPE_NOT_CONNECTED:
        case ERROR_BROKEN_PIPE:
            return EPIPE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        default:
            return EIO;
    }
}

HANDLE HandleOfDescriptor(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

// A console shows text in a code page of its own, seldom UTF-8: what goes to
// one is handed over as UTF-16, and what is typed into one comes back as UTF-8,
// so that Chinese shows and can be typed whatever the code page.
bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// The console takes modest pieces at a time.
constexpr std::size_t kConsoleUnits = 8192;

Transfer WriteToConsole(HANDLE handle, std::string_view bytes) {
    // Piece by piece of whole characters, each of which makes at most as many
    // UTF-16 units as it has bytes.
    wchar_t text[kConsoleUnits];
    for (std::string_view rest = bytes; !rest.empty();) {
        std::size_t cut = std::min(rest.size(), kConsoleUnits);
        for (int back = 0; back < 3 && cut < rest.size() && cut > 1 &&
                           (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80;
             ++back) {
            --cut;
        }
        const int units = MultiByteToWideChar(CP_UTF8, 0, rest.data(), static_cast<int>(cut), text,
                                              static_cast<int>(std::size(text)));
        for (int at = 0; at < units;) {
            DWORD n = 0;
            if (!WriteConsoleW(handle, text + at, static_cast<DWORD>(units - at), &n, nullptr)) {
                return {0, ErrnoOf(GetLastError())};
            }
            if (n == 0) return {0, EIO};
            at += static_cast<int>(n);
        }
        rest.remove_prefix(cut);
    }
    return {bytes.size(), 0};
}

Transfer ReadFromConsole(HANDLE handle, std::span<char> buffer) {
    // Each UTF-16 unit makes at most three bytes of UTF-8; one place is kept
    // for the second half of a surrogate pair.
    wchar_t text[kConsoleUnits + 1];
    const std::size_t most = std::min(buffer.size() / 3, kConsoleUnits);
    if (most < 2) return {0, EINVAL};
    DWORD n = 0;
    if (!ReadConsoleW(handle, text, static_cast<DWORD>(most - 1), &n, nullptr)) {
        return {0, ErrnoOf(GetLastError())};
    }
    // A line that starts with ^Z ends what is typed, as in every console
    // program.
    if (n > 0 && text[0] == L'\x1A') return {0, 0};
    DWORD more = 0;
    if (n > 0 && IS_HIGH_SURROGATE(text[n - 1]) &&
        ReadConsoleW(handle, text + n, 1, &more, nullptr)) {
        n += more;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), buffer.data(),
                                         static_cast<int>(buffer.size()), nullptr, nullptr);
    return {static_cast<std::size_t>(size), 0};
}

}  // namespace

void PrepareStandardStreams() noexcept {
    // What the C runtime itself still writes or reads goes as it is too.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

Transfer ReadSome(int fd, std::span<char> buffer) noexcept {
    const HANDLE handle = HandleOfDescriptor(fd);
    if (handle == INVALID_HANDLE_VALUE) return {0, EBADF};
    if (IsConsole(handle)) return ReadFromConsole(handle, buffer);
    DWORD n = 0;
    if (ReadFile(handle, buffer.data(), Clamp(buffer.size()), &n, nullptr)) return {n, 0};
    const DWORD error = GetLastError();
    // A pipe whose writer has gone is at its end, and so is a file.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, 0};
    return {0, ErrnoOf(error)};
}

Transfer WriteSome(int fd, std::string_view bytes) noexcept {
    const HANDLE handle = HandleOfDescriptor(fd);
    if (handle == INVALID_HANDLE_VALUE) return {0, EBADF};
    if (IsConsole(handle)) return WriteToConsole(handle, bytes);
    DWORD n = 0;
    if (WriteFile(handle, bytes.data(), Clamp(bytes.size()), &n, nullptr)) return {n, 0};
    return {0, ErrnoOf(GetLastError())};
}

const std::string_view kSystemTemporaryDirectory = "%TMP% or %TEMP%";

std::string TemporaryDirectory() {
    const wchar_t* dir = _wgetenv(L"TMPDIR");
    if (dir != nullptr && *dir != L'\0') return Utf8(dir);
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    if (length == 0 || length > MAX_PATH) return ".";
    std::wstring_view folder(path, length);
    // Said without the final separator, as a folder is said elsewhere, but
    // for the root of a drive.
    if (folder.size() > 3 && folder.back() == L'\\') folder.remove_suffix(1);
    return Utf8(folder);
}

TemporaryFile::~TemporaryFile() {
    if (is_open()) CloseHandle(AsHandle(handle_));
}

int TemporaryFile::Open(const std::string& directory) {
    // Windows deletes the file when its one handle is closed, also when the
    // process is ended; the handle is not inherited.
    static std::atomic<unsigned> counter{0};
    std::wstring folder = Wide(directory);
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t name[64];
        std::swprintf(name, std::size(name), L"morvane-convert-%lx-%lx-%x", GetCurrentProcessId(),
                      GetTickCount(), counter++);
        const HANDLE handle =
            CreateFileW((folder + name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(handle);
            return 0;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return ErrnoOf(error);
    }
    return EEXIST;
}

Transfer TemporaryFile::ReadAt(std::span<char> buffer, std::uint64_t offset) noexcept {
    OVERLAPPED at = At(offset);
    DWORD n = 0;
    if (ReadFile(AsHandle(handle_), buffer.data(), Clamp(buffer.size()), &n, &at)) return {n, 0};
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF) return {0, 0};
    return {0, ErrnoOf(error)};
}

Transfer TemporaryFile::WriteAt(std::string_view bytes, std::uint64_t offset) noexcept {
    OVERLAPPED at = At(offset);
    DWORD n = 0;
    if (WriteFile(AsHandle(handle_), bytes.data(), Clamp(bytes.size()), &n, &at)) return {n, 0};
    return {0, ErrnoOf(GetLastError())};
}

int TemporaryFile::Truncate() noexcept {
    const HANDLE handle = AsHandle(handle_);
    LARGE_INTEGER start{};
    if (SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) && SetEndOfFile(handle)) return 0;
    return ErrnoOf(GetLastError());
}

std::vector<std::string> ArgumentsAsUtf8(std::span<wchar_t* const> args) {
    std::vector<std::string> utf8;
    utf8.reserve(args.size());
    for (const wchar_t* arg : args) utf8.push_back(Utf8(arg));
    return utf8;
}

}  // namespace morvane::cli::platform
