#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "teams/TeamShortcuts.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/screens/popups/PopupAction.h"

#include <algorithm>
#include <charconv>

// Presence and the team's online admin, the chat's unread state, the inbox, help counts, the team lessons, and the
// team tournament's storage inside the team record.

namespace quorvel {
namespace {

/// The longest inbox entry that is shown: the game's own notices are a few dozen bytes.
constexpr std::size_t MaxInboxEntryBytes = 1024;

TeamFallback LogOnly(std::string what)
{
    return [what = std::move(what)](const std::optional<std::string>& error) {
        Log::Error("[Team] " + what + ": " + error.value_or("no record"));
    };
}

std::vector<std::string> Cleaned(const std::vector<std::string>& ids)
{
    std::vector<std::string> kept;
    for (const std::string& id : ids)
        if (!id.empty() && std::ranges::find(kept, id) == kept.end())
            kept.push_back(id);
    return kept;
}

Json TextArray(const std::vector<std::string>& texts)
{
    Json::Array items;
    for (const std::string& text : texts)
        items.emplace_back(text);
    return Json(std::move(items));
}

OrderedMap<std::string, Json> Without(const OrderedMap<std::string, Json>& map, const std::string& key)
{
    OrderedMap<std::string, Json> kept;
    for (const auto& [id, value] : map)
        if (id != key)
            kept[id] = value;
    return kept;
}

} // namespace

bool TeamFeatureWrapper::IsReady()
{
    return _isInited && GetUser() && GetGroupData();
}

// Presence.

void TeamFeatureWrapper::UpdateOnlineStatus(bool isOnline)
{
    if (!IsReady())
        return;
    GroupDatabaseData group = *GetGroupData();
    const std::string uid = GetUserId();
    group.onlineMemberIds = Cleaned(group.onlineMemberIds);
    group.onlineMemberIds_v2 = Cleaned(group.onlineMemberIds_v2);
    if (isOnline) {
        group.onlineMemberIds = Cleaned([&] {
            auto ids = group.onlineMemberIds;
            ids.push_back(uid);
            return ids;
        }());
        group.onlineMemberIds_v2 = Cleaned([&] {
            auto ids = group.onlineMemberIds_v2;
            ids.push_back(uid);
            return ids;
        }());
        group.onlineMemberIds_v3[uid] = Json(1);
        if (group.onlineMemberIds_v3.size() == 1 || group.onlineAdminId.empty() ||
            !group.onlineMemberIds_v3.contains(group.onlineAdminId))
            group.onlineAdminId = uid;
    } else {
        std::erase(group.onlineMemberIds, uid);
        std::erase(group.onlineMemberIds_v2, uid);
        group.onlineMemberIds_v3 = Without(group.onlineMemberIds_v3, uid);
        if (group.onlineMemberIds_v3.empty())
            group.onlineAdminId.clear();
        else if (group.onlineAdminId == uid)
            group.onlineAdminId = group.onlineMemberIds_v3.begin()->first;
    }
    const std::string gid = group.groupId;
    Database().UpdateGroupPropertyNonAwait(gid, "onlineMemberIds_v3/" + uid, isOnline ? Json(1) : Json());
    Database().UpdateGroupPropertyNonAwait(gid, "onlineMemberIds_v2", TextArray(group.onlineMemberIds_v2));
    Database().UpdateGroupPropertyNonAwait(gid, "onlineMemberIds", TextArray(group.onlineMemberIds));
    Database().UpdateGroupPropertyNonAwait(gid, "onlineAdminId", Json(group.onlineAdminId));
    SetGroupData(std::move(group));
}

void TeamFeatureWrapper::AutoSwitchOnlineAdmin()
{
    if (!IsReady())
        return;
    GroupDatabaseData group = *GetGroupData();
    if (!group.HasOnlineMember(GetUserId()) || group.onlineAdminId == GetUserId())
        return;
    group.onlineAdminId = GetUserId();
    Database().UpdateGroupPropertyNonAwait(group.groupId, "onlineAdminId", Json(group.onlineAdminId));
    SetGroupData(std::move(group));
}

void TeamFeatureWrapper::FixOngoingGroupDataV2(const GroupDatabaseData& newGroupData)
{
    const auto held = GetGroupData();
    if (!held)
        return;
    const auto carry = [&](const std::vector<std::string>& now, const std::vector<std::string>& before,
                           const OrderedMap<std::string, Json>& map, const std::string& property, const Json& mark) {
        for (const std::string& id : Cleaned(now))
            if (std::ranges::find(before, id) == before.end() && !map.contains(id))
                Database().UpdateGroupPropertyNonAwait(newGroupData.groupId, property + "/" + id, mark);
        for (const std::string& id : Cleaned(before))
            if (std::ranges::find(now, id) == now.end() && map.contains(id))
                Database().UpdateGroupPropertyNonAwait(newGroupData.groupId, property + "/" + id, Json());
    };
    carry(newGroupData.memberIds, held->memberIds, newGroupData.memberIds_v2, "memberIds_v2",
          Json(std::int64_t(currentServerTimestamp)));
    carry(newGroupData.requestMemberIds, held->requestMemberIds, newGroupData.requestMemberIds_v2,
          "requestMemberIds_v2", Json(1));
    carry(newGroupData.onlineMemberIds, held->onlineMemberIds, newGroupData.onlineMemberIds_v3, "onlineMemberIds_v3",
          Json(1));
}

// Unread state.

void TeamFeatureWrapper::UpdateLatestReadMessageTimestamp(std::int64_t timestamp)
{
    User* user = GetUser();
    if (!_isInited || !user || user->latestReadMessageTimestamp >= timestamp)
        return;
    user->latestReadMessageTimestamp = timestamp;
    PostMyUser({"latestReadMessageTimestamp"});
}

void TeamFeatureWrapper::UpdateLatestMessageTimestamp(std::int64_t timestamp)
{
    const auto group = GetGroupData();
    if (!_isInited || !group || group->latestMessageTimestamp >= timestamp)
        return;
    // Raised on the stored value: a larger one that another member wrote meanwhile stays.
    Database().RaiseGroupNumber(group->groupId, "latestMessageTimestamp", timestamp, {},
                                LogOnly("Raising the latest message time"));
}

void TeamFeatureWrapper::CheckUnreadMessage()
{
    if (!IsReady())
        return;
    if (GetUser()->latestReadMessageTimestamp < GetGroupData()->latestMessageTimestamp)
        OnHasUnreadMessage(true);
}

// The inbox and info lines.

MessageType TeamFeatureWrapper::GetMessageType(std::string_view data)
{
    const std::string first = team_texts::Split(data).front();
    if (const auto named = ParseEnum<MessageType>(first))
        return *named;
    int number = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), number);
    if (error == std::errc{} && end == first.data() + first.size() && !first.empty() &&
        ParseEnum<MessageType>(EnumName(static_cast<MessageType>(number))))
        return static_cast<MessageType>(number);
    return MessageType::NONE;
}

