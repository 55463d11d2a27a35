#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "tools/layout/DataManager.h"
#include "tools/layout/ToolLevelManager.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// One board of the chapter overview: where it stands in the chapter (from 0), its cells, and whether it checks.
struct OverviewBoard {
    int position = 0;
    int level = 0;
    Level board;
    bool IsOk = false;
};

/// What the level tool's screen does, without the screen: picking the level and the chapter, laying out, checking,
/// saving, the chapter overview and re-editing a stored board. Messages for the designer are raised as events.
class LevelTool : public Component {
public:
    static constexpr int NumberLevelInChapter = Chapter::Capacity;
    static constexpr int maxLevelsPerPage = 10;

    /// `levelString` gives a level's line of the word list; chapter files live under "Resources" in `dataFolder`.
    LevelTool(quorvel::LoadData& loader, std::filesystem::path dataFolder,
              std::function<std::string(int level)> levelString);

    ToolLevelManager manager;
    Ref<DataManager> DataManagerScript;

    int CurrentChapter = 0;
    int indexPageShow = 0;
    bool isCheckDataMatrix = true;
    bool isCheckDataFinal = false;

    /// The message box's text.
    Event<const std::string&> OnMessage;
    /// The question box's text; its answer is AnswerQuestion.
    Event<const std::string&> OnQuestion;
    /// The chapter or the page of the overview changed.
    Event<> OnChapterChanged;

    int CurrentLevel() const { return manager.CurrentLevel; }
    void SetLevelInputField(int level) { manager.CurrentLevel = level; }
    /// "Wrong level!!!" and level 1 for a text that is no number.
    void GenerateOneLevel(std::string_view typed);
    void NextLevel();
    void PreviousLevel();
    void NextChapter();
    void PreviousChapter();
    std::string TxtAutoGenerateChapter() const;

    bool IsHasChapterData() const;
    /// A chapter without a file starts empty.
    void LoadChapterData();

    /// Asks first when the chapter file exists.
    void CheckGenerateAllLevel();
    void StartGenerateAllLevel();
    void AnswerQuestion(bool ok);

    /// Stores the layout on the grid into the chapter and writes the file, unless the layout fails its check: then
    /// the message names the level and why, and nothing is written.
    bool SaveLevelData();
    /// Flips the test view and checks the layout on the grid.
    bool CheckDataMatrix();
    /// Why the layout on the grid fails its check; nothing when it passes.
    std::optional<std::string> CheckReason(const MatrixBoxs& matrix, const std::vector<std::string>& words) const;

    /// The boards of the overview's page; nothing, with a message, without a chapter file.
    std::optional<std::vector<OverviewBoard>> ShowDataLevels();
    /// Whether the overview moved, and then should be drawn again.
    bool ShowDataNextPage();
    bool ShowDataPrevPage();

    /// Loads stored board `numberLevel` (from 1) of the chapter into the matrix, from the seed cell, and draws it.
    void FixLevel(int numberLevel);

    /// For the stored-board key: the board of the current level in the loaded chapter, at the presses that show it.
    std::optional<Level> ToggleStoredBoard();

private:
    void OnCreated() override;
    void ChangeChapter(int step);
    std::optional<OverviewBoard> Board(int position) const;
    WordLevelData PreparedLevel(int level) const;

    Ref<quorvel::LoadData> loader;
    std::filesystem::path dataFolder;
    std::function<std::string(int)> levelString;
    std::function<void()> questionAction;
};

} // namespace quorvel
