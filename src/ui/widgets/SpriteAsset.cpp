/*
 * Looks a sprite up by walking the list in order until a key matches; a miss yields an empty
 * sprite.
 */
#include "ui/widgets/SpriteAsset.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace quorvel {

Sprite SpriteAsset::GetSpriteName(std::string_view name) const
{
    if (const auto found = std::ranges::find(Sprites, name, &TextureItem::Key); found != Sprites.end())
        return found->Spr;
    Log::Error(fmt::format("no image found :{}", name));
    return {};
}

} // namespace quorvel
