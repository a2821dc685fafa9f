#include "cli/holdback.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "cli/utf8.hpp"

namespace morvane::cli {

HoldBack::HoldBack(std::size_t memory, std::string directory)
    : bound_(std::max<std::size_t>(memory, 4)), directory_(std::move(directory)) {}

HoldBack::~HoldBack() {
    if (fd_ >= 0) close(fd_);
}

bool HoldBack::OpenFile() {
    // A file without a name, gone with the process however it ends; where the
    // file system has no such files, a named one that is unlinked at once.
    fd_ = open(directory_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error_ = errno;
        return false;
    }
    std::string path = directory_ + "/morvane-convert-XXXXXX";
    fd_ = mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    unlink(path.c_str());
    return true;
}

bool HoldBack::Append(std::string_view bytes) {
    if (error_ != 0) return false;
    if (file_size_ == 0 && memory_.size() + bytes.size() <= bound_) {
        memory_ += bytes;
        return true;
    }
    if (fd_ < 0 && !OpenFile()) return false;
    while (!bytes.empty()) {
        const ssize_t n = pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(file_size_));
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        file_size_ += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool HoldBack::Release(const std::function<bool(std::string_view)>& take) {
    bool ok = memory_.empty() || take(memory_);
    memory_.clear();
    if (ok && file_size_ > 0) {
        const auto buffer = std::make_unique<char[]>(bound_);
        std::size_t kept = 0;  // bytes of a character cut by the last read
        for (std::uint64_t at = 0; ok && at < file_size_;) {
            const ssize_t n =
                pread(fd_, buffer.get() + kept, bound_ - kept, static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : EIO;
                ok = false;
                break;
            }
            at += static_cast<std::uint64_t>(n);
            const std::string_view read(buffer.get(), kept + static_cast<std::size_t>(n));
            kept = at < file_size_ ? IncompleteTail(read) : 0;
            ok = take(read.substr(0, read.size() - kept));
            std::memmove(buffer.get(), read.data() + read.size() - kept, kept);
        }
    }
    // The file is kept for the next time, empty.
    if (file_size_ > 0 && ftruncate(fd_, 0) != 0 && ok) {
        error_ = errno;
        ok = false;
    }
    file_size_ = 0;
    return ok;
}

}  // namespace morvane::cli
