#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "ui/framework/FeatureButton.h"

namespace quorvel {

class BeeButton;

/// The buttons around the edge of the level-complete popup: its own two, and those of the features.
class SideButtons : public Component {
public:
    void Build();

    /// Puts those away that come in with the Next button.
    void Reset();
    /// Has each feature's button show or hide itself.
    void Refresh();
    void RefreshDecoration() { features[ButtonSlot::Decoration].EnableButton(); }
    void RunScoreAnims();
    /// The coin counter and the bee button show only while clicks are allowed.
    void SetupDisableClickGO(bool isDisable);

    void AppendEntrance(const Sequence& timeline);
    void Leave();
    void ShowEventButtonGroup(bool isShow);

    static void TrackingButton(const std::string& buttonId);

private:
    /// Comes in from the left.
    struct Slider {
        Ref<SceneObject> object;
        float shownX = 0;

        Tween Slide(bool isIn) const;
    };

    void OnCreated() override;
    void AppendSlides(const Sequence& timeline, bool isIn);

    static void HandleOpenSetting();
    static void HandleOpenDictionary();
    static void TrackingButtonSetting() { TrackingButton("btn_gameover_setting"); }

    FeatureButtons features{ButtonHost::LevelComplete};
    Ref<CanvasGroup> EventButtonGroup;
    Slider BtnSetting;
    Slider BtnLeaderboard;
    Slider UserSurveyIcon;
    Ref<CanvasGroup> BtnDictionary;
    Ref<SceneObject> BtnDecorTrans;
    Ref<BeeButton> BeeButtonIns;
};

} // namespace quorvel
