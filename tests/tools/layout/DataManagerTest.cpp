/*
 * Checks how designed boards get into chapter files and back. ConvertDesignLevelToData crops the
 * matrix to its letters and puts the board into the manager's list, and SaveLevelsChapterInFile
 * writes that list, filled up to a hundred slots. LoadData reads through Resources, so tests that
 * load their own files first lay the test folder over the shipped resources.
 */
#include "tools/layout/DataManager.h"

#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"
#include "tools/layout/GeneratedFile.h"

namespace quorvel {
namespace {

class DataManagerTest : public EngineTest {
protected:
    DataManagerTest()
    {
        // The two letters touch only at a corner, so the cropped board is 2 by 2 with two empty
        // cells between them.
        matrix.At(10, 8) = {.x = 10, .y = 8, .value = 'A', .isCrossed = true, .indexWordCross = 2, .indexWord = 1};
        matrix.At(11, 9).value = 'B';
    }

    // Reads the file by its path, so it works without the overlay. The file must exist and parse,
    // since neither result is checked.
    Chapter Written(int number) const { return *FromJson<Chapter>(*ReadFile(manager.ChapterFile(number))); }

    MatrixBoxs matrix;
    // The loader has to be declared before the manager, which receives it when it is constructed.
    LoadData& loader = Scene::Root().AddChild<LoadData>("LoadData");
    DataManager& manager = Scene::Root().AddChild<DataManager>("DataManager", loader, folder.Path());
};

TEST_F(DataManagerTest, WritesCroppedBoardsRowByRowAndEmptySlotsAfterThem)
{
    // With -1 the board is added to the list instead of replacing one, and so becomes the first
    // slot of the file.
    manager.ConvertDesignLevelToData(matrix, -1);
    ASSERT_TRUE(manager.SaveLevelsChapterInFile(3));

    EXPECT_THAT(*ReadFile(folder.Path() / "Resources/LevelsData/Test/chapter3.json"),
                testing::StartsWith(R"({"ListLevelsInChapter":[{"w":2,"h":2,"b":[{"v":"A","i":1,"ic":true,"iw":2},)"
                                    R"({"v":" ","i":0,"ic":false,"iw":0},{"v":" ","i":0,"ic":false,"iw":0},)"
                                    R"({"v":"B","i":0,"ic":false,"iw":0}]},{"w":0,"h":0,"b":[]},)"));
    EXPECT_EQ(Written(3).ListLevelsInChapter.size(), 100u);
}

TEST_F(DataManagerTest, ReplacingOneBoardLeavesTheOthers)
{
    loader.LoadDataChapterFinal(2);
    // This is a copy, so the expected boards do not change with the loader.
    auto expected = loader.chapter.ListLevelsInChapter;
    ASSERT_TRUE(WriteGeneratedFile(manager.ChapterFile(2), ToJson(loader.chapter)));
    expected.at(37) = matrix.ToBoard();
    Resources::UseOverlay(folder.Path() / "Resources");

    manager.LoadData(2);
    manager.ConvertDesignLevelToData(matrix, 37);
    ASSERT_TRUE(manager.SaveLevelsChapterInFile(2));
    // An empty path takes the overlay off again, so later reads do not go to this folder.
    Resources::UseOverlay({});

    EXPECT_TRUE(Written(2).ListLevelsInChapter == expected);
}

TEST_F(DataManagerTest, AChapterWithNoFileStartsEmptyInsteadOfKeepingTheLastOne)
{
    loader.LoadDataChapterFinal(2);
    ASSERT_TRUE(WriteGeneratedFile(manager.ChapterFile(2), ToJson(loader.chapter)));
    Resources::UseOverlay(folder.Path() / "Resources");
    manager.LoadData(2);
    // Unless boards were really loaded here, finding the list empty afterwards would prove
    // nothing.
    ASSERT_FALSE(manager.listLevelData.empty());

    manager.LoadData(7);
    Resources::UseOverlay({});
    EXPECT_TRUE(manager.listLevelData.empty());
    EXPECT_EQ(manager.chapter.ListLevelsInChapter, std::vector<Level>(100));
}

TEST_F(DataManagerTest, AFileThatCannotBeWrittenIsReported)
{
    // A directory under the file's own name makes it impossible to open that file for writing.
    create_directories(manager.ChapterFile(0));
    EXPECT_FALSE(manager.SaveLevelsChapterInFile(0));
}

} // namespace
} // namespace quorvel
