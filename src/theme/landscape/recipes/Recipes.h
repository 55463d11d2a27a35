#pragma once

#include "theme/landscape/Recipe.h"

#include <array>

namespace quorvel::landscape {

/// Backgrounds keep their upper half quiet and dark enough for white text and paper tiles.
Recipe Home();
Recipe Daily();
std::vector<Recipe> Chapters();

/// The gallery, a quarter of the year at a time and four pictures a month. Saves hold the pictures' numbers: never
/// reorder them.
using Quarter = std::array<Recipe, 12>;
Quarter JanuaryToMarch();
Quarter AprilToJune();
Quarter JulyToSeptember();
Quarter OctoberToDecember();

} // namespace quorvel::landscape
