#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"

#include <string>
#include <vector>

namespace quorvel {

/// The badge art: the four lists that a team badge's ids index. Every list has at least one entry.
struct TeamBadgeRefConfig {
    std::vector<std::string> iconSprites;
    std::vector<std::string> patternSprites;
    std::vector<std::string> backgroundSprites;
    /// Red, green, blue and alpha, each from 0 to 1.
    std::vector<std::vector<float>> colors;

    // An id outside its list takes the nearest end of it.
    Sprite GetIconSprite(int id) const;
    Sprite GetPatternSprite(int id) const;
    Sprite GetBackgroundSprite(int id) const;
    Color GetColor(int id) const;

    /// The built-in table "TeamBadgeConfig", read once. Throws when it is missing, broken or has an empty list.
    static const TeamBadgeRefConfig& BuiltIn();
};

} // namespace quorvel
