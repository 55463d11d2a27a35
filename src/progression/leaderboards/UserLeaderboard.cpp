#include "progression/leaderboards/UserLeaderboard.h"

#include "events/tournament/UserTournament.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "theme/Sprites.h"
#include "ui/kit/Kit.h"
#include "utils/values/OtherUtils.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {
namespace {

constexpr float RowHeight = 156;

Ref<DecorationManager> Decoration()
{
    return DecorationManager::Instance();
}

/// A small letter tile in a player's tile.
kit::Piece SampleTile(Ref<Image>* image, Ref<TextLabel>* letter, const char* text)
{
    using namespace kit;
    return Stack(Picture{.into = image, .size = {64, 64}},
                 Text{.into = letter, .text = text, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))}) |
           Size({64, 64});
}

} // namespace

kit::Piece UserLeaderboard::Piece(kit::Out<UserLeaderboard> into, bool isPlayerCard,
                                  std::function<UserLeaderboard&(SceneObject&)> make)
{
    using namespace kit;
    const auto fill = [=](SceneObject& object) {
        UserLeaderboard& card = make ? make(object) : object.Add<UserLeaderboard>();
        const auto body = theme::OneLine(theme::OnPaper(theme::TextSize::Body));
        const auto small = theme::OneLine(theme::OnPaper(theme::TextSize::Small));
        const kit::Piece rank =
            Stack(Text{.into = &card.TxtRank, .style = body}, Picture{.into = &card.ImgTrophy, .size = {80, 80}}) |
            Size({96, 108});
        // The avatar stands on the background the player wears.
        // Each of the three opens the item it shows, to buy or to put on: the background from anywhere on the row
        // that is not the avatar or the tile.
        const auto item = [&card](const char* name, DecorGroup group, kit::Piece look) {
            return Pressable{.name = name, .look = look, .onClick = [&card, group] { card.onClickDecorItem(group); }};
        };
        const kit::Piece avatar =
            item("CardAvatar", DecorGroup::Avatar,
                 Stack(Picture{.into = &card.ImgBackground, .size = {96, 128}},
                       Picture{.into = &card.ImgAvatar, .size = {84, 84}},
                       Picture{.into = &card.ImgPlayerTitle, .size = {48, 48}} | At(Anchor::BottomRight, {-4, -4})) |
                     Size({128, 128}));
        const kit::Piece who = Column(Text{.into = &card.TxtName, .style = theme::Aligned(body, Align::Start)},
                                      Text{.into = &card.TxtLevel, .style = theme::Aligned(small, Align::Start)}) |
                               Grow();
        const kit::Piece tiles =
            item("CardTile", DecorGroup::Tile,
                 Row(SampleTile(&card.ImgTile, &card.TxtTile, "A"), SampleTile(&card.ImgTile2, &card.TxtTile2, "B")) |
                     Spacing(4) | Along(Align::Center) | Across(Align::Center)) |
            Size({136, 128});
        const kit::Piece score = Row(Picture{.sprite = theme::Emoji::Brilliance(), .size = {56, 56}},
                                     Text{.into = &card.TxtBrilliance, .style = body}) |
                                 Spacing(4) | Width(230);
        // Little room above and below, for the avatar and the tiles to be easy to tap.
        // The player's own card has its name typed in place: the tiles stand over the score, to leave it room.
        Group line = isPlayerCard ? ListRow(rank, avatar, who, Column(tiles, score) | Spacing(0))
                                  : ListRow(rank, avatar, who, tiles, score);
        line.layout->padding = Insets::Symmetric(3 * Step, Step / 2);
        if (isPlayerCard)
            line.fill = theme::Honey;
        (Stack(item("CardBackground", DecorGroup::Background, Stack() | Fill()) | Fill(), line | Fill()) | Fill())
            .Build(object);
        if (into)
            into(card);
    };
    return Stack() | Named(isPlayerCard ? "PlayerCard" : "UserLeaderboard") | Height(RowHeight) | Modifier{fill};
}

void UserLeaderboard::SetupData(const UserLeaderboardData& data, bool isDecor, bool isCurrentPlayer)
{
    userData = data;
    TxtName->SetText(EscapeMarkup(ShortTournamentName(data.Name)));
    if (const Ref<DecorationManager> decoration = Decoration()) {
        ImgBackground->Picture = decoration->GetSpriteRef(DecorGroup::Background, data.BGId);
        ImgAvatar->Picture = decoration->GetSpriteRef(DecorGroup::Avatar, data.AvatarId);
        ImgTile->Picture = ImgTile2->Picture = decoration->GetSpriteRef(DecorGroup::Tile, data.TileId);
    }
    ImgBackground->Type = ImageType::Cover;
    SetupColorTile(data.TileId, isCurrentPlayer);

    TxtRank->Object().SetActive(!isDecor);
    const bool isRanked = data.Brilliance > 0 && data.Rank >= 0;
    TxtRank->SetText(isRanked ? CustomUtils::OtherUtils::FormatThousand(data.Rank) : "N/A");
    // The decoration screen's card has no rank number, but wears the trophy of its rank all the same.
    const bool hasTrophy = isRanked && data.Rank >= 1 && data.Rank <= theme::Ranks::TrophyCount;
    ImgTrophy->Object().SetActive(hasTrophy);
    if (hasTrophy) {
        TxtRank->Object().SetActive(false);
        ImgTrophy->Picture = theme::Ranks::Trophy(data.Rank - 1);
    }
    // A reused row shows no title of the row it showed before: a row without a place of its own wears none.
    const bool hasTitle = isRanked && data.Rank >= 1;
    ImgPlayerTitle->Object().SetActive(hasTitle);
    if (hasTitle)
        ImgPlayerTitle->Picture = theme::Ranks::Title(data.Rank - 1);
    TxtLevel->SetText(fmt::format("Level {}", data.Level));
    TxtBrilliance->SetText(CustomUtils::OtherUtils::FormatThousand(std::max(data.Brilliance, 0)));
}

