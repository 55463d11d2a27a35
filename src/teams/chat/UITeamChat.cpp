/*
 * Runs the team chat screen: it listens to the team's messages, keeps the rows that the lists
 * draw, and sends the player's lines and requests. An arriving message goes through CreateMessage,
 * which asks chat_rules for a verdict and then stores the row in both the messages map and the
 * ordered ChatBubbleDataIns; edits and deletions must change both. currentGroupId names the team
 * listened to, and a change of team stops the listeners before replacing it. Database callbacks
 * that touch the screen hold a Ref to it and test it first.
 */
#include "teams/chat/UITeamChat.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/EnumNames.h"
#include "game/hubs/GameEvents.h"
#include "teams/TeamShortcuts.h"
#include "teams/TeamSounds.h"
#include "teams/button/UITeamTutorial.h"
#include "teams/chat/ChatRules.h"
#include "teams/find/TeamForm.h"
#include "teams/find/TeamInfo.h"
#include "teams/find/UITeamGroup.h"
#include "teams/info/TeamLeaderboardScroller.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/widgets/UITimerStyled.h"
#include "utils/dates/DateWriting.h"

#include <cmath>

namespace quorvel {
namespace {

constexpr float PanelHeight = 1320;
constexpr float ChatListHeight = 1020;

// The wrapper can be absent, so callers test the result or wait for it, and callbacks fetch it
// afresh instead of capturing it.
Ref<TeamFeatureWrapper> Wrapper()
{
    return TeamFeatureWrapper::Instance();
}

// Has the shape of the database's failure callback, so it is passed as it stands. A failure
// without a text is logged as "no answer".
void LogFailure(const std::optional<std::string>& error)
{
    Log::Error("A team chat request failed: " + error.value_or("no answer"));
}

} // namespace

int TeamChatScroller::GetNumberOfCells() const
{
    return int(uiTeamChat.ChatBubbleDataIns.size());
}

// Request and info rows have a fixed height. A chat row grows with its text, whose height is
// worked out once per message id and then taken from heights.
float TeamChatScroller::GetCellViewSize(int dataIndex) const
{
    const BubbleData& row = uiTeamChat.ChatBubbleDataIns[std::size_t(dataIndex)];
    if (row.messageType == MessageType::REQUEST)
        return RequestBubble::TemplateHeight;
    if (row.messageType != MessageType::CHAT)
        return InfoBubble::TemplateHeight;
    if (const auto known = heights.find(row.messageId); known != heights.end())
        return known->second;
    // Escaped, so that markup typed by a member is measured as the characters it consists of.
    measure->SetText(EscapeMarkup(row.message));
    const float width = ChatBubble::TextWidth;
    // The ruler does not wrap, so its preferred width is that of the whole text on one line. A
    // width of 1000 over 440 gives 3 lines; at a text size of 40 the two extra lines add 100 to
    // the template's 264. An empty text still counts as one line.
    const int lines = std::max(1, int(std::ceil(measure->PreferredWidth() / width)));
    const float extra = std::max(0.f, float(lines - 1) * (measure->Style().size + 10));
    return heights[row.messageId] = ChatBubble::TemplateHeight + extra;
}

ListCell& TeamChatScroller::GetCellView(ListView& list, int dataIndex)
{
    const BubbleData& row = uiTeamChat.ChatBubbleDataIns[std::size_t(dataIndex)];
    ABubble* bubble = nullptr;
    // Cells are taken by name, one name for each type of bubble, so the name and the Build
    // function must stay paired. Any kind other than a request or a chat line becomes an info row,
    // as in GetCellViewSize; the two must agree or a bubble gets another kind's height.
    if (row.messageType == MessageType::REQUEST)
        bubble = &list.TakeCell("Request", RequestBubble::Build);
    else if (row.messageType == MessageType::CHAT)
        bubble = &list.TakeCell("Chat", ChatBubble::Build);
    else
        bubble = &list.TakeCell("Info", InfoBubble::Build);
    bubble->SetupData(row);
    if (uiTeamChat.IsNewMessage(dataIndex))
        bubble->PlayDisplayAnimation();
    return *bubble;
}

void TeamChatScroller::ReloadData(bool keepPosition)
{
    // Without keepPosition the list goes to position 1 wherever the player had scrolled.
    // CreateMessage does so for a new row, while DeleteMessage keeps the place.
    teamScroller.ReloadData(keepPosition ? teamScroller.NormalizedScrollPosition() : 1);
}

void TeamChatScroller::ClearAll()
{
    teamScroller.ClearAll();
}

int TeamJoinRequestScroller::GetNumberOfCells() const
{
    return int(uiTeamChat.JoinBubbleDataIns().size());
}

ListCell& TeamJoinRequestScroller::GetCellView(ListView& list, int dataIndex)
{
    auto& bubble = list.TakeCell("Request", RequestBubble::Build);
    // JoinBubbleDataIns builds a new vector on each call, so this row lives only until the
    // statement ends, and SetupData must copy what it needs.
    bubble.SetupData(uiTeamChat.JoinBubbleDataIns()[std::size_t(dataIndex)]);
    return bubble;
}

// Follows deletions only while the list is enabled; the reload below catches up with what changed
// while it was hidden. OnDisabled removes the handler by the same key, this object.
void TeamJoinRequestScroller::OnEnabled()
{
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->OnMessageDeleted.Add(*this, [this](const std::string&) { teamScroller.ReloadData(0); });
    teamScroller.ReloadData(0);
}

void TeamJoinRequestScroller::OnDisabled()
{
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->OnMessageDeleted.Remove(*this);
}

// Composes the chat, team and search panels on top of each other, with the last two hidden. The
// parts that other methods use are handed out through the Into pointers and the two Custom
// callbacks, so those members can be used only once this has run.
void UITeamChat::Build()
{
    using namespace kit;
    const auto addChat = [this](SceneObject& object) {
        auto& list = object.Add<ListView>(ListOptions{.spacing = Step, .padding = Insets::Symmetric(0, Step)});
        teamChatScroller = object.Add<TeamChatScroller>(*this, list);
        // The texts are measured on a label of the bubble's width and style, which is never drawn.
        SceneObject& ruler = object.AddChild("Measure");
        (Text{.into = &teamChatScroller->measure,
              .style = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start)} |
         Width(ChatBubble::TextWidth))
            .Build(ruler);
        // Wrapping is switched off after the label is built, because GetCellViewSize needs the
        // width of the text on a single line and divides it into lines itself.
        TextStyle oneLine = teamChatScroller->measure->Style();
        oneLine.wrap = false;
        teamChatScroller->measure->SetStyle(oneLine);
        ruler.SetActive(false);
    };
    const auto addRequests = [this](SceneObject& object) {
        auto& list = object.Add<ListView>(ListOptions{.spacing = Step});
        teamJoinRequestScroller = object.Add<TeamJoinRequestScroller>(*this, list);
    };
    Ref<TeamInfo> chatInfo;
    Ref<TeamInfo> teamInfo;
    const IconButton info{
        .name = "TeamDetails", .drawing = theme::Icon::Info(), .style = Quiet, .size = 120, .onClick = [this] {
            OnInfoButtonClicked();
        }};
    // The tab captions and their callbacks are in the same order, and EnablePanel's indexes follow
    // it: 0 for the chat, 1 for the team, 2 for the search.
    Compose(
        Dialog{.heading = "MY TEAM", .onClose = [this] { CloseView(false); }},
        TabsAndHelp(&tabButtons, {"Chat", "Team", "More"},
                    {[this] { OpenChatPanel(); }, [this] { OpenMyTeamPanel(); }, [this] { OpenSearchPanel(); }},
                    [this] { OnTutorialButtonClicked(); }),
        Stack(Column(Row(TeamInfo::Template(&chatInfo, {.badgeSize = 120}) | Grow(), info) | Height(132),
                     Stack(Surface{.shape = theme::RoundedBox(4 * Step), .color = theme::Sand},
                           Custom{"ChatList", addChat} | Fill({Step, 0, Step, 0})) |
                         Height(ChatListHeight),
                     Stack(Row(kit::Button{.name = "WriteChat",
                                           .text = "Chat",
                                           .style = Secondary,
                                           .size = Small,
                                           .onClick = [this] { OnChatButtonClicked(); }},
                               kit::Button{.into = &requestButton,
                                           .name = "AskForHint",
                                           .text = "Ask for 💡",
                                           .onClick = [this] { SendRequest(); }}) |
                               Into(&chatButtonGroup),
                           Row(TextField{.into = &textIF,
                                         .name = "ChatText",
                                         .placeholder = "Say something",
                                         .characterLimit = 200} |
                                   Grow(),
                               kit::Button{
                                   .name = "Send", .text = "Send", .size = Small, .onClick = [this] { SendChat(); }},
                               IconButton{.name = "CloseChat",
                                          .drawing = theme::Icon::Close(),
                                          .style = Quiet,
                                          .size = 120,
                                          .onClick = [this] { OnCloseChatButtonClicked(); }}) |
                               // Across the whole panel, so that the field grows into what Send and the cross leave.
                               Spacing(Step) | Fill() | Into(&chatInputGroup) | Hidden()) |
                         Height(Medium.box.y + 2 * Step)) |
                  Fill() | Into(&chatPanel),
              Column(TeamInfo::Template(&teamInfo, {.description = true, .badgeSize = 168}) | Height(192),
                     TeamLeaderboardScroller::Template(&teamLeaderboardScroller) | Grow()) |
                  Fill() | Into(&myTeamPanel) | Hidden(),
              Column(Row(kit::Button{.name = "JoinRequests",
                                     .text = "Requests",
                                     .style = Quiet,
                                     .size = Small,
                                     .onClick = [this] { EnableSearchPanelScroller(true); }},
                         kit::Button{.name = "FindTeams",
                                     .text = "Find teams",
                                     .style = Quiet,
                                     .size = Small,
                                     .onClick = [this] { EnableSearchPanelScroller(false); }}),
                     Stack(Custom{"JoinRequestList", addRequests} | Fill() | Into(&joinRequestList),
                           TeamSearchScroller::Template(&teamSearchScroller, PanelHeight - 360) | Fill() |
                               Into(&searchList) | Hidden()) |
                         Grow()) |
                  Fill() | Into(&searchPanel) | Hidden()) |
            Height(PanelHeight));
    // Compose fills the two locals through the addresses given to the templates, so they are read
    // only after it.
    teamInfos = {chatInfo, teamInfo};
    // The wait until the next request counts down on the button's badge.
    requestCountdown = requestButton->Badge->Label;
    uiTimer = Object().Add<UITimerStyled>();
    uiTimer->txtTimer = requestCountdown;
    // Enter sends the line, as Send does.
    textIF->OnSubmit.Add(*this, [this](const std::string&) { SendChat(); });
}

