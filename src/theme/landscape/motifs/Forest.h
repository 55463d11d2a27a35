#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

/// Tree trunks that run out of the top of the picture, leaving a clearing in the middle.
struct Trunks {
    float width = 30;
    float clearing = 100;
    bool birch = false;
    void operator()(Easel& easel) const;
};

/// The underside of a forest's crown.
struct Canopy {
    float y = 200;
    float depth = 1;
    void operator()(Easel& easel) const;
};

} // namespace quorvel::landscape
