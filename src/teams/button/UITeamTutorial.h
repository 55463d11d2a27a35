#pragma once

#include "ui/framework/UIViewBase.h"

namespace quorvel {

/// What team play offers, behind the help buttons of the team screens and, once, by itself.
class UITeamTutorial : public UIViewBase {
public:
    void Build() override;
    /// Params: [0] whether the popup queue opened it, and waits for it to close.
    void OpenView(const UIData& data) override;
    void OnClose();
    /// Shows the pointer at that world point, a little to its right, pointing back at it.
    void SetupArrowPosition(Vec2 position);

    Ref<SceneObject> btnClose;
    Ref<SceneObject> btnOk;
    /// Hidden at every opening.
    Ref<SceneObject> TransformArrow;
    bool isAutoStart = false;
    /// This showing is the first on this installation.
    bool isTutorialTriggeredFirstTime = false;
};

namespace UIWrapper {
void OpenPopupTeamTutorial(bool autoStart);
/// Opens the popup and points its arrow at that world position.
void SetupArrowPositionTutorialTeamFeature(Vec2 position);
} // namespace UIWrapper

} // namespace quorvel
