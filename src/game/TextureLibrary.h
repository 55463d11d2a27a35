#pragma once

#include "engine/data/OrderedMap.h"
#include "engine/graphics/Sprite.h"

#include <string>
#include <vector>

namespace quorvel {

struct TextureItem {
    std::string Key;
    Sprite Spr;
};

/// Pictures by name. A look-up never fails: an unknown key gives the placeholder.
class TextureLibrary {
public:
    /// Of two items with one key, the first holds.
    TextureLibrary(const std::vector<TextureItem>& items, Sprite placeholder);

    const Sprite& GetSprite(std::string_view key) const;

private:
    OrderedMap<std::string, Sprite> TextureDic;
    Sprite DummySpr;
};

} // namespace quorvel
