/*
 * Drives buttons, a toggle and a slider with simulated fingers and checks what their events
 * report. The fixture puts one button on the canvas and records its clicks and press changes, and
 * the tests then press, move, release or interrupt. Handlers run in the order they were added, so
 * the fixture's own counters are up to date before a handler added by a test destroys or throws.
 */
#include "engine/widgets/Button.h"

#include "engine/core/Faults.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"
#include "support/PointerTest.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;

struct ButtonTest : PointerTest {
    ButtonTest() { AddButton(); }

    // Points button at a new one and leaves the old one on the canvas, so a loop can call it for a
    // fresh start. The new button lies above what earlier rounds left there.
    void AddButton()
    {
        button = AddPanel(*canvas).Add<Button>();
        button->OnClick.Add(owner, [this] { ++clicks; });
        button->OnPressChanged.Add(owner, [this](bool pressed) { presses.push_back(pressed); });
        // Each round compares the whole list, so it has to start empty. clicks is not reset and
        // runs on over all buttons of a test.
        presses.clear();
    }

    Ref<Button> button;
    int clicks = 0;
    std::vector<bool> presses;
};

TEST_F(ButtonTest, ItClicksWhenLetGoOfOnItselfOrAChild)
{
    AddPanel(button->Object(), {300, 0});
    PressAt({});
    EXPECT_THAT(presses, ElementsAre(true));
    MoveTo({0, 600});
    Release();
    EXPECT_THAT(presses, ElementsAre(true, false));
    EXPECT_EQ(clicks, 0);

    // Pressed on the button and let go of over its child at x 300, which counts as letting go on
    // the button itself.
    Drag({}, {400, 0});
    Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ShrinkingFromUnderTheFingerLosesNoClick)
{
    // At 0.9 a half width of 200 shrinks to 180, so the finger at 195 is outside the button by the
    // time it lifts.
    button->OnPressChanged.Add(owner, [&](bool pressed) { button->Object().SetLocalScale(pressed ? 0.9f : 1); });
    TapAt({195, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AnInterruptedPressEndsAndClicksNothing)
{
    const std::pair<const char*, Action> interruptions[] = {
        {"covered", [&] { AddPanel(*canvas); }},
        {"covered for a frame", [&] { AddPanel(*canvas).Destroy(); }},
        {"hidden", [&] { button->Object().SetActive(false); }},
        {"hidden and shown", [&] { button->Object().SetActive(false).SetActive(true); }},
        {"disabled", [&] { button->SetEnabled(false); }},
        {"not interactable", [&] { button->SetInteractable(false); }},
        {"destroyed", [&] { button->Object().DestroyNow(); }},
        {"paused", [&] { engine->SetPaused(true), engine->SetPaused(false); }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        SCOPED_TRACE(name);
        // An interruption may have hidden, covered or destroyed the last button, so each one gets
        // its own.
        AddButton();
        PressAt({});
        interrupt();
        // Gives the interruption a frame to be noticed. The press must have ended before Release,
        // which then finds nothing to click.
        Step();
        EXPECT_THAT(presses, ElementsAre(true, false));
        Release();
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(ButtonTest, AHandlerMayDestroyEverythingAtAnyStageOfAPress)
{
    // With true the button goes as the press begins, with false as it ends. Both come before the
    // click, so clicks stays 0.
    for (const bool stage : {true, false}) {
        AddButton();
        button->OnPressChanged.Add(owner, [&, stage, object = &button->Object()](bool pressed) {
            if (pressed == stage)
                object->DestroyNow();
        });
        TapAt({});
        EXPECT_FALSE(button);
        EXPECT_EQ(clicks, 0);
    }
    AddButton();
    // The fixture's counter was added first and has counted this click before the canvas goes.
    button->OnClick.Add(owner, [&] { canvas->DestroyNow(); });
    TapAt({});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AHandlerThatThrowsLeavesItWorking)
{
    // Runs after the counter, so both taps count, and each exception ends up as one entry in
    // Faults.
    button->OnClick.Add(owner, [] { throw std::runtime_error("broken"); });
    TapAt({});
    TapAt({});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Faults::Take().size(), 2u);
}

TEST_F(ButtonTest, OneThatIsNotInteractableKeepsThePressFromItsParent)
{
    // The child covers the middle of its parent and takes the press without acting on it.
    AddPanel(button->Object()).Add<Button>().SetInteractable(false);
    TapAt({});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TheRepeatGuardMakesADoubleTapActOnce)
{
    // The first tap clicks and starts the guard, the second falls within its 0.3 seconds, and the
    // third comes after them.
    button->RepeatGuard = 0.3f;
    TapAt({});
    TapAt({});
    EXPECT_EQ(clicks, 1);
    RunFor(0.3f);
    TapAt({});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AToggleReportsOnlyChanges)
{
    auto& toggle = AddPanel(*canvas).Add<Toggle>();
    std::vector<bool> values;
    toggle.OnValueChanged.Add(owner, [&](bool on) { values.push_back(on); });
    // The tap turns it on, SetOn(true) changes nothing and so reports nothing, and the second tap
    // turns it off: two reports from three calls.
    TapAt({});
    toggle.SetOn(true);
    TapAt({});
    EXPECT_THAT(values, ElementsAre(true, false));
}

TEST_F(ButtonTest, ASliderFollowsTheFingerWhileItIsInteractable)
{
    auto& slider = AddPanel(*canvas).Add<Slider>();
    // The track runs from -200 to 200, so -100 gives (-100 + 200) / 400 = 0.25. Going past the
    // right end holds the value at 1, even with the finger far above the slider.
    PressAt({-100, 0});
    EXPECT_NEAR(slider.Value(), 0.25f, 0.001f);
    MoveTo({500, 300});
    Release();
    EXPECT_EQ(slider.Value(), 1);

    slider.Interactable = false;
    Drag({100, 0}, {-100, 0});
    EXPECT_EQ(slider.Value(), 1);
}

} // namespace
} // namespace quorvel
