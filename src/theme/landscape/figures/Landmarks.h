#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

void Lighthouse(Easel& easel);
void Windmill(Easel& easel);
void Castle(Easel& easel);
void Pagoda(Easel& easel);
void Snowman(Easel& easel);
void Fence(Easel& easel);

/// The bridges are many times wider than they are tall.
void Footbridge(Easel& easel);
void Viaduct(Easel& easel);
void SuspensionBridge(Easel& easel);

} // namespace quorvel::landscape
