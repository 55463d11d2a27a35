// Tutorials, quests, notifications, prompts, live events, teams and decoration.

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "services/ports/DecorationUsePort.h"
#include "services/tracking/TrackingMgr.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

// The player's level for the events of this file, read anew at each one; 1 while there is no
// profile.
int HighestLevel()
{
    Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 1;
}

/// The decoration reported today, a ";"-terminated list of ids for each group, and when the lists began.
constexpr const char* EquippedKeys[] = {"BGEquippedKey", "TileEquippedKey", "AvatarEquippedKey"};
// Holds a full date and time, of which only the day is compared.
constexpr auto DateCheckDecorationEquippedKey = "DateCheckDecorationEquippedKey";

// "3;7;" gives "3" and "7", and an empty text gives no ids. Text after the last ";" is dropped, so
// each id needs its terminator.
std::vector<std::string> ReadIdList(const std::string& text)
{
    std::vector<std::string> ids;
    for (std::size_t start = 0, end; (end = text.find(';', start)) != std::string::npos; start = end + 1)
        ids.push_back(text.substr(start, end - start));
    return ids;
}

// The reverse of ReadIdList: every id gets a ";", the last one too, or it would be missing when
// read back. An id must not hold a ";" itself; the ones stored here are numbers.
std::string WriteIdList(const std::vector<std::string>& ids)
{
    std::string text;
    for (const std::string& id : ids)
        text += id + ';';
    return text;
}

} // namespace

std::string TrackingMgr::DecorationProductId(DecorGroup group, int itemId)
{
    const char* prefix = "";
    switch (group) {
    case DecorGroup::Background: prefix = "bg"; break;
    case DecorGroup::Tile: prefix = "tile"; break;
    case DecorGroup::Avatar: prefix = "avt"; break;
    }
    // Padded to at least three digits and never cut: tile 7 gives "tile007", tile 1234 gives
    // "tile1234".
    return fmt::format("{}{:03}", prefix, itemId);
}

void TrackingMgr::InitTrackingTutorial()
{
    Lifetime& owner = AddGroup("Tutorial");
    GameEvents& game = GameE();
    game.TutorialStart.Add(owner, [] { Send("tutorial_begin"); });
    game.TutorialComplete.Add(owner, [] { Send("tutorial_complete"); });
    game.TutorialStep.Add(owner, [](int step, const std::string& name) {
        Send("TUTORIAL_STEP", {{"step_number", step}, {"step_name", name}});
    });
    game.TutorialDailyStep.Add(owner, [](int step, const std::string& name) {
        Send("TUTORIAL_DAILY_STEP", {{"step_number", step}, {"step_name", name}});
    });
    // The number here is a level and not a step, unlike in the two events above, and is sent under
    // that name.
    game.TutorialDynamicStep.Add(owner, [](int level, const std::string& name) {
        Send("TUTORIAL_DYNAMIC_STEP", {{"level", level}, {"step_name", name}});
    });
}

void TrackingMgr::InitTrackingiOS14()
{
    // The event's name is itself made from the data: group 2 with variant "B" is sent as
    // "AB_Group2_VariantB", with the player's action as the only parameter.
    GameE().PermissionTrackingiOS14.Add(
        AddGroup("iOS14"), [](int group, const std::string& variant, const std::string& action) {
            Send(fmt::format("AB_Group{0}_Variant{1}", group, variant), {{"action", action}});
        });
}

void TrackingMgr::InitTrackingMission()
{
    Lifetime& owner = AddGroup("Mission");
    GameE().StartQuest.Add(owner, [](int quest, int set) {
        Send("START_QUEST", {{"quest_id", quest}, {"set_id", set}});
    });
    GameE().EndQuest.Add(owner, [](int quest, int set) { Send("END_QUEST", {{"quest_id", quest}, {"set_id", set}}); });
    // The quest's date is passed on as the text it arrives in, with no check of its form.
    GameE().EndQuestNoClaim.Add(owner, [](int quest, int set, const std::string& date) {
        Send("END_QUEST_NO_CLAIM", {{"quest_id", quest}, {"set_id", set}, {"endquest_date", date}});
    });
}

