#pragma once

#include "engine/input/InputHold.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "support/driver/Player.h"
#include "teams/support/MemoryTree.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/wrapper/TeamFeatureWrapper.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace quorvel {

/// The realtime tree of the team screens' tests and samples, held in memory.
inline std::shared_ptr<MemoryTree>& Tree()
{
    static std::shared_ptr<MemoryTree> tree;
    return tree;
}

/// Six teams of every kind, from open and empty to full and by request.
inline void SeedTeams()
{
    Tree() = std::make_shared<MemoryTree>();
    MemoryTree& tree = *Tree();
    const auto team = [&](const char* id, const char* name, int type, int required, int members, int online,
                          int badge) {
        std::string ids;
        std::string present;
        for (int i = 0; i < members; ++i)
            ids += fmt::format(R"({}"{}m{}":{})", i ? "," : "", id, i, i + 1);
        for (int i = 0; i < online; ++i)
            present += fmt::format(R"({}"{}m{}":true)", i ? "," : "", id, i);
        tree.Put(std::string("groups/") + id,
                 fmt::format(R"({{"groupId":"{}","groupName":"{}","groupType":{},"requiredBrilliance":{},)"
                             R"("groupDescription":"Words every day.","groupAdminId":"{}m0",)"
                             R"("teamBadge":{{"iconId":{},"patternId":{},"backgroundId":{},"colorId":{}}},)"
                             R"("memberIds_v2":{{{}}},"onlineMemberIds_v3":{{{}}}}})",
                             id, name, type, required, id, badge % 6, badge % 5, badge % 4, (badge + 1) % 6, ids,
                             present));
    };
    team("1F", "Word Wizards", 0, 0, 12, 3, 0);
    team("3K", "Crossword Crew", 1, 0, 31, 8, 1);
    team("5P", "Letter Lovers", 0, 5000, 7, 1, 2);
    team("7Q", "Puzzle Party", 0, 25000, 44, 12, 3);
    team("9B", "The Spellers", 2, 0, 50, 20, 4);
    team("BX", "Quiet Readers", 3, 0, 18, 2, 5);
}

/// The player's own team, "Night Owls", with a few days of chat.
inline void SeedOwnTeam(const std::string& me)
{
    MemoryTree& tree = *Tree();
    const auto entry = [&](const std::string& id, const char* name, int avatar, int brilliance, int helps) {
        return fmt::format(
            R"("{0}":{{"userId":"{0}","nickname":"{1}","avatarId":{2},"brilliance":{3},"helpCount":{4}}})", id, name,
            avatar, brilliance, helps);
    };
    std::string record =
        fmt::format(R"({{"groupId":"G1","groupName":"Night Owls","groupType":1,"requiredBrilliance":5000,)"
                    R"("groupDescription":"We solve the hard ones after dark.","groupAdminId":"{0}",)"
                    R"("onlineAdminId":"{0}","teamBadge":{{"iconId":2,"patternId":2,"backgroundId":0,"colorId":1}},)"
                    R"("memberIds_v2":{{"{0}":1,"u2":2,"u3":3,"u4":4,"u5":5}},)"
                    R"("onlineMemberIds_v3":{{"{0}":true,"u3":true}},"leaderboard":{{)",
                    me) +
        entry(me, "Ann", 1, 5200, 4) + "," + entry("u2", "Barnaby Fitzgerald", 4, 12840, 11) + "," +
        entry("u3", "Chen", 7, 9100, 2) + "," + entry("u4", "Dita", 9, 0, 0) + "," + entry("u5", "Emil", 11, 3300, 6) +
        "}}";
    tree.Put("groups/G1", record);
    const std::int64_t now = tree.nowMs;
    const auto message = [&](const char* id, const char* sender, const char* name, const char* text, int type,
                             std::int64_t agoSeconds) {
        tree.Put(std::string("messages/G1/") + id,
                 fmt::format(R"({{"senderNickname":"{}","senderUserId":"{}","text":"{}","time":"",)"
                             R"("timestamp":{},"messageType":{}}})",
                             name, sender, text, now - agoSeconds * 1000, type));
    };
    message("m1", "u2", "Barnaby Fitzgerald", "<color=#F68E0B>Chen</color> joined the team", 2, 26 * 3600);
    message("m2", "u2", "Barnaby Fitzgerald", "Welcome Chen! We play the tournament every weekend.", 0, 25 * 3600);
    message("m3", "u3", "Chen", "Thanks! Happy to be here.", 0, 3 * 3600);
    message("m4", "u5", "Emil", "HINT|3|u2|u3|u4", 1, 40 * 60);
    message("m5", me.c_str(), "Ann", "Level 212 took me an hour, what a word that was.", 0, 5 * 60);
    tree.Put("users/" + me + "/groupId", "\"G1\"");
}

