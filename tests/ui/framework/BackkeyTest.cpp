/*
 * Presses the Escape key through the input feed and checks who receives it as the back key. Items
 * added later stand in front, and a press goes to the front one alone until it is disabled.
 */
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "ui/framework/UiTest.h"

namespace quorvel {
namespace {

/// Counts the presses that reach it.
struct Counter : IBackkeyItem {
    void OnBackkeyPress() override { ++pressed; }
    int pressed = 0;
};

class BackkeyTest : public UiTest {
protected:
    BackkeyTest() { Start(); }

    void PressBack()
    {
        InputFeed::PressKey(Key::Escape);
        RunFor(0.2f);
    }

    // `clicks` is held by reference, so the caller's counter must live as long as the button can
    // be pressed.
    static Button& AddButton(SceneObject& parent, const char* name, int& clicks)
    {
        Button& button = parent.AddChild<Button>(name);
        button.OnClick.Add(button, [&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(BackkeyTest, TheItemInFrontPressesItsFirstShownButtonAndOnlyThat)
{
    Counter& home = Scene::Root().AddChild<Counter>("Home");
    SceneObject& popup = Scene::Root().AddChild("Popup");
    int closes = 0, oks = 0;
    Button& close = AddButton(popup, "Close", closes);
    Button& ok = AddButton(popup, "OK", oks);
    BackkeyPressButton& press = popup.Add<BackkeyPressButton>();
    // The order matters: the press goes to the first button in the list that is shown.
    press.Btn = {close, ok};
    Step();

    close.Object().SetActive(false);
    PressBack();
    EXPECT_EQ(oks, 1) << "the first listed is hidden: the second";
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(home.pressed, 0) << "the key goes to the item in front alone";

    popup.SetActive(false);
    Step();
    PressBack();
    EXPECT_EQ(home.pressed, 1) << "with the popup gone, the screen under it";
}

TEST_F(BackkeyTest, AnItemRegisteredTwiceIsGoneOnceItIsDisabled)
{
    Counter& screen = Scene::Root().AddChild<Counter>("Screen");
    Step();
    // Adds the screen a second time; if disabling removed just one entry, the other would still
    // take the press below.
    BackkeyMgr::Instance()->Register(screen);
    screen.Object().SetActive(false);
    Step();
    PressBack();
    EXPECT_EQ(screen.pressed, 0);
}

} // namespace
} // namespace quorvel
