#pragma once

#include "engine/core/Result.h"
#include "game/hubs/GameTypes.h"
#include "game/levels/LoadData.h"

namespace quorvel {

/// Finds a level's grid, and keeps one board file of each mode loaded.
class BoardFiles {
public:
    explicit BoardFiles(Ref<LoadData> loadData) : loadData(std::move(loadData)) {}

    /// Levels count from 1. Fails when the file cannot be loaded or has no such level.
    Result<Level> CheckLoadLevels(GameMode mode, int level);
    void ReloadCurrentChapter();

private:
    static constexpr int numberLevelPerChapter = Chapter::Capacity;
    static constexpr int None = -1;

    Ref<LoadData> loadData;
    int currentChapter = None;
    int currentChapterDailyChallenge = None;
};

} // namespace quorvel
