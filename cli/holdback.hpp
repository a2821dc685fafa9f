// Text held back until what follows it is known: in memory up to a bound, and
// beyond it in an unnamed temporary file, so that holding back any amount of
// text takes bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cli/platform.hpp"

namespace morvane::cli {

class HoldBack {
public:
    // Up to `memory` bytes stay in memory; more go to a file in `directory`.
    HoldBack(std::size_t memory, std::string directory);
    HoldBack(const HoldBack&) = delete;
    HoldBack& operator=(const HoldBack&) = delete;

    bool empty() const noexcept { return memory_.empty() && file_size_ == 0; }

    // Holds whole UTF-8 characters after those held. False when they could not
    // be kept; error() says why.
    bool Append(std::string_view bytes);

    // Hands everything held to `take`, in order, in pieces of whole characters
    // of about the memory bound at most, and holds nothing after. False when
    // the file could not be read back (error() says why) or `take` said false.
    bool Release(const std::function<bool(std::string_view)>& take);

    // The errno of the failure, and the folder of the file.
    int error() const noexcept { return error_; }
    const std::string& directory() const noexcept { return directory_; }

private:
    const std::size_t bound_;
    const std::string directory_;
    std::string memory_;
    platform::TemporaryFile file_;
    std::uint64_t file_size_ = 0;
    int error_ = 0;
};

}  // namespace morvane::cli
