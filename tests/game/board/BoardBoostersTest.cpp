/*
 * Fires rockets, bullseyes and bees at a running level and follows the clock to see when letters
 * open and when input is given back. The boosters work over time, so most tests start one, let
 * part of its run pass, and then check both what has happened and what must not have happened yet.
 * Several change the game under a booster in flight: the word is guessed, a new pick starts or the
 * board is replaced.
 */
#include "BoardTest.h"
#include "game/GameSettings.h"
#include "game/board/effects/Bee.h"
#include "game/ports/GameplayScreenPort.h"
#include "theme/Order.h"

#include <array>

namespace quorvel {
namespace {

using enum Crossword::PlanetWord;

struct BoardBoostersTest : BoardTest {
    struct Screen : Lifetime, GameplayScreenPort {
        void OnUseBoosterClick(ItemType /*booster*/) override { ++switches; }
        int switches = 0;
    } screen;

    // Gives back a Ref and not a reference, because the bee goes away by itself: the Ref then
    // tests false, which is how a test sees that it has left.
    static Ref<SceneObject> SendBee(int w)
    {
        SceneObject& bee = Core().Field().BeesParent->Instantiate("Bee", BuildBee);
        Board().BoosterBees(bee, w);
        return bee;
    }
};

TEST_F(BoardBoostersTest, AVolleyOpensItsLettersAfterASecondAndEndsOnce)
{
    Bind<GameplayScreenPort>(screen);
    // The volley is announced with its size before its rockets fly; the three rockets below must
    // end it with a single call to the screen, not three.
    Board().PlaySoundFirecrackerReveal(3);
    for (int c = 0; c < 3; ++c)
        Board().RevealCharacterFireCracker(0, c);
    RunFor(0.9f);
    EXPECT_FALSE(Board().IsCharacterIsShow(0, 0));
    EXPECT_EQ(sounds.crackles, 3);
    RunFor(0.2f);
    EXPECT_THAT(Core().GetRevealedWords(), testing::ElementsAre("HOW"));
    EXPECT_EQ(screen.switches, 0);
    RunFor(2);
    EXPECT_EQ(screen.switches, 1);
}

TEST_F(BoardBoostersTest, ARocketThatComesTooLateIsNoRepeatedGuess)
{
    Board().RevealCharacterFireCracker(0, 1);
    // The word is guessed while the rocket is in the air. When it lands on the open word, the
    // sound for a word already found must stay silent.
    Core().UpdateGame("HOW", true, false, {});
    RunFor(1.5f);
    EXPECT_EQ(sounds.repeats, 0);
}

TEST_F(BoardBoostersTest, PickingLightsOnlyHiddenTilesAndATapOpensOne)
{
    Core().Profile().NumberBulleyesFree() = 2;
    Board().RevealCharacter(1, 0, false);
    Core().OnBtnBulleyesBooster();
    EXPECT_FALSE(IsLit(1, 0));
    EXPECT_TRUE(IsLit(1, 2));
    // A tap on an open tile is not a shot: the pick stays on and waits for a hidden one.
    Tap(Tile(1, 0).Object().Position());
    EXPECT_TRUE(Core().IsUseBulleyes());

    Tap(Tile(1, 2).Object().Position());
    // The lights go out at the tap, the letter opens within 0.3 s, and input stays locked until
    // the shot is over, at most 1.1 s after the tap.
    EXPECT_FALSE(IsLit(1, 1) || Board().IsCharacterIsShow(1, 2));
    RunFor(0.3f);
    EXPECT_TRUE(Board().IsCharacterIsShow(1, 2));
    EXPECT_EQ(GameSettings::InputLocked, InputType::Locked);
    RunFor(0.8f);
    EXPECT_EQ(GameSettings::InputLocked, InputType::None);
}

TEST_F(BoardBoostersTest, ALessonLiftsNoBlockAndGivesBackTheOrdersItFound)
{
    // Background, highlight, letter, star and block.
    const auto orders = [](const BoxComponent& tile) {
        const auto of = [&tile](std::string_view part) {
            return tile.Object().Find(part)->Get<Graphic>()->SortingOrder.value_or(-1);
        };
        return std::array{of("Background"), of("Highlight"), of("Letter"), of("Star"), of("Block")};
    };
    constexpr int tile = theme::Order::Tile;
    const std::array rest{tile, tile + 1, tile + 2, tile + 2, tile + 2};
    // The pick raises all parts but the letter, which keeps its order at rest.
    const std::array picked{161, 162, tile + 2, 163, 163};
    BoxComponent& box = Tile(1, 2);
    box.Starred();
    box.EnableWEBlock();
    ASSERT_EQ(orders(box), rest);

    box.SetLayerTutorial();
    // The lesson raises the letter too, and the block alone stays at tile + 2.
    EXPECT_EQ(orders(box), (std::array{161, 161, 162, 163, tile + 2}));
    box.ResetLayerTutorial();
    EXPECT_EQ(orders(box), rest);

    // A lesson during the bullseye's pick leaves the tile over the pick's veil.
    box.HighLight();
    EXPECT_EQ(orders(box), picked);
    box.SetLayerTutorial();
    // The lesson must return to the orders it found, here the picked ones. Going back to fixed
    // resting orders would drop the tile out of the pick.
    box.ResetLayerTutorial();
    EXPECT_EQ(orders(box), picked);
    box.UnHighLight();
    EXPECT_EQ(orders(box), rest);
}

TEST_F(BoardBoostersTest, AShotDoesNotEndTheNextPicking)
{
    Board().AnimationBullseye(0, 0, {});
    RunFor(0.5f);
    // A new pick begins half a second into the shot. The shot may clear only its own lock, so this
    // one must outlast its end.
    GameSettings::InputLocked = InputType::BulleyesBooster;
    RunFor(1);
    EXPECT_EQ(GameSettings::InputLocked, InputType::BulleyesBooster);
}

TEST_F(BoardBoostersTest, ABeeOpensTheFirstLetterStarsTheHiddenOnesAndLeaves)
{
    Show(Crossword::Planet());
    // EAT crosses PLANET at the E, so letter 4 is open before the bee comes and gets no star
    // below.
    RevealRestored("EAT");
    const auto bee = SendBee(ThePlanet);
    ASSERT_TRUE(RunUntil([] { return Board().IsCharacterIsShow(ThePlanet, 0); }));
    // The stars come one after another: 0.45 s after the first letter opens, the second has its
    // star and the third does not.
    RunFor(0.45f);
    EXPECT_TRUE(Tile(ThePlanet, 1).IsStarred());
    EXPECT_FALSE(Tile(ThePlanet, 2).IsStarred());

    ASSERT_TRUE(RunUntil([&] { return !bee; }, 3));
    EXPECT_FALSE(Tile(ThePlanet, 4).IsStarred());
    EXPECT_TRUE(Tile(ThePlanet, 5).IsStarred());
    EXPECT_FALSE(Board().IsCharacterIsShow(ThePlanet, 5));
}

TEST_F(BoardBoostersTest, NothingInTheAirReachesTheNextBoard)
{
    bool isHit = false;
    SendBee(0);
    Board().RevealCharacterFireCracker(1, 0);
    Board().AnimationBullseye(1, 1, [&] { isHit = true; });
    Show(Crossword::Planet());
    // Four seconds, on top of the one in Show, give the bee, the rocket and the shot time to land
    // if they were still alive.
    RunFor(4);
    EXPECT_TRUE(std::ranges::none_of(Board().AllTiles(), &BoxComponent::CharacterIsShown));
    EXPECT_FALSE(isHit);
}

} // namespace
} // namespace quorvel
