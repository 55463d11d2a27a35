#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

/// One landscape. Its name seeds everything that is left to chance, so it looks the same on every run and machine.
struct Recipe {
    std::string_view Name;
    Mood Colors;
    /// The y at which the sky's gradient ends.
    float Horizon;
    /// From the back to the front.
    std::vector<Motif> Layers;

    std::string ToSvg() const;
};

} // namespace quorvel::landscape
