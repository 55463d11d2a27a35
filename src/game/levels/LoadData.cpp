#include "game/levels/LoadData.h"

#include "game/levels/LevelResources.h"
#include "game/levels/LevelSet.h"
#include "game/levels/LoadResource.h"

namespace quorvel {

namespace {

void Load(std::string_view resource, Chapter& into)
{
    if (auto loaded = LoadRecord<Chapter>(resource))
        into = *std::move(loaded);
    else
        Log::Error("===: " + loaded.Message());
}

} // namespace

void LoadData::LoadDataChapterFinal(int number)
{
    Load(LevelResources::ClassicBoards(number, StoredLevelSet()), chapter);
}

void LoadData::LoadDataDailyChallenge(int number)
{
    Load(LevelResources::DailyBoards(number), DailyChallengeBoard);
}

void LoadData::LoadDataChapterTest(int number)
{
    Load(LevelResources::TestBoards(number), chapter);
}

} // namespace quorvel