void UserLeaderboard::SetupColorTile(int tileId, bool isCurrentPlayer)
{
    if (const Ref<DecorationManager> decoration = Decoration())
        TxtTile->Tint = TxtTile2->Tint = decoration->GetColorTextCurrentTile(isCurrentPlayer ? -1 : tileId);
}

void UserLeaderboard::onClickDecorItem(DecorGroup group)
{
    if (OnClickDecorItem)
        return OnClickDecorItem(group);
    const Ref<DecorationManager> decoration = Decoration();
    if (!decoration)
        return;
    const int id = group == DecorGroup::Background ? userData.BGId
                   : group == DecorGroup::Tile     ? userData.TileId
                                                   : userData.AvatarId;
    // What the card shows is what is offered: an item that this catalogue lacks is never sold as another.
    const std::optional<DecorationData> item = decoration->FindDecorationData(group, id);
    const DecorationData data = item.value_or(DecorationData{.Id = id});
    PopupDecorType kind = PopupDecorType::Confirm;
    if (decoration->IsDecorItemBought(group, id) && item)
        kind = PopupDecorType::Use;
    else if (!decoration->IsCurrentDecorItemAvailableForBuy(group, item))
        kind = PopupDecorType::NotAvailable;
    else if (UserProfile::Instance()->Coin() < decoration->DecorConfigIns.GetPrice(group, data.Type))
        kind = PopupDecorType::NotEnoughCoin;
    UIWrapper::OpenPopupConfirmDecor(kind, group, decoration->GetSpriteRef(group, id), data,
                                     OpenUIPopupConfirmDecorFrom::Leaderboard);
}

LeaderboardScrollerItem& LeaderboardScrollerItem::Build(SceneObject& object)
{
    auto& cell = object.Add<LeaderboardScrollerItem>();
    (UserLeaderboard::Piece(&cell.Card) | kit::Fill()).Build(object);
    return cell;
}

void LeaderboardScrollerItem::SetData(const UserLeaderboardData& row)
{
    Object().SetActive(true);
    Card->SetupData(row, false, false);
    if (OnShown)
        OnShown(row);
}

LeaderboardScroller::LeaderboardScroller()
{
    cellObject = [this](SceneObject& object) -> ReuseScroller::BaseCell<UserLeaderboardData>& {
        LeaderboardScrollerItem& cell = LeaderboardScrollerItem::Build(object);
        cell.OnShown = [this](const UserLeaderboardData& row) {
            // The last row of the pages loaded asks for the next one, up to the most that a board shows.
            if (nextIndexLoadLdb > 0 && row.Rank == nextIndexLoadLdb && OnNeedPage) {
                const int from = std::exchange(nextIndexLoadLdb, 0);
                OnNeedPage(from);
            }
        };
        return cell;
    };
    defaultCellSize = RowHeight;
    spacing = kit::Step;
}

std::vector<UserLeaderboardData> LeaderboardScroller::TakeRows(bool isAllTime, bool isWorldWide)
{
    isAllTimeTab = isAllTime;
    isWorldWideTab = isWorldWide;
    nextIndexLoadLdb = 0;
    const Ref<LeaderboardManager> manager = LeaderboardManager::Instance();
    if (!manager)
        return {};
    const LeaderboardInfoGroup& group = manager->Groups.Get(isAllTime, isWorldWide);
    const int next = (group.IndexLoad + 1) * DecorationSetting::NumberLdbLoadOneTime;
    nextIndexLoadLdb = next < DecorationSetting::MaxNumberItemLeaderboard ? next : 0;
    // The last page asked for runs past the most that a board lists; those rows are never shown.
    const std::size_t shown = std::min(group.ListUser.size(), std::size_t(DecorationSetting::MaxNumberItemLeaderboard));
    return {group.ListUser.begin(), group.ListUser.begin() + std::ptrdiff_t(shown)};
}

void LeaderboardScroller::Init(bool isAllTime, bool isWorldWide)
{
    SetCellData(TakeRows(isAllTime, isWorldWide));
}

void LeaderboardScroller::ShowNextPage(bool isAllTime, bool isWorldWide, int askedAtRank)
{
    CellData() = TakeRows(isAllTime, isWorldWide);
    ReloadData(false);
    const std::vector<UserLeaderboardData>& rows = CellData();
    const auto asked = std::ranges::find(rows, askedAtRank, &UserLeaderboardData::Rank);
    if (asked == rows.end())
        return;
    // The row above the one that asked, its middle at four tenths of the way down the list.
    const int above = std::max(int(asked - rows.begin()) - 1, 0);
    const float middle = contentPadding.top + float(above) * (defaultCellSize + spacing) + defaultCellSize / 2;
    Scroller().GlideTo(middle - 0.4f * Scroller().ViewportLength());
}

} // namespace quorvel
