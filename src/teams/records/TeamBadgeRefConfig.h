#pragma once

#include "engine/core/Color.h"
#include "engine/data/Record.h"
#include "engine/graphics/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quorvel {

/// The badge art: the four lists that a TeamBadge's ids index. Each holds at least one entry.
struct TeamBadgeRefConfig {
    std::vector<std::string> iconSprites;
    std::vector<std::string> patternSprites;
    std::vector<std::string> backgroundSprites;
    /// RGBA, each from 0 to 1.
    std::vector<std::vector<float>> colors;

    static constexpr std::string_view Resource = "JsonConfig/TeamBadgeConfig";
    static TeamBadgeRefConfig Load();

    // An id out of range takes the nearest end of its list.
    std::string GetIconSpriteName(int id) const { return Clamped(iconSprites, id); }
    std::string GetPatternSpriteName(int id) const { return Clamped(patternSprites, id); }
    std::string GetBackgroundSpriteName(int id) const { return Clamped(backgroundSprites, id); }
    Sprite GetIconSprite(int id) const { return Sprite::Load(GetIconSpriteName(id)); }
    Sprite GetPatternSprite(int id) const { return Sprite::Load(GetPatternSpriteName(id)); }
    Sprite GetBackgroundSprite(int id) const { return Sprite::Load(GetBackgroundSpriteName(id)); }
    Color GetColor(int id) const;

private:
    template <class T>
    static T Clamped(const std::vector<T>& list, int id)
    {
        if (list.empty())
            return T{};
        return list[std::size_t(std::clamp(id, 0, int(list.size()) - 1))];
    }
};
QUORVEL_RECORD(TeamBadgeRefConfig, iconSprites, patternSprites, backgroundSprites, colors)

} // namespace quorvel
