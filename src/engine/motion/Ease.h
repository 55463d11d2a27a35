#pragma once

namespace quorvel {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutQuint,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

/// Maps 0 to 0 and 1 to 1; some curves overshoot in between.
float Evaluate(Ease ease, float t);

} // namespace quorvel