void UITeamChat::OnCreated()
{
    UIViewBase::OnCreated();
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper()) {
        // A change of the player's user data rebuilds the whole chat: rows, listeners and group.
        wrapper->OnMyUserDataUpdated.Add(*this, [this] { RefreshChatData(); });
        wrapper->OnTutorialStepDone.Add(*this, [this] { SetupTutorialInChatPanel(); });
        // A reported message leaves this client's list only; nothing is deleted from the database.
        // If it arrives again, CanShowMessage hides it as long as its id is among the user's
        // reports.
        wrapper->OnReportChat.Add(*this, [this](const std::string& id) { DeleteMessage(id); });
        wrapper->OnInfoMessageAdded.Add(*this, [this] { CheckAndSendInfoMessages(); });
    }
}

void UITeamChat::OnStart()
{
    StartRoutine(FirstSetUp());
}

// Runs once the wrapper is ready, and takes over the listening from it. Opening waits for the
// hasStarted flag set at the end.
Routine UITeamChat::FirstSetUp()
{
    co_await WaitUntil{[] {
        const Ref<TeamFeatureWrapper> wrapper = Wrapper();
        return wrapper && wrapper->IsInited();
    }};
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    currentGroupId = wrapper->GetMyGroupId();
    wrapper->StopAllListenersInWrapper();
    const Ref<UITeamChat> self(this);
    // Messages are asked for only when the group is loaded, because the verdicts and the senders'
    // names are read from it. Without a group, a join request would count as stale, which for an
    // admin means deletion.
    SetupGroupInfo([self] {
        if (!self)
            return;
        self->ListenForMessages();
        if (const Ref<TeamFeatureWrapper> team = Wrapper())
            team->UpdateOnlineStatus(true);
    });
    // Set without waiting for the group's answer: Opening needs only currentGroupId, which is
    // known by now.
    hasStarted = true;
}

