#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

/// Still water below the horizon, which mirrors the layers of its far shore.
struct Lake {
    std::vector<Motif> shore;
    void operator()(Easel& easel) const;
};

/// Open water below the horizon.
void Sea(Easel& easel);

/// One row of waves.
struct Swell {
    float y = 1200;
    float depth = 0.6f;
    float height = 26;
    void operator()(Easel& easel) const;
};

/// Falls from the middle of its lip down to the horizon.
struct Waterfall {
    Vec2 lip;
    float width = 170;
    void operator()(Easel& easel) const;
};

/// Sand in the foreground, with surf along it.
struct Beach {
    float y = 1300;
    void operator()(Easel& easel) const;
};

} // namespace quorvel::landscape
