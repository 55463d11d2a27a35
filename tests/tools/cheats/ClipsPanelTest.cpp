/*
 * Drives the debug tool's clips panel by taps and checks what they change in the scene: the
 * backdrop's picture and tint, and the opacity of the debug button. The fixture's constructor
 * brings the game to the open panel, so a test starts there. Both tests tap a toggle twice, to
 * check the way there and the way back.
 */
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "tools/cheats/CheatTool.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/widgets/ThemeChange.h"

namespace quorvel {
namespace {

/// The clips panel of the debug tool, over the home screen of the whole game, as a developer build opens it.
class ClipsPanel : public GameTest {
protected:
    ClipsPanel()
    {
        device.Wait(5);
        Settle(player);
        // Registering comes before opening, because OpenUI is told only the UIType.
        RegisterView<CheatTool>(UIType::CheatTool);
        UIWrapper::OpenUI(UIType::CheatTool);
        player.Tap("BtnMktCheat");
        player.Expect("Clips");
    }

    /// The home screen's backdrop, which follows the equipped background.
    static Image& Backdrop()
    {
        const auto themed = Scene::Root().GetAllInChildren<ThemeChange>();
        // Several objects may carry a ThemeChange, and the first active one is taken. With none
        // active the search yields end(), which must not be dereferenced, hence the throw.
        const auto shown =
            std::ranges::find_if(themed, [](const Ref<ThemeChange>& theme) { return theme->Object().IsActive(); });
        if (shown == themed.end())
            throw std::runtime_error("no backdrop follows the background");
        return *(*shown)->Object().Get<Image>();
    }
};

TEST_F(ClipsPanel, AGreenStandsInForTheBackgroundUntilItIsSwitchedBackOn)
{
    Image& backdrop = Backdrop();
    // Picture and tint are copied before the first tap, since the reference would show the green
    // ones afterwards.
    const Sprite landscape = backdrop.Picture;
    const Color tint = backdrop.Tint;
    // The toggle starts on, so the first tap switches it off, and off is the state that shows the
    // green.
    ASSERT_TRUE(CheatTool::Instance()->CheatMktClipIns->ToggleIsGreenBG->IsOn());

    player.Tap("ToggleIsGreenBG");
    EXPECT_EQ(backdrop.Picture, Sprite::Solid());
    EXPECT_EQ(backdrop.Tint, (Color{0, 1, 0, 1}));

    player.Tap("ToggleIsGreenBG");
    EXPECT_EQ(backdrop.Picture, landscape);
    EXPECT_EQ(backdrop.Tint, tint);
}

TEST_F(ClipsPanel, TheDebugButtonFadesOutWhenHiddenAndBackToAPartWhenNot)
{
    player.Expect("Debug");
    player.Tap("ToggleIsHiddenCheat");
    // The fade takes time, so the alpha is read only 1.5 seconds after the tap.
    device.Wait(1.5f);
    const auto group = CheatTool::Instance()->BtnShowCheat->Object().Get<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Alpha, 0);
    player.ExpectNo("Debug");

    player.Tap("ToggleIsHiddenCheat");
    device.Wait(1.5f);
    EXPECT_FLOAT_EQ(group->Alpha, 0.6f);
    player.Expect("Debug");
}

} // namespace
} // namespace quorvel