// Loads the player's group, then its leaderboard data, then fills the team headers and runs the
// callback. The callback does not run when there is no user, when the request fails or when the
// team is gone, so whatever must follow a loaded group belongs in it.
void UITeamChat::SetupGroupInfo(std::function<void()> callback)
{
    // The headers are emptied first, so that they don't show the former team while the new one
    // loads.
    for (const Ref<TeamInfo>& info : teamInfos)
        info->Setup({});
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const User* user = wrapper ? wrapper->GetUser() : nullptr;
    if (!user)
        return;
    const Ref<UITeamChat> self(this);
    wrapper->Database().GetGroup(
        user->groupId,
        [self, callback](GroupDatabaseData group) {
            const Ref<TeamFeatureWrapper> team = Wrapper();
            if (!self || !team)
                return;
            team->SetGroupData(group);
            team->UpdateMyLeaderboardGroupData([self, callback] {
                const Ref<TeamFeatureWrapper> held = Wrapper();
                if (!self || !held)
                    return;
                // Read back from the wrapper instead of using the group received above, since the
                // held group may have been replaced while the leaderboard data was on its way.
                if (const std::optional<GroupDatabaseData> current = held->GetGroupData())
                    for (const Ref<TeamInfo>& info : self->teamInfos)
                        info->Setup(*current);
                if (callback)
                    callback();
            });
        },
        [self](const std::optional<std::string>& error) {
            // An error text means that the request failed, and then the player keeps the team.
            // Only an answer without one is taken as a missing team.
            if (error) {
                LogFailure(error);
                return;
            }
            // The team is gone: the player has none any more.
            const Ref<TeamFeatureWrapper> team = Wrapper();
            User* held = team ? team->GetUser() : nullptr;
            if (!self || !held)
                return;
            // The held user is changed before posting, since PostMyUser is given the name of the
            // field and not its value.
            held->groupId.clear();
            team->PostMyUser({"groupId"});
            self->OnLeaveGroup({});
            self->CloseView(false);
        });
}

// Starts the five listeners of the screen. StopAllListeners is their counterpart, and callers run
// it first when listeners may already be open.
void UITeamChat::ListenForMessages()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
    ITeamDatabase& database = wrapper->Database();
    const Ref<UITeamChat> self(this);
    // Takes the team's id, so currentGroupId must be set by now; the message listeners are later
    // stopped by that same id.
    database.ListenForNewMessages(
        [self](const Message& message, const std::string& id) {
            if (self)
                self->CreateMessage(message, id);
        },
        LogFailure, currentGroupId);
    database.ListenForEditedMessages(
        [self](const std::string& id, const std::optional<std::string>& text) {
            // An edit that carries no text is ignored, and the row keeps its last one.
            if (self && text)
                self->EditMessage(id, *text);
        },
        LogFailure);
    database.ListenForDeletedMessages(
        [self](const std::string& id) {
            if (self)
                self->DeleteMessage(id);
        },
        LogFailure);
    database.ListenForEditedUserGroup(
        [self](const GroupDatabaseData& group) {
            if (self)
                self->EditGroup(group);
        },
        LogFailure);
    database.ListenForEditedUser(
        [self](const std::string& key, const User& user) {
            if (self)
                self->EditUser(key, user);
        },
        LogFailure);
}

