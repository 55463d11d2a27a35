/*
 * Exercises the team tournament from set-up to closing on an in-memory tree, so that the clock,
 * the stored records and failing writes are in the test's hands. A test first puts its team into
 * the tree, then calls Start, which brings up the feature wrapper and the manager, signs in, loads
 * a schedule of one event and waits for the timeline check. From there the manager's answers are
 * compared with the JSON it left in the same tree. Seeding comes before Start because the check
 * decides between setting up, joining and doing nothing by what the tree holds. A member's points
 * are EndScore minus StartScore.
 */
#include "teams/tournament/TeamTournamentManager.h"

#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"
#include "events/weekly/BoardPieces.h"
#include "game/hubs/GameEvents.h"
#include "game/levels/LevelReader.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"
#include "teams/realtime/TeamDatabaseAPI.h"
#include "teams/support/MemoryTree.h"
#include "teams/wrapper/TeamFeatureWrapper.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using STATE = TeamTournamentManager::STATE;

// The tree's clock stands at 2023/11/14 22:13:20 UTC.
constexpr const char* Key = "TeamTournament_2023_11_14";
// team_a gives no duration or rewards of its own, yet the tests expect it to last 72 hours and to
// pay COIN:500 and HINT:3 for first place, so it takes these from the "default" entry. Rewards are
// listed by rank, the first for rank 1.
constexpr const char* Types = R"({"Configs": [
    {"EventId": "default", "Enable": true, "Duration": 72, "NotifyDuration": 24, "StartTime": "00:00",
     "TeamReward": ["COIN:500", "COIN:300", "COIN:100"], "UserReward": ["HINT:3", "HINT:2", "HINT:1"]},
    {"EventId": "team_a", "Enable": true}]})";

// Holds the tree that a test seeds and reads while the manager works on it; googletest builds a
// new fixture for each test, so no record carries over from one to the next.
class TeamTournamentManagerTest : public EngineTest {
protected:
    TeamTournamentManagerTest()
    {
        // The member initialiser of `tree` has run before this body, so the pointer is set. It has
        // to be in place before Start, whose TeamDatabaseAPI is handed no tree of its own.
        Platform().database = tree;
        auto& profile =
            Scene::Root().AddChild<UserProfile>("UserProfile", Scene::Root().AddChild<LevelReader>("LevelReader"));
        profile.SetHighestLevel(61);
    }

