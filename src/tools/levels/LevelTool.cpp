/*
 * Carries out the commands of the level tool's screen and reports back through events and return
 * values. The manager holds the layout being edited, while the DataManager holds the boards of the
 * loaded chapter; saving checks a layout and moves it from the first to the second and then to a
 * file, and FixLevel brings a stored board back. Level numbers count from 1 over all chapters and
 * positions from 0 within one, so most methods convert between them with CurrentChapter and
 * NumberLevelInChapter. OnCreated has to run before anything that touches chapter data.
 */
#include "tools/levels/LevelTool.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/levels/LevelResources.h"
#include "game/levels/WordList.h"
#include "game/levels/WordText.h"
#include "tools/layout/VerifyMatrixData.h"

#include <fmt/format.h>

#include <charconv>

namespace quorvel {

namespace {

constexpr std::string_view NoChapter = "No Chapter Exists.\n Please generate data chapter first!";

std::optional<int> ReadInteger(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12a" stops early and is refused, as are an empty text
    // and a value too large for int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/// The board back in a matrix, its cell [0, 0] at `corner`.
void CopyBoard(const Level& board, MatrixBoxs& matrix, int cornerX, int cornerY)
{
    // As in the matrix, w counts the rows and h the columns.
    for (int x = 0; x < board.w; ++x) {
        for (int y = 0; y < board.h; ++y) {
            const BoxInfo& info = board.At(x, y);
            // Skipped cells leave the matrix as it was, so the caller has to pass an emptied one
            // or old letters would remain.
            if (info.IsEmpty() || !matrix.Contains(cornerX + x, cornerY + y))
                continue;
            ItemBox& cell = matrix.At(cornerX + x, cornerY + y);
            cell.value = info.v.front();
            cell.indexWord = info.i;
            cell.isCrossed = info.ic;
            cell.indexWordCross = info.iw;
        }
    }
}

} // namespace

// manager is declared before levelString and so is initialised first: it copies the function
// before the member moves it away. Swapping the two declarations would hand the manager a
// moved-from function.
LevelTool::LevelTool(quorvel::LoadData& loader, std::filesystem::path dataFolder,
                     std::function<std::string(int)> levelString)
    : manager(levelString), loader(loader), dataFolder(std::move(dataFolder)), levelString(std::move(levelString))
{}

void LevelTool::OnCreated()
{
    DataManagerScript = Object().Add<DataManager>(*loader, dataFolder);
}

void LevelTool::GenerateOneLevel(std::string_view typed)
{
    auto level = ReadInteger(typed);
    if (!level) {
        Log::Error("Wrong level!!!");
        level = 1;
    }
    // Stored before laying out, because the manager's buttons for other layouts work on
    // CurrentLevel.
    SetLevelInputField(*level);
    manager.AutoGenerateCrossWordsBestWay(*level, false);
}

void LevelTool::NextLevel()
{
    SetLevelInputField(CurrentLevel() + 1);
    manager.AutoGenerateCrossWordsBestWay(CurrentLevel(), false);
}

void LevelTool::PreviousLevel()
{
    SetLevelInputField(CurrentLevel() - 1);
    manager.AutoGenerateCrossWordsBestWay(CurrentLevel(), false);
}

void LevelTool::NextChapter()
{
    ChangeChapter(1);
}

void LevelTool::PreviousChapter()
{
    ChangeChapter(-1);
}

void LevelTool::ChangeChapter(int step)
{
    CurrentChapter += step;
    // The boards are exchanged before the event, so its listeners already see those of the new
    // chapter.
    LoadChapterData();
    OnChapterChanged();
}

std::string LevelTool::TxtAutoGenerateChapter() const
{
    return fmt::format("Generate\n Chapter {}", CurrentChapter);
}

bool LevelTool::IsHasChapterData() const
{
    // With an error code the query does not throw, and a path that cannot be examined counts as no
    // file.
    std::error_code ignored;
    return is_regular_file(DataManagerScript->ChapterFile(CurrentChapter), ignored);
}

void LevelTool::LoadChapterData()
{
    // A chapter with no file starts empty, so that its save does not carry another chapter's boards.
    if (IsHasChapterData())
        DataManagerScript->LoadData(CurrentChapter);
    else
        DataManagerScript->ResetData();
}

void LevelTool::CheckGenerateAllLevel()
{
    if (!IsHasChapterData())
        return StartGenerateAllLevel();
    // Set before the question is raised, so that a listener may answer at once from inside the
    // event.
    questionAction = [this] { StartGenerateAllLevel(); };
    OnQuestion("Chapter Data Exist! \n Do you wanna replace chapter data?\n (If yes then all old data will be lost!)");
}

void LevelTool::AnswerQuestion(bool ok)
{
    if (ok && questionAction)
        std::exchange(questionAction, {})();
}

void LevelTool::StartGenerateAllLevel()
{
    DataManager& data = *DataManagerScript;
    data.ResetData();
    // If a chapter held 100 levels, chapter 2 would run from level 201 to 300.
    const int first = NumberLevelInChapter * CurrentChapter + 1;
    try {
        for (int level = first; level < first + NumberLevelInChapter; ++level) {
            manager.AutoGenerateCrossWordsBestWay(level, true);
            data.ConvertDesignLevelToData(manager.matrixBoxs, -1);
        }
    } catch (const std::exception& failure) {
        // One level that throws ends the whole run before the save, so a chapter file already on
        // disk stays as it was.
        Log::Error(fmt::format("The chapter was not written: {}", failure.what()));
        OnMessage(fmt::format("Chapter {} was not generated: {}", CurrentChapter, failure.what()));
        return;
    }
    if (const Status written = data.SaveLevelsChapterInFile(CurrentChapter); !written)
        OnMessage(written.Message());
}

std::optional<std::string> LevelTool::CheckReason(const MatrixBoxs& matrix, const std::vector<std::string>& words) const
{
    std::vector<std::string> complaints;
    // Declared after complaints and therefore destroyed before it, so the subscription tied to it
    // does not outlive the vector that the callback fills.
    const Lifetime listening;
    Log::OnLine().Add(listening, [&](Log::Channel channel, std::string_view line) {
        if (channel == Log::Channel::Error)
            complaints.emplace_back(line);
    });
    VerifyMatrixData check;
    if (check.VerifyData(matrix, words))
        return std::nullopt;
    // Happens when every run is sound but the words do not come out once each, for instance when
    // one is missing; the check logs nothing for that.
    if (complaints.empty())
        complaints.push_back(fmt::format("{} of its {} words stand once", check.totalWordsInLevel, words.size()));
    return fmt::format("{}", fmt::join(complaints, "; "));
}

bool LevelTool::SaveLevelData()
{
    // The test for a level below 1 is needed because integer division rounds towards zero: level 0
    // gives -1 / NumberLevelInChapter, which is 0 and would pass as part of chapter 0.
    if ((CurrentLevel() - 1) / NumberLevelInChapter != CurrentChapter || CurrentLevel() < 1) {
        OnMessage("Level is not in chapter!");
        return false;
    }
    // Checked before the conversion, so a refused layout changes neither the loaded chapter nor
    // the file.
    if (const auto reason = CheckReason(manager.matrixBoxs, manager.levelData.Words)) {
        OnMessage(fmt::format("Level {} was not saved: {}", CurrentLevel(), *reason));
        return false;
    }
    DataManager& data = *DataManagerScript;
    // With 100 levels to a chapter, level 205 belongs to chapter 2 and goes to position 4.
    data.ConvertDesignLevelToData(manager.matrixBoxs, (CurrentLevel() - 1) % NumberLevelInChapter);
    if (const Status written = data.SaveLevelsChapterInFile(CurrentChapter); !written) {
        OnMessage(written.Message());
        return false;
    }
    return true;
}

bool LevelTool::CheckDataMatrix()
{
    if (manager.levelData.Words.empty()) {
        OnMessage("Have not any data of level load!");
        return false;
    }
    // The flag flips whatever the check finds; the return value is the result of the check, not
    // the new state of the view.
    isCheckDataMatrix = !isCheckDataMatrix;
    VerifyMatrixData check;
    return check.VerifyData(manager.matrixBoxs, manager.levelData.Words);
}

WordLevelData LevelTool::PreparedLevel(int level) const
{
    auto parsed = WordList::ParseLine(levelString(level));
    // A line that cannot be parsed gives no words instead of an exception, and a board with
    // letters then fails its check in the overview.
    if (!parsed)
        return {};
    WordLevelData words = *std::move(parsed);
    return PrepareWords(words);
}

std::optional<OverviewBoard> LevelTool::Board(int position) const
{
    const auto& boards = DataManagerScript->listLevelData;
    if (position < 0 || position >= std::ssize(boards))
        return std::nullopt;
    OverviewBoard shown{
        .position = position, .level = NumberLevelInChapter * CurrentChapter + position + 1, .board = boards[position]};
    // One spare row and column, because the check judges a run only at the empty cell after it: a
    // board of 5 by 7 is checked in a matrix of 6 by 8.
    MatrixBoxs check(shown.board.w + 1, shown.board.h + 1);
    CopyBoard(shown.board, check, 0, 0);
    VerifyMatrixData verify;
    // The test of w keeps a board without cells from passing when its level has no words either.
    shown.IsOk = shown.board.w > 0 && verify.VerifyData(check, PreparedLevel(shown.level).Words);
    return shown;
}

std::optional<std::vector<OverviewBoard>> LevelTool::ShowDataLevels()
{
    if (!IsHasChapterData()) {
        OnMessage(std::string(NoChapter));
        return std::nullopt;
    }
    std::vector<OverviewBoard> page;
    // Page 3 covers positions 30 to 39. Positions past the last stored board are left out, so a
    // page can be short or empty.
    for (int position = maxLevelsPerPage * indexPageShow; position < maxLevelsPerPage * (indexPageShow + 1);
         ++position) {
        if (auto board = Board(position))
            page.push_back(*std::move(board));
    }
    return page;
}

bool LevelTool::ShowDataNextPage()
{
    // maxLevelsPerPage also serves as the number of pages in a chapter, so the pages run from 0 to
    // 9.
    if (++indexPageShow < maxLevelsPerPage)
        return true;
    // Raised before the file is looked for, since IsHasChapterData reads it. Without a file both
    // numbers go back, and the overview stays on page 9 of the same chapter.
    ++CurrentChapter;
    if (IsHasChapterData()) {
        LoadChapterData();
        indexPageShow = 0;
        OnChapterChanged();
        return true;
    }
    --CurrentChapter;
    indexPageShow = maxLevelsPerPage - 1;
    OnMessage(std::string(NoChapter));
    return false;
}

bool LevelTool::ShowDataPrevPage()
{
    if (--indexPageShow >= 0)
        return true;
    // The mirror of the next page: stepping back from page 0 opens the last page of the chapter
    // before, or stays on page 0 when that has no file.
    --CurrentChapter;
    if (IsHasChapterData()) {
        LoadChapterData();
        indexPageShow = maxLevelsPerPage - 1;
        OnChapterChanged();
        return true;
    }
    ++CurrentChapter;
    indexPageShow = 0;
    OnMessage(std::string(NoChapter));
    return false;
}

void LevelTool::FixLevel(int numberLevel)
{
    const int level = numberLevel + NumberLevelInChapter * CurrentChapter;
    SetLevelInputField(level);
    const auto& boards = DataManagerScript->listLevelData;
    // A number outside the stored boards gives an empty board, so the level's words are still
    // loaded and the grid is drawn empty.
    const Level board = numberLevel >= 1 && numberLevel <= std::ssize(boards) ? boards[numberLevel - 1] : Level{};
    // SaveLevelData checks the grid against these words, so they have to change together with the
    // board.
    manager.levelData = PreparedLevel(level);
    manager.listWordsInLevel.clear();
    manager.maxLength = 0;
    manager.Reset();
    // Has to follow Reset, which puts the bare heading into this text.
    manager.TxtAllWords = fmt::format("---LEVEL {}---\n{}", level, JoinWords(manager.levelData.Words));
    manager.matrixBoxs.InitMatrixBox();
    CopyBoard(board, manager.matrixBoxs, LayoutGenerator::currentMatrixBoxsX, LayoutGenerator::currentMatrixBoxsY);
    manager.OnGenerated();
}

std::optional<Level> LevelTool::ToggleStoredBoard()
{
    // The state before the flip decides: from the initial false, the first press returns nothing
    // and the second returns the board.
    const bool shows = isCheckDataFinal;
    isCheckDataFinal = !isCheckDataFinal;
    if (!shows)
        return std::nullopt;
    const int position = CurrentLevel() - 1 - NumberLevelInChapter * CurrentChapter;
    const auto& boards = DataManagerScript->listLevelData;
    // An empty Level means that a board is to be shown but none is stored for this level, unlike
    // nullopt, which shows none.
    return position >= 0 && position < std::ssize(boards) ? boards[position] : Level{};
}

} // namespace quorvel