inline TeamFeatureWrapper& Team()
{
    return *TeamFeatureWrapper::Instance();
}

/// A player far enough on for team play, signed in to the tree of UseTree.
/// `lessonsDone` skips the team lessons, which would cover the screens.
inline void ReachTeams(Player& player, bool inTeam = false, bool lessonsDone = false)
{
    player.WaitUntil([] { return TeamFeatureWrapper::Instance() && !InputHolds::IsAnyHeld(); }, "the game starts");
    GameE().OnLoginDone();
    WaitReally(
        player, [] { return Team().HasSignedIn() && Team().IsInited(); }, "the team user signs in");
    if (lessonsDone) {
        Team().GetUser()->doneTutorialSteps = {1, 2, 3};
    }
    if (inTeam) {
        SeedOwnTeam(Team().GetUserId());
        WaitReally(
            player, [] { return Team().IsInGroup(); }, "the player is in the team");
    }
    // After the login, whose cloud save puts the profile back.
    UserProfile::Instance()->SetCurrentLevel(64);
    UserProfile::Instance()->SetHighestLevel(64);
    UserProfile::Instance()->SetBrilliancePoint(5200);
    GameE().OnUserBackToMainMenu();
    GameE().OnBackToHomeAnimEnded();
}

/// The team tournament of the world's schedule that runs on the tree's day of UseTournamentTree, as its key names it.
inline constexpr const char* TournamentKey = "TeamTournament_2027_01_08";

/// Night Owls in a running team tournament against five other teams, with the points of four members; the fifth has
/// not joined.
inline void SeedTeamTournament(const std::string& me)
{
    MemoryTree& tree = *Tree();
    const auto entry = [](const std::string& id, int start, int end, bool joined) {
        return fmt::format(R"("{}":{{"StartScore":{},"EndScore":{},"HasJoined":{}}})", id, start, end, joined);
    };
    const auto record = [](const char* id, const std::string& users) {
        return fmt::format(
            R"({{"EventName":"teamtnm_a_20270108_{}","HasStartedEvent":true,"EventStartDate":"2027/01/08",)"
            R"("groupIds":["G1","1F","3K","5P","7Q","9B"],"UserData":{{{}}}}})",
            id, users);
    };
    tree.Put(std::string("groups/G1/tournamentData/") + TournamentKey,
             record("G1", entry(me, 5000, 5200, true) + "," + entry("u2", 12000, 12840, true) + "," +
                              entry("u3", 9000, 9100, true) + "," + entry("u4", 0, 0, true) + "," +
                              entry("u5", 3300, 3300, false)));
    tree.Put("groups/G1/currentTeamTournamentEventDate", R"("2027/01/08")");
    const std::pair<const char*, int> others[] = {{"1F", 1460}, {"3K", 2210}, {"5P", 640}, {"7Q", 980}, {"9B", 0}};
    for (const auto& [id, points] : others)
        tree.Put(std::string("groups/") + id + "/tournamentData/" + TournamentKey,
                 record(id, entry(std::string(id) + "m0", 1000, 1000 + points, true)));
}

/// The player of ReachTeams, in Night Owls, playing its team tournament.
inline void ReachTeamTournament(Player& player)
{
    ReachTeams(player, true, true);
    SeedTeamTournament(Team().GetUserId());
    player.GetDevice().Wait(0.5f);
    // The level of ReachTeams unlocks the event, as a won level would have.
    TeamTournamentManager::Instance()->CheckTimelineEvent_Default();
    WaitReally(
        player, [] { return TeamTournamentManager::Instance()->HasJoinedTournament(); }, "the team tournament joined");
    // The bracket's ranks, as the screens and the end of the event fetch them.
    TeamTournamentManager::Instance()->RequestTournamentData({});
    WaitReally(
        player, [] { return TeamTournamentManager::Instance()->GetTeamRank() >= 1; }, "the team is ranked");
    player.GetDevice().Wait(1);
}

inline void UseTree()
{
    SeedTeams();
    Platform().database = Tree();
}

/// The tree of UseTree, whose clock stands in the team tournament of the world's schedule, at noon of its first day.
inline void UseTournamentTree()
{
    UseTree();
    Tree()->nowMs = 1'799'409'600'000;
}

} // namespace quorvel
