/*
 * Opens the words of one crossword by swipe, by hint and as restored progress, and compares what
 * each way sets off: coins, praise, quest news and flying letters. The board's state changes at
 * once while the tiles catch up over time, so tests ask for the state right after a call and for
 * the looks after some seconds. Flights and timers belong to a level and must end with it.
 */
#include "BoardTest.h"
#include "game/board/praise/InGameTextPopup.h"
#include "game/ports/QuestPort.h"

namespace quorvel {
namespace {

using enum Crossword::PlanetWord;
using testing::ElementsAre;

struct BoardRevealTest : BoardTest {
    BoardRevealTest() { Show(Crossword::Planet()); }

    // Lets no time pass between the two readings, so the coins must be paid within the call
    // itself.
    static int CoinsGained(const Action& action)
    {
        const int before = Core().Profile().Coin();
        action();
        return Core().Profile().Coin() - before;
    }
};

TEST_F(BoardRevealTest, ASwipedWordCountsAtOnceAndOpensAsItsLettersLand)
{
    RevealSwiped("ANT");
    // The word counts before any letter has landed, and its A is open in PLANET as well, since the
    // two cross there.
    EXPECT_TRUE(Board().IsWordIsShow(Ant));
    EXPECT_TRUE(Board().IsCharacterIsShow(ThePlanet, 2));
    EXPECT_FALSE(LooksOpen(Ant, 0));
    RunFor(0.3f);
    EXPECT_TRUE(LooksOpen(Ant, 0));
    EXPECT_FALSE(LooksOpen(Ant, 2));
    RunFor(0.4f);
    EXPECT_TRUE(LooksOpen(Ant, 2));
    EXPECT_THAT(sounds.placed, ElementsAre(0, 1, 2));

    EXPECT_FLOAT_EQ(FlyingLetterStartX(0, 3), -0.825f);
    EXPECT_FLOAT_EQ(FlyingLetterStartX(0, 4), -1.375f);
}

TEST_F(BoardRevealTest, EachStarPaysOneCoinOnceAndNoneWhenRestored)
{
    EXPECT_EQ(CoinsGained([] { Board().RevealCharacter(Ten, 0, true, BoosterType::HINT); }), 1);
    // The hint has taken one of the three stars, so the swipe pays for the two left, and opening a
    // letter again pays nothing.
    EXPECT_EQ(CoinsGained([] { RevealSwiped("TEN"); }), 2);
    EXPECT_EQ(CoinsGained([] { Board().RevealCharacter(Ten, 2, true); }), 0);

    Show(Crossword::Planet());
    EXPECT_EQ(CoinsGained([] { RevealRestored("TEN"); }), 0);
}

TEST_F(BoardRevealTest, PraisesALongWordAChallengeWordAndEveryFourth)
{
    std::vector<int> praises;
    for (const char* word : {"ANT", "PLANET", "TEN", "EAT", "PAL"}) {
        // The count is emptied after each word, so every entry tells of one word: PLANET is long,
        // TEN is the challenge word and EAT is the fourth.
        RevealSwiped(word);
        praises.push_back(std::exchange(sounds.praises, 0));
    }
    EXPECT_THAT(praises, ElementsAre(0, 1, 1, 1, 0));

    InGameTextPopup& praise = *Board().Parts().praise;
    EXPECT_TRUE(praise.IsRunning());
    RunFor(2);
    // The order matters: both calls report that all words are open, but IsAllWordIsShow also
    // starts the praise, while IsAllWordIsShow2 leaves it alone.
    EXPECT_TRUE(Board().IsAllWordIsShow2());
    EXPECT_FALSE(praise.IsRunning());
    EXPECT_TRUE(Board().IsAllWordIsShow());
    EXPECT_TRUE(praise.IsRunning());
}

TEST_F(BoardRevealTest, PointsOutTheLastWordAfterThreeSeconds)
{
    for (const char* word : {"ANT", "PLANET", "TEN", "EAT"})
        RevealSwiped(word);
    // No time has passed since the fourth word, so the wait starts here: 2.9 s is just short of it
    // and 3.5 s is past it.
    RunFor(2.9f);
    EXPECT_FALSE(IsLit(Pal, 1));
    RunFor(0.6f);
    EXPECT_TRUE(IsLit(Pal, 1));
    EXPECT_FALSE(IsLit(Pal, 0));
    RevealSwiped("PAL");
    EXPECT_FALSE(IsLit(Pal, 1));
}

TEST_F(BoardRevealTest, TheLastWordAndTheHintSwellFromTheScaleTheyFind)
{
    BoxComponent& tile = Tile(Pal, 1);
    SceneObject& label = *tile.Object().Find("Letter");
    // Neither the tile nor its label starts at its usual scale, so an animation that returned to a
    // fixed size would show up below.
    const float scale = tile.ScaleItem / 2;
    tile.Object().SetLocalScale(scale);
    label.SetLocalScale(0.8f);
    bool hinted = false;
    tile.AnimationLastWord();
    // The two run together without clashing, since one scales the tile and the other its label.
    tile.ShowAnimationHint([&hinted] { hinted = true; });

    RunFor(0.1f);
    EXPECT_NEAR(tile.Object().LocalScale().x, 1.1f * scale, 0.02f * scale);
    RunFor(0.15f);
    EXPECT_NEAR(tile.Object().LocalScale().x, scale, 1e-4f);
    // The label peaks at 1.45 times the 0.8 it was found at, which is 1.16, just as the tile is
    // back at rest.
    EXPECT_NEAR(label.LocalScale().x, 1.45f * 0.8f, 0.02f);
    RunFor(0.2f);
    EXPECT_NEAR(label.LocalScale().x, 0.8f, 1e-4f);
    EXPECT_FALSE(hinted);
    RunFor(0.2f);
    EXPECT_TRUE(hinted);
    EXPECT_NEAR(label.LocalScale().x, 0.8f, 1e-4f);
}

TEST_F(BoardRevealTest, FlyingLettersAndTheNudgeEndWithTheirLevel)
{
    // Four of the five words are swiped, so the nudge to the last one is waiting too, besides the
    // letters in the air.
    for (const char* word : {"ANT", "TEN", "EAT", "PLANET"})
        RevealSwiped(word);
    RunFor(0.12f);
    Show(Crossword::Planet());
    RunFor(4);
    EXPECT_TRUE(std::ranges::none_of(Board().AllTiles(), &BoxComponent::CharacterIsShown));
    EXPECT_FALSE(IsLit(Pal, 1));
}

TEST_F(BoardRevealTest, TellsTheQuestsOfRowsAndColumnsButNotOfRestoredWords)
{
    struct Quests : Lifetime, QuestPort {
        bool IsQuestAnswerRowOrCol() const override { return true; }
        void FoundWordsInRows() override { told += "row "; }
        void FoundWordsInCol() override { told += "column "; }
        std::string told;
    } quests;
    Bind<QuestPort>(quests);
    RevealSwiped("ANT");
    RevealRestored("EAT");
    // Not swiped, but the last flag is set, and the quests hear of it. EAT has neither flag and
    // adds nothing, nor does a word that is not on the board.
    Board().RevealWord("TEN", false, 0, false, true);
    RevealSwiped("NOTHING");
    EXPECT_EQ(quests.told, "column row ");
}

} // namespace
} // namespace quorvel
