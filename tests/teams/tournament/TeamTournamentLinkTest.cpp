#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/levels/LevelReader.h"
#include "game/profile/UserProfile.h"
#include "support/EngineTest.h"
#include "teams/realtime/TeamDatabaseAPI.h"
#include "teams/support/TeamWorld.h"
#include "teams/tournament/TeamTournamentConfig.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/wrapper/TeamFeatureWrapper.h"

#include <gtest/gtest.h>

// The points of won levels on the real server, with the player's link cut and brought back.

namespace quorvel {
namespace {

constexpr const char* Types = R"({"Configs": [
    {"EventId": "default", "Enable": true, "Duration": 72, "NotifyDuration": 24, "StartTime": "00:00",
     "TeamReward": ["COIN:500"], "UserReward": ["HINT:3"]},
    {"EventId": "team_a", "Enable": true}]})";

class TeamTournamentLinkTest : public EngineTest {
protected:
    TeamTournamentLinkTest()
    {
        auto& profile =
            Scene::Root().AddChild<UserProfile>("UserProfile", Scene::Root().AddChild<LevelReader>("LevelReader"));
        profile.SetHighestLevel(61);
    }
    ~TeamTournamentLinkTest() override { Stop(); }

    /// The player's game ends, as at a kill: nothing of it is left but the saved state.
    void Stop()
    {
        if (manager)
            manager->Object().DestroyNow();
        if (wrapper)
            wrapper->Object().DestroyNow();
        manager = nullptr;
        wrapper = nullptr;
        RunFor(0.1f);
    }

    /// The player's game starts: the team feature signs in, and the team tournament follows today's event.
    void Start(const TeamPlayer& player)
    {
        Stop();
        TeamWorld::Play(player);
        wrapper = &Scene::Root().AddChild<TeamFeatureWrapper>("TeamFeatureWrapper");
        wrapper->UseClients({}, std::make_unique<TeamDatabaseAPI>([] { return true; }),
                            TeamProfileSource{.isLoginDeviceSuccess = [] { return true; },
                                              .backendUserTitleId = [id = player.id] { return id; },
                                              .nickname = [] { return std::string("Ann"); },
                                              .avatarId = [] { return 3; },
                                              .brilliance = [] { return 420; }});
        manager = &Scene::Root().AddChild<TeamTournamentManager>("TeamTournamentManager");
        manager->UseTeamFeature(*wrapper);
        Step(2);
        GameE().OnLoginDone();
        ASSERT_TRUE(Await([&] { return wrapper->IsInited(); }));
        if (!today.empty())
            StartEvent();
    }

    void StartEvent()
    {
        manager->LoadConfigTexts(R"({"Schedules": [{"Date": ")" + today + R"(", "EventId": "team_a"}]})", Types);
        ASSERT_TRUE(Await([&] { return manager->IsCheckedTimeline() && manager->IsInTeamTournament(); }))
            << testing::PrintToString(Logged(Log::Channel::Error));
        manager->HandleCheckValidToAddScore();
        ASSERT_TRUE(manager->IsValidToAddScore());
    }

    bool Await(const std::function<bool()>& done)
    {
        return TeamWorld::Pump([this] { Step(); }, done);
    }

    void Settle()
    {
        TeamWorld::Settle([this] { Step(); });
    }

    bool Eventually(const std::function<bool()>& holds)
    {
        return TeamWorld::Eventually([this] { Step(); }, holds);
    }

    /// Ann's team, set up into today's event on the server's calendar; Ann's game runs.
    void TeamInTheEvent(const TeamPlayer& ann)
    {
        Start(ann);
        bool made = false;
        wrapper->RequestCreateGroup(GroupInfo{.GroupName = "Owls",
                                              .GroupDescription = "hoot",
                                              .BrillianceRequired = 0,
                                              .TypeJoin = static_cast<int>(GroupType::Public),
                                              .TeamBadge = {2, 1, 0, 3}},
                                    [&] { made = true; });
        ASSERT_TRUE(Await([&] { return made; }));
        groupId = wrapper->GetMyGroupId();
        // A team tournament takes teams of five.
        world.JoinOpenTeam(groupId, TeamTournamentConfig::MinGroupMember - 1, [this] { Step(); });
        today = TeamTournamentDateText(DateTime::UnixEpoch().AddSeconds(wrapper->CurrentServerTimestamp()).Date());
        TeamTournamentData record{
            .EventName = "team_a_" + groupId, .HasStartedEvent = true, .EventStartDate = today, .Duration = 72};
        std::optional<bool> created;
        wrapper->SetupTeamTournament(ToTreeValue(record), [&](bool wrote) { created = wrote; });
        ASSERT_TRUE(Await([&] { return created.has_value(); }));
        ASSERT_TRUE(*created);
        Settle();
        StartEvent();
    }

