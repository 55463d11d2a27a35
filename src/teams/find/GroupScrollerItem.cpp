/*
 * Builds the row for one team and carries out its join, request and cancel buttons. SetData stores
 * the team and shows either the button for the current offer or the required brilliance, and the
 * button handlers work from that stored team. Joining and requesting first check for room and may
 * pass through the leave-team popup, so their work travels as a callback that can run after the
 * row has changed or gone. Edits announced by the wrapper come back in through SetData.
 */
#include "teams/find/GroupScrollerItem.h"

#include "game/profile/UserProfile.h"
#include "teams/TeamShortcuts.h"
#include "teams/TeamSounds.h"
#include "teams/find/GroupList.h"
#include "teams/find/TeamInfo.h"
#include "teams/find/UITeamGroup.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"

namespace quorvel {

void SendTeamRequest(const std::string& groupId)
{
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->RequestToJoinGroup(groupId);
    team_sounds::Play(team_sounds::RequestSent);
    UIWrapper::OpenTeamPopupMessage(TeamFeatureConfig::RequestPopupInfo());
}

GroupScrollerItem& GroupScrollerItem::Build(SceneObject& object)
{
    using namespace kit;
    auto& item = object.Add<GroupScrollerItem>();
    const auto button = [](std::string name, std::string text, Finish style, Action click) {
        return kit::Button{.name = std::move(name),
                           .text = std::move(text),
                           .style = style,
                           .size = Small,
                           .onClick = std::move(click)};
    };
    auto& row = object.Add<quorvel::Button>();
    // The click handlers hold a reference to the item, which sits on the same object as the row's
    // button.
    SceneObject& look = MakePressable(row, {.onClick = [&item] { item.OnClicked(); }});
    (ListRow(TeamInfo::Template(&item.teamInfo, {.stacked = true, .badgeSize = 120}) | Grow(),
             Stack(Row(button("Join", "Join", Primary, [&item] { item.OnJoinButtonClicked(); }) | Into(&item.joinBtn),
                       button("Request", "Ask", Secondary, [&item] { item.OnRequestButtonClicked(); }) |
                           Into(&item.requestBtn),
                       button("CancelRequest", "Cancel", Quiet, [&item] { item.OnCancelButtonClicked(); }) |
                           Into(&item.cancelBtn)) |
                       Into(&item.btnGroup),
                   Row(Picture{.sprite = theme::Emoji::Brilliance(), .size = {56, 56}},
                       Text{.into = &item.requiredBrillianceText,
                            .style = theme::OnPaper(theme::TextSize::Body, theme::Berry)}) |
                       Spacing(Step) | Into(&item.labelGroup)) |
                 Size({330, 126})) |
     Fill({0, Step, 0, Step}))
        .Build(look);
    return item;
}

void GroupScrollerItem::OnCreated()
{
    // Subscribed once per row and not per team. The handler compares ids, so a row can be given
    // another team without subscribing again.
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnGroupEdited.Add(
            *this, [this](const std::string& id, const GroupDatabaseData& group) { OnGroupEdited(id, group); });
}

void GroupScrollerItem::SetData(const GroupDatabaseData& group)
{
    groupData = group;
    teamInfo->Setup(group);
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    // Without a wrapper or a user, OfferFor gets no request list, so a team that is not public
    // offers Request and not Cancel.
    const User* user = wrapper ? wrapper->GetUser() : nullptr;
    // Kept in a local because Player holds only a view of the id, which has to stay valid during
    // the call.
    const std::string userId = wrapper ? wrapper->GetUserId() : std::string();
    const group_list::Offer offer =
        group_list::OfferFor(group, {.userId = userId,
                                     .brilliance = UserProfile::Instance()->BrilliancePoint(),
                                     .requestGroupIds = user ? &user->requestGroupIds : nullptr});
    using enum group_list::Offer;
    // The two groups exclude each other. For a team asking 5000, a player with 3000 sees the
    // number 5000 and no buttons, while a player with 5000 sees one button.
    btnGroup->SetActive(offer != TooLittleBrilliance);
    labelGroup->SetActive(offer == TooLittleBrilliance);
    requiredBrillianceText->SetText(std::to_string(group.requiredBrilliance));
    joinBtn->SetActive(offer == Join);
    requestBtn->SetActive(offer == Request);
    cancelBtn->SetActive(offer == Cancel);
}

bool GroupScrollerItem::CheckRoom() const
{
    if (!group_list::IsFull(groupData))
        return true;
    UIWrapper::OpenTeamPopupMessage(TeamFeatureConfig::GroupFullPopupInfo());
    return false;
}

void GroupScrollerItem::JoinOrLeaveFirst(std::function<void()> action)
{
    // A player in a running team tournament is asked first, with the two teams side by side.
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    // The popup takes over the action, so when this returns nothing has been joined or requested
    // by this function yet.
    if (wrapper && wrapper->IsInGroup() && wrapper->IsInTeamTournament())
        return UIWrapper::OpenPopupLeaveTeam(wrapper->GetGroupData(), groupData, std::move(action));
    action();
}

void GroupScrollerItem::OnJoinButtonClicked()
{
    if (!CheckRoom())
        return;
    // The id is copied because the popup may run this after the row has been given another team.
    // The callback for the finished join is static and needs no row either.
    JoinOrLeaveFirst([id = groupData.groupId] {
        if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
            wrapper->JoinGroup(id, &GroupScrollerItem::OnJoinGroup);
    });
}

void GroupScrollerItem::OnRequestButtonClicked()
{
    if (!CheckRoom())
        return;
    // The row may be gone by the time the popup runs the action. The request is sent all the same;
    // only the swap of the buttons needs the row, so self is tested again there.
    const Ref<GroupScrollerItem> self(this);
    JoinOrLeaveFirst([self, id = groupData.groupId] {
        SendTeamRequest(id);
        // The buttons swap at once, without waiting for an updated record. The next SetData sets
        // them again from the offer it works out.
        if (self) {
            self->requestBtn->SetActive(false);
            self->cancelBtn->SetActive(true);
        }
    });
}

void GroupScrollerItem::OnCancelButtonClicked()
{
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->CancelRequestJoinGroup(groupData.groupId, wrapper->GetUserId());
    // Swapped by hand as after a request; groupData itself is not changed here.
    requestBtn->SetActive(true);
    cancelBtn->SetActive(false);
}

void GroupScrollerItem::OnClicked()
{
    UIWrapper::OpenPopupTeamInfo(groupData.groupId, true);
}

void GroupScrollerItem::OnGroupEdited(const std::string& groupId, const GroupDatabaseData& group)
{
    // An inactive row skips the edit and keeps its old team until SetData is next called.
    if (Object().IsActive() && groupId == groupData.groupId)
        SetData(group);
}

void GroupScrollerItem::OnJoinGroup()
{
    // From the find-team screen, that screen is closed before the chat opens. If the chat is
    // already showing it is opened again, and if neither screen is open the player stays where
    // they are.
    if (UIWrapper::IsUIOpening(UIType::UITeamGroup)) {
        if (const Ref<UITeamGroup> screen = UIWrapper::GetUI<UITeamGroup>(UIType::UITeamGroup))
            screen->CloseViewAndOpenOtherView(false);
        UIWrapper::OpenUITeamChat(true);
    } else if (UIWrapper::IsUIOpening(UIType::UITeamChat)) {
        UIWrapper::OpenUITeamChat(true);
    }
}

} // namespace quorvel
