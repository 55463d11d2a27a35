/*
 * Loads board files by number and checks how the level set influences them and what a missing file
 * does. The loader reads the set from Preferences at each load and keeps the last good file in its
 * members.
 */
#include "game/levels/LoadData.h"

#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

class LoadDataTest : public EngineTest {
protected:
    std::vector<Level> Boards(int set, int file)
    {
        Preferences::SetInt(PlayerPrefKey::RemoteABTFTUEKey, set);
        loader.LoadDataChapterFinal(file);
        // Returns a copy, because the next load replaces the loader's own list. Since each call
        // also stores its set, two calls in one comparison may run in either order.
        return loader.chapter.ListLevelsInChapter;
    }

    LoadData& loader = Scene::Root().AddChild<LoadData>("LoadData");
};

TEST_F(LoadDataTest, OnlyTheFirstFileDependsOnTheLevelSet)
{
    EXPECT_TRUE(Boards(3, 0) != Boards(0, 0));
    EXPECT_TRUE(Boards(3, 1) == Boards(0, 1));
    // A set without a file of its own falls back to set 0 and logs nothing.
    for (const int unknownSet : {-1, 9})
        EXPECT_TRUE(Boards(unknownSet, 0) == Boards(0, 0));
    EXPECT_THAT(Logged(Log::Channel::Error), testing::IsEmpty());
}

TEST_F(LoadDataTest, AFailedLoadIsLoggedAndKeepsBothFiles)
{
    loader.LoadDataChapterFinal(19);
    loader.LoadDataDailyChallenge(3);
    // Files 20 and 4 do not exist. The sizes checked below, 100 and 26, are those of the files
    // loaded before.
    loader.LoadDataChapterFinal(20);
    loader.LoadDataDailyChallenge(4);

    EXPECT_EQ(loader.chapter.ListLevelsInChapter.size(), 100u);
    EXPECT_EQ(loader.DailyChallengeBoard.ListLevelsInChapter.size(), 26u);
    EXPECT_THAT(Logged(Log::Channel::Error),
                testing::AllOf(testing::SizeIs(2), testing::Each(testing::StartsWith("===: "))));
}

} // namespace
} // namespace quorvel
