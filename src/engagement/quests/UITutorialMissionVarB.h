#pragma once

#include "ui/framework/UIViewBase.h"

#include <optional>

namespace quorvel {

class TextLabel;

/// The hand and the short text of the variant-B quests' tutorials. The button or row that it points at is lifted above
/// it while it shows, and put back when it closes.
class UITutorialMissionVarB : public UIViewBase {
public:
    void Build() override;
    void CloseView(bool isDestroy) override;

    void SetContentTitle(const std::string& content);
    void SetContentDes(const std::string& content);
    void SetupBoxContentTutorial(bool isActive);

    /// Lifts the target above the view, and the hand above both, with the hand's tip at the world position of
    /// `pointed` (the target itself when none) plus `offset`, turned by `degrees`.
    void PointAt(SceneObject& target, Vec2 offset, float degrees, Ref<SceneObject> pointed = nullptr);
    /// Puts the target back and hides the hand; nothing when it points at nothing.
    void Release();

    Ref<SceneObject> Target() const { return target; }
    Ref<SceneObject> HandMission;

private:
    void KeepBoxClear();

    Ref<SceneObject> BoxContentTutorial;
    Ref<TextLabel> TxtContentTitle;
    Ref<TextLabel> TxtContentDes;
    Ref<SceneObject> target;
    /// Where the box was built.
    std::optional<Vec2> boxHome;
};

namespace UIWrapper {
/// Made and shown first if it never was.
Ref<UITutorialMissionVarB> GetUITutorialMissionVarB();
} // namespace UIWrapper

} // namespace quorvel
