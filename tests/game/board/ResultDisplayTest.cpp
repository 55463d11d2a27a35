/*
 * Lays crosswords out on the board and checks what its tiles show, where they stand and what a tap
 * on them does. Boards come in two ways: SetLevel reads a shipped level with a grid file, while
 * Show takes a hand-made Crossword whose word indices are the PlanetWord names. Time moves only
 * when a test calls RunFor, so a check made before the run sees an animation under way and one
 * made after it sees the result. Fake ports are bound where a test needs a dictionary screen or a
 * tile skin.
 */
#include "BoardTest.h"
#include "engine/core/BuildFlags.h"
#include "engine/input/Input.h"
#include "game/WorldLayout.h"
#include "game/hubs/GameEvents.h"
#include "game/levels/LevelReader.h"
#include "game/levels/WordText.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/DictionaryScreenPort.h"
#include "theme/Sprites.h"

namespace quorvel {
namespace {

using enum Crossword::PlanetWord;
using testing::HasSubstr;

struct ResultDisplayTest : BoardTest {
    // The words and the grid are chosen separately, so a test can pair real words with a grid
    // whose file does not exist. PrepareWords rewrites its argument, hence the local copy of the
    // level.
    static bool SetLevel(int number, int gridNumber)
    {
        WordLevelData level = *Core().Levels().GetLevel(number);
        return Board().SetWords(PrepareWords(level).Words, gridNumber);
    }
};

TEST_F(ResultDisplayTest, LaysOutLevelsOnBothSidesOfAFilesEndInsideItsArea)
{
    // Level 1 has to come last, because the two checks after the loop measure the board that is
    // left: WHO and HOW share one cell, so 3 + 3 - 1 = 5 cells, and the shortest word has 3
    // letters.
    for (const int number : {100, 101, 2000, 1}) {
        ASSERT_TRUE(SetLevel(number, number)) << number;
        RunFor(2);
        for (const auto& tile : Board().AllTiles()) {
            const Rect face = tile->Object().Find("Background")->WorldRect();
            // A face equals its intersection with the area only if no part of it sticks out.
            EXPECT_EQ(face.Intersection(WorldLayout::BoardArea), face) << number;
            EXPECT_NEAR(face.Width(), 1.42f * Board().ScaleFacter(), 1e-4f);
        }
    }
    EXPECT_EQ(Board().GetTotalCell(), 5);
    EXPECT_EQ(Board().WordLengthMin(), 3);
}

TEST_F(ResultDisplayTest, RefusesALevelWhoseFileIsMissingAndDoesNotCountItAsWon)
{
    // With the last file still in place, this would be the grid of level 1.
    EXPECT_FALSE(SetLevel(1, 9001));
    // The repeated call shows that a first failure leaves nothing behind that would let the second
    // one through.
    EXPECT_FALSE(SetLevel(1, 9001));
    EXPECT_THAT(Logged(Log::Channel::Error).back(), HasSubstr("board file 90"));
    EXPECT_EQ(Board().GetTotalCell(), 0);
    // A board without cells has no hidden letter either, so an empty board must not pass for a
    // solved one.
    EXPECT_FALSE(Board().IsAllWordIsShow());
    EXPECT_TRUE(SetLevel(1, 1));
}

TEST_F(ResultDisplayTest, StarsTheStandAloneWordExceptInAReplay)
{
    Show(Crossword::Planet());
    // TEN crosses no other word of the planet board, so its 3 letters carry the stars. The other
    // four words are joined through PLANET.
    EXPECT_EQ(std::ranges::count_if(Board().AllTiles(), &BoxComponent::IsStarred), 3);
    EXPECT_TRUE(Tile(Ten, 0).IsStarred());

    Core().Profile().SetHighestLevel(5);
    Show(Crossword::Planet());
    EXPECT_EQ(std::ranges::count_if(Board().AllTiles(), &BoxComponent::IsStarred), 0);
}

TEST_F(ResultDisplayTest, ABoardLaidOutWhileTheLastOneFallsStaysInPlace)
{
    const Vec2 place = Tile(0, 0).Object().Position();
    Board().ShowAnimationFadeOut();
    RunFor(0.2f);
    // Without proof that the tile has begun to fall, the final position check would also pass if
    // the fade-out did nothing.
    ASSERT_NE(Tile(0, 0).Object().Position(), place);
    SetLevel(1, 1);
    RunFor(2);
    EXPECT_EQ(Tile(0, 0).Object().Position(), place);
    // The position alone is not enough: a fade still running from the old board would leave the
    // new tile in place but transparent.
    EXPECT_EQ(Tile(0, 0).Object().Get<CanvasGroup>()->Alpha, 1);
}

TEST_F(ResultDisplayTest, OnlyACheatBuildClearsTheBoardByKey)
{
    const Vec2 place = Tile(0, 0).Object().Position();
    InputFeed::PressKey(Key::Q);
    RunFor(0.5f);
    // One comparison serves both kinds of build: the tile must have moved in a cheat build and
    // must not have moved in another.
    EXPECT_EQ(Tile(0, 0).Object().Position() != place, IsCheatBuild);
}

TEST_F(ResultDisplayTest, ATapAsksForMeaningsOnlyOnAFoundWord)
{
    int taps = 0;
    GameE().ButtonTap.Add(owner, [&](const std::string& id) { taps += id == "btn_ap_onboard_dic"; });
    Show(Crossword::Planet());
    // Opens the T alone, so the taps below hit an open tile of an unfinished word and then a
    // hidden tile. Neither may ask for meanings.
    Board().RevealCharacter(Ant, 2, false);
    Tap(Tile(Ant, 2).Object().Position());
    Tap(Tile(Ant, 1).Object().Position());
    EXPECT_EQ(taps, 0);

    RevealRestored("ANT");
    Tap(Tile(Ant, 2).Object().Position());
    EXPECT_EQ(taps, 1);
}

TEST_F(ResultDisplayTest, ATapOnACrossingOpensTheMeaningsOfItsFoundWordsItsOwnFirst)
{
    struct Screen : Lifetime, DictionaryScreenPort {
        std::vector<std::string> words;
        void Open(const std::vector<std::string>& opened, bool /*isOnBoard*/, bool /*isBonusWord*/) override
        {
            // Calls with an empty list are passed over, so words keeps the last list that had
            // something in it.
            if (!opened.empty())
                words = opened;
        }
    } screen;
    Bind<DictionaryScreenPort>(screen);
    Show(Crossword::Planet());
    // The first letter of ANT is the A of PLANET.
    BoxComponent& crossing = Tile(Ant, 0);
    // The test asks the tile which of its two words is its own, so it holds whichever word the
    // board prefers at a crossing.
    const std::string own = LowerCaseWord(crossing.GetWordBelongsTo());
    const std::string other = own == "ant" ? "planet" : "ant";

    // The word that is not the tile's own is found first. The tile is then open while its own word
    // is still incomplete, and only the found one may be listed.
    RevealRestored(UpperCaseWord(other));
    Tap(crossing.Object().Position());
    RunFor(1);
    EXPECT_EQ(screen.words, std::vector{other}) << "only the found word";

    RevealRestored(UpperCaseWord(own));
    Tap(crossing.Object().Position());
    RunFor(1);
    EXPECT_EQ(screen.words, (std::vector{own, other}));
}

TEST_F(ResultDisplayTest, AWordThatStandsTwiceAnswersForItsLastPlaceAndIsLiftedInBoth)
{
    Crossword twice(3, 3);
    // Word 0 lies in the top row and word 1 in the bottom row, with no shared cell. Opening word 1
    // leaves word 0 hidden, yet the lookup by text says ANT is shown; lifting by text reaches 3 +
    // 3 = 6 tiles.
    Show(twice.Across("ANT", 0, 0).Across("ANT", 2, 0));
    for (int c = 0; c < 3; ++c)
        Board().RevealCharacter(1, c, false);
    EXPECT_FALSE(Board().IsWordIsShow(0));
    EXPECT_TRUE(Board().IsWordIsShowCheckDictionary("ANT"));

    Board().SetLayerTutorial("ANT");
    EXPECT_EQ(std::ranges::count_if(Board().AllTiles(), &BoxComponent::IsLifted), 6);
}

TEST_F(ResultDisplayTest, OpenTilesTakeANewSkinAtOnce)
{
    struct Skin : Lifetime, DecorationPort {
        int CurrentTile() const override { return 3; }
        Color GetColorTextCurrentTile(int /*tileId*/) const override { return theme::Berry; }
    } skin;
    Show(Crossword::Planet());
    RevealRestored("ANT");
    // The skin is bound after ANT is open, so the new look can only come from the event that
    // follows and not from the reveal.
    Bind<DecorationPort>(skin);
    GameE().OnChangedTile(theme::Art::Star());

    // Letter 1 of ANT and of EAT lies on no crossing, so each tile belongs to a single word: the
    // first is open and takes the new picture, the second is hidden and keeps the empty one.
    const auto faceOf = [](int w) { return Tile(w, 1).Object().Find("Background")->Get<Image>()->Picture; };
    EXPECT_EQ(faceOf(Ant), theme::Art::Star());
    EXPECT_EQ(faceOf(Eat), theme::Art::TileEmpty());
    EXPECT_EQ(Tile(Ant, 1).colorTextHightLight(), theme::Berry);
}

} // namespace
} // namespace quorvel
