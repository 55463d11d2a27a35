/*
 * Runs the level tool without a window against a temporary project folder and checks what its
 * saves leave on disk. Chapters are written as JSON to the path the tool itself names, the tool
 * loads, edits or generates boards, and a separate game-side reader reads the result back. The
 * resource overlay points into the same folder the tool saves to, which is what lets that reader
 * see the saved files. Notices from the tool collect in a list, so a refused save can be matched
 * to its reason.
 */
#include "tools/levels/LevelTool.h"

#include "Boards.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"
#include "tools/editor/DropRule.h"
#include "tools/layout/GeneratedFile.h"

namespace quorvel {
namespace {

using testing::HasSubstr;

class LevelToolTest : public EngineTest {
protected:
    LevelToolTest()
    {
        tool.OnMessage.Add(owner, [this](const std::string& text) { messages.push_back(text); });
        Resources::UseOverlay(folder.Path() / "Resources");
        Step();
    }
    // The overlay is set through a static call and would outlast the fixture, so it is cleared
    // here before later tests look up resources.
    ~LevelToolTest() override { Resources::UseOverlay({}); }

    void WriteChapter(int number, const Chapter& chapter)
    {
        ASSERT_TRUE(WriteGeneratedFile(tool.DataManagerScript->ChapterFile(number), ToJson(chapter)));
    }

    /// The chapter as the game reads it.
    Chapter ReadBack(int number)
    {
        // A fresh loader, apart from the one the tool holds, so the comparison rests on the file
        // and not on a chapter still in memory.
        LoadData& reader = Scene::Root().AddChild<LoadData>("Reader");
        EXPECT_TRUE(reader.LoadDataChapterTest(number));
        return reader.chapter;
    }

    // x is the row and y the column: {12, 12} to {12, 13} is one cell to the right. A failed
    // assertion leaves this helper, not the test that called it.
    void Drag(GridCell from, GridCell to)
    {
        ASSERT_EQ(SetCurrentBoxSelected(tool.manager.matrixBoxs, from, to, false).outcome, DropOutcome::Moved);
    }

