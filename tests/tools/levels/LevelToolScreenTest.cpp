#include "../layout/MatrixPicture.h"
#include "engine/canvas/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/Screenshot.h"
#include "engine/storage/Resources.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/TextInput.h"
#include "support/ContactSheet.h"
#include "support/EngineTest.h"
#include "tools/challenge/CompetitionModeDisplay.h"
#include "tools/challenge/PopupCompetitionTimeOver.h"
#include "tools/frametime/StandaloneAutoPlay.h"
#include "tools/layout/GeneratedFile.h"
#include "tools/levels/LevelFolder.h"
#include "tools/levels/UIToolManager.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

/// The tool as `quorvel-levels DIR` opens it, on a chapter file of its own, driven with the pointer, in a window of
/// each size that the game's own screens are looked at in.
class LevelToolScreenTest : public EngineTest, public testing::WithParamInterface<Vec2> {
protected:
    LevelToolScreenTest()
    {
        options.screenSize = GetParam();
        Restart();
        EXPECT_TRUE(PrepareLevelFolder(folder.Path()));
        Resources::UseOverlay(folder.Path() / "Resources");
        Chapter chapter;
        chapter.ListLevelsInChapter.assign(100, {});
        // Level 1's words are laid out as the generator would; then its first word is cut off from the others.
        EXPECT_TRUE(WriteGeneratedFile(folder.Path() / "Resources/LevelsData/Test/chapter0.json", ToJson(chapter)));
        BuildLevelToolScene(Scene::Root(), folder.Path());
        Step(3);
        tool = Scene::Root().Find("ToolLevelManager")->Get<LevelTool>();
        screen = Scene::Root().Find("LevelTool")->Get<UIToolManager>();
    }
    ~LevelToolScreenTest() override { Resources::UseOverlay({}); }

    void Aim(Vec2 world) { InputFeed::MovePointer(Camera::WorldToScreen(world)); }

    static Ref<SceneObject> Named(const SceneObject& parent, std::string_view name)
    {
        for (const auto& child : parent.Children()) {
            if (child->IsActive() && child->Name() == name)
                return child;
            if (auto below = Named(*child, name))
                return below;
        }
        return {};
    }

    Vec2 CentreOf(std::string_view name)
    {
        const auto found = Named(Scene::Root(), name);
        EXPECT_TRUE(found) << name;
        return found ? found->WorldRect().Center() : Vec2{};
    }

    void TapNamed(std::string_view name)
    {
        // Dialogs spring in and fade out.
        Step(30);
        Aim(CentreOf(name));
        InputFeed::SetPointerPressed(true);
        Step();
        InputFeed::SetPointerPressed(false);
        Step(2);
    }

    void DragWorld(Vec2 from, Vec2 to)
    {
        Aim(from);
        InputFeed::SetPointerPressed(true);
        Step();
        for (int frame = 1; frame <= 8; ++frame) {
            Aim(from + (to - from) * (float(frame) / 8));
            Step();
        }
        InputFeed::SetPointerPressed(false);
        Step(2);
    }

    /// Where cell [x, y] of the grid is in the world.
    Vec2 CellCentre(GridCell cell)
    {
        const MatrixBoxsView& grid = *screen->matrixBoxs;
        return grid.testBoxsValue[cell.x][cell.y]->Object().WorldRect().Center();
    }

    void Shoot(const std::string& name)
    {
        // Dialogs spring in.
        Step(40);
        shots.push_back(TakeScreenshot());
        ASSERT_TRUE(SavePng(shots.back(), ViewsFolder() / fmt::format("level-tool-{}-{}.png", name, SizeName())));
    }

    static std::string SizeName() { return fmt::format("{}x{}", GetParam().x, GetParam().y); }

    Ref<LevelTool> tool;
    Ref<UIToolManager> screen;
    std::vector<Bitmap> shots;
};