    /// A team G1 of `members` (u1, the player, leads it), each with 100 times its number as brilliance.
    void SeedTeam(int members, const std::string& userExtra = "")
    {
        // `userExtra` is spliced in behind the last field of the user object, so a caller's text
        // has to begin with a comma, as in ,"currentTeamTournamentEventDate":"2023/11/14".
        tree->Put("users/u1", R"({"nickname":"Ann","groupId":"G1")" + userExtra + "}");
        std::string ids;
        std::string board;
        // Builds the insides of two JSON objects side by side, with a comma before every member
        // but the first. For two members `ids` becomes "u1":1,"u2":2 and the board gives them
        // brilliance 100 and 200. A team of five adds up to 1500, the strength that the tests look
        // for in the tournament leaderboard.
        for (int index = 1; index <= members; ++index) {
            const std::string id = "u" + std::to_string(index);
            ids += (index > 1 ? "," : "") + ("\"" + id + "\":" + std::to_string(index));
            board += (index > 1 ? "," : "") +
                     ("\"" + id + R"(":{"userId":")" + id + R"(","nickname":"N)" + id + R"(","avatarId":)" +
                      std::to_string(index) + R"(,"brilliance":)" + std::to_string(index * 100) + "}");
        }
        tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","groupAdminId":"u1","memberIds_v2":{)" + ids +
                                   R"(},"leaderboard":{)" + board + "}}");
    }

    /// A team G2 of the same event, whose one member has won 90 points.
    void SeedRival()
    {
        tree->Put("groups/G2", R"({"groupId":"G2","groupName":"Larks"})");
        // StartScore 0 makes the 90 points plain to read: 90 - 0. The record sits under the same
        // event key as G1's, so the two teams can be ranked against each other.
        tree->Put(std::string("groups/G2/tournamentData/") + Key,
                  R"({"HasStartedEvent":true,"EventStartDate":"2023/11/14",)"
                  R"("UserData":{"v1":{"StartScore":0,"EndScore":90,"HasJoined":true}}})");
    }

    // Brings the game up to the point where the timeline has been checked, and returns the manager
    // for the test to drive. With `failSetUp` the tree refuses writes from just before the configs
    // are loaded, and goes on refusing until the test clears the flag.
    TeamTournamentManager& Start(const std::string& scheduleDate = "2023/11/14", bool failSetUp = false)
    {
        auto& wrapper = Scene::Root().AddChild<TeamFeatureWrapper>("TeamFeatureWrapper");
        wrapper.UseClients({}, std::make_unique<TeamDatabaseAPI>([] { return true; }),
                           TeamProfileSource{.isLoginDeviceSuccess = [] { return true; },
                                             .backendUserTitleId = [] { return std::string("u1"); },
                                             .nickname = [] { return std::string("Ann"); },
                                             .avatarId = [] { return 1; },
                                             .brilliance = [] { return 100; }});
        auto& manager = Scene::Root().AddChild<TeamTournamentManager>("TeamTournamentManager");
        manager.UseTeamFeature(wrapper);
        Step(2);
        GameE().OnLoginDone();
        // EXPECT and not ASSERT, here and below: a failed ASSERT returns without a value, which
        // does not compile in a function that returns a reference.
        EXPECT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
        RunFor(0.2f);
        // Set only after the sign-in, so that the writes refused are those of the tournament and
        // not those of the login before it.
        tree->failWrites = failSetUp;
        manager.LoadConfigTexts(R"({"Schedules": [{"Date": ")" + scheduleDate + R"(", "EventId": "team_a"}]})", Types);
        EXPECT_TRUE(RunUntil([&] { return manager.IsCheckedTimeline(); }, 5));
        // The check being done does not mean that the writes it started have landed; these frames
        // let them come in, since some tests read the record right after Start.
        RunFor(0.3f);
        return manager;
    }

    // The node at `path` inside G1's record of the 2023/11/14 event, or the whole record when
    // `path` is empty. A null result means that nothing was written there, which is how the tests
    // show that no set-up took place.
    Json Record(const std::string& path = "") const
    {
        return tree->At(std::string("groups/G1/tournamentData/") + Key + (path.empty() ? "" : "/" + path));
    }

    /// Moves the server clock, as another client's request does.
    void SetServerTime(std::int64_t milliseconds)
    {
        // The tree's own clock and the servertime node get the same value, in milliseconds, and
        // the two frames let the manager notice it before the test goes on.
        tree->nowMs = milliseconds;
        tree->Put("servertime", std::to_string(milliseconds));
        Step(2);
    }

    // Shared with the platform, so the test can go on seeding and reading it while the game uses
    // it.
    std::shared_ptr<MemoryTree> tree = std::make_shared<MemoryTree>();
};

