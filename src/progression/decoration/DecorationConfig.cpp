/*
 * Keeps the decoration catalogue and answers for its pictures, free items and prices.
 * LoadDecorationDataConfig fills each group's built-in list, and a later merge rebuilds the
 * current list from that one with the extra items behind it. An item's id is its index, and a
 * group's Config and Sprites keep the same length, so one id finds both. Loading must come before
 * merging, because the merge starts from the built-in list.
 */
#include "progression/decoration/DecorationConfig.h"

#include "engine/storage/AuthoredRecord.h"
#include "engine/storage/Files.h"
#include "progression/decoration/DecorationArt.h"
#include "progression/decoration/DecorationSetting.h"
#include "utils/math/CalculatingUtils.h"

#include <algorithm>

namespace quorvel {

namespace {

// Null for an id outside the list. The pointer goes straight into the list, so it is good only
// until the list changes.
template <class List>
auto* ItemAt(List& items, int id)
{
    return id >= 0 && id < int(items.size()) ? &items[std::size_t(id)] : nullptr;
}

/// Entry 0 stands in for an id outside the list and for a picture that has not arrived.
Sprite PictureOrFirst(const std::vector<Sprite>& sprites, int id)
{
    if (const Sprite* picture = ItemAt(sprites, id); picture && *picture)
        return *picture;
    // Entry 0 is returned as it is, even when its own picture is empty.
    return sprites.empty() ? Sprite{} : sprites.front();
}

template <class Items>
std::vector<int> FreeIds(const Items& items)
{
    std::vector<int> ids;
    for (const auto& item : items)
        if (item.Free > 0)
            ids.push_back(item.Id.Value);
    return ids;
}

// Overwrites whatever ids the items had, so their order alone decides them.
template <class Items>
void Number(Items& items)
{
    for (std::size_t place = 0; place < items.size(); ++place)
        items[place].Id.Value = int(place);
}

} // namespace

std::vector<Sprite> AvatarRefConfig::Sprites() const
{
    return DecorationArt::Avatars();
}

std::vector<Sprite> ThumbnailRefConfig::Sprites() const
{
    return DecorationArt::Backgrounds();
}

std::vector<Sprite> TileRefConfig::Sprites() const
{
    return DecorationArt::Tiles();
}

template <class TJsonConfig, class TDecorData, class TRefConfig>
void DecorConfigGroup<TJsonConfig, TDecorData, TRefConfig>::Init(std::string_view resourcePath)
{
    Init(LoadAuthoredRecord<TJsonConfig>(resourcePath));
}

template <class TJsonConfig, class TDecorData, class TRefConfig>
void DecorConfigGroup<TJsonConfig, TDecorData, TRefConfig>::Init(TJsonConfig builtIn)
{
    DefaultConfig = std::move(builtIn);
    // Numbered before the copy, so that both lists carry ids; BuiltInSprites in turn needs
    // DefaultConfig in place for its size.
    Number(DefaultConfig.DecorJsonData);
    Config = DefaultConfig;
    Sprites = BuiltInSprites();
}

template <class TJsonConfig, class TDecorData, class TRefConfig>
std::vector<Sprite> DecorConfigGroup<TJsonConfig, TDecorData, TRefConfig>::BuiltInSprites() const
{
    // One a built-in item, so that the extra items' slots follow at their ids.
    std::vector<Sprite> sprites = DefaultRefConfig.Sprites();
    // Surplus pictures are cut and missing ones become empty sprites.
    sprites.resize(DefaultConfig.DecorJsonData.size());
    return sprites;
}

// With 14 built-in items and 2 extra ones, the extras get ids 14 and 15 and two empty picture
// slots. Pictures placed after an earlier merge are dropped with the old list, so their owner has
// to place them again.
template <class TJsonConfig, class TDecorData, class TRefConfig>
void DecorConfigGroup<TJsonConfig, TDecorData, TRefConfig>::MergeExtraDecorSaleItemWithDefault(
    const std::vector<TDecorData>& extra)
{
    Sprites = BuiltInSprites();
    Sprites.resize(Sprites.size() + extra.size());
    Config = DefaultConfig;
    for (TDecorData item : extra) {
        item.IsDecorSaleItem.Value = true;
        Config.DecorJsonData.push_back(std::move(item));
    }
    Number(Config.DecorJsonData);
}

// The member templates are defined in this file, so other files can link only to the groups
// instantiated here; a new kind of group needs its own line.
template struct DecorConfigGroup<TileDecorationJsonConfig, TileDecorationData, TileRefConfig>;
template struct DecorConfigGroup<BGDecorationJsonConfig, BGDecorationData, ThumbnailRefConfig>;
template struct DecorConfigGroup<AvatarDecorationJsonConfig, AvatarDecorationData, AvatarRefConfig>;

// Running this again returns all three groups to their built-in items and drops merged extras.
void DecorationConfig::LoadDecorationDataConfig()
{
    PathBGLocal = "background/";
    SpriteBGLocalFree = DecorationArt::FullSizeBackgrounds();
    BGConfigGroup.Init(DefaultBGConfigResourcePath);
    TileConfigGroup.Init(DefaultTileConfigResourcePath);
    AvatarConfigGroup.Init(DefaultAvatarConfigResourcePath);
}

Sprite DecorationConfig::GetSpriteRef(DecorGroup group, int id) const
{
    switch (group) {
    case DecorGroup::Background: return GetImgThumb(id);
    case DecorGroup::Tile: return GetImgTile(id);
    case DecorGroup::Avatar: return GetImgAvatar(id);
    }
    return {};
}

Sprite DecorationConfig::GetImgAvatar(int id) const
{
    return PictureOrFirst(AvatarConfigGroup.Sprites, id);
}

Sprite DecorationConfig::GetImgThumb(int id) const
{
    return PictureOrFirst(BGConfigGroup.Sprites, id);
}

Sprite DecorationConfig::GetImgTile(int id) const
{
    return PictureOrFirst(TileConfigGroup.Sprites, id);
}

Sprite DecorationConfig::GetBigBackground(int id) const
{
    // The list's size serves as the index for "none" and fails the next check, as do 0 and 2 while
    // nothing is loaded.
    const std::size_t entry = id == 0 ? 0 : id == DecorationSetting::BGFreeTutorialId ? 2 : SpriteBGLocalFree.size();
    return entry < SpriteBGLocalFree.size() ? SpriteBGLocalFree[entry] : Sprite{};
}

bool DecorationConfig::IsStrokeLetter(int tileId) const
{
    const auto& tiles = TileConfigGroup.Config.DecorJsonData;
    const TileDecorationData* tile = ItemAt(tiles, tileId);
    // With an empty list this is still null, and the answer is false.
    tile = tile ? tile : ItemAt(tiles, 0);
    return tile && tile->HasStroke != 0;
}

bool DecorationConfig::IsChangeLetterBoxLight(int bgId) const
{
    const auto& backgrounds = BGConfigGroup.Config.DecorJsonData;
    const BGDecorationData* background = ItemAt(backgrounds, bgId);
    background = background ? background : ItemAt(backgrounds, 0);
    return background && background->LetterBox != 0;
}

std::vector<int> DecorationConfig::GetAvatarFree() const
{
    return FreeIds(AvatarConfigGroup.Config.DecorJsonData);
}

std::vector<int> DecorationConfig::GetBackgroundFree() const
{
    return FreeIds(BGConfigGroup.Config.DecorJsonData);
}

std::vector<int> DecorationConfig::GetTileFree() const
{
    return FreeIds(TileConfigGroup.Config.DecorJsonData);
}

int DecorationConfig::GetNormalPrice(DecorGroup group, DecorationType type) const
{
    const std::vector<int>& prices = group == DecorGroup::Background ? DecorPrices.BgPrices
                                     : group == DecorGroup::Tile     ? DecorPrices.TilePrices
                                                                     : DecorPrices.AvatarPrices;
    // The type's numeric value is the index into the price list, so the enum's order and the
    // list's must agree.
    const int* price = ItemAt(prices, int(type));
    return price ? *price : 0;
}

float DecorationConfig::GetSalePercent(DecorGroup group, DecorationType type) const
{
    // Calling an empty std::function would throw, hence the test.
    return SaleFraction ? SaleFraction(group, type) : 0;
}

int DecorationConfig::GetPrice(DecorGroup group, DecorationType type) const
{
    const int normal = GetNormalPrice(group, type);
    const float fraction = GetSalePercent(group, type);
    // Without a sale the listed price is returned untouched, with no trip through float.
    return fraction > 0 ? SalePrice(normal, fraction) : normal;
}

// Half off 25 is 12.5 and becomes 12, half off 27 is 13.5 and becomes 14; a fraction of 1 makes
// the item cost 0.
int SalePrice(int normal, float fraction)
{
    return CustomUtils::CalculatingUtils::Round((1.0f - fraction) * float(normal));
}

} // namespace quorvel
