/*
 * Fills the scrolling member list of a team and lets its admin remove a member by tapping the row.
 * A team record is copied into the list component, which derives the entries and reloads the view;
 * the view then asks back for one cell per index. A tap runs the other way: the cell asks the list
 * whether the player is the admin, and a confirming popup leads to the kick request. While
 * enabled, a list marked as the player's own reads its record again whenever the wrapper reports a
 * change.
 */
#include "teams/info/TeamLeaderboardScroller.h"

#include "engine/text/TextLabel.h"
#include "teams/TeamShortcuts.h"
#include "teams/info/MemberRows.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/screens/popups/PopupAction.h"

namespace quorvel {
namespace {

// Holds functions, not sprites: SetData calls the one it needs, so no sprite is fetched during
// static initialisation.
const std::array TrophySprites{theme::Emoji::FirstPlace, theme::Emoji::SecondPlace, theme::Emoji::ThirdPlace};

} // namespace

// The item is added first because the pieces below write their references into its fields and the
// click handler calls it.
TeamLeaderboardScrollerItem& TeamLeaderboardScrollerItem::Build(SceneObject& object)
{
    using namespace kit;
    auto& item = object.Add<TeamLeaderboardScrollerItem>();
    auto& row = object.Add<quorvel::Button>();
    SceneObject& look = MakePressable(row, {.onClick = [&item] { item.OnClicked(); }});
    Surface{.into = &item.backgroundImage, .shape = theme::RoundedBox(4 * Step), .color = theme::Sand}.Build(look);
    const TextStyle small = theme::OneLine(theme::OnPaper(theme::TextSize::Small));
    (Row(Stack(Picture{.into = &item.trophyImage, .size = {96, 96}},
               Text{.into = &item.rankText, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Heading))}) |
             Size({108, 108}),
         Picture{.into = &item.avatarImage, .size = {120, 120}},
         Text{.into = &item.nameText,
              .style = theme::OneLine(theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start))} |
             Grow(),
         Column(Row(Picture{.sprite = theme::Emoji::Brilliance(), .size = {44, 44}},
                    Text{.into = &item.brillianceText, .style = small}) |
                    Spacing(Step),
                Row(Picture{.sprite = theme::Emoji::Hint(), .size = {44, 44}},
                    Text{.into = &item.helpCountText, .style = small}) |
                    Spacing(Step)) |
             Spacing(Step / 2) | Across(Align::Start) | kit::Width(240)) |
     Spacing(2 * Step) | Padding(Insets::Symmetric(3 * Step, Step)) | Fill())
        .Build(look);
    // Has to follow the build, which is what fills trophyImage.
    item.trophyImage->Type = ImageType::Contain;
    return item;
}

// Visibility and tint are written for both outcomes, so a cell that held another member before
// keeps none of that look.
void TeamLeaderboardScrollerItem::SetData(const LeaderboardUserData& entry, TeamLeaderboardScroller& list)
{
    userData = entry;
    scroller = list;
    // Shortened before escaping, so the cut cannot fall inside an escape sequence.
    nameText->SetText(EscapeMarkup(member_rows::ShortNickname(entry.nickname)));
    rankText->SetText(member_rows::RankText(entry));
    const std::optional<int> trophy = member_rows::TrophyIndex(entry.rank);
    trophyImage->Object().SetActive(trophy.has_value());
    rankText->Object().SetActive(!trophy);
    if (trophy)
        trophyImage->Picture = TrophySprites[std::size_t(*trophy)]();
    avatarImage->Picture = Port<DecorationUiPort>().GetAvatarSprite(entry.avatarId);
    brillianceText->SetText(std::to_string(entry.brilliance));
    helpCountText->SetText(std::to_string(entry.helpCount));
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    const bool isMe = wrapper && wrapper->IsMe(entry.userId);
    backgroundImage->Tint = isMe ? theme::Honey : theme::Sand;
}