void UITeamChat::StopAllListeners()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper || !wrapper->HasSignedIn())
        return;
    ITeamDatabase& database = wrapper->Database();
    // The id must still be the one the listeners were started with. If currentGroupId were
    // replaced first, the former team's messages would keep coming.
    if (!currentGroupId.empty())
        database.StopListeningForMessages(currentGroupId);
    database.StopListeningForGroups();
    database.StopListeningForUser();
    database.StopSearchGroup();
}

// The maps have to go together with the rows. An id left in messages would make CreateMessage skip
// that message when the listener delivers it again, and an applicant left in joinRequestMap would
// make the admin's client delete a live request as a duplicate.
void UITeamChat::ClearRows()
{
    ChatBubbleDataIns.clear();
    hintRequestMap.clear();
    joinRequestMap.clear();
    messages.clear();
    teamChatScroller->ClearAll();
}

void UITeamChat::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // Stops an opening that is still waiting, so that opening the screen twice in a row doesn't
    // run the steps twice.
    openRoutine.Stop();
    openRoutine = StartRoutine(Opening());
}

Routine UITeamChat::Opening()
{
    // FirstSetUp must have set currentGroupId, or the comparison below would see a change of team
    // where there is none.
    co_await WaitUntil{[this] { return hasStarted; }};
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // The player may have changed teams since the last opening. An empty id is no new team, so the
    // rows stay as they are then.
    if (wrapper && !wrapper->GetMyGroupId().empty() && currentGroupId != wrapper->GetMyGroupId()) {
        // The listeners of the team left behind go before the new team's rows come.
        StopAllListeners();
        // RefreshChatData stops the listeners as well, but by then under the new id, so it can't
        // replace the stop above.
        currentGroupId = wrapper->GetMyGroupId();
        RefreshChatData();
    }
    OpenChatPanel();
    SetRequestButtonStatus();
    if (wrapper)
        wrapper->TryTrackTutorialDynamicStep_join_team();
}

void UITeamChat::OnEnabled()
{
    // The chat has no use for coins: the counter steps aside while it shows.
    coinCounter.Hide();
    DeselectChatInput();
    // Before the first set-up is through, this is skipped: FirstSetUp reports the player online
    // itself once the group has loaded.
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper(); wrapper && hasStarted) {
        wrapper->UpdateOnlineStatus(true);
        wrapper->CheckAndShowInboxMessages();
    }
    CheckAndSendInfoMessages();
}

void UITeamChat::OnDisabled()
{
    coinCounter.Restore();
}

// Starts the chat over for currentGroupId: listeners off, rows cleared, the empty list drawn, then
// the group loaded and the listeners started again. Rows come back one by one through
// CreateMessage. Callers that switch teams set currentGroupId beforehand.
void UITeamChat::RefreshChatData()
{
    StopAllListeners();
    ClearRows();
    teamChatScroller->ReloadData(false);
    const Ref<UITeamChat> self(this);
    SetupGroupInfo([self] {
        if (self)
            self->ListenForMessages();
    });
    OpenChatPanel();
    SetRequestButtonStatus();
}

// Called when the wrapper holds the new team already while currentGroupId still names the former
// one, which is why the listeners are stopped before the id is taken over.
void UITeamChat::OnJoinGroup()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
    StopAllListeners();
    currentGroupId = wrapper->GetMyGroupId();
    RefreshChatData();
    wrapper->HandleCloseUIWhenJoinGroup();
    wrapper->UpdateOnlineStatus(true);
    team_sounds::Play(team_sounds::Join);
}

// Clears the screen's side of the membership only; the user and group records are the caller's
// business. The id is emptied last, because StopAllListeners needs it. An empty callback is
// allowed.
void UITeamChat::OnLeaveGroup(std::function<void()> callback)
{
    StopAllListeners();
    ClearRows();
    currentGroupId.clear();
    if (callback)
        callback();
}

void UITeamChat::LeaveGroup(std::function<void()> callback)
{
    // Stopped before the leave is requested: with the user listener still running, the emptied
    // group id could reach EditUser, which treats it as a removal from the team.
    StopAllListeners();
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
    const Ref<UITeamChat> self(this);
    wrapper->LeaveGroup([self, callback] {
        if (self)
            self->OnLeaveGroup(callback);
    });
}

// Does more than answer: it also carries out the verdict, which may lock the request button,
// change the maps of open requests or delete the message from the database. It runs for each new
// message that has not expired and for each edit of a listed one.
bool UITeamChat::CanShowMessage(const Message& message, const std::string& messageId)
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return false;
    const User* user = wrapper->GetUser();
    const std::optional<GroupDatabaseData> group = wrapper->GetGroupData();
    // Kept in a local because Viewer holds only a view of the id and pointers to the group and the
    // reports. All of them must outlive the verdict call.
    const std::string userId = wrapper->GetUserId();
    const chat_rules::Viewer viewer{.userId = userId,
                                    .isAdmin = wrapper->IsGroupAdmin(),
                                    .group = group ? &*group : nullptr,
                                    .reportChatMessageIds = user ? &user->reportChatMessageIds : nullptr,
                                    .hasJoinRequestFrom = joinRequestMap.contains(message.senderUserId)};
    const chat_rules::Verdict verdict = chat_rules::CanShowMessage(message, messageId, viewer);
    // The player's own request, perhaps sent in an earlier session, sets the time from which the
    // wait for the next one runs.
    if (verdict.ownRequestTime) {
        requestHintTime = *verdict.ownRequestTime;
        SetRequestButtonStatus();
    }
    if (verdict.dropOpenHint)
        if (const auto sender = hintRequestMap.find(message.senderUserId); sender != hintRequestMap.end())
            sender->second.erase(messageId);
    // Filed by sender and then by message, so that EditGroup can delete all the requests of a
    // member who has left. Storing again after an edit replaces the former text.
    if (verdict.keepAsOpenHint)
        hintRequestMap[message.senderUserId][messageId] = message;
    // One entry per applicant. Its presence is what hasJoinRequestFrom reports for the next
    // message from the same sender.
    if (verdict.keepAsJoinRequest)
        joinRequestMap[message.senderUserId] = {messageId, message};
    if (verdict.deleteFromTree)
        wrapper->Database().DeleteMessage(
            messageId, [] { Log::Info("Duplicated join request deleted!"); }, LogFailure);
    return verdict.show;
}

