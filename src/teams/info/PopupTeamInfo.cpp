/*
 * Shows one team's details in a popup and lets the player join, ask to join, cancel a request,
 * leave or edit. OpenView clears the popup, then fills it either at once from the wrapper's held
 * record, for the player's own team, or later from a database reply, for another team. Both paths
 * store the record in groupDatabaseData, which the button handlers read afterwards. Joining,
 * requesting and leaving can pass through LeaveFirst, and the closing steps depend on which team
 * screen is open underneath.
 */
#include "teams/info/PopupTeamInfo.h"

#include "engine/core/Log.h"
#include "game/profile/UserProfile.h"
#include "teams/TeamShortcuts.h"
#include "teams/TeamSounds.h"
#include "teams/chat/UITeamChat.h"
#include "teams/find/GroupList.h"
#include "teams/find/GroupScrollerItem.h"
#include "teams/find/TeamInfo.h"
#include "teams/find/UITeamGroup.h"
#include "teams/info/MemberRows.h"
#include "teams/info/TeamLeaderboardScroller.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupAction.h"
#include "ui/screens/popups/PopupMessage.h"

namespace quorvel {
namespace {

constexpr float MembersHeight = 620;

Ref<TeamFeatureWrapper> Wrapper()
{
    return TeamFeatureWrapper::Instance();
}

/// The tournament's screen shows the bracket of the team the player was in: it closes when the player changes teams.
void CloseTournamentScreen()
{
    if (const Ref<UITeamTournament> screen = UIWrapper::GetUI<UITeamTournament>(UIType::UITeamTournament))
        screen->CloseViewAndOpenOtherView(false);
}

} // namespace

kit::Piece TeamInfoCard::Template(Ref<TeamInfoCard>* into)
{
    using namespace kit;
    return Custom{
        "TeamInfoCard", [into](SceneObject& object) {
            auto& card = object.Add<TeamInfoCard>();
            (Stack(Surface{.shape = theme::RoundedBox(4 * Step), .color = theme::Sand},
                   Column(Text{.into = &card.title, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))},
                          Text{.into = &card.info, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Body))}) |
                       Spacing(Step / 2) | Padding(Insets::All(2 * Step)) | Fill()) |
             Fill())
                .Build(object);
            // The order here must match the sprite numbers in the texts of member_rows::InfoCards:
            // sprite 0 is brilliance and sprite 1 is the help picture. Swapping them would put the
            // wrong picture beside each number.
            card.info->SetInlineSprites({theme::Emoji::Brilliance(), theme::Emoji::Hint()});
            if (into)
                *into = card;
        }};
}

void TeamInfoCard::Setup(const std::string& titleText, const std::string& infoText)
{
    title->SetText(titleText);
    info->SetText(infoText);
}

void PopupTeamInfo::Build()
{
    using namespace kit;
    // Each card writes its reference into its own slot of teamInfoCards, so slots 0 and 1 form the
    // upper row and 2 and 3 the lower. SetupTeamInfo fills them by the same index.
    const auto card = [this](std::size_t index) { return TeamInfoCard::Template(&teamInfoCards[index]) | Height(168); };
    const auto button = [](std::string name, std::string text, Finish style, Action click) {
        return kit::Button{
            .name = std::move(name), .text = std::move(text), .style = style, .onClick = std::move(click)};
    };
    Compose(Dialog{.heading = "TEAM", .onClose = [] { UIWrapper::CloseUI(UIType::PopupTeamInfo); }},
            TeamInfo::Template(&teamInfo, {.description = true, .badgeSize = 192}) | Height(216),
            Row(card(0) | Grow(), card(1) | Grow()), Row(card(2) | Grow(), card(3) | Grow()),
            TeamLeaderboardScroller::Template(&teamLeaderboardScroller) | Height(MembersHeight) | Into(&members),
            Stack(button("Join", "Join", Primary, [this] { OnJoinButtonClicked(); }) | Into(&joinBtn),
                  button("Request", "Ask to join", Secondary, [this] { OnRequestButtonClicked(); }) | Into(&requestBtn),
                  button("CancelRequest", "Cancel request", Quiet, [this] { OnCancelButtonClicked(); }) |
                      Into(&cancelBtn)) |
                Height(Medium.box.y) | Into(&joinBtnGroup),
            Row(button("LeaveTeam", "Leave", Quiet, [this] { OnLeaveButtonPressed(); }),
                button("EditTeam", "Edit", Secondary, [this] { OnEditButtonClicked(); }) | Into(&editBtn)) |
                Into(&leaveBtnGroup));
}

