#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/core/PerRun.h"
#include "utils/scene/Target.h"

namespace quorvel::CustomUtils::ScreenUtils {

/// 16:9. A screen of exactly that shape is not a long one.
inline constexpr float normalized = 1.7777778f;
inline constexpr float DefaultGameWidth = 1080;
inline constexpr float DefaultGameHeight = 1920;
inline constexpr float editorBannerHeight = 150;

inline RunValue<float> BannerYInPixel;
inline RunValue<float> BannerHeightInPixel;

/// Names the one camera as an argument.
struct MainCamera {};

// The screen's shape

float width();
float height();
bool portrait();
/// The long side over the short one.
float ratio();
bool isLongScreen();
/// The size of a canvas that keeps its design width on a long screen, and its 16:9 height on any other.
float gameWidth(float desiredCanvasGameWidth = DefaultGameWidth);
float gameHeight(float desiredCanvasGameWidth = DefaultGameWidth);
float deltaWidth(float desiredCanvasGameWidth = DefaultGameWidth);
float GetMatchWidthScale();
/// Blends from a phone's value to a tablet's.
float NormalToIpad(float normal, float ipad);
bool IsMouseOutOfScreen();

/// 0 to match the width, 1 to match the height.
float MatchWidthOrHeight();
void MatchWidthOrHeight(CanvasScaler& canvasScaler);
void MatchWidthOrHeight1080x1920(CanvasScaler& canvasScaler);
/// On a long screen, shows the width that a half-height of 5 has at 9:16.
void MatchWidthOrHeight(MainCamera);

// The safe area and the banner, in canvas units unless the name says pixels

float safeAreaBottomInPixel();
float BottomSafeArea(float desiredCanvasGameWidth = DefaultGameWidth);
float TopSafeArea(float desiredCanvasGameWidth = DefaultGameWidth);
float TopSafeArea1242();
/// Anchors it to the safe area of its canvas.
void ApplySafeArea(Target rect);

/// The banner's top edge, from whoever shows it. Until then it has no height.
void SetBannerYInPixel(float bannerYInPixel);
float aproximatelyBannerHeightInPixel();
float BottomBanner(float desiredCanvasGameWidth = DefaultGameWidth, bool isBannerFTUEAvailable = true,
                   bool isRemoveAds = false, float extraIfBannerOn = 0);
float BottomBannerAndSafeArea(float desiredCanvasGameWidth = DefaultGameWidth, bool isBannerFTUEAvailable = true,
                              bool isRemoveAds = false);
float BottomBannerAndSafeArea2(float desiredCanvasGameWidth = DefaultGameWidth, bool isBannerFTUEAvailable = true,
                               bool isRemoveAds = false, bool alsoRemoveSafeAreaIfBannerOff = true);
float DummyBannerHeight(float desiredCanvasGameWidth = DefaultGameWidth);

} // namespace quorvel::CustomUtils::ScreenUtils