void UITeamChat::CreateMessage(const Message& message, const std::string& messageId)
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
    // Expired messages are cleaned up by whichever client receives them, before they can touch the
    // rows or the maps.
    if (chat_rules::IsExpired(wrapper->CurrentServerTimestamp(), message.timestamp,
                              TeamFeatureConfig::MessageExpiredTime())) {
        wrapper->Database().DeleteMessage(
            messageId, [] { Log::Info("Delete expired message!"); }, LogFailure);
        return;
    }
    // The name and avatar come from the group's leaderboard data when the sender is in it, so a
    // renamed member shows under the current name. Otherwise the name sent with the message and
    // avatar 0 are used.
    const std::optional<LeaderboardUserData> sender =
        TeamFeatureWrapper::GetLeaderboardUserData(wrapper->GetGroupData(), message.senderUserId);
    BubbleData row{.messageId = messageId,
                   .messageType = message.messageType,
                   .senderNickname = sender ? sender->nickname : message.senderNickname,
                   .senderUserId = message.senderUserId,
                   .avatarId = sender ? sender->avatarId : 0,
                   .time = message.time,
                   .timestamp = message.timestamp,
                   .message = message.text,
                   .isOwner = wrapper->IsMe(message.senderUserId)};
    if (!CanShowMessage(message, messageId) || messages.contains(messageId))
        return;
    messages[messageId] = row;
    // In the order of their keys, which is the order they were posted in: an older message enters the window when a
    // newer one leaves it, or when a window too large to read is asked for again shorter.
    const auto later =
        std::ranges::find_if(ChatBubbleDataIns, [&](const BubbleData& shown) { return shown.messageId > messageId; });
    // Ids are compared as strings: between "a1" and "a3", an arriving "a2" goes before "a3". The
    // highest id finds no later row and goes to the end.
    ChatBubbleDataIns.insert(later, row);
    teamChatScroller->ReloadData(false);
    // A new hint request may be what the lesson about helping was waiting for.
    if (message.messageType == MessageType::REQUEST && chat_rules::GetRequestType(message.text) == RequestType::HINT)
        SetupTutorialInChatPanel();
    const User* user = wrapper->GetUser();
    // Only a message newer than the last one read counts as unread, so the history loaded on
    // opening raises no notice.
    if (user && user->latestReadMessageTimestamp < message.timestamp) {
        latestUnreadMessageTimestamp = message.timestamp;
        // With the chat panel in view the message counts as read after a delay. Each new message
        // restarts the delay, so a burst of them ends in a single update from OnUpdate.
        if (Object().IsActive() && chatPanel->IsActiveSelf()) {
            delayUpdateReadMessageTime = MaxDelayUpdateReadMessageTime;
        } else if (!hasUnreadMessage) {
            // The flag stays set until OpenChatPanel clears it, so several messages in a row give
            // one notice and one sound.
            hasUnreadMessage = true;
            wrapper->OnHasUnreadMessage(true);
            team_sounds::Play(team_sounds::MessageArrived);
        }
    }
}

void UITeamChat::EditMessage(const std::string& messageId, const std::string& text)
{
    // Messages that were hidden or have expired have no row, and their edits are ignored.
    const auto found = messages.find(messageId);
    if (found == messages.end())
        return;
    BubbleData& row = found->second;
    row.message = text;
    // The row is held twice, in the map and in the drawn list, and the new text must reach both.
    for (BubbleData& shown : ChatBubbleDataIns)
        if (shown.messageId == messageId)
            shown.message = text;
    const Message message{.senderNickname = row.senderNickname,
                          .senderUserId = row.senderUserId,
                          .text = row.message,
                          .time = row.time,
                          .timestamp = row.timestamp,
                          .messageType = row.messageType};
    // The rules are asked again, as an edit can end a message's showing: a hint request disappears
    // for the viewer once their id is among its helpers. The request maps are brought up to date
    // by the same call.
    if (!CanShowMessage(message, messageId))
        DeleteMessage(messageId);
    // The list is not reloaded for an edit, so whoever shows the message learns its new text from
    // this event.
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->OnMessageEdited(messageId, text);
}

// Takes the message off this screen; deleting it from the database is done elsewhere. For an id
// without a row nothing happens and no event is sent, so a message hidden by an edit can safely be
// reported as deleted afterwards.
void UITeamChat::DeleteMessage(const std::string& messageId)
{
    if (!messages.contains(messageId))
        return;
    std::erase_if(ChatBubbleDataIns, [&](const BubbleData& row) { return row.messageId == messageId; });
    messages.erase(messageId);
    teamChatScroller->ClearAll();
    teamChatScroller->ReloadData(true);
    // Sent after the row is gone, because the join request list answers by reading its rows from
    // ChatBubbleDataIns again.
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->OnMessageDeleted(messageId);
}