void PopupTeamInfo::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    groupId = ParamOr<std::string>(data, 0, "");
    const bool showLeaderboard = ParamOr(data, 1, false);
    // Numbers this opening so that a late reply can be told from a current one. If opening 1 asks
    // for one team and opening 2 for another, the first reply carries 1 while the counter is 2,
    // and it is dropped.
    const int thisOpening = ++opening;
    // Both button groups stay hidden until the team is known; otherwise buttons from the previous
    // opening could act on the wrong team.
    joinBtnGroup->SetActive(false);
    leaveBtnGroup->SetActive(false);
    for (const Ref<TeamInfoCard>& card : teamInfoCards)
        card->Clear();
    teamInfo->Setup({});
    members->SetActive(showLeaderboard);
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // With no wrapper or no user the popup stays cleared, without buttons.
    const User* user = wrapper ? wrapper->GetUser() : nullptr;
    if (!wrapper || !user)
        return;
    // Another team's record has to be fetched, so this branch returns before the reply has filled
    // anything. The code below it handles the player's own team.
    if (groupId != user->groupId) {
        const Ref<PopupTeamInfo> self(this);
        wrapper->Database().GetGroup(
            groupId,
            [self, thisOpening, showLeaderboard](GroupDatabaseData group) {
                // The popup may be gone, or opened again, by the time the reply comes.
                if (!self || self->opening != thisOpening)
                    return;
                // The record is stored before ShowJoinButtons runs, because that method works out
                // the offer from groupDatabaseData and not from an argument.
                self->groupDatabaseData = std::move(group);
                self->SetupTeamInfo(self->groupDatabaseData);
                if (showLeaderboard)
                    self->SetupLeaderboard(self->groupDatabaseData);
                self->ShowJoinButtons();
            },
            [](const std::optional<std::string>& error) {
                // After a failed read the join buttons stay hidden, as only the success path shows
                // them. An empty error means that the record no longer exists.
                Log::Error("The team's record could not be read: " + error.value_or("it is gone"));
            });
        return;
    }
    leaveBtnGroup->SetActive(true);
    editBtn->SetActive(wrapper->IsGroupAdmin());
    // If the wrapper holds no record, an empty one is shown, which also replaces the team left
    // from an earlier opening.
    groupDatabaseData = wrapper->GetGroupData().value_or(GroupDatabaseData{});
    SetupTeamInfo(groupDatabaseData);
    if (showLeaderboard)
        SetupLeaderboard(groupDatabaseData);
}

void PopupTeamInfo::ShowJoinButtons()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const User* user = wrapper ? wrapper->GetUser() : nullptr;
    // The offer is worked out from the stored record, the player's brilliance and the requests
    // already sent. Without a user, the request list is passed as null.
    const group_list::Offer offer =
        group_list::OfferFor(groupDatabaseData, {.userId = wrapper ? wrapper->GetUserId() : std::string(),
                                                 .brilliance = UserProfile::Instance()->BrilliancePoint(),
                                                 .requestGroupIds = user ? &user->requestGroupIds : nullptr});
    using enum group_list::Offer;
    // Too little brilliance hides the whole group. For other offers, the comparisons below
    // activate at most one button, since the offer has a single value.
    joinBtnGroup->SetActive(offer != TooLittleBrilliance);
    joinBtn->SetActive(offer == Join);
    requestBtn->SetActive(offer == Request);
    cancelBtn->SetActive(offer == Cancel);
}

void PopupTeamInfo::SetupTeamInfo(const GroupDatabaseData& group)
{
    teamInfo->Setup(group);
    // The two totals are read through an optional, the form in which the wrapper also hands out
    // its own team record.
    const std::optional<GroupDatabaseData> held = group;
    const auto cards = member_rows::InfoCards(group, TeamFeatureWrapper::GetTeamBrilliance(held),
                                              TeamFeatureWrapper::GetTeamHelps(held));
    // The loop runs over the texts, so teamInfoCards needs at least as many slots as InfoCards
    // returns, which is four.
    for (std::size_t i = 0; i < cards.size(); ++i)
        teamInfoCards[i]->Setup(cards[i].title, cards[i].info);
}

void PopupTeamInfo::SetupLeaderboard(const GroupDatabaseData& group)
{
    teamLeaderboardScroller->SetLeaderboardData(group);
}

// Returns true after telling the player that the team is full, so a caller only has to stop. It
// judges by the record stored at opening and does not fetch a newer one.
bool PopupTeamInfo::IsFullAndSays() const
{
    if (!group_list::IsFull(groupDatabaseData))
        return false;
    UIWrapper::OpenTeamPopupMessage(TeamFeatureConfig::GroupFullPopupInfo());
    return true;
}

void PopupTeamInfo::OnJoinButtonClicked()
{
    // Checked before LeaveFirst, so a player is not asked to give up the current team for one that
    // is full.
    if (IsFullAndSays())
        return;
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
    const Ref<PopupTeamInfo> self(this);
    // The id is copied at the click, because the action may run after a confirmation, when another
    // opening may have replaced groupDatabaseData.
    LeaveFirst([self, id = groupDatabaseData.groupId] {
        if (const Ref<TeamFeatureWrapper> team = Wrapper())
            team->JoinGroup(id, [self] {
                if (self)
                    self->OnJoinGroup();
            });
    });
}