void TeamFeatureWrapper::CheckAndShowInboxMessages()
{
    User* user = GetUser();
    if (!user)
        return;
    const std::vector<std::string> entries = user->inboxMessages;
    for (const std::string& entry : entries)
        if (std::ranges::find(inboxMessagesQueue, entry) == inboxMessagesQueue.end())
            inboxMessagesQueue.push_back(entry);
    while (!inboxMessagesQueue.empty()) {
        const std::string entry = inboxMessagesQueue.front();
        inboxMessagesQueue.pop_front();
        // An entry longer than any the game writes is no notice of its own: it is shown as nothing, as an entry of
        // an unknown kind is.
        if (entry.size() > MaxInboxEntryBytes)
            continue;
        switch (GetMessageType(entry)) {
        case MessageType::INFO: infoMessagesList.push_back(entry); break;
        case MessageType::INBOX:
            QueueInboxPopup(team_texts::Split(entry).size() > 1 ? team_texts::Split(entry)[1] : std::string(),
                            "GOT IT");
            break;
        case MessageType::KICK: QueueInboxPopup("You have been kicked from the team!", "OK"); break;
        default: break;
        }
    }
    OpenInboxFlow();
    if (entries.empty())
        return;
    user->inboxMessages.clear();
    // Only what was shown leaves the stored inbox: an entry that another player added meanwhile stays.
    Database().ChangeUserList(GetUserId(), "inboxMessages", {}, entries, {}, LogOnly("Emptying the inbox"));
}

