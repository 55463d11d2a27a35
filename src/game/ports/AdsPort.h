#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The ads policy. Off, no ad ever shows.
struct AdsPort {
    virtual ~AdsPort() = default;

    virtual bool IsCanShowInterstitialGO() const { return false; }
    virtual bool IsShowingAdsBreak() const { return false; }
};

} // namespace quorvel
