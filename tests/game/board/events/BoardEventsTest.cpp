/*
 * Checks how the board plays the weekly block and mole events and the two tournaments, with fake
 * ports standing in for the features. The fakes count or store what the board tells them, and a
 * test reads those records afterwards. For moles the control goes through GenerateNewMole: it
 * chooses cells, writes them to the port's records and restarts the count of swipes until the next
 * move. A swipe is played by first asking the board for a hit and then handing the answer to
 * GenerateNewMole.
 */
#include "game/board/BoardTest.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/TeamTournamentPort.h"
#include "game/ports/TournamentPort.h"

namespace quorvel {
namespace {

using enum Crossword::PlanetWord;
using testing::ElementsAre;

struct FakeWeeklyEvent : Lifetime, WeeklyEventPort {
    bool IsAvailableForBlockGameplay() const override { return hasBlocks; }
    void AddBlockProgress(int blockProgress) override { blocks += blockProgress; }

    bool IsAvailableForMoleGameplay() const override { return hasMoles; }
    MoleRules PlayingEventType() const override
    {
        // Three different numbers, so a count read back from the board shows which rule it came
        // from: 3 for a normal mole and 1 for a gold one.
        return {.NumberMolePerLevel = 2, .NumSwipeToSpawnNewMole = 3, .NumSwipeToSpawnNewMoleGold = 1};
    }
    std::vector<MoleData> MoleDataIns() const override { return records; }
    void InitMoleDataNewLevel() override { ++newLevels; }
    void SetupMoleType(MoleType newType) override { type = newType; }
    void SetupMoleData(int index, const MoleData& data) override { records.at(index) = data; }
    void CollectToken(MoleType /*type*/) override { ++tokens; }
    // shown has one entry for each slot between CreateMoles and DropMoles and is empty otherwise,
    // so an empty list means that the moles were dropped.
    void CreateMoles(SceneObject& /*parent*/, int slots) override { shown.assign(slots, false); }
    void DropMoles() override { shown.clear(); }
    void SetMoleActive(int slot, bool isActive) override { shown.at(slot) = isActive; }
    void SetPositionMole(int, Vec2, float, const MoleData&, float, bool) override { ++moves; }

    bool hasBlocks = false;
    bool hasMoles = false;
    // The 2 is a count: one record for each mole of a level, which keeps the index in
    // SetupMoleData within range.
    std::vector<MoleData> records{2};
    std::vector<bool> shown;
    MoleType type = MoleType::Normal;
    int blocks = 0;
    int newLevels = 0;
    int tokens = 0;
    // Counts placed moles, not rounds: a move of both adds 2.
    int moves = 0;
};

struct BoardEventsTest : BoardTest {
    BoardEventsTest() { Bind<WeeklyEventPort>(event); }

    void StartMoles()
    {
        // The event must be on before the board is shown and the first moles are made.
        event.hasMoles = true;
        Show(Crossword::Planet());
        Board().GenerateNewMole(true, 0, false);
        Step(2);
    }

    int SwipesLeftAfterASwipe()
    {
        // The hit is looked up before the moles move, since it depends on the cells they stand on
        // now.
        Board().GenerateNewMole(false, 0, Board().CheckCollectMoleToken());
        Step(2);
        return Board().GetTimeSwipeLeft();
    }

