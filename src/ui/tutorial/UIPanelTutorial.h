#pragma once

#include "ui/framework/UIViewBase.h"

namespace quorvel {

class BoxTutorial;

/// The veil of the tutorial, which takes every touch, with the text box and the pointers over it.
class UIPanelTutorial : public UIViewBase {
public:
    void Build() override;

    Ref<BoxTutorial> BoxTutorialInstance;

    /// The demonstration of the first swipe. The line runs from the right letter over the top one to the left one.
    Ref<SceneObject> TutorialStep1;
    Ref<SceneObject> TransformLine;
    Ref<SceneObject> HandTransform;

    // Named for where they point, and hidden at rest. Their position is their tip.
    Ref<SceneObject> LeftArrow;
    Ref<SceneObject> RightArrow;
    Ref<SceneObject> UpArrow;
    Ref<SceneObject> DownArrow;
    /// Down and to the right.
    Ref<SceneObject> DiagonalArrow;
};

namespace UIWrapper {
/// Made and shown first if it never was.
Ref<UIPanelTutorial> GetUIPanelTutorial();
} // namespace UIWrapper

} // namespace quorvel
