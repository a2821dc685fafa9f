// What morvane-convert needs of the operating system, said once: standard
// streams of plain bytes, reads and writes on descriptors, the temporary
// folder and an unnamed temporary file. platform_posix.cpp and
// platform_windows.cpp each give all of it for one kind of system, so that the
// rest of the command line is the same everywhere. Failures are errno values
// on every system, so that reports read alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::cli::platform {

// Standard input, output and error carry bytes as they are: no line ends
// rewritten, no end of input at ^Z. A reader that goes away is reported as
// EPIPE by WriteSome instead of ending the process.
void PrepareStandardStreams() noexcept;

// What one read or write did: `count` bytes moved, or `error` (an errno
// value) when nothing could be.
struct Transfer {
    std::size_t count = 0;
    int error = 0;
};

// Reads up to `buffer.size()` bytes from descriptor `fd`, waiting for them;
// a count of 0 without error is the end of the input.
Transfer ReadSome(int fd, std::span<char> buffer) noexcept;

// Writes some of `bytes` (at least one unless it fails) to descriptor `fd`,
// waiting until it can. A reader that went away gives EPIPE.
Transfer WriteSome(int fd, std::string_view bytes) noexcept;

// The folder for temporary files: $TMPDIR when it is set and not empty, else
// the system's own, as UTF-8.
std::string TemporaryDirectory();

// The system's own temporary folder, as --help names it.
extern const std::string_view kSystemTemporaryDirectory;

// A file without a name in a folder, read and written at offsets, gone with
// the process however it ends.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Makes the file in `directory` (UTF-8); returns 0 or the errno value.
    int Open(const std::string& directory);
    bool is_open() const noexcept { return handle_ != kNoFile; }

    Transfer ReadAt(std::span<char> buffer, std::uint64_t offset) noexcept;
    Transfer WriteAt(std::string_view bytes, std::uint64_t offset) noexcept;
    // Makes the file empty again; returns 0 or the errno value.
    int Truncate() noexcept;

private:
    static constexpr std::intptr_t kNoFile = -1;
    // A descriptor, or a Windows HANDLE.
    std::intptr_t handle_ = kNoFile;
};

#ifdef _WIN32
// The command line as Windows gives it, in UTF-16, as UTF-8 like on every
// other system; an unpaired surrogate becomes U+FFFD.
std::vector<std::string> ArgumentsAsUtf8(std::span<wchar_t* const> args);
#endif

}  // namespace morvane::cli::platform