// Takes over the group's new state and deletes the requests that it has made pointless: those of
// applicants no longer listed and the hints of members who have left. Updates of a group without
// the player are ignored; EditUser deals with a removal.
void UITeamChat::EditGroup(const GroupDatabaseData& group)
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper || !group.HasMember(wrapper->GetUserId()))
        return;
    wrapper->SetGroupData(group);
    ITeamDatabase& database = wrapper->Database();
    // The returned callback holds its own copy of the id, so it can still log it after the map
    // entry has been erased.
    const auto deleted = [](const std::string& id) { return [id] { Log::Info("Delete message " + id + "!"); }; };
    for (auto entry = joinRequestMap.begin(); entry != joinRequestMap.end();) {
        if (group.HasRequestMember(entry->first)) {
            ++entry;
            continue;
        }
        database.DeleteMessage(entry->second.first, deleted(entry->second.first), LogFailure);
        // The entry's id is used before this line, and erase gives the next entry to go on with;
        // incrementing an erased one would be invalid.
        entry = joinRequestMap.erase(entry);
    }
    for (auto& [sender, requests] : hintRequestMap) {
        if (group.HasMember(sender))
            continue;
        for (const auto& [id, message] : requests)
            database.DeleteMessage(id, deleted(id), LogFailure);
        // Only the inner map is emptied. Erasing the sender from hintRequestMap would break the
        // loop that is walking over it.
        requests.clear();
    }
    wrapper->OnTeamInfoUpdated();
}

// Compares the arriving group id with the one held. The same id changes only the inbox, an empty
// one means removal, and another team's id means that the player has been taken in there.
void UITeamChat::EditUser(const std::string&, const User& user)
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    User* held = wrapper ? wrapper->GetUser() : nullptr;
    if (!held)
        return;
    // Before the screens change: the find screen that a kick opens shows the inbox, with the notice of the kick.
    held->inboxMessages = user.inboxMessages;
    if (user.groupId != wrapper->GetMyGroupId()) {
        if (user.groupId.empty()) {
            // Removed from the team.
            held->groupId.clear();
            wrapper->SetGroupData(std::nullopt);
            const bool shown = Object().IsActive();
            OnLeaveGroup({});
            // With the chat out of view only the data changes: no sound is played and no screen
            // opens on top of what the player is doing.
            if (shown) {
                team_sounds::Play(team_sounds::Removed);
                // As any team screen closes, releasing the queue that a lesson held, so that the notice of the kick
                // comes in front of the find screen rather than after it.
                CloseView(false);
                UIWrapper::OpenUITeamGroup();
            }
            wrapper->OnTeamInfoUpdated();
        } else {
            const Ref<UITeamChat> self(this);
            // OnJoinGroup follows when the wrapper is done, as it reads the new id from the
            // wrapper.
            wrapper->JoinGroup(user.groupId, [self] {
                if (self)
                    self->OnJoinGroup();
            });
        }
    }
    // Asked again at this point, since a removal may just have closed the chat.
    if (Object().IsActive())
        wrapper->CheckAndShowInboxMessages();
}

// Counts down to the update of the last read message. Zero or less means that nothing is pending,
// so the update is sent once, in the frame where the delay runs out.
void UITeamChat::OnUpdate()
{
    if (delayUpdateReadMessageTime <= 0)
        return;
    delayUpdateReadMessageTime -= Time::Delta();
    if (delayUpdateReadMessageTime > 0)
        return;
    Log::Info("Update latest read message timestamp!");
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->UpdateLatestReadMessageTimestamp(latestUnreadMessageTimestamp);
}

// Posts to currentGroupId and adds no row itself: the player's own line appears when the listener
// delivers it to CreateMessage, like everyone else's.
void UITeamChat::SendMessage(MessageType type, const std::string& text)
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const User* user = wrapper ? wrapper->GetUser() : nullptr;
    if (!user)
        return;
    const Message message{.senderNickname = user->nickname,
                          .senderUserId = wrapper->GetUserId(),
                          .text = text,
                          .time = CustomUtils::DateTimeUtils::NormalFormat(Time::UtcNow()),
                          .messageType = type};
    // The server's clock is in seconds and message times in milliseconds: 1700.5 becomes 1700500.
    wrapper->UpdateLatestMessageTimestamp(std::int64_t(wrapper->CurrentServerTimestamp() * 1000));
    wrapper->Database().PostMessage(
        message, [] { Log::Info("Message was sent!"); }, LogFailure, currentGroupId);
    textIF->SetText("");
}

void UITeamChat::SendChat()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const std::string text = textIF->Text();
    // Trimming serves only to refuse a text of blanks; what is sent is the text as typed, after
    // ProcessOffensiveMessage.
    if (!wrapper || team_form::Trim(text).empty())
        return;
    SendMessage(MessageType::CHAT, wrapper->ProcessOffensiveMessage(text));
    team_sounds::Play(team_sounds::MessageSent);
    GameE().OnTeamActivities(std::string(TeamFeatureConfig::param_send_message));
    wrapper->TryTrackTutorialDynamicStep_send_message();
}

