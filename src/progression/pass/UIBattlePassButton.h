#pragma once

#include "engine/motion/Tween.h"
#include "ui/framework/FeatureButton.h"

#include <optional>
#include <vector>

namespace quorvel {

class Canvas;
class UIButtonMissionAnim;
namespace kit {
class RoundButton;
class ProgressView;
class TagView;
} // namespace kit

/// The pass's button on the home screen and the level-complete popup: the pass's icon, the key gauge, the time left,
/// the claim bubble, the badge, and the pointer of the lesson.
class UIBattlePassButton : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);
    /// Every live pass button.
    static std::vector<Ref<UIBattlePassButton>> All();

    void EnableButton() override { CheckEnableButton(); }
    void CheckEnableButton();
    void TriggerArrow(bool force);
    void CheckButtonAnimation(int key, int level, int lastKey, int lastLevel);
    void OnClick();
    /// Ends the turn of the popup queue that a forced pointer holds once its button is no longer shown, as when its
    /// screen was shown and hidden again in one moment, with no call of its own to say so.
    static void ReleaseHiddenPointer();

private:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void refresh();
    void refreshCommon();
    void queueForcedArrow();
    void setArrow(bool enable, bool forceClick);
    void hideArrow();
    void findCoinCanvas();
    void setGauge(float key, int level, int newLevel);
    void setGaugeValue(float value, int levelForBadge);
    bool isShown() const;

    Ref<SceneObject> _column;
    Ref<kit::RoundButton> _button;
    Ref<kit::ProgressView> _progressValue;
    Ref<SceneObject> _bubble;
    Ref<SceneObject> _notiIcon;
    Ref<SceneObject> _objArrow;
    Ref<SceneObject> _glowFx;
    Ref<UIButtonMissionAnim> _warningAnim;
    /// The coin counter's drawing order while the pointer shows.
    int _canvasOrderLayer = 0;
    /// Drawn in front while the pointer shows.
    std::vector<Ref<SceneObject>> _siblingDowns;
    Ref<Canvas> _coinCanvas;
    std::optional<int> _coinCanvasOldOrder;
    float _update = 0;
    /// The forced pointer holds the pass's turn of the popup queue until the main screen closes, or this button goes.
    bool _holdsTurn = false;
    bool _isArrowShown = false;
    Tween _gaugeTween;
    Tween _pointerDelay;
    Tween _glowHide;
};

} // namespace quorvel