void TeamFeatureWrapper::QueueInboxPopup(std::string message, std::string button)
{
    // The record may be read again before the emptied inbox is written: a notice still to show is not shown twice.
    std::pair<std::string, std::string> notice{std::move(message), std::move(button)};
    if (std::ranges::find(inboxPopups, notice) == inboxPopups.end())
        inboxPopups.push_back(std::move(notice));
    OpenInboxFlow();
}

void TeamFeatureWrapper::OpenInboxFlow()
{
    // Queued with no merge: a kind already in the queue drops the newcomer, so the notices wait for the flow that
    // shows them, and while another feature's action popup waits in the queue, for the next look at the inbox.
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    if (!queue || inboxPopups.empty() || isInboxFlowQueued || queue->IsQueuedFunc(SeqFuncType::ActionPopup))
        return;
    isInboxFlowQueued = true;
    queue->OpenFunction(
        SeqFuncType::ActionPopup,
        [] {
            const Ref<TeamFeatureWrapper> wrapper = Instance();
            if (!wrapper)
                return SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::ActionPopup);
            // A frame later: the flow may run inside the opening of a team screen, which would then stand over it.
            PostToNextFrame(*wrapper, [] {
                if (const Ref<TeamFeatureWrapper> shown = Instance())
                    shown->ShowNextInboxPopup();
                else
                    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::ActionPopup);
            });
        },
        false);
}

void TeamFeatureWrapper::ShowNextInboxPopup()
{
    if (inboxPopups.empty()) {
        isInboxFlowQueued = false;
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::ActionPopup);
        return;
    }
    const auto& [message, button] = inboxPopups.front();
    // The next notice is shown from the button's action, which shows the popup anew rather than hiding it.
    const auto next = [] {
        const Ref<TeamFeatureWrapper> wrapper = Instance();
        if (!wrapper)
            return SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::ActionPopup);
        if (!wrapper->inboxPopups.empty())
            wrapper->inboxPopups.pop_front();
        wrapper->ShowNextInboxPopup();
    };
    UIWrapper::OpenTeamPopupAction(PopupInfo{
        .Datas = PopupAction::PopupData{.label = "",
                                        .message = message,
                                        .okButtonText = button,
                                        .cancelButtonText = "",
                                        .switchButtonColor = true,
                                        .isCloseAfterClick = true,
                                        .isForceShowCloseButton = false,
                                        .okButtonName = "OK"},
        .OnOkClick = next,
        .OnCancelClick = next,
    });
}

void TeamFeatureWrapper::AddInfoMessage(std::string message)
{
    infoMessagesList.push_back(std::move(message));
    OnInfoMessageAdded();
}

// Reporting and help.

void TeamFeatureWrapper::ReportChatMessage(const std::string& messageId, TeamDone callback)
{
    User* user = GetUser();
    if (!user)
        return;
    if (std::ranges::find(user->reportChatMessageIds, messageId) == user->reportChatMessageIds.end())
        user->reportChatMessageIds.push_back(messageId);
    Database().ChangeUserList(GetUserId(), "reportChatMessageIds", {messageId}, {}, std::move(callback),
                              LogOnly("Reporting a message"));
    OnReportChat(messageId);
}

void TeamFeatureWrapper::IncreaseHelpCount()
{
    User* user = GetUser();
    if (!user)
        return;
    ++user->helpCount;
    PostMyUser({"helpCount"});
    UpdateMyLeaderboardGroupData({});
}