    /// Ann's points on the server, as another player reads them.
    int ServerPoints(const TeamPlayer& reader, const TeamPlayer& ann)
    {
        const Json entry = TeamWorld::Read(
            reader, "groups/" + groupId + "/tournamentData/" + TeamTournamentEventKey(today) + "/UserData/" + ann.id,
            [this] { Step(); });
        return int(entry["EndScore"].AsInteger().value_or(0) - entry["StartScore"].AsInteger().value_or(0));
    }

    /// Ann, whose team is in the event with her 30 points on the server, and Bo, who reads them there; then Ann's
    /// link is cut and she wins 12 more.
    std::pair<TeamPlayer&, TeamPlayer&> TwelveWonWhileTheLinkIsDown()
    {
        TeamPlayer& ann = world.NewPlayer([this] { Step(); });
        TeamPlayer& bo = world.NewPlayer([this] { Step(); });
        TeamInTheEvent(ann);
        manager->AddScore(30, false);
        EXPECT_TRUE(Eventually([&] { return ServerPoints(bo, ann) == 30; }));
        ann.link->Cut();
        manager->AddScore(12, false);
        Settle();
        return {ann, bo};
    }

    TeamWorld world;
    TeamFeatureWrapper* wrapper = nullptr;
    TeamTournamentManager* manager = nullptr;
    std::string groupId;
    std::string today;
};

TEST_F(TeamTournamentLinkTest, PointsWonWhileTheLinkIsDownReachTheServerOnceItIsBack)
{
    const auto [ann, bo] = TwelveWonWhileTheLinkIsDown();
    ASSERT_EQ(ServerPoints(bo, ann), 30);
    EXPECT_EQ(ServerPoints(bo, ann), 30);
    // The game counts them meanwhile, and so does its team.
    EXPECT_EQ(manager->GetPlayerScore(), 42);
    EXPECT_EQ(manager->GetTeamScore(), 42);

    ann.link->Connect();
    EXPECT_TRUE(Eventually([&] { return ServerPoints(bo, ann) == 42; }))
        << testing::PrintToString(Logged(Log::Channel::Error));
    // Once the server has them they are sent no more, and another loss and return counts them no twice.
    Settle();
    EXPECT_FALSE(Preferences::HasKey(TeamTournamentConfig::HeldEntryKey));
    ann.link->Cut();
    ann.link->Connect();
    Settle();
    EXPECT_EQ(ServerPoints(bo, ann), 42);
    EXPECT_EQ(manager->GetPlayerScore(), 42);
    manager->AddScore(5, false);
    EXPECT_TRUE(Eventually([&] { return ServerPoints(bo, ann) == 47; }));
}

TEST_F(TeamTournamentLinkTest, PointsWonWhileTheLinkIsDownOutliveAKillAndGoOutAtTheNextStart)
{
    const auto [ann, bo] = TwelveWonWhileTheLinkIsDown();
    ASSERT_EQ(ServerPoints(bo, ann), 30);
    // Killed with the link down: the points are in the saved state only.
    EXPECT_TRUE(Preferences::HasKey(TeamTournamentConfig::HeldEntryKey));
    Stop();
    ann.link->Connect();
    Settle();
    EXPECT_EQ(ServerPoints(bo, ann), 30);

    // The next start counts them as the game did, sends them, and goes on from them.
    Start(ann);
    EXPECT_TRUE(Eventually([&] { return ServerPoints(bo, ann) == 42; }))
        << testing::PrintToString(Logged(Log::Channel::Error));
    EXPECT_EQ(manager->GetPlayerScore(), 42);
    manager->AddScore(5, false);
    EXPECT_TRUE(Eventually([&] { return ServerPoints(bo, ann) == 47; }));
    Settle();
    EXPECT_FALSE(Preferences::HasKey(TeamTournamentConfig::HeldEntryKey));
}

TEST_F(TeamTournamentLinkTest, PointsHeldForATeamThePlayerHasLeftAreDropped)
{
    TeamPlayer& ann = world.NewPlayer([this] { Step(); });
    TeamInTheEvent(ann);
    Stop();
    // Points of a team that the player was taken out of while the game was away.
    Preferences::SetString(TeamTournamentConfig::HeldEntryKey,
                           ToJson(HeldTeamTournamentEntry{.groupId = "9gone",
                                                          .eventKey = TeamTournamentEventKey(today),
                                                          .userId = ann.id,
                                                          .entry = {.StartScore = 420, .EndScore = 500}}));
    Start(ann);
    EXPECT_TRUE(Await([&] { return !Preferences::HasKey(TeamTournamentConfig::HeldEntryKey); }));
    EXPECT_EQ(manager->GetPlayerScore(), 0);
}

} // namespace
} // namespace quorvel
