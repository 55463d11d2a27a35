/*
 * Presses the buttons of the layout tool, so to speak, and looks at what it draws. The level text
 * comes from a function given to the tool, and each OnGenerated adds a picture to a list, so a
 * test can compare the layouts press by press. Calls that only compute add no picture.
 */
#include "tools/layout/ToolLevelManager.h"

#include "MatrixPicture.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

class ToolLevelManagerTest : public EngineTest {
protected:
    ToolLevelManagerTest()
    {
        tool.OnGenerated.Add(owner, [this] { drawn.push_back(PictureOf(tool.matrixBoxs)); });
    }

    // The words are the third column. "tea" and "TEA" count as one, so three words remain, and
    // they are shown in capitals with the longest last.
    std::string line = "1,1,stare - tea - art - TEA";
    // The text is looked up at each call, so a test can change the line between presses. The level
    // number is ignored.
    ToolLevelManager tool{[this](int) { return line; }};
    std::vector<MatrixPicture> drawn;
};

TEST_F(ToolLevelManagerTest, TheBestLayoutIsDrawnUnlessAWholeChapterIsRun)
{
    // The last argument stands for a run over a whole chapter: the layout is computed and kept,
    // but nothing is drawn until ShowLevel.
    tool.AutoGenerateCrossWordsBestWay(1, true);
    EXPECT_EQ(tool.totalNumberFounded, 3);
    EXPECT_THAT(drawn, testing::IsEmpty());
    EXPECT_EQ(tool.TxtAllWords, "");

    tool.ShowLevel();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].size() * drawn[0][0].size(), 15u);
    EXPECT_EQ(tool.TxtAllWords, "---LEVEL 1---\nART - TEA - STARE");
}

TEST_F(ToolLevelManagerTest, TheOtherBestLayoutsComeRoundAgain)
{
    // Before any best layouts have been found there is nothing to go through, and the press has no
    // effect.
    tool.GenerateOtherBestWays();
    EXPECT_THAT(drawn, testing::IsEmpty());

    tool.AutoGenerateCrossWordsBestWay(1, true);
    ASSERT_EQ(tool.listBestWayAvailable.size(), 6u);
    // With six layouts the seventh press comes back to the first, hence the comparison of pictures
    // 6 and 0.
    for (int press = 0; press < 7; ++press)
        tool.GenerateOtherBestWays();
    EXPECT_NE(drawn[1], drawn[0]);
    EXPECT_EQ(drawn[6], drawn[0]);
}

TEST_F(ToolLevelManagerTest, TheLongestWordGoesAcrossAndDownByTurns)
{
    line = "1,1,CAT";
    for (int press = 0; press < 3; ++press)
        tool.GenerateOtherLongestWordWays();
    EXPECT_THAT(drawn, ElementsAre(ElementsAre("CAT"), ElementsAre("C", "A", "T"), ElementsAre("CAT")));
}

TEST_F(ToolLevelManagerTest, TheSpineLayoutsCycleFromTheSecond)
{
    for (int press = 0; press < 3; ++press)
        tool.GenerateOtherWays();

    // The spine is "STARE", the longest word. It lies across here, down in the second picture and
    // across again in the third.
    EXPECT_THAT(drawn.at(0), ElementsAre("TEA...", "..R...", ".STARE"));
    EXPECT_THAT(drawn.at(1), ElementsAre(".S..", ".TEA", ".A..", "ART.", ".E.."));
    EXPECT_THAT(drawn.at(2), ElementsAre("...A.", "STARE", ".E.T.", ".A..."));
}

TEST_F(ToolLevelManagerTest, ASeedThatFailsFallsBackOnTheSpineDown)
{
    line = "1,1,CAT";
    // The 4 is the level, which the message repeats, and the 9 is the seed that yields no layout.
    tool.AutoGenerateCrossWordsBestOtherWay(4, false, 9, false);

    EXPECT_THAT(drawn, ElementsAre(ElementsAre("C", "A", "T")));
    EXPECT_THAT(Logged(Log::Channel::Error), ElementsAre("[INFOR] generate bestways not work! Level: 4"));

    line = "no level";
    EXPECT_THROW(tool.ShowLevel(), std::runtime_error);
}

} // namespace
} // namespace quorvel