int TeamFeatureWrapper::GetTeamBrilliance(const std::optional<GroupDatabaseData>& group)
{
    int sum = 0;
    if (group)
        for (const auto& [id, entry] : group->leaderboard)
            sum += entry.brilliance;
    return sum;
}

int TeamFeatureWrapper::GetTeamHelps(const std::optional<GroupDatabaseData>& group)
{
    int sum = 0;
    if (group)
        for (const auto& [id, entry] : group->leaderboard)
            sum += entry.helpCount;
    return sum;
}

std::vector<LeaderboardUserData> TeamFeatureWrapper::GetLeaderboardList(std::optional<GroupDatabaseData>& group)
{
    if (!group)
        return {};
    std::vector<LeaderboardUserData*> members;
    for (auto& [id, entry] : group->leaderboard)
        if (group->HasMember(id))
            members.push_back(&entry);
    std::ranges::stable_sort(members, std::ranges::greater{}, &LeaderboardUserData::brilliance);
    std::vector<LeaderboardUserData> list;
    for (std::size_t index = 0; index < members.size(); ++index) {
        members[index]->rank = int(index + 1);
        list.push_back(*members[index]);
    }
    return list;
}

std::optional<LeaderboardUserData>
TeamFeatureWrapper::GetLeaderboardUserData(const std::optional<GroupDatabaseData>& group, const std::string& userId)
{
    if (!group)
        return std::nullopt;
    const auto found = group->leaderboard.find(userId);
    return found == group->leaderboard.end() ? std::nullopt : std::optional(found->second);
}

// The team lessons.

bool TeamFeatureWrapper::IsTutorialStepDone(int stepIndex)
{
    const User* user = GetUser();
    return user && std::ranges::find(user->doneTutorialSteps, stepIndex) != user->doneTutorialSteps.end();
}

void TeamFeatureWrapper::AddDoneTutorialStep(int stepIndex)
{
    User* user = GetUser();
    if (!user || IsTutorialStepDone(stepIndex))
        return;
    user->doneTutorialSteps.push_back(stepIndex);
    PostMyUser({"doneTutorialSteps"});
    OnTutorialStepDone();
}

void TeamFeatureWrapper::TryTrack(std::string_view key, std::string_view stepName)
{
    if (Preferences::GetInt(key) > 0 || !GameE().OnTeamTutorial.HasHandlers())
        return;
    const Ref<GameCore> core = GameCore::Instance();
    GameE().OnTeamTutorial(core ? core->GetHighestLevel() : 0, std::string(stepName));
    Preferences::SetInt(key, 1);
}

void TeamFeatureWrapper::TryTrackTutorialDynamicStep_introduce_team()
{
    TryTrack(TeamFeatureConfig::IntroduceTeamKey, TeamFeatureConfig::param_introduce_team);
}
void TeamFeatureWrapper::TryTrackTutorialDynamicStep_join_team()
{
    TryTrack(TeamFeatureConfig::JoinTeamKey, TeamFeatureConfig::param_join_team);
}
void TeamFeatureWrapper::TryTrackTutorialDynamicStep_introduce_hint_request()
{
    TryTrack(TeamFeatureConfig::IntroduceHintRequestKey, TeamFeatureConfig::param_introduce_hint_request);
}
void TeamFeatureWrapper::TryTrackTutorialDynamicStep_introduce_give_help()
{
    TryTrack(TeamFeatureConfig::IntroduceGiveHelpKey, TeamFeatureConfig::param_introduce_give_help);
}
void TeamFeatureWrapper::TryTrackTutorialDynamicStep_send_message()
{
    TryTrack(TeamFeatureConfig::SendMessageKey, TeamFeatureConfig::param_send_message);
}
void TeamFeatureWrapper::TryTrackTutorialDynamicStep_create_team()
{
    TryTrack(TeamFeatureConfig::CreateTeamKey, TeamFeatureConfig::param_create_team);
}

