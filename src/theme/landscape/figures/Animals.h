#pragma once

#include "theme/landscape/Easel.h"

/// All face right.
namespace quorvel::landscape {

/// Silhouettes, in the colour of the land.
void Bird(Easel& easel);
/// A skein that trails to the left of the origin.
void Geese(Easel& easel);
void Stag(Easel& easel);
void Camel(Easel& easel);
void Giraffe(Easel& easel);
void Wolf(Easel& easel);

void Sheep(Easel& easel);
void Crane(Easel& easel);
void Swan(Easel& easel);
void Penguin(Easel& easel);
void PolarBear(Easel& easel);
void Fox(Easel& easel);
void WhaleTail(Easel& easel);

} // namespace quorvel::landscape
