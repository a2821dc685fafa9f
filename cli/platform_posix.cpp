// The platform layer on Linux and other POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "cli/platform.hpp"

namespace morvane::cli::platform {
namespace {

// A descriptor left non-blocking by whoever handed it over says EAGAIN; the
// run waits for it instead of failing.
void WaitFor(int fd, short events) {
    pollfd p{fd, events, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}

int Descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

}  // namespace

void PrepareStandardStreams() noexcept {
    // Without this a closed pipe would end the process before the write
    // could say EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

Transfer ReadSome(int fd, std::span<char> buffer) noexcept {
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n >= 0) return {static_cast<std::size_t>(n), 0};
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return {0, errno};
        WaitFor(fd, POLLIN);
    }
}

Transfer WriteSome(int fd, std::string_view bytes) noexcept {
    for (;;) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n >= 0) return {static_cast<std::size_t>(n), 0};
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return {0, errno};
        WaitFor(fd, POLLOUT);
    }
}

const std::string_view kSystemTemporaryDirectory = "/tmp";

std::string TemporaryDirectory() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : std::string(kSystemTemporaryDirectory);
}

TemporaryFile::~TemporaryFile() {
    if (is_open()) close(Descriptor(handle_));
}

int TemporaryFile::Open(const std::string& directory) {
    // A file without a name, gone with the process however it ends; where the
    // file system has no such files, a named one that is unlinked at once.
    int fd = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        std::string path = directory + "/morvane-convert-XXXXXX";
        fd = mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) return errno;
        unlink(path.c_str());
    }
    handle_ = fd;
    return 0;
}

Transfer TemporaryFile::ReadAt(std::span<char> buffer, std::uint64_t offset) noexcept {
    for (;;) {
        const ssize_t n =
            pread(Descriptor(handle_), buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (n >= 0) return {static_cast<std::size_t>(n), 0};
        if (errno != EINTR) return {0, errno};
    }
}

Transfer TemporaryFile::WriteAt(std::string_view bytes, std::uint64_t offset) noexcept {
    for (;;) {
        const ssize_t n =
            pwrite(Descriptor(handle_), bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n >= 0) return {static_cast<std::size_t>(n), 0};
        if (errno != EINTR) return {0, errno};
    }
}

int TemporaryFile::Truncate() noexcept {
    return ftruncate(Descriptor(handle_), 0) == 0 ? 0 : errno;
}

}  // namespace morvane::cli::platform