    std::string line = "1,1,tea - eat";
    LoadData& loader = Scene::Root().AddChild<LoadData>("LoadData");
    // Must come after `loader`, which it takes by reference. The word source ignores the level
    // number and reads `line` when called, so each level gets the same two words.
    LevelTool& tool = Scene::Root().AddChild<LevelTool>("Tool", loader, folder.Path(), [this](int) { return line; });
    std::vector<std::string> messages;
};

TEST_F(LevelToolTest, AMovedWordIsSavedAndTheGameReadsTheBoardBack)
{
    Chapter stored;
    stored.ListLevelsInChapter.assign(100, {});
    // One word index per row: the tool lists the words as EAT - TEA, so TEA is 1 and EAT is 0. The
    // blank row takes a 0 as filler.
    stored.ListLevelsInChapter[0] = Board({"TEA", "...", "EAT"}, {1, 0, 0});
    stored.ListLevelsInChapter[5] = Board({"EAT"}, {0});
    WriteChapter(0, stored);
    tool.LoadChapterData();

    tool.FixLevel(1);
    EXPECT_EQ(tool.CurrentLevel(), 1);
    EXPECT_EQ(tool.manager.TxtAllWords, "---LEVEL 1---\nEAT - TEA");
    // EAT, one cell to the right, its last letter first.
    Drag({12, 12}, {12, 13});
    // The cell at column 12 was emptied by the move before; starting with the first letter would
    // aim it at a cell still taken.
    Drag({12, 11}, {12, 12});
    Drag({12, 10}, {12, 11});
    ASSERT_TRUE(tool.SaveLevelData()) << testing::PrintToString(messages);

    const Chapter read = ReadBack(0);
    ASSERT_EQ(read.ListLevelsInChapter.size(), 100u);
    EXPECT_EQ(read.ListLevelsInChapter[0], Board({"TEA.", "....", ".EAT"}, {1, 0, 0}));
    // Saving one level rewrites the chapter file, so an untouched board must come through
    // unchanged.
    EXPECT_EQ(read.ListLevelsInChapter[5], stored.ListLevelsInChapter[5]);
}

TEST_F(LevelToolTest, ABrokenBoardIsRefusedWithTheReason)
{
    tool.manager.ShowLevel();
    ASSERT_TRUE(tool.CheckDataMatrix());
    const Level laidOut = tool.manager.matrixBoxs.ToBoard();

    // Pull one letter off its word into a cell of its own.
    const auto& cells = tool.manager.matrixBoxs.Cells();
    const auto letter = std::ranges::find_if(cells, [](const ItemBox& cell) { return !cell.IsEmpty(); });
    // Five rows down in the same column, so the letter no longer touches its word.
    Drag({letter->x, letter->y}, {letter->x + 5, letter->y});

    EXPECT_FALSE(tool.SaveLevelData());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr("Level 1 was not saved: "));
    EXPECT_THAT(messages[0], HasSubstr("[INFO]"));
    EXPECT_FALSE(tool.IsHasChapterData());
    // Refusing the save does not undo the move: the broken board stays on the grid to be mended.
    EXPECT_NE(tool.manager.matrixBoxs.ToBoard(), laidOut);
}

TEST_F(LevelToolTest, AChapterWithNoFileStartsEmpty)
{
    Chapter stored;
    stored.ListLevelsInChapter.assign(100, Board({"EAT"}, {0}));
    WriteChapter(0, stored);
    tool.LoadChapterData();

    // Levels count from 1 with 100 to a chapter, so 101 lies just past the end of chapter 0.
    tool.GenerateOneLevel("101");
    EXPECT_FALSE(tool.SaveLevelData());
    EXPECT_EQ(messages.back(), "Level is not in chapter!");

    // Chapter 1 has no file yet; the save below creates one with 100 entries, the board on the
    // grid first and the rest empty.
    tool.NextChapter();
    EXPECT_EQ(tool.TxtAutoGenerateChapter(), "Generate\n Chapter 1");
    ASSERT_TRUE(tool.SaveLevelData());
    const Chapter read = ReadBack(1);
    ASSERT_EQ(read.ListLevelsInChapter.size(), 100u);
    EXPECT_EQ(read.ListLevelsInChapter[0], tool.manager.matrixBoxs.ToBoard());
    EXPECT_TRUE(std::ranges::all_of(read.ListLevelsInChapter | std::views::drop(1),
                                    [](const Level& board) { return board.b.empty(); }));
}

TEST_F(LevelToolTest, TheOverviewChecksEachBoardAndPagesIntoTheNextChapter)
{
    Chapter stored;
    stored.ListLevelsInChapter.assign(100, {});
    stored.ListLevelsInChapter[0] = Board({"TEA", "...", "EAT"}, {1, 0, 0});
    // The same words as the board above but without the blank row between them, which is enough to
    // fail the check.
    stored.ListLevelsInChapter[1] = Board({"TEA", "EAT"}, {1, 0});
    WriteChapter(0, stored);
    WriteChapter(1, stored);
    tool.LoadChapterData();

    const auto page = tool.ShowDataLevels();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 10u);
    EXPECT_TRUE((*page)[0].IsOk);
    EXPECT_FALSE((*page)[1].IsOk);
    EXPECT_EQ((*page)[1].level, 2);

    // Ten boards to a page and 100 to a chapter make index 9 the last page.
    tool.indexPageShow = 9;
    EXPECT_TRUE(tool.ShowDataNextPage());
    EXPECT_EQ(tool.CurrentChapter, 1);
    EXPECT_EQ(tool.indexPageShow, 0);
    tool.indexPageShow = 9;
    // There is no chapter 2, so the page and chapter must stay where they were.
    EXPECT_FALSE(tool.ShowDataNextPage());
    EXPECT_EQ(tool.CurrentChapter, 1);
    EXPECT_EQ(tool.indexPageShow, 9);
    EXPECT_EQ(messages.back(), "No Chapter Exists.\n Please generate data chapter first!");
}

TEST_F(LevelToolTest, GeneratingOverAChapterAsksFirst)
{
    Chapter stored;
    stored.ListLevelsInChapter.assign(100, Board({"EAT"}, {0}));
    WriteChapter(0, stored);
    std::vector<std::string> questions;
    tool.OnQuestion.Add(owner, [&](const std::string& text) { questions.push_back(text); });

    tool.CheckGenerateAllLevel();
    ASSERT_EQ(questions.size(), 1u);
    tool.AnswerQuestion(false);
    EXPECT_EQ(ReadBack(0).ListLevelsInChapter[0], stored.ListLevelsInChapter[0]);

    tool.CheckGenerateAllLevel();
    tool.AnswerQuestion(true);
    const Chapter generated = ReadBack(0);
    ASSERT_EQ(generated.ListLevelsInChapter.size(), 100u);
    // The stored board holds EAT alone while the word source gives two words, so a generated board
    // has to differ.
    EXPECT_NE(generated.ListLevelsInChapter[0], stored.ListLevelsInChapter[0]);
}

} // namespace
} // namespace quorvel
