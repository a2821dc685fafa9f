/*
 * HoldBack keeps bytes in memory until one more append would pass the bound; from then on every
 * later append goes, in order, to a lazily opened temporary file. Release hands the memory part
 * first, then reads the file back in buffer-sized pieces cut at character ends, and leaves both
 * empty. The first error stays in error_, and every later Append fails on it.
 */
#include "cli/holdback.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "cli/utf8.hpp"

namespace morvane::cli {

// The bound is at least 4 so that the read buffer in Release, which may still carry three bytes of
// a cut character, always has room for the rest of it.
HoldBack::HoldBack(std::size_t memory, std::string directory)
    : bound_(std::max<std::size_t>(memory, 4)), directory_(std::move(directory)) {}

bool HoldBack::Append(std::string_view bytes) {
    if (error_ != 0) return false;
    // Once anything is in the file, all later bytes go there too, so the order is kept.
    if (file_size_ == 0 && memory_.size() + bytes.size() <= bound_) {
        memory_ += bytes;
        return true;
    }
    if (!file_.is_open()) {
        error_ = file_.Open(directory_);
        if (error_ != 0) return false;
    }
    // WriteAt may write only part of the bytes, so it is called until all are written.
    while (!bytes.empty()) {
        const platform::Transfer written = file_.WriteAt(bytes, file_size_);
        if (written.error != 0) {
            error_ = written.error;
            return false;
        }
        bytes.remove_prefix(written.count);
        file_size_ += written.count;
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
            const platform::Transfer got =
                file_.ReadAt(std::span<char>(buffer.get() + kept, bound_ - kept), at);
            if (got.count == 0) {
                error_ = got.error != 0 ? got.error : EIO;
                ok = false;
                break;
            }
            at += got.count;
            const std::string_view read(buffer.get(), kept + got.count);
            // Up to three trailing bytes of a character that continues in the file are moved to
            // the buffer's front and sent with the next read; on the last read nothing is kept.
            kept = at < file_size_ ? IncompleteTail(read) : 0;
            ok = take(read.substr(0, read.size() - kept));
            std::memmove(buffer.get(), read.data() + read.size() - kept, kept);
        }
    }
    // The file is kept for the next time, empty.
    if (file_size_ > 0) {
        const int error = file_.Truncate();
        if (error != 0 && ok) {
            error_ = error;
            ok = false;
        }
    }
    file_size_ = 0;
    return ok;
}

}  // namespace morvane::cli