void TrackingMgr::InitTrackingDecor()
{
    // The lists of the last run are read back before the level handler is attached, so that a
    // restart on the same day does not report the same decoration again. Whether they are still
    // today's is decided only at the next level start.
    for (std::size_t group = 0; group < std::size(EquippedKeys); ++group)
        equippedToday[group] = ReadIdList(Preferences::GetString(EquippedKeys[group]));
    Lifetime& owner = AddGroup("Decor");
    // The event's own arguments do not matter: a level start is just the moment to look at what is
    // in use. The handler needs the object for its lists, while the others of this file capture
    // nothing.
    GameE().LevelStart.Add(owner, [this](const std::string&, int, bool, GameMode) { HandleDecorDailyUse(); });
    GameE().BuyDecoration.Add(owner, [](int itemId, DecorGroup group, int price) {
        Send("BUY_DECORATION", {{"product_id", DecorationProductId(group, itemId)}, {"price", price}});
    });
    GameE().TrackingStartDecorEvent.Add(owner, [](const std::string& sale, int fromPopup) {
        Send("START_DECOR_EVENT", {{"sale_name", sale}, {"popup_open", fromPopup}});
    });
}

// Reports each background, tile and avatar once for each day on which a level is started with it.
// Changing to another item and back on one day gives two events, not three, because the first item
// is still in the list.
void TrackingMgr::HandleDecorDailyUse()
{
    // While decoration is disabled, neither the lists nor the stored date change.
    const DecorationUsePort& decoration = Port<DecorationUsePort>();
    if (!decoration.IsEnableDecoration())
        return;
    const DateTime now = Time::Now();
    // A date that is missing or cannot be read becomes the default one, which differs from today
    // and so starts the lists afresh.
    const DateTime checked =
        DateTime::Parse(Preferences::GetString(DateCheckDecorationEquippedKey)).value_or(DateTime{});
    // Days are compared, not hours passed: a level at 23:50 and one at 00:10 fall on different
    // days. A clock set back to an earlier day starts new lists as well.
    if (checked.Date() != now.Date()) {
        // Only the lists in memory are emptied. The stored ones need no separate clearing: with an
        // empty list, the loop below finds each item in use new and writes every group again.
        for (auto& ids : equippedToday)
            ids.clear();
        Preferences::SetString(DateCheckDecorationEquippedKey, now.ToString());
    }
    // The order must follow both EquippedKeys and DecorGroup, since one index picks the list, the
    // key and, by a cast, the group.
    const int inUse[] = {decoration.CurrentBG(), decoration.CurrentTile(), decoration.CurrentAvatar()};
    for (std::size_t group = 0; group < std::size(inUse); ++group) {
        // The lists hold the bare number as text, such as "12", and not the product id "avt012"
        // that is sent.
        const std::string id = std::to_string(inUse[group]);
        if (std::ranges::find(equippedToday[group], id) != equippedToday[group].end())
            continue;
        // Kept even when the service is away, so that an item is not reported twice on one day.
        equippedToday[group].push_back(id);
        Send("DECOR_DAILY_USE", {{"product_id", DecorationProductId(DecorGroup(group), inUse[group])}});
        // Written at once and for this group only, so a restart finds the item already in the
        // list.
        Preferences::SetString(EquippedKeys[group], WriteIdList(equippedToday[group]));
    }
}

void TrackingMgr::InitTrackingShowUserSurveyBtn()
{
    // The one event sent with an empty list rather than with none.
    GameE().OnShowSurveyBtn.Add(AddGroup("ShowUserSurveyBtn"), [] { Send("ENABLE_SURVEY", {}); });
}