void TeamFeatureWrapper::ResetTutorial()
{
    if (User* user = GetUser()) {
        user->doneTutorialSteps.clear();
        PostMyUser({"doneTutorialSteps"});
    }
    for (const std::string_view key :
         {TeamFeatureConfig::ShowTutorialKey, TeamFeatureConfig::IntroduceTeamKey, TeamFeatureConfig::JoinTeamKey,
          TeamFeatureConfig::IntroduceHintRequestKey, TeamFeatureConfig::IntroduceGiveHelpKey,
          TeamFeatureConfig::SendMessageKey, TeamFeatureConfig::CreateTeamKey})
        Preferences::DeleteKey(key);
}

// The team tournament's storage.

bool TeamFeatureWrapper::HasTeamTournamentEvent(const std::string& teamTournamentEvent) const
{
    const auto group = GetGroupData();
    return group && group->tournamentData.contains(teamTournamentEvent);
}

void TeamFeatureWrapper::SetupTeamTournament(Json initData, std::function<void(bool created)> callback)
{
    const auto group = GetGroupData();
    if (!group)
        return;
    const std::string* startDate = initData["EventStartDate"].AsText();
    const std::string key = EventKey(startDate ? *startDate : std::string());
    if (key.empty() || group->tournamentData.contains(key))
        return;
    // The bracket's list is read once: a list query would report again after every post of another team.
    Database().SearchTeamTournamentLeaderboard(
        key,
        [this, initData = std::move(initData), key, group,
         callback](const std::vector<std::pair<std::string, int>>& scores) mutable {
            std::vector<std::string> ids;
            for (const auto& [id, score] : scores)
                ids.push_back(id);
            Random().Shuffle(ids);
            ids.resize(std::min<std::size_t>(ids.size(), 19));
            if (std::ranges::find(ids, group->groupId) == ids.end())
                ids.push_back(group->groupId);

            Json::Object entries;
            for (const auto& [id, entry] : group->leaderboard)
                entries.emplace_back(id, Json(Json::Object{{"Rank", Json(-1)},
                                                           {"StartScore", Json(entry.brilliance)},
                                                           {"EndScore", Json(entry.brilliance)},
                                                           {"HasJoined", Json(true)},
                                                           {"HasClaimedTeamReward", Json(false)},
                                                           {"HasClaimedPlayerReward", Json(false)},
                                                           {"OpenMainScreenCount", Json(0)},
                                                           {"ScoreMilestoneIndex", Json(0)},
                                                           {"HasSentEndEvent", Json(false)},
                                                           {"NeedClaimPrize", Json(false)},
                                                           {"Score", Json(0)}}));
            Json::Object record = initData.AsObject() ? *initData.AsObject() : Json::Object{};
            const auto put = [&record](const std::string& name, Json value) {
                const auto at = std::ranges::find(record, name, &std::pair<std::string, Json>::first);
                if (at != record.end())
                    at->second = std::move(value);
                else
                    record.emplace_back(name, std::move(value));
            };
            put("groupIds", TextArray(ids));
            put("UserData", Json(std::move(entries)));
            // Written only where the team has no record of the event: a second set-up changes nothing.
            Database().CreateGroupPropertyIfAbsent(group->groupId, "tournamentData/" + key, Json(std::move(record)),
                                                   callback, [callback](const std::optional<std::string>& error) {
                                                       Log::Error("<b>[TeamTournament]</b> Setting up the team "
                                                                  "tournament: " +
                                                                  error.value_or(""));
                                                       if (callback)
                                                           callback(false);
                                                   });
        },
        [callback](const std::optional<std::string>& error) {
            Log::Error("<b>[TeamTournament]</b> The bracket does not read: " + error.value_or(""));
            if (callback)
                callback(false);
        });
}

void TeamFeatureWrapper::UpdateMyTeamTournamentData(const std::string& teamTournamentEvent, Json data,
                                                    TeamDone callback)
{
    if (!IsReady() || teamTournamentEvent.empty())
        return;
    Database().UpdateGroupPropertyAwait(GetMyGroupId(), "tournamentData/" + teamTournamentEvent, std::move(data),
                                        std::move(callback), LogOnly("Writing the team tournament"));
}