// The straight path: the player u1 leads a team of five, so its game writes the record for the
// whole team, then scores into it.
TEST_F(TeamTournamentManagerTest, TheOnlineAdminSetsUpATeamOfFiveOnceAndWonLevelsScore)
{
    SeedTeam(5);
    TeamTournamentManager& manager = Start();
    ASSERT_TRUE(RunUntil([&] { return manager.HasJoinedTournament(); }, 5));
    EXPECT_EQ(manager.GetState(), STATE::ACTIVE);
    EXPECT_FALSE(manager.IsSettingUpEvent());
    EXPECT_TRUE(manager.IsInTeamTournament());
    EXPECT_EQ(Record("HasStartedEvent"), Json(true));
    EXPECT_EQ(Record("EventStartDate"), Json("2023/11/14"));
    // Event id, date without its slashes, and group id, joined by underscores.
    EXPECT_EQ(Record("EventName"), Json("team_a_20231114_G1"));
    EXPECT_EQ(Record("groupIds").Dump(), R"(["G1"])");
    // Each member starts from its brilliance, 300 for u3, so a fresh entry counts as no points.
    // The set-up writes this for the other members too, not just for the player.
    EXPECT_EQ(Record("UserData/u3/StartScore"), Json(300));
    EXPECT_EQ(Record("UserData/u3/HasJoined"), Json(true));
    EXPECT_EQ(tree->At("groups/G1/currentTeamTournamentEventDate"), Json("2023/11/14"));
    EXPECT_EQ(tree->At("users/u1/currentTeamTournamentEventDate"), Json("2023/11/14"));
    // The strength of the team: 100 + 200 + 300 + 400 + 500.
    EXPECT_EQ(tree->At(std::string("teamTournamentLeaderboard/") + Key + "/G1"), Json(1500));

    // Until the bracket has been fetched, the own team is not among its teams.
    EXPECT_EQ(manager.GetTeamRank(), -1);
    bool fetched = false;
    manager.RequestTournamentData([&] { fetched = true; });
    ASSERT_TRUE(RunUntil([&] { return fetched; }, 5));
    ASSERT_EQ(manager.TournamentGroups.size(), 1u);

    // This call is what opens scoring, so it comes before AddScore; points added while
    // IsValidToAddScore is false are dropped, as the team of four shows.
    manager.HandleCheckValidToAddScore();
    ASSERT_TRUE(manager.IsValidToAddScore());
    manager.AddScore(30, false);
    manager.AddScore(80, false);
    Step(3);
    // u1 started at 100, so 30 and then 80 give an EndScore of 210 and a Score of 110: the second
    // win adds to the first and does not replace it.
    EXPECT_EQ(Record("UserData/u1/EndScore"), Json(210));
    EXPECT_EQ(Record("UserData/u1/Score"), Json(110));
    EXPECT_EQ(manager.GetTeamScore(), 110);
    EXPECT_EQ(manager.GetPlayerScore(), 110);
    // 110 points pass the first milestone of the team and of the member, each once.
    EXPECT_EQ(Record("ScoreMilestoneIndex"), Json(1));
    EXPECT_EQ(Record("UserData/u1/ScoreMilestoneIndex"), Json(1));
    EXPECT_EQ(manager.GetTeamRank(), 1);
    EXPECT_EQ(Record("Rank"), Json(1));

    // A check again finds the record set up and leaves it as it is.
    manager.ResetTournament();
    ASSERT_TRUE(RunUntil([&] { return manager.IsCheckedTimeline() && manager.IsActive(); }, 5));
    Step(3);
    // A second set-up would have put u1 back to its starting 100 and lost the 110 points.
    EXPECT_EQ(Record("UserData/u1/EndScore"), Json(210));
}

// Follows one token by time: a delay of 0.65 s, the rise, then its return to the pool. The third
// argument of CollectToken is the amount, the fourth the delay.
TEST_F(TeamTournamentManagerTest, AWordsTeamItemRisesFromAPoolOfItsOwnAfterItsDelay)
{
    SeedTeam(5);
    TeamTournamentManager& manager = Start();
    ASSERT_TRUE(RunUntil([&] { return manager.IsActive(); }, 5));
    SceneObject& board = Scene::Root().AddChild("Board");
    manager.CollectToken({2, 3}, 1, 1, 0.65f);
    EXPECT_TRUE(board.GetAllInChildren<Token>().empty()) << "nothing before its pool";

    manager.CreateTokenPool(board);
    manager.CollectToken({2, 3}, 1, 1, 0.65f);
    const std::vector<Ref<Token>> tokens = board.GetAllInChildren<Token>();
    ASSERT_EQ(tokens.size(), 1u);
    const Token& token = *tokens.front();
    EXPECT_EQ(token.TxtNumberToken->Text(), " +1");
    EXPECT_TRUE(token.isTournamentWreath) << "with the item beside its number";
    EXPECT_TRUE(token.transformToken->IsActive());
    // 0.6 s is just short of the 0.65 s delay, so the token still stands at y 3. The next checks
    // fall at 1.1 s, during the rise, and at 1.8 s, when it is done.
    RunFor(0.6f);
    EXPECT_NEAR(token.transformToken->Position().y, 3, 0.01f) << "it waits its delay";
    RunFor(0.5f);
    EXPECT_GT(token.transformToken->Position().y, 3.2f) << "on its way up";
    RunFor(0.7f);
    EXPECT_FALSE(token.transformToken->IsActive());

    // Two words at once take two tokens; one that has gone up is taken again.
    manager.CollectToken({0, 0}, 1, 1, 0.65f);
    // No frame runs between the two calls, so the first token is still in use and the second call
    // has to take another.
    manager.CollectToken({1, 0}, 1, 1, 0.65f);
    EXPECT_EQ(board.GetAllInChildren<Token>().size(), 2u);
    manager.CollectToken({1, 0}, 1, 0, 0.65f);
    EXPECT_EQ(board.GetAllInChildren<Token>().size(), 2u) << "no amount, no token";

    // Its pictures are never asked for.
    EXPECT_FALSE(manager.DownloadManager().ContainsEventType(manager.PlayingEventTypeId()));
}