void UITeamChat::SendRequest()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // Checked here as well as by the button's state, so the wait holds however this is called.
    if (!wrapper || chat_rules::RequestHintWait(wrapper->CurrentServerTimestamp(), requestHintTime) > 0)
        return;
    // Locked at once, so that a second tap before the request comes back sends no second one.
    requestHintTime = std::int64_t(wrapper->CurrentServerTimestamp());
    SetRequestButtonStatus();
    // The fields are the kind and the number of helps, 0 for a new request. Helper ids would
    // follow from the third field on, where chat_rules looks for them.
    SendMessage(MessageType::REQUEST, EnumName(RequestType::HINT) + "|0");
    team_sounds::Play(team_sounds::HintRequest);
    GameE().OnTeamActivities(std::string(TeamFeatureConfig::param_request_hint));
}

void UITeamChat::CheckAndSendInfoMessages()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // Without a team the lines stay with the wrapper, to be sent at a later call.
    if (!wrapper || currentGroupId.empty())
        return;
    const std::vector<std::string> lines = wrapper->GetInfoMessagesList();
    // The list is emptied before the sending starts, so that a call arriving in between finds
    // nothing to send twice.
    wrapper->ClearInfoMessagesList();
    for (const std::string& line : lines)
        SendMessage(MessageType::INFO, line);
}

// Brings the button, its badge and the timer in line with requestHintTime, and has to be called
// after each change of it.
void UITeamChat::SetRequestButtonStatus()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // Without a wrapper the clock reads 0, which leaves a wait, so the button stays locked.
    const double wait = chat_rules::RequestHintWait(wrapper ? wrapper->CurrentServerTimestamp() : 0, requestHintTime);
    requestButton->SetInteractable(wait <= 0);
    requestButton->Badge->Object().SetActive(wait > 0);
    if (wait > 0) {
        const Ref<UITeamChat> self(this);
        // At the end of the countdown the wait is worked out again from the server's clock, and
        // the button opens only if that agrees; otherwise a new countdown starts for the rest.
        uiTimer->SetTimerCountdown(wait, [self] {
            if (self)
                self->SetRequestButtonStatus();
        });
    } else {
        uiTimer->StopCountTime();
    }
}

// Shows one of the three panels and hides the others. The tab index has to match the panel's place
// in Build's list of tabs.
void UITeamChat::EnablePanel(const Ref<SceneObject>& panel, int tab)
{
    for (const Ref<SceneObject>& each : {chatPanel, myTeamPanel, searchPanel})
        each->SetActive(each == panel);
    tabButtons->Select(tab);
}

void UITeamChat::OpenChatPanel()
{
    EnablePanel(chatPanel, 0);
    DeselectChatInput();
    SetupTutorialInChatPanel();
    // The read mark is moved only if something unread was waiting; opening the panel otherwise
    // causes no update.
    if (std::exchange(hasUnreadMessage, false))
        delayUpdateReadMessageTime = MaxDelayUpdateReadMessageTime;
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->OnHasUnreadMessage(false);
}

void UITeamChat::OpenMyTeamPanel()
{
    EnablePanel(myTeamPanel, 1);
    SetupLeaderboard();
}

void UITeamChat::SetupLeaderboard()
{
    teamLeaderboardScroller->SetMyLeaderboardData();
}

void UITeamChat::OpenSearchPanel()
{
    EnablePanel(searchPanel, 2);
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // An admin lands on the join requests, and other members on the team search. The two buttons
    // of the panel switch through the same method.
    EnableSearchPanelScroller(wrapper && wrapper->IsGroupAdmin());
}

void UITeamChat::EnableSearchPanelScroller(bool isJoinRequest)
{
    joinRequestList->SetActive(isJoinRequest);
    searchList->SetActive(!isJoinRequest);
}

void UITeamChat::OnInfoButtonClicked()
{
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        UIWrapper::OpenPopupTeamInfo(wrapper->GetMyGroupId(), false);
}

void UITeamChat::OnTutorialButtonClicked()
{
    UIWrapper::OpenPopupTeamTutorial(false);
}

void UITeamChat::OnChatButtonClicked()
{
    SetChatState(ChatState::ACTIVE);
    textIF->SetFocus(true);
}

void UITeamChat::SetChatState(ChatState state)
{
    chatState = state;
    // NONE is recorded but leaves both groups as they are. Otherwise exactly one shows, as the
    // input row and the buttons share the same place.
    if (state == ChatState::NONE)
        return;
    chatInputGroup->SetActive(state == ChatState::ACTIVE);
    chatButtonGroup->SetActive(state == ChatState::INACTIVE);
}

void UITeamChat::OnCloseChatButtonClicked()
{
    DeselectChatInput();
}

// Brings the buttons back in place of the input row. The text typed so far stays in the field for
// the next time.
void UITeamChat::DeselectChatInput()
{
    textIF->SetFocus(false);
    SetChatState(ChatState::INACTIVE);
}

void UITeamChat::OnMessageSendClick()
{
    if (IsValidMessage(textIF->Text()))
        textIF->SetText("");
}

bool UITeamChat::IsNewMessage(int index) const
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // Only the last row can be new, so a reload of the list doesn't animate the older ones.
    if (!wrapper || index != int(ChatBubbleDataIns.size()) - 1)
        return false;
    // Compared in whole seconds: with a last server time of 1000.7, a message at 1001200 ms is
    // new, while one at 1000900 ms is not.
    return std::int64_t(wrapper->LastServerTimestamp()) < ChatBubbleDataIns.back().timestamp / 1000;
}

