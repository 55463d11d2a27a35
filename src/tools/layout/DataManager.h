#pragma once

#include "engine/core/Result.h"
#include "game/levels/LoadData.h"
#include "tools/layout/MatrixBoxs.h"

#include <filesystem>

namespace quorvel {

/// The boards of the chapter file that the level tool is working on. It starts with file 0.
class DataManager : public Component {
public:
    static constexpr int numberLevelInChapter = Chapter::Capacity;

    /// Files are written under "Resources" in `dataFolder`.
    DataManager(quorvel::LoadData& loader, std::filesystem::path dataFolder);

    std::vector<Level> listLevelData;
    Chapter chapter;

    /// Appends the board when `levelToReplace` is negative. A position past the end gets empty boards before it.
    void ConvertDesignLevelToData(const MatrixBoxs& matrix, int levelToReplace);

    /// Writes the boards as they are: checking them is the caller's business.
    Status SaveLevelsChapterInFile(int number);
    std::filesystem::path ChapterFile(int number) const;

    /// When the file cannot be read, the chapter starts empty.
    void LoadData(int number);
    void ResetData();

private:
    void OnStart() override { LoadData(0); }

    Ref<quorvel::LoadData> LoadDataScript;
    std::filesystem::path dataFolder;
};

} // namespace quorvel
