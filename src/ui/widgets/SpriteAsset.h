#pragma once

#include "game/TextureLibrary.h"

namespace quorvel {

/// A set of pictures that data refers to by name.
struct SpriteAsset {
    /// The first of that name; when there is none, an error is logged and the sprite is empty.
    Sprite GetSpriteName(std::string_view name) const;

    std::vector<TextureItem> Sprites;
};

} // namespace quorvel
