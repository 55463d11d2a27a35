#pragma once

#include "engine/text/TextLabel.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Controls.h"
#include "ui/ports/StarBarPort.h"

#include <array>

namespace quorvel {

class CanvasGroup;
class Particles;
class Image;

/// The three marks of the star bar: a quarter, a half and three quarters of the level's words, rounded half to even.
std::array<int, 3> StarValues(int totalWords);

/// The daily puzzle's star bar, on the gameplay screen: the butterflies caught, toward three stars. The gameplay
/// screen opens it once and keeps it; each daily puzzle sets it up afresh.
class UIDailyChallenge : public UIViewBase, public StarBarPort {
public:
    void Build() override;

    void SetActive(bool isActive) override;
    void FadeOut(Action callBack) override { FadeOutAnimation(std::move(callBack)); }
    void FadeOutAnimation(Action callBack);

    void InitDataDailyChallenge(int totalWords, int numberButterflyInLevel) override;
    void UpdateProgressBar() override;
    int TotalStarCollect() const override { return totalStarCollect; }

    Vec2 GetPositionCurrentStar() const override;
    std::array<Vec2, 3> GetPositionStar() const override;

    Ref<SceneObject> PanelMove;
    Ref<kit::ProgressView> ProgressBar;
    std::array<Ref<SceneObject>, 3> TransformStars;
    std::array<Ref<Image>, 3> ImageStars;
    std::array<Ref<TextLabel>, 3> TxtStars;
    Ref<TextLabel> TxtCurrentStar;
    Ref<Image> ImageStarParticle;
    Ref<Image> ImgCircle;
    Ref<Particles> ParticleExplore;
    /// The middle of the bar: where the fill's head stands at half way.
    Ref<SceneObject> initStarTransform;
    float sizeWidthProgressBar = 400;

private:
    void AddListener() override;
    void OnUpdate() override;
    /// Of the panel at rest, from the top of the screen's middle.
    float RestX() const;
    void UpdateStatusStar(int indexStar);
    void SetupEffectStar(int indexStar, Action callBack);
    float Fraction() const;

    Ref<CanvasGroup> group;
    std::array<int, 3> starValues{};
    float currentValue = 0;
    float maxValueCal = 1;
    int totalStarCollect = 0;
};

} // namespace quorvel