TEST_P(LevelToolScreenTest, ADraggedWordIsSavedAndABrokenBoardIsRefused)
{
    TapNamed("BtnGenOneLevel");
    ASSERT_FALSE(tool->manager.levelData.Words.empty());
    ASSERT_TRUE(tool->CheckDataMatrix());
    tool->isCheckDataMatrix = true;
    const MatrixBoxs laidOut = tool->manager.matrixBoxs;
    Shoot("grid");

    // Every letter box of one word that crosses nothing, moved two rows down, its lowest letter first.
    const auto bounds = laidOut.Bounds();
    std::vector<GridCell> letters;
    for (const ItemBox& cell : laidOut.Cells())
        if (!cell.IsEmpty())
            letters.push_back({cell.x, cell.y});
    // Pull the first letter off its word: the board no longer checks.
    const GridCell first = letters.front();
    const GridCell away{bounds.top + bounds.rows + 2, first.y};
    DragWorld(CellCentre(first), CellCentre(away));
    EXPECT_TRUE(tool->manager.matrixBoxs.HasLetter(away.x, away.y));
    TapNamed("BtnSaveLevel");
    EXPECT_TRUE(screen->MessageBoxScript->Object().IsActive());
    EXPECT_THAT(screen->MessageBoxScript->TxtContent->Text(), testing::HasSubstr("was not saved: "));
    Shoot("refused");
    TapNamed("OK");

    // Put it back, one row lower with all the others, and save.
    DragWorld(CellCentre(away), CellCentre(first));
    ASSERT_TRUE(tool->manager.matrixBoxs.ToBoard() == laidOut.ToBoard());
    std::ranges::sort(letters, [](GridCell a, GridCell b) { return a.x > b.x; });
    for (const GridCell cell : letters) {
        // A crossing has a box for each of its words.
        for (int box = laidOut.At(cell.x, cell.y).isCrossed ? 2 : 1; box > 0; --box)
            DragWorld(CellCentre(cell), CellCentre({cell.x + 1, cell.y}));
    }
    EXPECT_TRUE(tool->manager.matrixBoxs.HasLetter(bounds.top + bounds.rows, letters.front().y));
    EXPECT_EQ(PictureOf(tool->manager.matrixBoxs), PictureOf(laidOut));
    TapNamed("BtnSaveLevel");
    EXPECT_FALSE(screen->MessageBoxScript->Object().IsActive()) << screen->MessageBoxScript->TxtContent->Text();

    LoadData& reader = Scene::Root().AddChild<LoadData>("Reader");
    ASSERT_TRUE(reader.LoadDataChapterTest(0));
    EXPECT_TRUE(reader.chapter.ListLevelsInChapter.at(0) == tool->manager.matrixBoxs.ToBoard());

    TapNamed("BtnShowDataLevels");
    EXPECT_TRUE(screen->PanelShowDataLevels->IsActive());
    Shoot("overview");
    TapNamed("Fix1");
    EXPECT_FALSE(screen->PanelShowDataLevels->IsActive());
    TapNamed("BtnCustomLevel");
    Shoot("layouts");
    TapNamed("BtnChallengeTimeOver");
    // The remaining seconds leave the caller's list as they start to count, so that showing it again counts none.
    EXPECT_EQ(*screen->timeOverTexts, (std::vector<std::string>{"120", "900"}));
    Shoot("time-over");
    // The remaining two and a half minutes are counted in after a wait of two seconds.
    RunFor(4);
    EXPECT_THAT(screen->TimeOverPopup->ScoreTxt->Text(), testing::StartsWith("270 Points"));
    Shoot("time-over-counted");
    TapNamed("Continue");
    EXPECT_FALSE(screen->TimeOverPopup->IsActive());

    TapNamed("BtnCustomLevel");
    ASSERT_TRUE(screen->customLevel->PanelCustomLevel->IsActive());
    TapNamed("BtnChallengeList");
    TapNamed("BtnRevealWord");
    const auto& list = *screen->ChallengeList;
    ASSERT_FALSE(list.words.empty());
    EXPECT_TRUE(list.wordGO[list.wordIndex.at(list.words[0])]->isShown);
    Shoot("word-list");
    TapNamed("BtnBackChallenge");
    EXPECT_FALSE(list.Object().IsActive());

    TapNamed("BtnCustomLevel");
    TapNamed("BtnAutoPlay");
    EXPECT_TRUE(RunUntil([&] { return !screen->AutoPlay->IsPlaying(); }, 10));
    EXPECT_EQ(screen->AutoPlay->state, std::ssize(screen->AutoPlay->cachedTutorialWord));
    TapNamed("BtnPlayAutoPlay");
    Step(20);
    Shoot("autoplay");
    TapNamed("BtnBackAutoPlay");
    const Bitmap sheet = ContactSheet(shots, 960, 8);
    ASSERT_TRUE(SavePng(sheet, ViewsFolder() / fmt::format("level-tool-{}.png", SizeName())));
}

TEST_P(LevelToolScreenTest, ALevelFieldThatIsNoNumberGivesLevelOne)
{
    TapNamed("InputLevel");
    InputFeed::PressKey(Key::Backspace);
    InputFeed::Type("x7");
    Step();
    TapNamed("BtnGenOneLevel");
    EXPECT_THAT(Logged(Log::Channel::Error), testing::Contains("Wrong level!!!"));
    EXPECT_EQ(tool->CurrentLevel(), 1);
    EXPECT_EQ(screen->InputLevel->Text(), "1");
    EXPECT_FALSE(tool->manager.levelData.Words.empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelToolScreenTest,
                         testing::Values(Vec2{540, 960}, Vec2{1080, 2340}, Vec2{768, 1024}),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.x, size.param.y); });

} // namespace
} // namespace quorvel