// The state follows the schedule and the clock, so the event is ACTIVE even though nothing was
// stored; only HasJoinedTournament tells that the set-up did not succeed.
TEST_F(TeamTournamentManagerTest, ASetUpWhoseWriteFailsIsTriedAgainHalfAMinuteLater)
{
    SeedTeam(5);
    TeamTournamentManager& manager = Start("2023/11/14", true);
    EXPECT_EQ(manager.GetState(), STATE::ACTIVE);
    EXPECT_FALSE(manager.IsSettingUpEvent());
    EXPECT_TRUE(Record().IsNull());
    EXPECT_FALSE(manager.HasJoinedTournament());

    tree->failWrites = false;
    // Half a minute until the next try, and some seconds more for its writes to come in.
    RunFor(33);
    EXPECT_TRUE(manager.HasJoinedTournament());
    EXPECT_EQ(Record("UserData/u1/HasJoined"), Json(true));
    EXPECT_EQ(tree->At("groups/G1/currentTeamTournamentEventDate"), Json("2023/11/14"));
}

// The player leads the team here as well, but a started record is already there, so its game may
// only add the player's own entry: u2's 60 points have to survive.
TEST_F(TeamTournamentManagerTest, AnotherAdminsRecordIsJoinedAndNeverOverwritten)
{
    SeedTeam(5);
    tree->Put(std::string("groups/G1/tournamentData/") + Key,
              R"({"EventName":"team_a_20231114_G1","HasStartedEvent":true,"EventStartDate":"2023/11/14",)"
              R"("groupIds":["G1","G2"],"UserData":{"u2":{"StartScore":200,"EndScore":260,"HasJoined":true}}})");
    tree->Put("groups/G1/currentTeamTournamentEventDate", R"("2023/11/14")");
    SeedRival();
    TeamTournamentManager& manager = Start();
    ASSERT_TRUE(RunUntil([&] { return Record("UserData/u1/HasJoined") == Json(true); }, 5));
    // The player joins at its own brilliance of 100 and so brings no points; the team's 60 are
    // u2's, 260 - 200.
    EXPECT_EQ(Record("UserData/u1/StartScore"), Json(100));
    EXPECT_EQ(Record("UserData/u2/EndScore"), Json(260));
    EXPECT_EQ(tree->At("users/u1/currentTeamTournamentEventDate"), Json("2023/11/14"));
    EXPECT_EQ(manager.GetTeamScore(), 60);
    EXPECT_FALSE(manager.IsSettingUpEvent());
    // The bracket is ranked with the join, with no screen opened: the rival's 90 points lead the team's 60.
    EXPECT_TRUE(RunUntil([&] { return manager.GetTeamRank() == 2; }, 5));
}