// Returns copies, in the order of the chat. A request whose first field names no kind is left out
// here, even though CanShowMessage judges it as a hint.
std::vector<BubbleData> UITeamChat::HintBubbleDataIns() const
{
    std::vector<BubbleData> rows;
    for (const BubbleData& row : ChatBubbleDataIns)
        if (row.messageType == MessageType::REQUEST && chat_rules::GetRequestType(row.message) == RequestType::HINT)
            rows.push_back(row);
    return rows;
}

// The join requests have no list of their own: they are picked from the chat's rows, so they
// change whenever those do.
std::vector<BubbleData> UITeamChat::JoinBubbleDataIns() const
{
    std::vector<BubbleData> rows;
    for (const BubbleData& row : ChatBubbleDataIns)
        if (row.messageType == MessageType::REQUEST && chat_rules::GetRequestType(row.message) == RequestType::JOIN)
            rows.push_back(row);
    return rows;
}

// Called whenever the chat opens, a hint arrives or a step is done. It starts the first lesson not
// yet done, step 3 only after step 2, and stops a routine still waiting so that two never run side
// by side.
void UITeamChat::SetupTutorialInChatPanel()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper || !Object().IsActive())
        return;
    if (!wrapper->IsTutorialStepDone(int(TeamTutorialStep::Step2))) {
        tutorialRoutine.Stop();
        tutorialRoutine = StartRoutine(TutorialStep2());
    } else if (!wrapper->IsTutorialStepDone(int(TeamTutorialStep::Step3))) {
        tutorialRoutine.Stop();
        tutorialRoutine = StartRoutine(TutorialStep3());
    }
}

bool UITeamChat::IsStepDone(TeamTutorialStep step)
{
    // A flow may run long after it was queued, by when the step may have been done.
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    // Without a wrapper the step counts as done, so that no lesson starts.
    return !wrapper || wrapper->IsTutorialStepDone(int(step));
}

bool UITeamChat::IsInFront()
{
    // The chat is the one popup that shows, with no lesson over it: the details and the edit popup go above it.
    return UIWrapper::IsUIOpening(UIType::UITeamChat) && UIWrapper::GetUILayerChildCount(UILayer::Popup) == 1 &&
           !UIWrapper::IsUIOpeningInLayer(UILayer::Tutorial);
}

Routine UITeamChat::TutorialStep2()
{
    co_await WaitSeconds{1};
    co_await WaitUntil{[] { return IsInFront(); }};
    // If the button is hidden or locked by the wait, the routine ends; the next call of
    // SetupTutorialInChatPanel tries again.
    if (!requestButton->Object().IsActive() || !requestButton->IsInteractable())
        co_return;
    // The queued function may run later, so it holds a Ref to the button and not the screen, and
    // tests everything again when its turn comes.
    const Ref<kit::PillButton> target = requestButton;
    SequenceFunctionMgr::Instance()->OpenFunction(
        SeqFuncType::TeamFeature,
        [target] {
            const Ref<TutorialManager> tutorial = TutorialManager::Instance();
            // When the lesson can't start any more, the turn in the queue has to be given back, or
            // it would stay taken with nothing to show for it.
            if (tutorial && target && target->Object().IsActive() && IsInFront() &&
                !IsStepDone(TeamTutorialStep::Step2))
                tutorial->SetupTeamTutorialStep(TeamTutorialStep::Step2, target->Object());
            else
                SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
        },
        true);
}

Routine UITeamChat::TutorialStep3()
{
    co_await WaitSeconds{2};
    co_await WaitUntil{[] { return IsInFront(); }};
    const std::vector<BubbleData> hints = HintBubbleDataIns();
    // From the newest request to the oldest, taking the first whose help button can be tapped.
    for (auto row = hints.rbegin(); row != hints.rend(); ++row) {
        // The list finds its cells by their index among all rows, not among the hints: in chat,
        // hint, info, hint, the last hint is number 1 of the hints but row 3.
        const auto at = std::ranges::find_if(ChatBubbleDataIns,
                                             [&](const BubbleData& each) { return each.messageId == row->messageId; });
        if (at == ChatBubbleDataIns.end())
            continue;
        // A row may have no cell at the moment, and then an older request is tried.
        const Ref<ListCell> cell = teamChatScroller->teamScroller.CellAt(int(at - ChatBubbleDataIns.begin()));
        RequestBubble* bubble = cell ? dynamic_cast<RequestBubble*>(&*cell) : nullptr;
        if (!bubble || !bubble->helpBtn->Object().IsActive() || !bubble->helpBtn->IsInteractable())
            continue;
        const Ref<quorvel::Button> target = bubble->helpBtn;
        SequenceFunctionMgr::Instance()->OpenFunction(
            SeqFuncType::TeamFeature,
            [target] {
                const Ref<TutorialManager> tutorial = TutorialManager::Instance();
                if (tutorial && target && target->Object().IsActive() && IsInFront() &&
                    !IsStepDone(TeamTutorialStep::Step3))
                    tutorial->SetupTeamTutorialStep(TeamTutorialStep::Step3, target->Object());
                else
                    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
            },
            true);
        // One request is enough for the lesson. If none fits, the routine ends without queuing
        // anything.
        co_return;
    }
}

} // namespace quorvel
