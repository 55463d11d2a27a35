/*
 * Loads the badge art's record from its resource and turns a color id into a Color, with the id
 * clamped by the header.
 */
#include "teams/records/TeamBadgeRefConfig.h"

#include "engine/storage/AuthoredRecord.h"

#include <algorithm>

namespace quorvel {

TeamBadgeRefConfig TeamBadgeRefConfig::Load()
{
    return LoadAuthoredRecord<TeamBadgeRefConfig>(Resource);
}

Color TeamBadgeRefConfig::GetColor(int id) const
{
    const std::vector<float> rgba = Clamped(colors, id);
    // Fills missing channels with 1, so {0.5, 0} gives {0.5, 0, 1, 1} and an empty color list
    // gives opaque white.
    const auto at = [&](std::size_t index) { return index < rgba.size() ? rgba[index] : 1.0f; };
    return {at(0), at(1), at(2), at(3)};
}

} // namespace quorvel