// Guards against judging by the user's date alone: it already names this event, yet the player
// still has to be given an entry in the new team's record.
TEST_F(TeamTournamentManagerTest, AMemberFromAnotherTeamJoinsTheNewTeamsRunningEvent)
{
    // The player took part with its old team: its date points at the event, and the new team's record has no
    // entry of it.
    SeedTeam(5, R"(,"currentTeamTournamentEventDate":"2023/11/14")");
    tree->Put(std::string("groups/G1/tournamentData/") + Key,
              R"({"HasStartedEvent":true,"EventStartDate":"2023/11/14","groupIds":["G1"],)"
              R"("UserData":{"u2":{"StartScore":200,"EndScore":200,"HasJoined":true}}})");
    TeamTournamentManager& manager = Start();
    ASSERT_TRUE(RunUntil([&] { return Record("UserData/u1/HasJoined") == Json(true); }, 5));
    // The new team's bracket, which holds the team alone, is ranked with the join.
    EXPECT_TRUE(RunUntil([&] { return manager.GetTeamRank() == 1; }, 5));
    manager.HandleCheckValidToAddScore();
    manager.AddScore(12, false);
    Step(3);
    EXPECT_EQ(Record("UserData/u1/Score"), Json(12));
    // u2 stands at 200 - 200 = 0, so the 12 points are the player's alone.
    EXPECT_EQ(manager.GetTeamScore(), 12);
}

// One member short of the five that a set-up takes. The event itself is still ACTIVE; what is
// missing is the record, and without it scoring stays closed.
TEST_F(TeamTournamentManagerTest, ATeamOfFourIsNotSetUpAndScoresNothing)
{
    SeedTeam(4);
    TeamTournamentManager& manager = Start();
    RunFor(1);
    EXPECT_EQ(manager.GetState(), STATE::ACTIVE);
    EXPECT_TRUE(Record().IsNull());
    manager.HandleCheckValidToAddScore();
    EXPECT_FALSE(manager.IsValidToAddScore());
    manager.AddScore(50, false);
    Step(2);
    EXPECT_TRUE(Record().IsNull());
}

TEST_F(TeamTournamentManagerTest, StatesFollowTheServerClockAroundTheNoticeWindow)
{
    SeedTeam(5);
    // The event starts a day after the tree's clock: counting down; three days after, nothing is announced.
    TeamTournamentManager& countdown = Start("2023/11/15");
    EXPECT_EQ(countdown.GetState(), STATE::COUNTDOWN);
    EXPECT_TRUE(Record().IsNull());
    // From 22:13:20 to midnight is 1 h 46 min 40 s, or 6400 s. The tolerance covers the time that
    // Start's frames may take.
    EXPECT_NEAR(countdown.TotalSecondCountdown(), 6400, 2);
    // The team's strength goes up at once, being under a week away.
    EXPECT_EQ(tree->At("teamTournamentLeaderboard/TeamTournament_2023_11_15/G1"), Json(1500));

    // At the start, the per-frame watch checks again and the team is set up.
    SetServerTime(1'700'006'400'000);
    // The clock now stands at 2023/11/15 00:00:00 UTC, exactly the start. The test loads no config
    // again and calls no reset, so the change has to be picked up by the manager itself.
    ASSERT_TRUE(RunUntil([&] { return countdown.IsActive() && countdown.HasJoinedTournament(); }, 5));
}

