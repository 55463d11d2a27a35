/*
 * Drives the chapter map by taps and judges it by the levels in sight, the number of active level
 * items and the height of the chapter bars. Except for the test that builds a sheet of rows by
 * hand, the tests come in through OpenMapAt, which picks the current level and with it the chapter
 * that is open at the start. The animation tests read a bar's height at chosen moments and compare
 * the readings with each other.
 */
#include "app/screens/HomeScreenTest.h"
#include "ui/screens/chapters/ChapterScroller.h"
#include "ui/screens/chapters/ChapterScrollerExpandedItem.h"
#include "ui/screens/chapters/LevelScrollerItem.h"

#include <optional>
#include <string>

namespace quorvel {
namespace {

class ChapterMapTest : public HomeScreenTest {
protected:
    void OpenMapAt(int level)
    {
        // Set before the tap, because the map opens at the chapter of the current level.
        Profile().SetCurrentLevel(level);
        player.Tap("Chapters");
        device.Wait(0.5f);
    }

    /// Where the chapter's bar is, up the screen.
    static float BarY(int chapter)
    {
        const std::optional<Target> bar = Sight().Find("Chapter " + std::to_string(chapter));
        // A missing bar is recorded as a failure and read as height 0, so the test runs on to its
        // end.
        EXPECT_TRUE(bar) << "chapter " << chapter << " is out of sight";
        return bar ? bar->Point.y : 0;
    }

    static int ShownLevels()
    {
        const auto items = ChapterScroller::Instance()->Object().GetAllInChildren<LevelScrollerItem>();
        return int(std::ranges::count_if(items, [](const auto& item) { return item->Object().IsActive(); }));
    }
};

TEST_F(ChapterMapTest, OnlyLevelsThatWereReachedCanBePlayed)
{
    OpenMapAt(3);
    EXPECT_TRUE(Sight().Find("Level 3"));
    EXPECT_FALSE(Sight().Find("Level 4"));
    player.Tap("Level 2");
    EXPECT_EQ(EnteredLevel(), 2);
    // Playing an earlier level again must not pull the highest level reached down from 3 to 2.
    EXPECT_EQ(Profile().HighestLevel(), 3);
}

TEST_F(ChapterMapTest, AtMostOneChapterIsOpen)
{
    const int secondChaptersFirst = GameCore::Instance()->Levels().GetStartEndLevelOfChapter(2).first;
    OpenMapAt(secondChaptersFirst);
    const std::string level = "Level " + std::to_string(secondChaptersFirst);
    EXPECT_TRUE(Sight().Find(level));

    player.Tap("Chapter 1");
    device.Wait(0.5f);
    EXPECT_TRUE(Sight().Find("Level 1"));
    EXPECT_FALSE(Sight().Find(level));

    // A tap on the open chapter closes it, so having no chapter open is a valid state too.
    player.Tap("Chapter 1");
    EXPECT_EQ(ShownLevels(), 0);
}

TEST_F(ChapterMapTest, AChapterShrinksAndGrowsInAFifthOfASecondAndTheNextMovesWithIt)
{
    OpenMapAt(1);
    const float open = BarY(2);
    player.Tap("Chapter 1");
    // Asked without a wait: the levels are gone at the tap itself, while the bars still have to
    // move.
    EXPECT_EQ(ShownLevels(), 0);
    device.Wait(0.1f);
    const float halfway = BarY(2);
    device.Wait(0.2f);
    const float closed = BarY(2);
    // The tolerances below are a quarter of this distance, so it has to be a real one for them to
    // mean anything.
    ASSERT_GT(closed - open, 1);
    // With open at 0 and closed at 8, the reading after 0.1 s must lie between 2 and 6. That
    // leaves room for frame timing, yet rules out a jump as well as a standstill.
    EXPECT_NEAR(halfway, (open + closed) / 2, (closed - open) / 4);
    device.Wait(0.5f);
    EXPECT_EQ(BarY(2), closed);

    // Opened again, it comes to the top, where the list's padding shows above it, and grows as fast.
    player.Tap("Chapter 1");
    device.Wait(0.1f);
    const float growing = BarY(2);
    device.Wait(0.2f);
    const float reopened = BarY(2);
    EXPECT_NEAR(reopened, open, (closed - open) / 4);
    EXPECT_NEAR(growing, (closed + reopened) / 2, (closed - open) / 4);
    device.Wait(0.5f);
    EXPECT_EQ(BarY(2), reopened);
}

TEST_F(ChapterMapTest, AChapterOpenedBelowAClosingOneComesToRestWhereItWouldAlone)
{
    // Chapter 3 open under chapter 2 at the top, with chapter 4 below it in sight.
    OpenMapAt(GameCore::Instance()->Levels().GetStartEndLevelOfChapter(3).first);
    player.Tap("Chapter 4");
    device.Wait(0.5f);
    const float besideAClosingOne = BarY(4);

    // Shut and opened again, chapter 4 now grows with no other chapter closing, which gives the
    // resting place to compare with.
    player.Tap("Chapter 4");
    device.Wait(0.5f);
    player.Tap("Chapter 4");
    device.Wait(0.5f);
    EXPECT_NEAR(BarY(4), besideAClosingOne, 0.01f);
}

TEST_F(ChapterMapTest, TheLastChapterShowsNoLevelPastTheEnd)
{
    OpenMapAt(LastLevel());
    const LevelReader& levels = GameCore::Instance()->Levels();
    EXPECT_EQ(ShownLevels(), levels.GetNumberOfLevelInChapter(levels.GetMaxChapter()));
    player.Tap("Level " + std::to_string(LastLevel()));
    EXPECT_EQ(EnteredLevel(), LastLevel());
}

TEST_F(ChapterMapTest, ARowThatRunsPastTheLastLevelShowsOnlyWhatExists)
{
    SceneObject& holder = ChapterScroller::Instance()->Object().AddChild("Sheet");
    ChapterScrollerExpandedItem& sheet = ChapterScrollerExpandedItem::Build(holder);
    // If the last level were 100, the row would be given 99 and 102, of which only 99 and 100
    // exist; hence the count of 2. The map isn't opened here, so the count asks for each item's
    // own active flag, whatever its parents' state.
    sheet.SetData(LastLevel() - 1, LastLevel() + 2, *GameCore::Instance());
    const auto items = holder.GetAllInChildren<LevelScrollerItem>();
    EXPECT_EQ(std::ranges::count_if(items, [](const auto& item) { return item->Object().IsActiveSelf(); }), 2);
}

TEST_F(ChapterMapTest, TheBackKeyLeadsHomeWithTheGameStillHeld)
{
    OpenMapAt(1);
    player.Press(Key::Escape);
    player.Expect("BRILLIANCE");
    // One press must close the map and go no further, to the question about quitting.
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupQuitGame));
    EXPECT_EQ(GameCore::Instance()->PauseGameCounter.Value, 1);
}

} // namespace
} // namespace quorvel