    FakeWeeklyEvent event;
};

TEST_F(BoardEventsTest, EachCrossedWordHidesOneBlockOffItsCrossings)
{
    event.hasBlocks = true;
    Show(Crossword::Planet());
    // ANT, EAT, PAL and PLANET cross and get a block each; TEN stands alone and gets none. Letter
    // 1 is the first one off a crossing in all four.
    EXPECT_EQ(std::ranges::count_if(Board().AllTiles(), &BoxComponent::HasBlock), 4);
    for (const int w : {Ant, Eat, Pal, ThePlanet})
        EXPECT_TRUE(Tile(w, 1).HasBlock()) << w;

    RevealSwiped("PLANET");
    RevealRestored("ANT");
    // Both words carried a block, but only the swiped one adds progress. A restored word was paid
    // for in an earlier session.
    EXPECT_EQ(event.blocks, 1);
}

TEST_F(BoardEventsTest, MolesMoveEveryThirdSwipeAndAtOnceAfterAHit)
{
    StartMoles();
    EXPECT_EQ(Board().GetTimeSwipeLeft(), 3);
    EXPECT_EQ(SwipesLeftAfterASwipe(), 2);
    EXPECT_EQ(SwipesLeftAfterASwipe(), 1);
    EXPECT_EQ(event.moves, 2);
    // The count goes 3, 2, 1, and the third swipe moves both moles and starts again at 3. With the
    // first placement that makes 2 + 2 = 4 moves.
    EXPECT_EQ(SwipesLeftAfterASwipe(), 3);
    EXPECT_EQ(event.moves, 4);

    // The moles are put on known cells so that EAT is sure to hit one. Without a hit the count
    // would fall to 2; staying at 3 shows that both moved at once.
    event.records = {{true, Ant, 1}, {true, Eat, 1}};
    RevealSwiped("EAT");
    EXPECT_EQ(SwipesLeftAfterASwipe(), 3);
    EXPECT_EQ(event.tokens, 1);
    EXPECT_EQ(event.moves, 6);
}

TEST_F(BoardEventsTest, AGoldMoleComesLateAndStaysBriefly)
{
    event.hasMoles = true;
    // The found word must be counted before the moles are made, because their type is decided at
    // that moment.
    Core().UpdateGame("HOW", true, false, {});
    Board().GenerateNewMole(true, 0, false);
    Step(2);
    EXPECT_EQ(event.type, MoleType::Gold);
    EXPECT_EQ(Board().GetTimeSwipeLeft(), 1);
}

TEST_F(BoardEventsTest, AMoleWithNoCellLeftIsHidden)
{
    StartMoles();
    for (const char* word : {"ANT", "EAT", "TEN", "PLANET"})
        RevealRestored(word);
    // P of PAL is already open through PLANET. Opening its A, where the first mole stands, leaves
    // L as the only hidden cell for two moles, so one moves there and the other is hidden.
    event.records[0] = {true, Pal, 1};
    Board().RevealCharacter(Pal, 1, true);
    Board().CheckUseBoosterMole();
    Step(2);
    EXPECT_THAT(event.shown, ElementsAre(true, false));
    EXPECT_FALSE(event.records[1].IsActive);
    EXPECT_THAT(Board().LastBoxChoosed(), ElementsAre(LetterInfo{Pal, 2}));
}

TEST_F(BoardEventsTest, SavedMolesComeBackUnlessOneIsOffTheBoard)
{
    event.hasMoles = true;
    event.records = {{true, 0, 1}, {true, 1, 2}};
    Board().LoadMoleSave(0);
    RunFor(1.5f);
    EXPECT_THAT(event.shown, ElementsAre(true, true));
    // Saved cells that fit the board are taken up without starting the event's level anew.
    EXPECT_EQ(event.newLevels, 0);

    // One record with a word the board does not have is enough to discard the save and begin with
    // fresh moles.
    event.records[1].IndexWord = 7;
    Board().LoadMoleSave(0);
    RunFor(1.5f);
    EXPECT_EQ(event.newLevels, 1);

    event.hasMoles = false;
    GameE().OnChangeBlockMilestone();
    EXPECT_TRUE(event.shown.empty());
}

// The two tournament ports have the same methods, so one template serves as the fake for both.
template <class Base>
struct FakeTournament : Lifetime, Base {
    bool IsActive() const override { return true; }
    void CreateTokenPool(SceneObject& /*parent*/) override { ++pools; }
    void CollectToken(Vec2 position, float, int, float delayTime) override { tokens.emplace_back(position, delayTime); }

    int pools = 0;
    std::vector<std::pair<Vec2, float>> tokens;
};

TEST_F(BoardEventsTest, EachTournamentFloatsItsTokenOverTheWord)
{
    Show(Crossword::Planet());
    FakeTournament<TournamentPort> solo;
    FakeTournament<TeamTournamentPort> team;
    Bind<TournamentPort>(solo);
    Bind<TeamTournamentPort>(team);

    // NET is TEN backwards: its letters are on the board, but it is no word there, and an empty
    // word finds nothing either.
    EXPECT_FALSE(Board().CheckCollectTournamentToken({"", "NET"}));
    EXPECT_TRUE(Board().CheckCollectTournamentToken({"TEN"}));
    EXPECT_TRUE(Board().CheckCollectTeamTournamentToken({"TEN"}));
    EXPECT_EQ(solo.pools, 1);
    // The token starts at the middle of the word. The delays differ, 1 and 0.65 seconds, which
    // also proves that each call reached its own port.
    EXPECT_THAT(solo.tokens, ElementsAre(std::pair(Board().GetWordCenter(Ten), 1.f)));
    EXPECT_THAT(team.tokens, ElementsAre(std::pair(Board().GetWordCenter(Ten), 0.65f)));
}

} // namespace
} // namespace quorvel
