#pragma once

#include "engine/graphics/Sprite.h"
#include "progression/decoration/DecorationRecords.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// The pictures of one group's built-in items: entry i is item i's.
struct SpriteRefConfig {
    virtual ~SpriteRefConfig() = default;
    virtual std::vector<Sprite> Sprites() const = 0;
};
struct AvatarRefConfig : SpriteRefConfig {
    std::vector<Sprite> Sprites() const override;
};
/// The backgrounds' small pictures, for cards and store cells.
struct ThumbnailRefConfig : SpriteRefConfig {
    std::vector<Sprite> Sprites() const override;
};
struct TileRefConfig : SpriteRefConfig {
    std::vector<Sprite> Sprites() const override;
};

/// One group of items: the built-in list, and the current one, which the cloud catalogue's extra items lengthen.
template <class TJsonConfig, class TDecorData, class TRefConfig>
struct DecorConfigGroup {
    explicit DecorConfigGroup(quorvel::DecorGroup group) : DecorGroup(group) {}

    /// Reads the built-in list of an authored resource and numbers its items.
    void Init(std::string_view resourcePath);
    void Init(TJsonConfig builtIn);
    /// The built-in items followed by `extra`, numbered anew, so that applying a catalogue again replaces the last
    /// merge. The extra items' pictures start empty: their owner places them as they arrive.
    void MergeExtraDecorSaleItemWithDefault(const std::vector<TDecorData>& extra);

    /// The built-in pictures, one a built-in item.
    std::vector<Sprite> BuiltInSprites() const;

    TRefConfig DefaultRefConfig;
    std::vector<Sprite> Sprites;
    TJsonConfig DefaultConfig;
    TJsonConfig Config;
    quorvel::DecorGroup DecorGroup;
};
using TileConfigGroup = DecorConfigGroup<TileDecorationJsonConfig, TileDecorationData, TileRefConfig>;
using BGConfigGroup = DecorConfigGroup<BGDecorationJsonConfig, BGDecorationData, ThumbnailRefConfig>;
using AvatarConfigGroup = DecorConfigGroup<AvatarDecorationJsonConfig, AvatarDecorationData, AvatarRefConfig>;

/// The decoration catalogue: the three groups, their pictures, colours and prices.
class DecorationConfig {
public:
    static constexpr std::string_view DefaultBGConfigResourcePath = "JsonConfig/BGDataConfig";
    static constexpr std::string_view DefaultTileConfigResourcePath = "JsonConfig/TileDataConfig";
    static constexpr std::string_view DefaultAvatarConfigResourcePath = "JsonConfig/AvatarDataConfig";

    void LoadDecorationDataConfig();

    /// No picture for a group that is none of the three.
    Sprite GetSpriteRef(DecorGroup group, int id) const;
    /// An id outside the list, or one whose picture has not arrived, shows item 0's.
    Sprite GetImgAvatar(int id) const;
    Sprite GetImgThumb(int id) const;
    Sprite GetImgTile(int id) const;
    /// The full-size picture of background 0 or of the lesson's free background, which come with the game; empty for
    /// any other, whose full-size picture is fetched from the catalogue's folder.
    Sprite GetBigBackground(int id) const;

    /// Both fall back to item 0 for an id outside the list.
    bool IsStrokeLetter(int tileId) const;
    bool IsChangeLetterBoxLight(int bgId) const;

    std::vector<int> GetAvatarFree() const;
    std::vector<int> GetBackgroundFree() const;
    std::vector<int> GetTileFree() const;

    /// 0 for a tier beyond the group's price list.
    int GetNormalPrice(DecorGroup group, DecorationType type) const;
    /// The fraction off while a sale works, else 0.
    float GetSalePercent(DecorGroup group, DecorationType type) const;
    int GetPrice(DecorGroup group, DecorationType type) const;
    template <class Item>
    int GetPrice(DecorGroup group, const Item& item) const
    {
        return GetPrice(group, item.Type);
    }

    /// Where the sale's fraction comes from; none means no sale.
    std::function<float(DecorGroup, DecorationType)> SaleFraction;

    /// The data folder's cache of downloaded full-size backgrounds.
    std::string PathBGLocal;
    /// The full-size backgrounds that come with the game: entry 0 is background 0, entry 2 the lesson's free one;
    /// entry 1 has no use.
    std::vector<Sprite> SpriteBGLocalFree;
    TileConfigGroup TileConfigGroup{DecorGroup::Tile};
    BGConfigGroup BGConfigGroup{DecorGroup::Background};
    AvatarConfigGroup AvatarConfigGroup{DecorGroup::Avatar};
    quorvel::DecorPrices DecorPrices;
};

/// The price after a sale of `fraction` off, to the nearest coin, halves to the even one.
int SalePrice(int normal, float fraction);

} // namespace quorvel