// Goes through the end in order: points, the end of the 72 hours, the snapshot of members for the
// rewards, both claims, and then the check that closes the event.
TEST_F(TeamTournamentManagerTest, AfterTheEndEachMemberClaimsOnceAndTheEventCloses)
{
    SeedTeam(5);
    TeamTournamentManager& manager = Start();
    ASSERT_TRUE(RunUntil([&] { return manager.HasJoinedTournament(); }, 5));
    manager.HandleCheckValidToAddScore();
    manager.AddScore(40, false);
    Step(2);

    // Three days after the start.
    SetServerTime(1'700'179'201'000);
    // The start, 1,700,... seconds at midnight of the 14th, plus 72 hours of 3600 s lies one
    // second before the clock set here, so the event has just ended.
    ASSERT_TRUE(RunUntil([&] { return manager.IsClaim() && manager.Player().HasSentEndEvent; }, 5));
    EXPECT_EQ(Record("UserData/u1/NeedClaimPrize"), Json(true));
    EXPECT_EQ(Record("RewardedUserData/u3/nickname"), Json("Nu3"));
    EXPECT_EQ(Record("RewardedUserData").AsObject()->size(), 5u);
    // G1 is alone in its bracket and u1 is the only member with points, so both ranks are 1 and
    // both rewards are the first of their lists.
    EXPECT_EQ(manager.GetTeamRank(), 1);
    EXPECT_EQ(manager.GetTeamReward(), (Reward{.Type = RewardType::COIN, .Number = 500}));
    EXPECT_EQ(manager.GetPlayerRank(), 1);
    EXPECT_EQ(manager.GetPlayerReward(), (Reward{.Type = RewardType::HINT, .Number = 3}));
    EXPECT_FALSE(manager.IsValidToAddScore());

    // Both rewards have to be marked before the reset: the check that follows reports the event as
    // over once nothing is left to claim.
    manager.MarkClaimTeamReward();
    manager.MarkClaimPlayerReward();
    Step(2);
    EXPECT_TRUE(manager.HasClaimedAllRewards("2023/11/14"));
    manager.ResetTournament();
    ASSERT_TRUE(RunUntil([&] { return manager.IsOver(); }, 5));
    Step(2);
    // The user's date is emptied, not removed, so the node reads as an empty string and not as
    // null.
    EXPECT_EQ(tree->At("users/u1/currentTeamTournamentEventDate"), Json(""));
    // The snapshot and the points stay for the final standings.
    EXPECT_EQ(Record("UserData/u1/Score"), Json(40));
}

// Covers three groups in one list: members with points, joined members without any, and a member
// with no entry in the record. The player's date and entry are seeded, so Start has no join to
// make that would change the figures.
TEST_F(TeamTournamentManagerTest, TheMemberListRanksJoinedMembersByPointsWithItsDividers)
{
    // Members u1 to u5 joined with points 30, 0, 12, 12 and 0; u6 came after the set-up.
    SeedTeam(6, R"(,"currentTeamTournamentEventDate":"2023/11/14")");
    tree->Put(std::string("groups/G1/tournamentData/") + Key,
              R"({"HasStartedEvent":true,"EventStartDate":"2023/11/14","groupIds":["G1"],"UserData":{)"
              R"("u1":{"StartScore":0,"EndScore":30,"HasJoined":true},)"
              R"("u2":{"StartScore":0,"EndScore":0,"HasJoined":true},)"
              R"("u3":{"StartScore":0,"EndScore":12,"HasJoined":true},)"
              R"("u4":{"StartScore":5,"EndScore":17,"HasJoined":true},)"
              R"("u5":{"StartScore":0,"EndScore":0,"HasJoined":true}}})");
    tree->Put("groups/G1/memberIds_v2/u6", "6");
    TeamTournamentManager& manager = Start();
    std::vector<std::string> order;
    std::vector<int> ranks;
    // The dividers come as ids without an entry, so they appear in `order` but take no rank: eight
    // rows, six ranks.
    for (const auto& [id, entry] : manager.UserDataWithPadders()) {
        order.push_back(id);
        if (entry)
            ranks.push_back(entry->Rank);
    }
    // u4's 17 - 5 equals u3's 12 points; the two stand in id order and still get ranks of their
    // own, 2 and 3. u2 and u5 are ordered the same way at 0.
    EXPECT_EQ(order,
              (std::vector<std::string>{"u1", "u3", "u4", "NOT_CONTRIBUTION", "u2", "u5", "NOT_PARTICIPATTION", "u6"}));
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // 30 + 12 + 12; u4 counts with its 12 won points and not with its EndScore of 17.
    EXPECT_EQ(manager.GetTeamScore(), 54);
    // A member without points gets no contribution reward.
    EXPECT_EQ(manager.CalculateUserReward(manager.UserData()[3].second).Number, 0);
    EXPECT_EQ(manager.Milestone(0), 100);
    EXPECT_EQ(manager.Milestone(5), 1000);
    EXPECT_EQ(manager.Milestone(9), 8000);
}

} // namespace
} // namespace quorvel
