#pragma once

#include "platform/Clipboard.h"

namespace quorvel {

/// The desktop's clipboard, through the window.
class DesktopClipboard final : public Clipboard {
public:
    void SetText(const std::string& text) override;
};

} // namespace quorvel
