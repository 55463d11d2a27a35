/*
 * Loads numbered board files as chapters. Load reads into a local result and moves it over the
 * target only on success, which keeps the earlier board after a failure. The classic and test
 * loads share `chapter`, so each replaces the other's.
 */
#include "game/levels/LoadData.h"

#include "game/levels/LevelResources.h"
#include "game/levels/LevelSet.h"
#include "game/levels/LoadResource.h"

namespace quorvel {

namespace {

bool Load(std::string_view resource, Chapter& into)
{
    auto loaded = LoadRecord<Chapter>(resource);
    if (!loaded) {
        Log::Error("===: " + loaded.Message());
        return false;
    }
    into = *std::move(loaded);
    return true;
}

} // namespace

bool LoadData::LoadDataChapterFinal(int number)
{
    return Load(LevelResources::ClassicBoards(number, StoredLevelSet()), chapter);
}

bool LoadData::LoadDataDailyChallenge(int number)
{
    return Load(LevelResources::DailyBoards(number), DailyChallengeBoard);
}

bool LoadData::LoadDataChapterTest(int number)
{
    return Load(LevelResources::TestBoards(number), chapter);
}

} // namespace quorvel
