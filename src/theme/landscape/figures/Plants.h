/*
 * Declares plant figures that draw themselves onto an Easel; Flower is a callable struct rather
 * than a function, so that petals and heart can differ per use.
 */
#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

/// Silhouettes, in the colour of the land.
void Grass(Easel& easel);
void Reeds(Easel& easel);

struct Flower {
    std::vector<Pigment> petals{Crimson};
    Pigment heart = Charcoal;
    void operator()(Easel& easel) const;
};

void Sunflower(Easel& easel);
void LilyPad(Easel& easel);
void WaterLily(Easel& easel);
void Toadstool(Easel& easel);
void Fern(Easel& easel);
void Pumpkin(Easel& easel);
void HayBale(Easel& easel);

} // namespace quorvel::landscape
