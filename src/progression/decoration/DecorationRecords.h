#pragma once

#include "engine/data/Record.h"
#include "game/hubs/GameTypes.h"

#include <string>
#include <vector>

namespace quorvel {

/// An item's price tier: the index into its group's price list and into a sale's percents for that group.
enum class DecorationType { Type0, Type1, Type2 };

// The three kinds of item share their first fields, in the same order, so that the catalogue's JSON reads alike for
// each; what only one group needs follows them. `Id` is an item's place in its group's list, never read from JSON:
// saves hold these places, so a list only ever grows at its end.

/// An avatar.
struct AvatarDecorationData {
    /// Above 0: every player owns it from the start.
    int Free = 0;
    DecorationType Type = DecorationType::Type0;
    /// The label of its store cell.
    std::string Name;
    /// The file of its picture in the remote folder of its group, for the items that only the cloud catalogue has.
    std::string AssetName;
    NotStored<int> Id;
    NotStored<bool> IsDecorSaleItem;
};
QUORVEL_RECORD(AvatarDecorationData, Free, Type, Name, AssetName)

/// A letter tile of the board.
struct TileDecorationData {
    int Free = 0;
    DecorationType Type = DecorationType::Type0;
    std::string Name;
    std::string AssetName;
    NotStored<int> Id;
    NotStored<bool> IsDecorSaleItem;
    /// The colour of the letters on it, as "#RRGGBB".
    std::string TextColorForTile;
    /// Non-zero: its letters get an outline, of `StrokeColor`.
    int HasStroke = 0;
    std::string StrokeColor;
};
QUORVEL_RECORD(TileDecorationData, Free, Type, Name, AssetName, TextColorForTile, HasStroke, StrokeColor)

/// A background of the main screens.
struct BGDecorationData {
    int Free = 0;
    DecorationType Type = DecorationType::Type0;
    std::string Name;
    std::string AssetName;
    NotStored<int> Id;
    NotStored<bool> IsDecorSaleItem;
    /// Non-zero: the board's empty letter boxes take their light face over it.
    int LetterBox = 0;
    /// The colour of texts drawn over it, as "#RRGGBB".
    std::string TextColorForBG;
};
QUORVEL_RECORD(BGDecorationData, Free, Type, Name, AssetName, LetterBox, TextColorForBG)

/// One item of a group as the store and the collection show it, whatever its group.
struct DecorationData {
    int Id = 0;
    DecorationType Type = DecorationType::Type0;
    std::string Name;
    bool IsDecorSaleItem = false;
};

/// The built-in list of one group, as authored: `{"DecorJsonData": [...]}`.
template <class T>
struct DecorationDatas {
    std::vector<T> DecorJsonData;
};
using BGDecorationJsonConfig = DecorationDatas<BGDecorationData>;
using TileDecorationJsonConfig = DecorationDatas<TileDecorationData>;
using AvatarDecorationJsonConfig = DecorationDatas<AvatarDecorationData>;
BOOST_DESCRIBE_STRUCT(BGDecorationJsonConfig, (), (DecorJsonData))
BOOST_DESCRIBE_STRUCT(TileDecorationJsonConfig, (), (DecorJsonData))
BOOST_DESCRIBE_STRUCT(AvatarDecorationJsonConfig, (), (DecorJsonData))

/// Coins by price tier.
struct DecorPrices {
    std::vector<int> AvatarPrices{120};
    std::vector<int> TilePrices{300, 500, 1600};
    std::vector<int> BgPrices{400, 700, 2000};
};
QUORVEL_RECORD(DecorPrices, AvatarPrices, TilePrices, BgPrices)

/// The cloud catalogue: prices, and the items that only sales offer, appended to the built-in lists.
struct DecorConfig {
    quorvel::DecorPrices DecorPrices;
    std::vector<TileDecorationData> TileDecorationDatas;
    std::vector<BGDecorationData> BgDecorationDatas;
    std::vector<AvatarDecorationData> AvatarDecorationDatas;
    std::string TileFolderAssetLink;
    std::string AvatarFolderAssetLink;
    std::string BGFolderAssetLink;
    /// Full-size backgrounds, one file a background id: "<id>.png".
    std::string BigBGFolderAssetLink;
};
QUORVEL_RECORD(DecorConfig, DecorPrices, TileDecorationDatas, BgDecorationDatas, AvatarDecorationDatas,
               TileFolderAssetLink, AvatarFolderAssetLink, BGFolderAssetLink, BigBGFolderAssetLink)

/// What the player did during one occurrence of a decoration sale.
struct DecorSaleEventData {
    /// The occurrence these flags belong to.
    std::string EventId;
    bool Introduced = false;
    bool TrackedStartDecor = false;
    bool TileShown = false;
    bool BgShown = false;
    bool AvatarShown = false;
};
QUORVEL_RECORD(DecorSaleEventData, EventId, Introduced, TrackedStartDecor, TileShown, BgShown, AvatarShown)

/// The player's decoration profile. Ids are catalogue places; the owned lists hold the latest purchase first.
struct UserInfoData {
    std::string Name = "Player_";
    int CurrentTile = 0;
    int CurrentBG = 0;
    int CurrentAvatar = 1;
    std::vector<int> BGId;
    std::vector<int> AvatarId;
    std::vector<int> TileId;
    /// The highest level as last copied here, for the cloud copy.
    int Level = 0;
    DecorSaleEventData EventData;
};
QUORVEL_RECORD(UserInfoData, Name, CurrentTile, CurrentBG, CurrentAvatar, BGId, AvatarId, TileId, Level, EventData)

} // namespace quorvel
