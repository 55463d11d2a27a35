#pragma once

#include "engine/core/DateTime.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/InputHold.h"
#include "engine/motion/Tween.h"
#include "ui/screens/startup/StartUpTimings.h"
#include "utils/singletons/Singleton.h"

#include <map>

namespace quorvel {

namespace kit {
class ProgressView;
}

/// The screen from launch to home. It loads the game's scene and holds the popup queue meanwhile. The real work
/// reports no progress, so its bar runs on estimates, and only they keep it up; it then waits for GameCore alone.
class UILoadingEntrance : public Singleton<UILoadingEntrance>, public StartUpTimings {
public:
    static constexpr auto GameplayScene = "Gameplay";

    /// The template. The scene needs a SequenceFunctionMgr and a stopwatch manager before it.
    static UILoadingEntrance& Build(SceneObject& object);
    /// The picture that it shows behind all else, covering the screen.
    static Sprite Backdrop();

    /// Has the bar reach its end, and the closing begin, in `timeout` seconds. A forced estimate cannot be cut short
    /// by another reason's, but only by END_UILOADING_ENTRANCE.
    void SetLoading(float timeout, bool forceTimeout, UILoadingType forceTimeoutType);
    /// Finishes within half a second.
    void EndUILoadingEntrance();

    /// From its start until its closing begins, which is before it hides.
    bool IsOpening = false;
    Ref<kit::ProgressView> ProgressBar;

private:
    void OnStart() override;

    Routine LoadGameplayScene();
    Routine Close();
    bool IsOutlasted(UILoadingType type, DateTime deadline) const;

    Ref<SceneObject> screen;
    std::map<UILoadingType, DateTime> _estimatedTimeouts;
    /// Fills the bar, and then closes.
    Tween countdown;
    /// Taps wait for the home screen to come in, until a little after this screen hides.
    InputHold holdWhileShown;
};

} // namespace quorvel
