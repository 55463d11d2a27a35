/*
 * Checks the word race's rules on plain data, without a screen or a manager. The racer lists run
 * in a fixed order: the player, two opponents, then two bots with empty ids. The free tests hand
 * cards or a record straight to a rule, while the ApplyAnswerTest cases send successive answers
 * into one record, so each call builds on the slots and start scores that earlier calls left
 * there.
 */
#include "events/race/WordRaceRules.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using namespace WordRaceRules;

UserWordRaceData Racer(std::string id, int brilliance)
{
    return {.Id = std::move(id), .Name = "racer", .Brilliance = brilliance};
}

// The ranks come back in racer order, not sorted, so a list reads as "who stands where"; 0 is
// first place.
std::vector<int> Ranks(const std::vector<UserWordRaceData>& racers)
{
    std::vector<int> ranks;
    for (const auto& racer : racers)
        ranks.push_back(racer.Rank);
    return ranks;
}

TEST(WordRaceRulesTest, UnfinishedRacersRankByProgressTiesInRacerOrderAfterTheLatchedFinishers)
{
    // The player, opponents A and B, bot 1 and bot 2.
    std::vector<UserWordRaceData> racers{Racer("me", 5), Racer("a", 7), Racer("b", 5), Racer("", 3), Racer("", 7)};
    std::vector<int> finishes(5, -1);
    RankRacers(racers, finishes);
    // The two sevens take 0 and 1, the two fives 2 and 3, and the three takes 4. Within a tie the
    // earlier racer wins, so the player (5) stands ahead of opponent B (5).
    EXPECT_THAT(Ranks(racers), testing::ElementsAre(2, 0, 3, 4, 1));

    finishes = {-1, 0, -1, -1, -1};
    racers[1].Brilliance = 12;
    RankRacers(racers, finishes);
    EXPECT_THAT(Ranks(racers), testing::ElementsAre(2, 0, 3, 4, 1));
    racers[4].Brilliance = 4;
    RankRacers(racers, finishes);
    // Bot 2 drops from 7 to 4, which lifts the player and B by one place each; A stays at 0
    // through its latched finish.
    EXPECT_THAT(Ranks(racers), testing::ElementsAre(1, 0, 2, 4, 3));

    // A table of zeros is nobody finished.
    finishes = {0, 0, 0, 0, 0};
    RankRacers(racers, finishes);
    // RankRacers also rewrites the table it is given: the zeros become -1, the mark of a racer
    // still running.
    EXPECT_THAT(finishes, testing::Each(-1));
    EXPECT_EQ(racers[1].Rank, 0);
}

TEST(WordRaceRulesTest, TheRaceIsCompleteWithThePlayerAtTheGoalOrThreeRacersThere)
{
    WordRaceData record{.HasJoinedRace = true};
    record.UserWordRaceDataArray = {Racer("me", 3), Racer("a", 12), Racer("b", 12), Racer("", 2), Racer("", 1)};
    record.Score = 3;
    EXPECT_FALSE(IsRaceCompleted(record, 12)) << "two others at the goal";
    record.UserWordRaceDataArray[3].Brilliance = 13;
    EXPECT_TRUE(IsRaceCompleted(record, 12)) << "a third at the goal";
    record.UserWordRaceDataArray[3].Brilliance = 2;
    record.Score = 12;
    // The player's own progress is read from Score here, as its card still says 3.
    EXPECT_TRUE(IsRaceCompleted(record, 12)) << "the player at the goal";
    record.HasJoinedRace = false;
    EXPECT_FALSE(IsRaceCompleted(record, 12)) << "not joined";
    record.HasJoinedRace = true;
    record.Score = 0;
    record.HasFinishedRace = true;
    // Score is back to 0 and just two others are at 12, so the finished flag alone decides.
    EXPECT_TRUE(IsRaceCompleted(record, 12)) << "settled";
}

