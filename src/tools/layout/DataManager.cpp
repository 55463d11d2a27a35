/*
 * Keeps the boards being edited in `listLevelData` and the chapter they belong to in `chapter`.
 * Converting a design changes only the list; saving copies the list over the chapter's slots and
 * writes the chapter as JSON; loading and resetting refill both.
 */
#include "tools/layout/DataManager.h"

#include "engine/core/Log.h"
#include "game/levels/LevelResources.h"
#include "tools/layout/GeneratedFile.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {

DataManager::DataManager(quorvel::LoadData& loader, std::filesystem::path dataFolder)
    : LoadDataScript(loader), dataFolder(std::move(dataFolder))
{
    ResetData();
}

void DataManager::ConvertDesignLevelToData(const MatrixBoxs& matrix, int levelToReplace)
{
    const std::size_t position = levelToReplace < 0 ? listLevelData.size() : levelToReplace;
    // Grows but never shrinks: with 3 boards, position 5 gives 6 entries, with 3 and 4 empty.
    listLevelData.resize(std::max(listLevelData.size(), position + 1));
    listLevelData[position] = matrix.ToBoard();
}

Status DataManager::SaveLevelsChapterInFile(int number)
{
    auto& slots = chapter.ListLevelsInChapter;
    // Slots past the end of the list keep what the chapter held, so a short list does not shorten
    // the chapter.
    slots.resize(std::max(slots.size(), listLevelData.size()));
    std::ranges::copy(listLevelData, slots.begin());
    return WriteGeneratedFile(ChapterFile(number), ToJson(chapter));
}

std::filesystem::path DataManager::ChapterFile(int number) const
{
    return dataFolder / "Resources" / (LevelResources::TestBoards(number) + ".json");
}

void DataManager::LoadData(int number)
{
    // What the loader held before is another chapter's: saving it under this number would copy its boards.
    if (!LoadDataScript->LoadDataChapterTest(number))
        return ResetData();
    chapter = LoadDataScript->chapter;
    listLevelData = chapter.ListLevelsInChapter;
    Log::Info(fmt::format("Chapter {}: {} boards", number, listLevelData.size()));
}

void DataManager::ResetData()
{
    listLevelData.clear();
    chapter.ListLevelsInChapter.assign(numberLevelInChapter, {});
}

} // namespace quorvel
