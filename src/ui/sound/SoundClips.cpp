/*
 * Turns a clip series into the name of one clip, by index or by chance.
 */
#include "ui/sound/SoundClips.h"

#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {

std::string ClipSeries::At(int index) const
{
    // With a Count of 3, index 7 becomes 2 and -1 becomes 0.
    return fmt::format("{}-{}", Stem, std::clamp(index, 0, Count - 1));
}

std::string ClipSeries::Any() const
{
    return At(EffectsRandom().Range(0, Count));
}

} // namespace quorvel
