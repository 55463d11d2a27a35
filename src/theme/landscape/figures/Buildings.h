#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

/// A house with walls and a roof in one of the colours each. Its windows are lit when the light is poor.
struct House {
    std::vector<Pigment> walls{Plaster};
    std::vector<Pigment> roofs{0xC9553F};
    void operator()(Easel& easel) const;
};

struct Church {
    Pigment roof = 0xC9553F;
    void operator()(Easel& easel) const;
};

/// Flat-roofed and whitewashed, now and then with a blue dome.
void IslandHouse(Easel& easel);
void Cabin(Easel& easel);
void Barn(Easel& easel);
void Skyscraper(Easel& easel);
void Tent(Easel& easel);
void Igloo(Easel& easel);

} // namespace quorvel::landscape