TEST(WordRaceRulesTest, TheActiveUsersValueIsTheBandPlusTheSecondsSinceTheStart)
{
    struct Case {
        int level;
        std::int64_t seconds;
        std::int64_t value;
    };
    // Level 81 adds a band of 1,000,000 and level 80 adds none. The seconds wrap at a million, so
    // 2,000,005 gives 5, and a time before the start keeps its sign: 1,000,000 - 100 = 999,900.
    for (const Case& c :
         {Case{81, 90, 1'000'090}, Case{80, 2'000'005, 5}, Case{80, -100, -100}, Case{81, -100, 999'900}}) {
        EXPECT_EQ(ActiveUsersValue(c.level, c.seconds), c.value) << c.level << " " << c.seconds;
    }
}

class ApplyAnswerTest : public testing::Test {
protected:
    const std::vector<UserWordRaceData> bots{Racer("", 0), Racer("", 0)};
    WordRaceData record;
    UserWordRaceData player;

    // Leaving out botCards sends the two bots at zero. With start set, the answer's scores become
    // the starting points that later progress is counted from.
    Status Apply(std::vector<UserWordRaceData> racers, bool start, std::vector<UserWordRaceData> botCards = {})
    {
        return ApplyAnswer(record,
                           {.racers = std::move(racers),
                            .playerId = "me",
                            .bots = botCards.empty() ? bots : botCards,
                            .recordStartScores = start},
                           player);
    }

    std::vector<int> Progress() const
    {
        std::vector<int> progress;
        for (const auto& racer : record.UserWordRaceDataArray)
            progress.push_back(racer.Brilliance);
        return progress;
    }
};

TEST_F(ApplyAnswerTest, EachRacerCountsFromItsOwnStart)
{
    ASSERT_TRUE(Apply({Racer("me", 40), Racer("a", 100), Racer("b", 7)}, true));
    EXPECT_THAT(record.UserStartScores, testing::ElementsAre(40, 100, 7, 0, 0));
    // UserIDs holds the opponents only, so its index i belongs to index i + 1 of the cards, start
    // scores and finishes.
    EXPECT_THAT(record.UserIDs, testing::ElementsAre("a", "b"));
    EXPECT_THAT(Progress(), testing::Each(0));
    record.UserRaceFinishes.assign(5, -1);

    record.Score = 2;
    ASSERT_TRUE(Apply({Racer("me", 42), Racer("a", 103), Racer("b", 8)}, false, {Racer("", 1), Racer("", 4)}));
    // Progress is the score less its start: 42 - 40, 103 - 100 and 8 - 7. The bots' values, 1 and
    // 4, count from zero.
    EXPECT_THAT(Progress(), testing::ElementsAre(2, 3, 1, 1, 4));
    EXPECT_THAT(Ranks(record.UserWordRaceDataArray), testing::ElementsAre(2, 1, 3, 4, 0));
    EXPECT_EQ(player.Rank, 2);
}

TEST_F(ApplyAnswerTest, ANewOpponentTakesTheSlotOfOneThatLeftAndStartsAtZero)
{
    ASSERT_TRUE(Apply({Racer("me", 0), Racer("a", 10), Racer("b", 20)}, true));
    record.UserRaceFinishes = {-1, -1, 0, -1, -1};
    ASSERT_TRUE(Apply({Racer("me", 0), Racer("a", 12), Racer("c", 50)}, false, {Racer("", 2), Racer("", 1)}));
    EXPECT_THAT(record.UserIDs, testing::ElementsAre("a", "c"));
    // The newcomer's 50 replaces the start of 20 in slot 2; against the old start it would enter
    // with 30 levels done.
    EXPECT_EQ(record.UserStartScores[2], 50);
    EXPECT_EQ(record.UserRaceFinishes[2], -1) << "the finish of the one who left is not the newcomer's";
    EXPECT_THAT(Progress(), testing::ElementsAre(0, 2, 0, 2, 1));

    // Answered in another order, each keeps its slot, and the bots never take an opponent's start.
    ASSERT_TRUE(Apply({Racer("me", 0), Racer("c", 53), Racer("a", 12)}, false, {Racer("", 2), Racer("", 1)}));
    // Slots go by id, not by position in the answer: "c" comes before "a" yet stays in slot 2 with
    // 53 - 50 = 3.
    EXPECT_THAT(Progress(), testing::ElementsAre(0, 2, 3, 2, 1));
}

TEST_F(ApplyAnswerTest, AnOpponentMissingFromAnAnswerKeepsItsCard)
{
    ASSERT_TRUE(Apply({Racer("me", 0), Racer("a", 10), Racer("b", 20)}, true));
    ASSERT_TRUE(Apply({Racer("me", 0), Racer("a", 14), Racer("b", 25)}, false));
    ASSERT_TRUE(Apply({Racer("me", 0), Racer("b", 26)}, false));
    // "a" keeps 14 - 10 = 4 from the answer before, while "b" moves on to 26 - 20 = 6 in its own
    // slot.
    EXPECT_THAT(Progress(), testing::ElementsAre(0, 4, 6, 0, 0));
}

TEST_F(ApplyAnswerTest, AnAnswerThatIsNotThePlayersRaceChangesNothing)
{
    ASSERT_TRUE(Apply({Racer("me", 0), Racer("a", 10)}, true));
    const WordRaceData before = record;
    EXPECT_FALSE(Apply({}, false));
    // The player is in this answer but not first, which is enough to refuse it.
    EXPECT_FALSE(Apply({Racer("a", 10), Racer("me", 3)}, false));
    EXPECT_EQ(ToJson(record), ToJson(before));
}

TEST(WordRaceRulesTest, RacersReadFromTheBackendsCards)
{
    const auto racers =
        ReadRacers(R"([{"Id":"p1","Name":"Ann","Rank":0,"AvatarId":2,"TileId":1,"BGId":3,"Level":40,"Brilliance":9}])");
    ASSERT_TRUE(racers);
    ASSERT_EQ(racers->size(), 1U);
    EXPECT_EQ(racers->front().Name, "Ann");
    EXPECT_EQ(racers->front().Brilliance, 9);
    // Valid JSON is refused too when it is an object instead of an array of cards.
    EXPECT_FALSE(ReadRacers("{}"));
    EXPECT_FALSE(ReadRacers("not json"));
}

} // namespace
} // namespace quorvel