// Runs the action at once when there is nothing to ask; otherwise hands it to the confirmation
// popup. When isLeaving is true no teams are passed to that popup, while a join or request passes
// the current team and the one being viewed.
void PopupTeamInfo::LeaveFirst(std::function<void()> action, bool isLeaving)
{
    // During a running team tournament, or over its screen, the player is asked first.
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (wrapper && wrapper->IsInGroup() &&
        (wrapper->IsInTeamTournament() || UIWrapper::IsUIOpening(UIType::UITeamTournament))) {
        if (isLeaving)
            return UIWrapper::OpenPopupLeaveTeam(std::nullopt, std::nullopt, std::move(action));
        return UIWrapper::OpenPopupLeaveTeam(wrapper->GetGroupData(), groupDatabaseData, std::move(action));
    }
    action();
}

void PopupTeamInfo::OnRequestButtonClicked()
{
    if (IsFullAndSays())
        return;
    const Ref<PopupTeamInfo> self(this);
    LeaveFirst([self, id = groupDatabaseData.groupId] {
        // The request needs only the copied id, so it is sent even if the popup has gone; only the
        // button change depends on self.
        SendTeamRequest(id);
        if (self) {
            self->requestBtn->SetActive(false);
            self->cancelBtn->SetActive(true);
        }
    });
}

void PopupTeamInfo::OnCancelButtonClicked()
{
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->CancelRequestJoinGroup(groupDatabaseData.groupId, wrapper->GetUserId());
    // The buttons switch back right away, without waiting for the cancellation to finish.
    requestBtn->SetActive(true);
    cancelBtn->SetActive(false);
}

void PopupTeamInfo::OnEditButtonClicked()
{
    UIWrapper::OpenPopupEditTeam();
}

void PopupTeamInfo::OnLeaveButtonPressed()
{
    const Ref<PopupTeamInfo> self(this);
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // During a tournament, or over its screen, LeaveFirst does the asking, so the ordinary
    // confirmation below is skipped and the player is not asked twice.
    if (wrapper && (wrapper->IsInTeamTournament() || UIWrapper::IsUIOpening(UIType::UITeamTournament)))
        return LeaveFirst(
            [self] {
                if (self)
                    self->LeaveAction();
            },
            true);
    PopupInfo confirm = TeamFeatureConfig::LeavePopupInfo();
    confirm.OnOkClick = [self] {
        if (self)
            self->LeaveAction();
    };
    UIWrapper::OpenTeamPopupAction(std::move(confirm));
}

void PopupTeamInfo::LeaveAction()
{
    // The screen underneath decides who performs the leaving: the chat does it itself when open,
    // while over the tournament screen the wrapper is called directly.
    if (UIWrapper::IsUIOpening(UIType::UITeamChat)) {
        if (const Ref<UITeamChat> chat = UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat))
            chat->LeaveGroup([] {
                // Runs as the chat's callback: the popup closes first, then the chat of the team
                // just left, and then the team group screen opens in its place.
                UIWrapper::CloseUI(UIType::PopupTeamInfo);
                // The chat is looked up again instead of being captured, since it may have closed
                // in the meantime.
                if (const Ref<UITeamChat> shown = UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat))
                    shown->CloseViewAndOpenOtherView(false);
                UIWrapper::OpenUITeamGroup();
            });
    } else if (UIWrapper::IsUIOpening(UIType::UITeamTournament)) {
        if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
            wrapper->LeaveGroup([] {
                UIWrapper::CloseUI(UIType::PopupTeamInfo);
                CloseTournamentScreen();
            });
    }
}

void PopupTeamInfo::OnJoinGroup()
{
    // Closes this popup first, then updates the screen below it: the group screen gives way to the
    // chat, an open chat is told of the new team, and a tournament screen is closed.
    UIWrapper::CloseUI(UIType::PopupTeamInfo);
    if (UIWrapper::IsUIOpening(UIType::UITeamGroup)) {
        if (const Ref<UITeamGroup> screen = UIWrapper::GetUI<UITeamGroup>(UIType::UITeamGroup))
            screen->CloseViewAndOpenOtherView(false);
        UIWrapper::OpenUITeamChat(true);
    } else if (UIWrapper::IsUIOpening(UIType::UITeamChat)) {
        if (const Ref<UITeamChat> chat = UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat))
            chat->OnJoinGroup();
    } else if (UIWrapper::IsUIOpening(UIType::UITeamTournament)) {
        CloseTournamentScreen();
    }
}

} // namespace quorvel