void TeamFeatureWrapper::UpdateMyTeamTournamentDataProperty(const std::string& teamTournamentEvent,
                                                            const std::string& property, Json value, TeamDone callback)
{
    if (!IsReady() || teamTournamentEvent.empty() || property.empty())
        return;
    Database().UpdateGroupPropertyAwait(GetMyGroupId(), "tournamentData/" + teamTournamentEvent + "/" + property,
                                        std::move(value), std::move(callback), LogOnly("Writing the team tournament"));
}

void TeamFeatureWrapper::UpdateMyTeamTournamentUserData(const std::string& teamTournamentEvent,
                                                        const std::string& userId, Json data, TeamDone callback)
{
    if (!IsReady() || teamTournamentEvent.empty() || userId.empty())
        return;
    UpdateMyTeamTournamentUserData(GetMyGroupId(), teamTournamentEvent, userId, std::move(data), std::move(callback));
}

void TeamFeatureWrapper::UpdateMyTeamTournamentUserData(const std::string& groupId,
                                                        const std::string& teamTournamentEvent,
                                                        const std::string& userId, Json data, TeamDone callback)
{
    if (!_isInited || groupId.empty() || teamTournamentEvent.empty() || userId.empty())
        return;
    Database().UpdateGroupPropertyAwait(groupId, "tournamentData/" + teamTournamentEvent + "/UserData/" + userId,
                                        std::move(data), std::move(callback),
                                        LogOnly("Writing a team tournament entry"));
}

void TeamFeatureWrapper::PostScoreToTeamTournamentLeaderboard(const std::string& teamTournamentEvent)
{
    if (!IsReady())
        return;
    Database().PostTeamTournamentLeaderboard(teamTournamentEvent, {GetMyGroupId(), GetTeamBrilliance(GetGroupData())},
                                             {}, LogOnly("Posting the team's strength"));
}

void TeamFeatureWrapper::GetTeamTournamentLeaderboardData(const std::string& teamTournamentEvent,
                                                          std::function<void(const TeamGroups&)> callback)
{
    const auto group = GetGroupData();
    const auto found =
        group ? group->tournamentData.find(teamTournamentEvent) : decltype(group->tournamentData.end()){};
    if (!group || found == group->tournamentData.end()) {
        if (callback)
            callback({});
        return;
    }
    std::vector<std::string> ids;
    if (const Json::Array* items = found->second["groupIds"].AsArray())
        for (const Json& item : *items)
            if (const std::string* id = item.AsText())
                ids.push_back(*id);
    if (ids.empty()) {
        if (callback)
            callback({});
        return;
    }
    auto teams = std::make_shared<TeamGroups>();
    auto left = std::make_shared<std::size_t>(ids.size());
    const auto one = [teams, left, callback] {
        if (--*left == 0 && callback)
            callback(*teams);
    };
    for (const std::string& id : ids)
        Database().GetGroup(
            id,
            [teams, id, one](GroupDatabaseData team) {
                teams->emplace_back(id, std::move(team));
                one();
            },
            [id, one](const std::optional<std::string>& error) {
                Log::Warning("<b>[TeamTournament]</b> Team " + id + " of the bracket: " + error.value_or("gone"));
                one();
            });
}

void TeamFeatureWrapper::UpdateGroupCurrentTeamTournamentEventDate(const std::string& date, TeamDone callback)
{
    if (!IsReady())
        return;
    Database().UpdateGroupPropertyAwait(GetMyGroupId(), "currentTeamTournamentEventDate", Json(date),
                                        std::move(callback), LogOnly("Writing the team's event"));
}

void TeamFeatureWrapper::UpdateUserCurrentTeamTournamentEventDate(const std::string& date, TeamDone callback)
{
    User* user = GetUser();
    if (!_isInited || !user)
        return;
    user->currentTeamTournamentEventDate = date;
    PostMyUser({"currentTeamTournamentEventDate"}, std::move(callback));
}

} // namespace quorvel