// Does nothing unless the player is the admin of the listed team and the row is someone else's, so
// admins cannot kick themselves.
void TeamLeaderboardScrollerItem::OnClicked()
{
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    if (!wrapper || !scroller || !scroller->IsGroupAdmin() || wrapper->IsMe(userData.userId))
        return;
    // The popup outlives the tap, and the cell may show another member by then, so the handlers
    // keep their own copy.
    const LeaderboardUserData member = userData;
    PopupInfo kick;
    kick.Datas = PopupAction::PopupData{.label = "KICK MEMBER",
                                        .message = member_rows::KickMessage(member.nickname),
                                        .okButtonText = "KICK",
                                        .cancelButtonText = "NOT NOW",
                                        .isCloseAfterClick = true};
    // The wrapper is fetched again on confirmation and once more on the answer, as it may be gone
    // by either time.
    kick.OnOkClick = [member] {
        const Ref<TeamFeatureWrapper> team = TeamFeatureWrapper::Instance();
        if (!team)
            return;
        team->RequestKickMemberInGroup(team->GetMyGroupId(), member.userId,
                                       [member] {
                                           if (const Ref<TeamFeatureWrapper> after = TeamFeatureWrapper::Instance())
                                               after->AddInfoMessage(
                                                   FormatTeamInfo(TeamFeatureConfig::KickTeamMessage, member.nickname));
                                       },
                                       {});
    };
    UIWrapper::OpenTeamPopupAction(std::move(kick));
}

kit::Piece TeamLeaderboardScroller::Template(Ref<TeamLeaderboardScroller>* into)
{
    return kit::Custom{"Members", [into](SceneObject& object) {
                           auto& list = object.Add<ListView>(ListOptions{.spacing = kit::Step});
                           auto& members = object.Add<TeamLeaderboardScroller>();
                           members.leaderboardScroller = list;
                           list.SetSource(members);
                           if (into)
                               *into = members;
                       }};
}

void TeamLeaderboardScroller::OnEnabled()
{
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnTeamInfoUpdated.Add(*this, [this] {
            // Checked when the event fires, because the flag may be set after the subscription was
            // made.
            if (isMine)
                SetMyLeaderboardData();
        });
}

void TeamLeaderboardScroller::OnDisabled()
{
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnTeamInfoUpdated.Remove(*this);
}

// The whole record is kept, not just the entries, since IsGroupAdmin reads the admin's id from it.
void TeamLeaderboardScroller::SetLeaderboardData(const GroupDatabaseData& group)
{
    groupDatabaseData = group;
    leaderboardList = TeamFeatureWrapper::GetLeaderboardList(groupDatabaseData);
    ReloadData(false);
}

// The mark is set even when no record is held yet, so the next update event can fill the list.
void TeamLeaderboardScroller::SetMyLeaderboardData()
{
    isMine = true;
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    if (const std::optional<GroupDatabaseData> group = wrapper ? wrapper->GetGroupData() : std::nullopt)
        SetLeaderboardData(*group);
}

void TeamLeaderboardScroller::ReloadData(bool keepPosition)
{
    leaderboardScroller->ReloadData(keepPosition ? leaderboardScroller->NormalizedScrollPosition() : 0);
}

// False until a record is set. An empty admin id counts as no admin and is not compared with the
// player's.
bool TeamLeaderboardScroller::IsGroupAdmin() const
{
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    return wrapper && groupDatabaseData && !groupDatabaseData->groupAdminId.empty() &&
           wrapper->IsMe(groupDatabaseData->groupAdminId);
}

// The index is not checked here: it must be below GetNumberOfCells.
ListCell& TeamLeaderboardScroller::GetCellView(ListView& list, int dataIndex)
{
    auto& cell = list.TakeCell("Member", TeamLeaderboardScrollerItem::Build);
    cell.SetData(leaderboardList[std::size_t(dataIndex)], *this);
    return cell;
}

} // namespace quorvel
