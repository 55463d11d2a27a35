#pragma once

#include "engine/graphics/Image.h"
#include "game/hubs/GameTypes.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/tutorial/TutorialWidgets.h"

#include <string_view>

namespace quorvel {

/// The decoration tutorial's overlay: a dark veil that holds the player to the one target lifted above it, an arrow
/// at that target, a box with the step's text, its got-it button where the step has one, and a skip button where the
/// remote configuration allows it.
class UIDecorationTutorial : public UIViewBase {
public:
    void Build() override;

    /// Shows the manager's current step, pointing from `position`, a world position near the lifted target. The skip
    /// button does `skipAction`, which is what a tap on that target does.
    void SetupTutorial(Vec2 position, Action skipAction);
    /// The same at a lifted target, wherever its layout has put it by the time the step shows.
    void SetupTutorial(const SceneObject& target, Action skipAction);
    void HandleGotItClick();
    void HandleSkipClick();
    void TrackingTutorial(std::string_view name);

    Ref<Image> ImgBg;
    Ref<TutorialBox> TransformBoxBG;
    Ref<SceneObject> TransformArrowParent;
    Ref<SceneObject> ObjEffect;
    Ref<kit::PillButton> SkipBtn;
    /// What a lift stands one order above: the targets of a step show over the veil, the box and the arrow.
    Ref<SceneObject> LiftBase;

private:
    void OnEnabled() override;
    void SetContentBox(DecorTutorialStep step, Vec2 position);

    Action skipAction;
    Ref<SceneObject> target;
    DecorTutorialStep stepSkip = DecorTutorialStep::None;
};

namespace UIWrapper {
/// Opens the overlay when it is not open, and shows the current step there.
void UIDecorSetupTutorial(Vec2 position, Action skipAction);
/// Lifts the object above the overlay, then shows the current step at it.
void SetupLayerDecorTutorial(SceneObject& object, Action skipAction);
/// Ends the decoration tutorial for good.
void FinishTutorial();
} // namespace UIWrapper

} // namespace quorvel