void TrackingMgr::InitTrackingNotification()
{
    Lifetime& owner = AddGroup("Notification");
    GameEvents& game = GameE();
    // The number that comes with these prompts is ignored; the level is read from the profile
    // instead, as in the permission event below.
    game.Tracking_SOFT_PN_SHOW.Add(owner, [](int) { Send("SOFT_PN_SHOW", {{"level", HighestLevel()}}); });
    game.Tracking_SOFT_PN_ALLOW.Add(owner, [](int) { Send("SOFT_PN_ALLOW", {{"level", HighestLevel()}}); });
    // Any value but 0 counts as allowed, so 2 is sent as 1.
    game.Tracking_PN_PERMISSION.Add(owner, [](int, int allowed, int changes) {
        Send("PN_PERMISSION",
             {{"level", HighestLevel()}, {"pn_allow", allowed != 0 ? 1 : 0}, {"pn_change_count", changes}});
    });
    game.Tracking_PN_SENT.Add(owner, [](const std::string& id, int time) {
        Send("PN_SENT", {{"pn_id", id}, {"pn_deliver_time", time}});
    });
    game.Tracking_PN_DELIVERED.Add(owner, [](const std::string& id, int time) {
        Send("PN_DELIVERED", {{"pn_id", id}, {"pn_deliver_time", time}});
    });
    // Carries the delivery time next to the opening time, both in the unit the event brings;
    // nothing is converted here.
    game.Tracking_PN_OPEN.Add(owner, [](const std::string& id, int time, int openTime) {
        Send("PN_OPEN", {{"pn_id", id}, {"pn_deliver_time", time}, {"pn_open_time", openTime}});
    });
}

// Makes no group of its own but borrows the second one's owner. So at least two groups must have
// been added before, and a change in their order would tie these handlers to another group's
// lifetime.
void TrackingMgr::InitTrackingLiveEvents()
{
    // Weekly events and the battle pass, in the gameplay group.
    Lifetime& owner = *groups[1].owner;
    GameEvents& game = GameE();
    game.WeeklyEventStart.Add(owner, [](const std::string& id) { Send("WEEKLY_EVENT_START", {{"we_name", id}}); });
    game.WeeklyEventProgress.Add(owner, [](const std::string& step) {
        Send("WEEKLY_EVENT_PROGRESS", {{"we_step", step}});
    });
    game.WeeklyEventComplete.Add(owner, [](const std::string& step) {
        Send("WEEKLY_EVENT_COMPLETE", {{"we_step", step}});
    });
    game.WeeklyEventReset.Add(owner, [](const std::string& step) { Send("WEEKLY_EVENT_RESET", {{"we_step", step}}); });
    // The V2 events go out under the same names as the older ones and differ only by the added
    // "we_item". Raising both for one step would send the event twice.
    game.WeeklyEventV2Complete.Add(owner, [](const std::string& step, int tokens) {
        Send("WEEKLY_EVENT_COMPLETE", {{"we_step", step}, {"we_item", tokens}});
    });
    game.WeeklyEventV2Reset.Add(owner, [](const std::string& step, int tokens) {
        Send("WEEKLY_EVENT_RESET", {{"we_step", step}, {"we_item", tokens}});
    });
    game.WeeklyEventV2Item.Add(owner, [](const std::string& id, int level, int tokens) {
        Send("WEEKLY_EVENT_ITEM", {{"we_name", id}, {"level", level}, {"we_item", tokens}});
    });
    // The flag is sent as 1 or 0, like the permission in the notification events.
    game.TrackingCollectPass.Add(owner, [](const std::string& pass, const std::string& stage, bool premium, int days) {
        Send("COLLECT_PASS",
             {{"pass_id", pass}, {"stage_id", stage}, {"premium", premium ? 1 : 0}, {"days_since_begin", days}});
    });
}

void TrackingMgr::InitTrackingTournament()
{
    Lifetime& owner = AddGroup("Tournament");
    GameEvents& game = GameE();
    game.TrackingTournamentStart.Add(owner, [] { Send("TOURNAMENT_START", {{"level", HighestLevel()}}); });
    // Score and rank are both plain numbers, so the compiler does not notice if they are swapped:
    // the score comes first here, while the end-of-tournament event below brings the rank first.
    game.TrackingTournamentComplete.Add(owner, [](int score, int rank) {
        Send("TOURNAMENT_COMPLETE", {{"tnm_score", score}, {"tnm_rank", rank}, {"level", HighestLevel()}});
    });
    game.TrackingOpenTournamentScreen.Add(owner, [](int count, const std::string& id) {
        Send("OPEN_TNM_SCREEN", {{"number_open", count}, {"tnm_id", id}});
    });
    game.TrackingProgressTournament.Add(owner, [](int score, const std::string& id) {
        Send("PROGRESS_TNM", {{"tnm_score", score}, {"tnm_id", id}});
    });
    game.TrackingEndTournamentRank.Add(owner, [](int rank, const std::string& id) {
        Send("END_TNM_RANK", {{"tnm_rank", rank}, {"tnm_id", id}});
    });
}

