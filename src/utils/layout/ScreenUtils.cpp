/*
 * Works out how a canvas of a given design width fills the screen, and converts pixel measures
 * into its units. isLongScreen decides the layout: a long screen matches the width, any other the
 * height, and the size, scale and scaler functions must agree on that choice. Safe area and banner
 * heights all pass through ToCanvasUnits. The banner height is shared state that SetBannerYInPixel
 * stores and the banner functions read later.
 */
#include "utils/layout/ScreenUtils.h"

#include "engine/canvas/Camera.h"
#include "engine/input/Input.h"
#include "utils/layout/CanvasRects.h"
#include "utils/math/CalculatingUtils.h"

namespace quorvel::CustomUtils::ScreenUtils {
namespace {

float ToCanvasUnits(float pixels, float desiredCanvasGameWidth)
{
    // Canvas height over screen height gives the factor. On a 540 by 1200 screen with design width
    // 1080 the canvas is 2400 high, so 100 pixels become 200 units.
    return pixels * gameHeight(desiredCanvasGameWidth) / height();
}

} // namespace

float width()
{
    return Screen::Size().x;
}

float height()
{
    return Screen::Size().y;
}

bool portrait()
{
    // A square screen counts as landscape.
    return height() > width();
}

float ratio()
{
    return portrait() ? height() / width() : width() / height();
}

bool isLongScreen()
{
    return ratio() > normalized;
}

float gameWidth(float desiredCanvasGameWidth)
{
    // On 1536 by 2048 the ratio is about 1.33, so the height stays at 1920 and the width grows
    // from 1080 to 1440.
    return isLongScreen() ? desiredCanvasGameWidth : desiredCanvasGameWidth * normalized * width() / height();
}

float gameHeight(float desiredCanvasGameWidth)
{
    return isLongScreen() ? height() * desiredCanvasGameWidth / width() : desiredCanvasGameWidth * normalized;
}

float deltaWidth(float desiredCanvasGameWidth)
{
    // Landscape is measured against DefaultGameHeight, whatever design width is passed.
    return gameWidth(desiredCanvasGameWidth) - (portrait() ? desiredCanvasGameWidth : DefaultGameHeight);
}

float GetMatchWidthScale()
{
    return isLongScreen() ? 1 : width() * normalized / height();
}

float NormalToIpad(float normal, float ipad)
{
    return CalculatingUtils::SpecialLerpClamp(normal, ipad, ratio(), 1.77777f, 1.3333f);
}

bool IsMouseOutOfScreen()
{
    return !Rect{{}, Screen::Size()}.Contains(Pointer::ScreenPosition());
}

float MatchWidthOrHeight()
{
    return isLongScreen() ? 0 : 1;
}

void MatchWidthOrHeight(CanvasScaler& canvasScaler)
{
    canvasScaler.SetMatching(isLongScreen() ? CanvasScaler::Match::Width : CanvasScaler::Match::Height);
}

void MatchWidthOrHeight1080x1920(CanvasScaler& canvasScaler)
{
    MatchWidthOrHeight(canvasScaler);
    canvasScaler.SetReferenceSize({DefaultGameWidth, DefaultGameHeight});
}

void MatchWidthOrHeight(MainCamera)
{
    // A 9:20 screen has ratio 2.22 and gets a half-height of 6.25. On other screens the camera is
    // left untouched.
    if (isLongScreen())
        Camera::SetHalfHeight(ratio() * 5 / normalized);
}

float safeAreaBottomInPixel()
{
    return Screen::SafeArea().min.y;
}

float BottomSafeArea(float desiredCanvasGameWidth)
{
    return ToCanvasUnits(safeAreaBottomInPixel(), desiredCanvasGameWidth);
}

float TopSafeArea(float desiredCanvasGameWidth)
{
    // The safe area is measured from the bottom, so the top inset is what remains above max.y:
    // 2400 minus 2300 leaves 100 pixels.
    return ToCanvasUnits(height() - Screen::SafeArea().max.y, desiredCanvasGameWidth);
}

float TopSafeArea1242()
{
    return TopSafeArea(1242);
}

void ApplySafeArea(Target rect)
{
    const Rect safe = Screen::SafeArea();
    const auto toFraction = [](Vec2 pixel) { return Vec2{pixel.x / width(), pixel.y / height()}; };
    RectUtils::RectTransform(rect).SetAnchors(toFraction(safe.min), toFraction(safe.max));
}

void SetBannerYInPixel(float bannerYInPixel)
{
    BannerYInPixel = bannerYInPixel;
    // The part below the safe area is taken off, so a top edge at 220 over a bottom inset of 70
    // stores 150. BottomBannerAndSafeArea can then add both without counting the inset twice.
    BannerHeightInPixel = bannerYInPixel - safeAreaBottomInPixel();
}

float aproximatelyBannerHeightInPixel()
{
    return BannerHeightInPixel;
}

float BottomBanner(float desiredCanvasGameWidth, bool isBannerFTUEAvailable, bool isRemoveAds, float extraIfBannerOn)
{
    const bool isOn = isBannerFTUEAvailable && !isRemoveAds;
    // extraIfBannerOn is added after the conversion, so it is already in canvas units.
    return isOn ? ToCanvasUnits(BannerHeightInPixel, desiredCanvasGameWidth) + extraIfBannerOn : 0;
}

float BottomBannerAndSafeArea(float desiredCanvasGameWidth, bool isBannerFTUEAvailable, bool isRemoveAds)
{
    return BottomSafeArea(desiredCanvasGameWidth) +
           BottomBanner(desiredCanvasGameWidth, isBannerFTUEAvailable, isRemoveAds);
}

float BottomBannerAndSafeArea2(float desiredCanvasGameWidth, bool isBannerFTUEAvailable, bool isRemoveAds,
                               bool alsoRemoveSafeAreaIfBannerOff)
{
    if (alsoRemoveSafeAreaIfBannerOff && (!isBannerFTUEAvailable || isRemoveAds))
        return 0;
    return BottomBannerAndSafeArea(desiredCanvasGameWidth, isBannerFTUEAvailable, isRemoveAds);
}

float DummyBannerHeight(float desiredCanvasGameWidth)
{
    return ToCanvasUnits(editorBannerHeight, desiredCanvasGameWidth);
}

} // namespace quorvel::CustomUtils::ScreenUtils
