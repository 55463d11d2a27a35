/*
 * Turns the ids stored in a team badge into sprites and a colour. The lists come from an authored
 * record that is loaded and checked on the first call to BuiltIn. The lookups then clamp their id
 * to the list, which works only because that check has refused empty lists.
 */
#include "teams/edit/TeamBadgeRefConfig.h"

#include "engine/data/Record.h"
#include "engine/storage/AuthoredRecord.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel {

QUORVEL_RECORD(TeamBadgeRefConfig, iconSprites, patternSprites, backgroundSprites, colors)

namespace {

template <class T>
const T& Clamped(const std::vector<T>& list, int id)
{
    // With 5 entries, id 9 reads entry 4 and id -1 reads entry 0. An empty list would give clamp
    // an upper bound below its lower one.
    return list.at(std::size_t(std::clamp(id, 0, int(list.size()) - 1)));
}

TeamBadgeRefConfig Load()
{
    TeamBadgeRefConfig config = LoadAuthoredRecord<TeamBadgeRefConfig>("JsonConfig/TeamBadgeConfig");
    // GetColor reads four numbers by plain index, so a colour of any other length is refused here.
    const bool complete = !config.iconSprites.empty() && !config.patternSprites.empty() &&
                          !config.backgroundSprites.empty() && !config.colors.empty() &&
                          std::ranges::all_of(config.colors, [](const auto& color) { return color.size() == 4; });
    if (!complete)
        throw std::runtime_error("The resource JsonConfig/TeamBadgeConfig.json needs an entry in each list, and "
                                 "four numbers to each colour");
    return config;
}

} // namespace

Sprite TeamBadgeRefConfig::GetIconSprite(int id) const
{
    return Sprite::Load(Clamped(iconSprites, id));
}

Sprite TeamBadgeRefConfig::GetPatternSprite(int id) const
{
    return Sprite::Load(Clamped(patternSprites, id));
}

Sprite TeamBadgeRefConfig::GetBackgroundSprite(int id) const
{
    return Sprite::Load(Clamped(backgroundSprites, id));
}

Color TeamBadgeRefConfig::GetColor(int id) const
{
    const std::vector<float>& color = Clamped(colors, id);
    return {color[0], color[1], color[2], color[3]};
}

const TeamBadgeRefConfig& TeamBadgeRefConfig::BuiltIn()
{
    // If Load throws, the static stays uninitialised and the next call tries again.
    static const TeamBadgeRefConfig config = Load();
    return config;
}

} // namespace quorvel
