#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

#include <array>

namespace quorvel {

/// What the gameplay screen asks of the daily challenge's star bar, UIType::UIDailyChallenge, once it has opened it.
struct StarBarPort {
    virtual ~StarBarPort() = default;

    /// Slides it in or out.
    virtual void SetActive(bool isActive) {}
    virtual void FadeOut(Action callBack) { Run(callBack); }

    virtual void InitDataDailyChallenge(int totalWords, int numberButterflyInLevel) {}
    /// Counts one more butterfly.
    virtual void UpdateProgressBar() {}
    virtual int TotalStarCollect() const { return 0; }

    // In the world: the end of the fill, and the three marks.
    virtual Vec2 GetPositionCurrentStar() const { return {}; }
    virtual std::array<Vec2, 3> GetPositionStar() const { return {}; }
};

} // namespace quorvel