void TrackingMgr::InitTrackingWordRace()
{
    Lifetime& owner = AddGroup("WordRace");
    GameEvents& game = GameE();
    game.SocialEventStart.Add(owner, [](const std::string& id) {
        Send("SOCIAL_EVENT_START", {{"se_name", id}, {"level", HighestLevel()}});
    });
    game.SocialEventProgress.Add(owner, [](const std::string& step) {
        Send("SOCIAL_EVENT_PROGRESS", {{"se_step", step}, {"level", HighestLevel()}});
    });
    // The rank precedes the score here, and the score is sent under the name "se_level_count". The
    // level itself is not part of this event, unlike the start and progress events above.
    game.SocialEventComplete.Add(owner, [](const std::string& step, int rank, int score) {
        Send("SOCIAL_EVENT_COMPLETE", {{"se_step", step}, {"se_rank", rank}, {"se_level_count", score}});
    });
    game.SocialEventReward.Add(owner, [](const std::string& id, int rank) {
        Send("SOCIAL_EVENT_REWARD", {{"se_name", id}, {"se_rank", rank}});
    });
}

void TrackingMgr::InitTrackingTeam()
{
    Lifetime& owner = AddGroup("Team");
    GameEvents& game = GameE();
    game.OnTeamJoin.Add(owner, [] { Send("TEAM_JOIN", {{"level", HighestLevel()}}); });
    game.OnTeamCreate.Add(owner, [] { Send("TEAM_CREATE", {{"level", HighestLevel()}}); });
    game.OnTeamActivities.Add(owner, [](const std::string& activity) {
        Send("TEAM_ACTIVITIES", {{"team_activities", activity}});
    });
    // The event's first number is not used; the level is read from the profile.
    game.OnTeamTutorial.Add(owner, [](int, const std::string& step) {
        Send("TUTORIAL_TEAM", {{"level", HighestLevel()}, {"step_name", step}});
    });
}

void TrackingMgr::InitTrackingTeamTournament()
{
    Lifetime& owner = AddGroup("TeamTournament");
    GameEvents& game = GameE();
    game.TrackingTeamTournamentStart.Add(owner, [] { Send("TEAM_TOURNAMENT_START", {{"level", HighestLevel()}}); });
    // Four numbers in a row, which the compiler cannot tell apart: the player's items, the team's
    // items, the member's rank, then the team's rank.
    game.TrackingTeamTournamentComplete.Add(
        owner, [](const std::string& team, int items, int teamItems, int memberRank, int teamRank) {
            Send("TEAM_TOURNAMENT_COMPLETE", {{"level", HighestLevel()},
                                              {"team_id", team},
                                              {"collected_item", items},
                                              {"team_collected_item", teamItems},
                                              {"members_rank", memberRank},
                                              {"teams_rank", teamRank}});
        });
    game.TrackingOpenTeamTournamentScreen.Add(owner, [](int count, const std::string& id) {
        Send("OPEN_TEAM_TNM_SCREEN", {{"number_open", count}, {"team_tnm_id", id}});
    });
    // The team's and the member's progress both send their score as "team_tnm_score"; the event's
    // name tells which one is meant, and only the team's carries a team id.
    game.TrackingProgressTeamTournamentTeams.Add(owner, [](const std::string& team, int score, const std::string& id) {
        Send("PROGRESS_TEAM_TNM_TEAMS", {{"team_id", team}, {"team_tnm_score", score}, {"team_tnm_id", id}});
    });
    game.TrackingProgressTeamTournamentMembers.Add(owner, [](int score, const std::string& id) {
        Send("PROGRESS_TEAM_TNM_MEMBERS", {{"team_tnm_score", score}, {"team_tnm_id", id}});
    });
    // The team's rank comes before the member's here, the other way round from the completion
    // event above, so the parameter lists must not be copied from one to the other.
    game.TrackingEndTeamTournamentRank.Add(
        owner, [](const std::string& team, int teamRank, int memberRank, const std::string& id) {
            Send("END_TEAM_TNM_RANK", {{"team_id", team},
                                       {"team_tnm_teams_rank", teamRank},
                                       {"team_tnm_members_rank", memberRank},
                                       {"team_tnm_id", id}});
        });
}

} // namespace quorvel
