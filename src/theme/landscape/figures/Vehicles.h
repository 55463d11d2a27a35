#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

void Balloon(Easel& easel);
void Sailboat(Easel& easel);
void TallShip(Easel& easel);
void Canoe(Easel& easel);
/// Runs to the right, under its own steam.
void Train(Easel& easel);
/// With a long stretch of its cable.
void CableCar(Easel& easel);
/// The origin is its lower tip; tail and string trail to the left.
void Kite(Easel& easel);
void SkyLantern(Easel& easel);

} // namespace quorvel::landscape
