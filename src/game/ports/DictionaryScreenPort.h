#pragma once

#include "game/ports/Port.h"

#include <string>
#include <vector>

namespace quorvel {

/// The screen that shows what words mean.
struct DictionaryScreenPort {
    virtual ~DictionaryScreenPort() = default;

    virtual void Show() {}
    virtual void ShowLoading() {}
    virtual void HideLoading() {}
    /// With no words it opens empty, to wait for them.
    virtual void Open(const std::vector<std::string>& words, bool isOnBoard, bool isBonusWord) {}
};

} // namespace quorvel
