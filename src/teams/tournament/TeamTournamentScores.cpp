/*
 * Ranks the members and the teams of the current event, adds points to the player's entry and
 * carries the event through to its claimed rewards. Changes to the player's entry follow one path:
 * Player() gives a copy, the caller alters it, and WritePlayer stores it in the preferences, sends
 * it to the server and updates the local group. Values of the whole team go through
 * UpdateGroupDataProperty, which does not hold them for a second sending. The bracket lives in
 * TournamentGroups, which a fetch fills and RecalculateLeaderboardRank then sorts and numbers.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "teams/tournament/TeamTournamentConfig.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/screens/popups/PopupMessage.h"
#include "wire/Realtime.h"

#include <algorithm>

namespace quorvel {

// The member list

int TeamTournamentManager::ProfileBrilliance() const
{
    // The profile comes first; the team's copy of the user is used only while there is no profile,
    // and 0 when neither is there.
    if (const Ref<UserProfile> profile = UserProfile::Instance())
        return profile->BrilliancePoint();
    TeamFeatureWrapper* wrapper = Wrapper();
    const User* user = wrapper ? wrapper->GetUser() : nullptr;
    return user ? user->brilliance : 0;
}

// Builds the ranked list anew at each call, so the places in it follow from the points and join
// flags of the moment, not from the stored Rank.
TeamTournamentManager::RankedMembers TeamTournamentManager::UserData() const
{
    const TeamTournamentData data = DataIns();
    RankedMembers members;
    // Once the final standings exist, they alone decide who is listed: a member who leaves the
    // team afterwards stays, and one who comes later is not added.
    if (!data.RewardedUserData.empty()) {
        for (const auto& [id, shown] : data.RewardedUserData)
            if (const auto entry = data.UserData.find(id); entry != data.UserData.end())
                members.emplace_back(id, entry->second);
    } else {
        std::optional<GroupDatabaseData> group = Group();
        const std::vector<LeaderboardUserData> listed = TeamFeatureWrapper::GetLeaderboardList(group);
        OrderedMap<std::string, TeamTournamentUserData> entries = data.UserData;
        // A listed member without an entry gets one with equal start and end scores, which makes 0
        // points and not joined. It exists in this copy only and is not written to the record.
        for (const LeaderboardUserData& member : listed)
            if (!entries.contains(member.userId))
                entries[member.userId] =
                    TeamTournamentUserData{.StartScore = member.brilliance, .EndScore = member.brilliance};
        // Entries whose owner is no longer among the listed members are left out here, though the
        // record keeps them.
        for (const auto& [id, entry] : entries)
            if (std::ranges::any_of(listed, [&](const LeaderboardUserData& member) { return member.userId == id; }))
                members.emplace_back(id, entry);
    }
    // The second stable sort keeps the first one's order within its two groups, so joined members
    // come first and points decide inside each group. With A joined at 0, B not joined at 50 and C
    // joined at 30, the first sort gives B, C, A and the second C, A, B, which become ranks 1, 2
    // and 3.
    std::ranges::stable_sort(members, std::ranges::greater{}, [](const auto& member) { return member.second.Score(); });
    std::ranges::stable_sort(members, std::ranges::greater{},
                             [](const auto& member) { return member.second.HasJoined; });
    for (std::size_t index = 0; index < members.size(); ++index)
        members[index].second.Rank = int(index + 1);
    return members;
}

// Finds the player's entry in three steps: the ranked list, whose Rank is fresh, then the raw
// record, then a new entry that starts at the present brilliance with 0 points. The result is a
// copy, so changes count only once WritePlayer gets it.
TeamTournamentUserData TeamTournamentManager::Player() const
{
    TeamFeatureWrapper* wrapper = Wrapper();
    const std::string me = wrapper ? wrapper->GetUserId() : std::string();
    for (const auto& [id, entry] : UserData())
        if (id == me)
            return entry;
    // An entry that the list leaves out (the player's line of the members' list not there yet) is kept as it is,
    // never written over by a new one.
    const TeamTournamentData data = DataIns();
    if (const auto entry = data.UserData.find(me); !me.empty() && entry != data.UserData.end())
        return entry->second;
    const int brilliance = ProfileBrilliance();
    return TeamTournamentUserData{.StartScore = brilliance, .EndScore = brilliance};
}

std::vector<std::pair<std::string, std::optional<TeamTournamentUserData>>>
TeamTournamentManager::UserDataWithPadders() const
{
    // A row without an entry is a divider, and its key is then the name of a
    // TeamTournamentPadderType instead of a user id.
    std::vector<std::pair<std::string, std::optional<TeamTournamentUserData>>> rows;
    for (auto& [id, entry] : UserData())
        rows.emplace_back(id, entry);
    // Puts a divider before the first member that matches, or none when nobody does. The test of
    // row.second passes over a divider inserted earlier.
    const auto insertBefore = [&rows](auto isFirst, TeamTournamentPadderType kind) {
        const auto at = std::ranges::find_if(rows, [&](const auto& row) { return row.second && isFirst(*row.second); });
        if (at != rows.end())
            rows.emplace(at, EnumName(kind), std::nullopt);
    };
    // The ranked order makes one divider enough for each group. C joined with 30, A joined with 0
    // and B not joined with 50 become C, NOT_CONTRIBUTION, A, NOT_PARTICIPATTION, B.
    insertBefore([](const TeamTournamentUserData& entry) { return entry.Score() == 0; },
                 TeamTournamentPadderType::NOT_CONTRIBUTION);
    insertBefore([](const TeamTournamentUserData& entry) { return !entry.HasJoined; },
                 TeamTournamentPadderType::NOT_PARTICIPATTION);
    return rows;
}

// The five base values repeat, ten times larger in each round: index 2 gives entry 2 as it is,
// index 7 gives entry 2 times 10, and index 12 gives entry 2 times 100. The index must not be
// negative.
int TeamTournamentManager::Milestone(int index) const
{
    int value = scoreMilestones[std::size_t(index % 5)];
    for (int power = 0; power < index / 5; ++power)
        value *= 10;
    return value;
}

// Writes

void TeamTournamentManager::HoldInRecord(const std::string& path, const Json& value)
{
    // Group() hands out a copy, so the changed group has to go back through SetGroupData to take
    // effect.
    TeamFeatureWrapper* wrapper = Wrapper();
    std::optional<GroupDatabaseData> group = Group();
    const std::string key = GetTeamTournamentEvent();
    if (!wrapper || !group || key.empty())
        return;
    // The path is relative to the event's record, such as "UserData/" and an id. One that does not
    // parse leaves the group as it was.
    const Result<wire::realtime::Path> at = wire::realtime::Path::Parse(path);
    if (!at)
        return;
    Json& record = group->tournamentData[key];
    record = wire::realtime::WithValueAt(record, *at, value);
    wrapper->SetGroupData(std::move(group));
}

void TeamTournamentManager::WritePlayer(const TeamTournamentUserData& player)
{
    // Nothing is written before the event has started for the team, so callers need not test for
    // it, but their change is then dropped.
    TeamFeatureWrapper* wrapper = Wrapper();
    if (!wrapper || !DataIns().HasStartedEvent)
        return;
    const std::string me = wrapper->GetUserId();
    const std::string key = GetTeamTournamentEvent();
    if (me.empty() || key.empty() || !Group())
        return;
    // Kept until the server has it: a write that fails, with the link down say, is sent again when the link is back,
    // and a game killed meanwhile sends it at its next start.
    HoldEntry({.groupId = wrapper->GetMyGroupId(), .eventKey = key, .userId = me, .entry = player});
    // The entry must be held before this call, which sends whatever is held. The local record is
    // updated afterwards whether or not the sending could begin.
    SendHeldEntry();
    HoldInRecord("UserData/" + me, ToTreeValue(player));
}

void TeamTournamentManager::HoldEntry(HeldTeamTournamentEntry entry)
{
    // There is one slot, and a newer entry replaces the older. The text is made before the move,
    // which leaves the parameter empty.
    Preferences::SetString(TeamTournamentConfig::HeldEntryKey, ToJson(entry));
    heldEntry = std::move(entry);
    Saves::RequestCheckpoint();
}

void TeamTournamentManager::ForgetHeldEntry()
{
    // Memory and preferences are cleared together; a key left behind would bring the entry back at
    // a later start.
    heldEntry.reset();
    Preferences::DeleteKey(TeamTournamentConfig::HeldEntryKey);
}

void TeamTournamentManager::SendHeldEntry()
{
    // While the wrapper is not ready the entry simply stays held. This test has to come before the
    // comparison of ids below, which can drop the entry for good.
    TeamFeatureWrapper* wrapper = Wrapper();
    if (!heldEntry || !wrapper || !wrapper->IsInited() || !wrapper->GetUser())
        return;
    // Points won for a team that the player has left since, or by another player of this device, are no longer the
    // player's to give: the server would refuse them for ever.
    if (heldEntry->groupId != wrapper->GetMyGroupId() || heldEntry->userId != wrapper->GetUserId()) {
        Note("Dropping the held entry of " + heldEntry->groupId);
        return ForgetHeldEntry();
    }
    // The copy is what the confirmation is compared with. If an EndScore of 120 is sent and 150 is
    // held before the answer comes, the two differ and the 150 stays held.
    const HeldTeamTournamentEntry sent = *heldEntry;
    wrapper->UpdateMyTeamTournamentUserData(sent.groupId, sent.eventKey, sent.userId, ToTreeValue(sent.entry),
                                            [self = Ref<TeamTournamentManager>(this), sent] {
                                                // A newer entry written meanwhile is still on its way.
                                                if (self && self->heldEntry == sent)
                                                    self->ForgetHeldEntry();
                                            });
}

void TeamTournamentManager::UpdatePlayerData()
{
    // Writes the entry without a change, which puts one in the record for a member who had none.
    WritePlayer(Player());
}

void TeamTournamentManager::UpdatePlayerJoinStatus(bool hasJoined)
{
    TeamTournamentUserData player = Player();
    player.HasJoined = hasJoined;
    WritePlayer(player);
}

void TeamTournamentManager::UpdateGroupDataProperty(const std::string& property, Json value, bool force)
{
    // Without `force` only the online admin writes, so the members' games do not all write the
    // same value. With it any member may, as for a milestone that the player's own points have
    // reached.
    TeamFeatureWrapper* wrapper = Wrapper();
    if (!wrapper || (!force && !wrapper->IsOnlineAdmin()) || !Group())
        return;
    wrapper->UpdateMyTeamTournamentDataProperty(GetTeamTournamentEvent(), property, value, {});
    HoldInRecord(property, value);
}

// The bracket

void TeamTournamentManager::RequestTournamentData(std::function<void()> callback)
{
    TeamFeatureWrapper* wrapper = Wrapper();
    if (!wrapper)
        return;
    // The key is taken at the time of the request, so the answer is filed under the event that was
    // asked for even if the current one has changed by then.
    const std::string key = GetTeamTournamentEvent();
    wrapper->GetTeamTournamentLeaderboardData(
        key, [self = Ref<TeamTournamentManager>(this), key, callback](const TeamGroups& groups) {
            if (!self)
                return;
            self->TournamentGroups = groups;
            // A team without a record for this event gets a new one, so it takes part in the
            // ranking with 0 points.
            for (auto& [id, group] : self->TournamentGroups)
                if (!group.tournamentData.contains(key))
                    group.tournamentData[key] = ToTreeValue(TeamTournamentData{});
            // Ranks are worked out before the callback runs, so whoever shows the list finds it
            // sorted.
            self->RecalculateLeaderboardRank();
            if (callback)
                callback();
        });
}

// A true answer also restarts the delay, so ask only when a request will follow at once. A wait of
// exactly the delay is still too short.
bool TeamTournamentManager::IsNeedRequestNewDataTournament()
{
    const double now = Time::RealElapsed();
    if (now - lastTimeRequestTournament <= TeamTournamentConfig::TimeToDelayRequestLeaderboard)
        return false;
    lastTimeRequestTournament = now;
    return true;
}

void TeamTournamentManager::RecalculateLeaderboardRank()
{
    const std::string key = GetTeamTournamentEvent();
    const auto recordOf = [&key](const GroupDatabaseData& group) {
        const auto found = group.tournamentData.find(key);
        return found == group.tournamentData.end() ? TeamTournamentData{} : ReadTeamTournamentData(found->second);
    };
    // Sorts pairs of score and index rather than the groups themselves. The stable sort keeps
    // equal teams in their former order: scores 40, 90 and 40 give the indices 1, 0, 2 and so the
    // ranks 1, 2, 3.
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t index = 0; index < TournamentGroups.size(); ++index)
        order.emplace_back(recordOf(TournamentGroups[index].second).Score(), index);
    std::ranges::stable_sort(order, std::ranges::greater{}, &std::pair<int, std::size_t>::first);
    std::vector<std::pair<std::string, GroupDatabaseData>> ranked;
    for (std::size_t place = 0; place < order.size(); ++place) {
        auto entry = TournamentGroups[order[place].second];
        TeamTournamentData record = recordOf(entry.second);
        record.Rank = int(place + 1);
        entry.second.tournamentData[key] = ToTreeValue(record);
        ranked.push_back(std::move(entry));
    }
    TournamentGroups = std::move(ranked);

    TeamFeatureWrapper* wrapper = Wrapper();
    const std::string own = wrapper ? wrapper->GetMyGroupId() : std::string();
    // Stays 0 when the player's team is not among the fetched groups, which is how "no place" is
    // told from a rank.
    TeamRank = 0;
    for (const auto& [id, group] : TournamentGroups)
        if (id == own)
            TeamRank = recordOf(group).Rank;
    // Not forced, so only the online admin's game stores the team's rank in the shared record.
    UpdateGroupDataProperty("Rank", Json(TeamRank), false);
    GameE().OnTeamTournamentDataChanged();
}

// Points of won levels

void TeamTournamentManager::HandleCheckValidToAddScore()
{
    // Remembers whether the event was running at this moment. IsValidToAddScore asks for this and
    // for the present state, so points count only if the event was active both times.
    HasStartedToAddScore = DataIns().HasStartedEvent && state == STATE::ACTIVE;
}

bool TeamTournamentManager::IsValidToAddScore() const
{
    const Ref<GameCore> core = GameCore::Instance();
    return HasStartedToAddScore && state == STATE::ACTIVE && !(core && core->IsReplayLevel()) && Player().HasJoined;
}

void TeamTournamentManager::AddScore(int scoreToAdd, bool isRunAnim)
{
    if (!IsValidToAddScore())
        return;
    Note("AddScore: +" + std::to_string(scoreToAdd));
    // Points go to EndScore alone; StartScore stays fixed, and the difference is what counts in
    // the event.
    TeamTournamentUserData player = Player();
    player.EndScore += scoreToAdd;
    IsRunAnimAddScore = isRunAnim;
    WritePlayer(player);
    // With an animation the ranks are not recalculated here.
    if (!isRunAnim)
        RecalculateLeaderboardRank();
    GameE().OnTeamTournamentDataChanged();
    const TeamTournamentData data = DataIns();
    const Ref<GameCore> core = GameCore::Instance();
    GameE().VirtualCurrencyEarn(data.EventName, TeamTournamentConfig::TeamTournamentItem, scoreToAdd,
                                core ? core->GetLevelTracking() : 0, -1);

    TeamFeatureWrapper* wrapper = Wrapper();
    // `data` was read after WritePlayer, so its score is meant to be the one after the gain. One
    // call moves the index by one step at most, even when the gain passes two milestones.
    if (data.Score() >= Milestone(data.ScoreMilestoneIndex)) {
        const int index = data.ScoreMilestoneIndex + 1;
        UpdateGroupDataProperty("ScoreMilestoneIndex", Json(index), true);
        GameE().TrackingProgressTeamTournamentTeams(wrapper ? wrapper->GetMyGroupId() : std::string(), data.Score(),
                                                    data.EventName);
    }
    // Read again, so the milestone is checked against the entry and rank as they stand after the
    // writes above.
    player = Player();
    if (player.Score() >= Milestone(player.ScoreMilestoneIndex)) {
        player.ScoreMilestoneIndex += 1;
        WritePlayer(player);
        GameE().TrackingProgressTeamTournamentMembers(player.Score(), data.EventName);
    }
}

// The end of the event

void TeamTournamentManager::CheckEventEnded()
{
    const TeamTournamentData data = DataIns();
    TeamTournamentUserData player = Player();
    // NeedClaimPrize makes this happen once for each player: after it is set, later calls return
    // here. The end date itself still belongs to the event.
    if (!data.HasStartedEvent || player.NeedClaimPrize || !PlayingEvent || !(NowServer() > PlayingEvent->EndDate))
        return;
    player.NeedClaimPrize = true;
    WritePlayer(player);
    // Every member needs the flag of their own, but the standings are stored once, by whoever gets
    // here first; later members keep the ones they find.
    if (!DataIns().RewardedUserData.empty())
        return;
    const std::optional<GroupDatabaseData> group = Group();
    Json::Object snapshot;
    for (const auto& [id, entry] : UserData()) {
        RewardedTeamTournamentUserData shown;
        if (group)
            if (const auto line = group->leaderboard.find(id); line != group->leaderboard.end())
                shown = {.nickname = line->second.nickname, .avatarId = line->second.avatarId};
        // A member without a line in the team's leaderboard is still stored, with an empty
        // nickname and avatar 0, since the ids here decide who is listed from now on.
        snapshot.emplace_back(id, *Json::Parse(ToJson(shown)));
    }
    UpdateGroupDataProperty("RewardedUserData", Json(std::move(snapshot)), true);
}

// Rewards

Reward TeamTournamentManager::CalculateTeamReward(int rank) const
{
    // A hint with a count of 0 stands for no reward, the same answer RewardOfRank gives for a rank
    // outside the list.
    if (!PlayingEvent || !PlayingEvent->EventType)
        return Reward{.Type = RewardType::HINT, .Number = 0};
    return RewardOfRank(PlayingEvent->EventType->TeamReward, rank);
}

Reward TeamTournamentManager::CalculateUserReward(const TeamTournamentUserData& userData) const
{
    // A place alone earns nothing: the member ranked second with 0 points, or one who has not
    // joined, gets no reward.
    if (!PlayingEvent || !PlayingEvent->EventType || userData.Score() <= 0 || !userData.HasJoined)
        return Reward{.Type = RewardType::HINT, .Number = 0};
    return RewardOfRank(PlayingEvent->EventType->UserReward, userData.Rank);
}

void TeamTournamentManager::OpenTeamTournamentCompleteUI()
{
    Sound().PlaySfxButton();
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    // Does nothing further unless CheckEventEnded has set the flag.
    if (Player().NeedClaimPrize)
        StartRoutine(WaitEndEventThenOpenComplete());
}

Routine TeamTournamentManager::WaitEndEventThenOpenComplete()
{
    // Holds everything back until the player's entry says that the end event was sent, and reads
    // the player afresh after the wait.
    co_await WaitUntil{[this] { return Player().HasSentEndEvent; }};
    const TeamTournamentUserData player = Player();
    if (player.Score() <= 0) {
        // A player without points has nothing to claim, so both claims are marked at once and only
        // the final standings open.
        MarkClaimAllRewards();
        if (Screens.OpenMain)
            Screens.OpenMain(false, false, [self = Ref<TeamTournamentManager>(this)] {
                if (self)
                    self->ResetTournament();
            });
    } else if (Screens.OpenComplete) {
        // Starts with the team's prize, or goes straight to the member's own if the team's was
        // claimed before.
        Screens.OpenComplete(!player.HasClaimedTeamReward);
    }
    TeamFeatureWrapper* wrapper = Wrapper();
    GameE().TrackingTeamTournamentComplete(wrapper ? wrapper->GetMyGroupId() : std::string(), player.Score(),
                                           DataIns().Score(), player.Rank, TeamRank);
}

void TeamTournamentManager::MarkClaimTeamReward()
{
    TeamTournamentUserData player = Player();
    player.HasClaimedTeamReward = true;
    WritePlayer(player);
}

void TeamTournamentManager::MarkClaimPlayerReward()
{
    TeamTournamentUserData player = Player();
    player.HasClaimedPlayerReward = true;
    WritePlayer(player);
}

void TeamTournamentManager::MarkClaimAllRewards()
{
    TeamTournamentUserData player = Player();
    player.HasClaimedTeamReward = true;
    player.HasClaimedPlayerReward = true;
    WritePlayer(player);
}

// Takes a date instead of the current event, so an earlier event can be asked about too. A missing
// wrapper, group, record or entry counts as not claimed.
bool TeamTournamentManager::HasClaimedAllRewards(const std::string& tournamentEventDate) const
{
    TeamFeatureWrapper* wrapper = Wrapper();
    const std::optional<GroupDatabaseData> group = Group();
    if (!wrapper || !group)
        return false;
    const std::string key = GetTeamTournamentEventString(tournamentEventDate);
    const auto found = group->tournamentData.find(key);
    if (found == group->tournamentData.end())
        return false;
    const TeamTournamentData record = ReadTeamTournamentData(found->second);
    const auto entry = record.UserData.find(wrapper->GetUserId());
    const TeamTournamentUserData* held = HeldEntryOf(group->groupId, key);
    if (!held && entry == record.UserData.end())
        return false;
    // A held entry is newer than the server's record and goes first. The check above makes sure
    // that `entry` is valid whenever nothing is held.
    const TeamTournamentUserData& own = held ? *held : entry->second;
    return own.HasClaimedTeamReward && own.HasClaimedPlayerReward;
}

// The intro's steps

bool TeamTournamentManager::IsDoneTutorialStep(int step)
{
    return Preferences::GetInt(TeamTournamentConfig::TutorialStepKey + std::to_string(step)) > 0;
}

void TeamTournamentManager::SetDoneTutorialStep(int step)
{
    // Stored before the event is raised, so a listener that asks IsDoneTutorialStep already gets
    // true.
    Preferences::SetInt(TeamTournamentConfig::TutorialStepKey + std::to_string(step), 1);
    GameE().OnTeamTournamentTutorialStepDone(step);
}

bool TeamTournamentManager::IsDoneAllTutorialSteps()
{
    // Steps are numbered from 1, and the last one counts.
    for (int step = 1; step <= TeamTournamentConfig::TutorialStepCount; ++step)
        if (!IsDoneTutorialStep(step))
            return false;
    return true;
}

void TeamTournamentManager::TrackingOpenTournamentScreen()
{
    TeamTournamentUserData player = Player();
    // The count is reported even if WritePlayer does not store it, as before the event has
    // started.
    player.OpenMainScreenCount += 1;
    WritePlayer(player);
    GameE().TrackingOpenTeamTournamentScreen(player.OpenMainScreenCount, DataIns().EventName);
}

} // namespace quorvel
