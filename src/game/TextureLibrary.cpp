/*
 * Copies the items into a map once, at construction. Look-ups then hand out references into the
 * library, so a result must not outlive it.
 */
#include "game/TextureLibrary.h"

namespace quorvel {

TextureLibrary::TextureLibrary(const std::vector<TextureItem>& items, Sprite placeholder)
    : DummySpr(std::move(placeholder))
{
    for (const auto& [key, sprite] : items) {
        if (!TextureDic.contains(key))
            TextureDic[key] = sprite;
    }
}

const Sprite& TextureLibrary::GetSprite(std::string_view key) const
{
    const auto found = TextureDic.find(key);
    return found == TextureDic.end() ? DummySpr : found->second;
}

} // namespace quorvel
