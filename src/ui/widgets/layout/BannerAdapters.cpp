/*
 * Fits canvases, camera and chosen objects to the screen, with or without room for a banner. The
 * shared OnCreated applies a first layout and then subscribes to later refreshes. One adapter sets
 * anchors from the safe area; the other matches the canvas scale, widens the camera's view and
 * moves objects.
 */
#include "ui/widgets/layout/BannerAdapters.h"

#include "engine/canvas/Camera.h"
#include "engine/core/BuildFlags.h"
#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"

namespace quorvel {

void BannerAdapter::OnCreated()
{
    const auto profile = UserProfile::Instance();
    // With no profile, the layout is the one with ads.
    RefreshUI(!profile || profile->HighestLevel() >= GameSettings::LEVEL_SHOW_BANNERADS);
    GameE().OnRefreshLayout.Add(*this, &BannerAdapter::RefreshUI);
}

void SafeAreaCanvas::RefreshUI(bool showAds)
{
    const Rect safe = Screen::SafeArea();
    const Vec2 perPixel{1 / Screen::Size().x, 1 / Screen::Size().y};
    // Anchors are fractions of the screen, hence the division by its size. Without ads, the bottom
    // edge alone moves down.
    Object().SetAnchors(safe.min * perPixel - Vec2{0, showAds ? 0 : bringBottomDownP}, safe.max * perPixel);
}

void SafeAreaCanvas::OnUpdate()
{
    if (IsCheatBuild && Keyboard::WentDown(Key::X))
        RefreshUI(false);
}

CompatibleScript::ScaleFator::ScaleFator(Vec2 referenceSize, bool showAds) : drop(showAds ? 0 : bringBottomDownP)
{
    const float aspect = Screen::SafeArea().Width() / Screen::SafeArea().Height();
    // The half height at which the design's full width just fits: half the aspect doubles it.
    newCameraSize = Camera::DesignHalfSize.x / aspect;
    isScaleHeight = aspect < referenceSize.x / referenceSize.y;
}

Vec2 CompatibleScript::ScaleFator::GetNewPosition(Vec2 pos) const
{
    constexpr float BaseCameraSize = Camera::DesignHalfSize.y;
    // With a drop of 0.1, the top edge moves only to 0.99 of the half height, while the bottom
    // goes to -1.21.
    const float y = (1 + drop) * (pos.y - drop * BaseCameraSize);
    return isScaleHeight ? Vec2{pos.x, y * newCameraSize / BaseCameraSize}
                         : Vec2{pos.x * BaseCameraSize / newCameraSize, y};
}

CompatibleScript::CompatibleScript(Ref<CanvasScaler> mainCanvasScale, std::vector<Ref<SceneObject>> translatePosition)
    : MainCanvasScale(std::move(mainCanvasScale)), TranslatePosition(std::move(translatePosition))
{}

void CompatibleScript::OnCreated()
{
    // Recorded before the base call, whose refresh reads these positions. Each refresh starts from
    // them, so repeated ones do not add up.
    for (const auto& object : TranslatePosition)
        defaultPosition.push_back(object->Position());
    BannerAdapter::OnCreated();
}

void CompatibleScript::RefreshUI(bool showAds)
{
    const ScaleFator factor(MainCanvasScale->ReferenceSize(), showAds);
    MainCanvasScale->SetMatching(factor.IsScaleHeight() ? CanvasScaler::Match::Width : CanvasScaler::Match::Height);
    if (factor.IsScaleHeight())
        Camera::SetHalfHeight(Camera::DesignHalfSize.x / Camera::Aspect());

    for (std::size_t i = 0; i < TranslatePosition.size(); ++i)
        TranslatePosition[i]->SetPosition(factor.GetNewPosition(defaultPosition[i]));
}

} // namespace quorvel
