/*
 * Draws the leaderboard's rows, and the player's card in the same layout. Piece builds the parts
 * and fills the row's fields, and SetupData puts one record into them, taking the reward and the
 * item picture from TournamentManager. The scroller recycles its cells, so SetupData may meet a
 * row that still shows someone else's record.
 */
#include "events/tournament/UserTournament.h"

#include "events/tournament/TournamentManager.h"
#include "theme/Sprites.h"
#include "ui/kit/Kit.h"
#include "ui/ports/DecorationUiPort.h"

namespace quorvel {
namespace {

constexpr float RowHeight = 156;

} // namespace

std::string ShortTournamentName(const std::string& name)
{
    // Characters, not bytes: a UTF-8 sequence is one.
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a character, so every other byte starts one. The list
    // keeps the offsets of those starts.
    for (std::size_t index = 0; index < name.size(); ++index) {
        if ((static_cast<unsigned char>(name[index]) & 0xC0) != 0x80)
            starts.push_back(index);
    }
    if (starts.size() <= 12)
        return name;
    // The ninth character's offset ends the first eight: 13 characters become 8 and the dots,
    // while 12 stay whole. Cutting at a start keeps a character of several bytes in one piece.
    return name.substr(0, starts[8]) + "...";
}

kit::Piece UserTournament::Piece(kit::Out<UserTournament> into, bool isPlayerCard)
{
    using namespace kit;
    // Copies what it captures, because the piece is built after this function has returned.
    const auto fill = [=](SceneObject& object) {
        auto& row = object.Add<UserTournament>();
        const auto small = theme::OneLine(theme::OnPaper(theme::TextSize::Body));
        // The number and the trophy lie in the same place; SetupData shows one or the other.
        const kit::Piece rank =
            Stack(Text{.into = &row.TxtRank, .style = small}, Picture{.into = &row.ImgTrophy, .size = {88, 88}}) |
            Size({104, 108});
        const kit::Piece avatar =
            Stack(Picture{.into = &row.ImgAvatar, .size = {88, 88}},
                  Picture{.into = &row.ImgPlayerTitle, .size = {56, 56}} | At(Anchor::BottomRight, {10, -6})) |
            Size({96, 96});
        const kit::Piece name =
            Row(avatar, Text{.into = &row.TxtName, .style = theme::Aligned(small, Align::Start)} | Grow()) |
            Spacing(Step) | Grow();
        const kit::Piece reward = Row(Picture{.sprite = theme::Emoji::Coin(), .size = {60, 60}},
                                      Text{.into = &row.TxtReward, .style = small}) |
                                  Spacing(Step) | Into(&row.ImgReward);
        const kit::Piece points =
            Row(Picture{.into = &row.ImgItem, .size = {60, 60}}, Text{.into = &row.TxtItemNum, .style = small}) |
            Spacing(Step) | Width(196);
        Group line = ListRow(rank, name, reward, points);
        if (isPlayerCard)
            line.fill = theme::Honey;
        (line | Fill()).Build(object);
        into(row);
    };
    return Stack() | Named(isPlayerCard ? "PlayerCard" : "UserTournament") | Height(RowHeight) | Modifier{fill};
}

void UserTournament::SetupData(const UserTournamentData& row)
{
    const std::string name = row.Name.empty() ? "Player" : row.Name;
    // Shortened before escaping, so that the cut cannot fall inside an escape and escapes do not
    // count towards the length.
    TxtName->SetText(EscapeMarkup(ShortTournamentName(name)));
    // A negative rank or score marks a row without a place, shown as "N/A".
    const bool isRanked = row.Brilliance >= 0 && row.Rank >= 0;
    TxtRank->SetText(isRanked ? std::to_string(row.Rank) : "N/A");
    const bool hasTrophy = row.Rank >= 1 && row.Rank <= 3;
    ImgTrophy->Object().SetActive(hasTrophy);
    TxtRank->Object().SetActive(!hasTrophy);
    if (hasTrophy)
        ImgTrophy->Picture = theme::Ranks::Trophy(row.Rank - 1);
    // A row not yet ranked keeps the badge it had.
    if (row.Rank >= 1)
        ImgPlayerTitle->Picture = theme::Ranks::Title(row.Rank - 1);
    ImgAvatar->Picture = Port<DecorationUiPort>().GetAvatarSprite(row.AvatarId);
    // The board writes its figures plainly, as the tournament's button and prize popup do.
    TxtItemNum->SetText(std::to_string(row.Brilliance));
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    // A reward of 0 hides the coin and the number together, as does a missing manager.
    const int reward = manager ? manager->CalculateReward(row.Rank) : 0;
    ImgReward->SetActive(reward > 0);
    TxtReward->SetText(std::to_string(reward));
    if (manager)
        ImgItem->Picture = manager->GetSprite(TournamentAsset::item);
}

TournamentScrollerItem& TournamentScrollerItem::Build(SceneObject& object)
{
    auto& cell = object.Add<TournamentScrollerItem>();
    (UserTournament::Piece(&cell.Card) | kit::Fill()).Build(object);
    return cell;
}

void TournamentScrollerItem::SetData(const UserTournamentData& row)
{
    Object().SetActive(true);
    Card->SetupData(row);
}

TournamentScroller::TournamentScroller()
{
    // The list lays cells out by this size, so it has to be the height that Piece gives a row.
    cellObject = TournamentScrollerItem::Build;
    defaultCellSize = RowHeight;
    spacing = kit::Step;
}

void TournamentScroller::Init()
{
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    // Without a manager the list is emptied and does not keep its old rows.
    SetCellData(manager ? manager->ListUserTournament : std::vector<UserTournamentData>{});
}

} // namespace quorvel
