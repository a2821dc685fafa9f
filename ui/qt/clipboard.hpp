// The desktop's clipboard, where the copy commands put text.
#pragma once

#include <string_view>

#include "ui/commands.hpp"

namespace morvane {

class SystemClipboard final : public Clipboard {
public:
    bool PutText(std::u16string_view text) override;
};

}  // namespace morvane
