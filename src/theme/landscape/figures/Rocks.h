#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

/// A snow-capped cone, about three times as wide as it is tall.
void Volcano(Easel& easel);
void Iceberg(Easel& easel);
void IceFloe(Easel& easel);

/// The rest take the colour of the land.
void Mesa(Easel& easel);
void Pinnacle(Easel& easel);
void RockArch(Easel& easel);
void Boulder(Easel& easel);
void StandingStone(Easel& easel);
/// Two standing stones under a third.
void StoneGate(Easel& easel);
/// A ledge that juts out to the right, its top at the figure's full height.
void Crag(Easel& easel);

} // namespace quorvel::landscape
