#pragma once

#include "engine/canvas/Canvas.h"
#include "utils/layout/RectUtils.h"

namespace quorvel::CustomUtils::RectUtils {

/// The object of a target that lies on a canvas. Throws for any other.
SceneObject& RectTransform(Target target);
Ref<SceneObject> TryRectTransform(Target target);
/// Whether it is live and lies on a canvas.
bool IsRectTransform(Target target);
bool CanRectTransform(Target target);
/// Its own or the nearest above it. Throws when there is none.
Canvas& GetCanvas(Target rect);

// A canvas's measures. Every canvas is seen through the one camera.

float SizeDeltaX(const Canvas& canvas);
float SizeDeltaY(const Canvas& canvas);
float LossyScaleX(const Canvas& canvas);
float LossyScaleY(const Canvas& canvas);
float LeftScreenAsWorldPosition(const Canvas&);
float RightScreenAsWorldPosition(const Canvas&);
float TopScreenAsWorldPosition(const Canvas&);
float BotScreenAsWorldPosition(const Canvas&);
float CanvasWorldWidth(const Canvas&);
float CanvasWorldHeight(const Canvas&);
/// World units for each unit of a root canvas.
float WidthSizeToWorldFactor(const Canvas& canvas);
float HeightSizeToWorldFactor(const Canvas& canvas);

/// Relative to its canvas.
float RectLossyScaleX(Target rect);
float RectLossyScaleY(Target rect);

// Extents in the world. They take the position for the centre, whatever the pivot, and ignore rotation.

float RectWorldWidth(Target rect);
float RectWorldHeight(Target rect);
float LeftWorldPosition(Target rect);
float RightWorldPosition(Target rect);
float TopWorldPosition(Target rect);
float BottomWorldPosition(Target rect);

// The same edges as fractions of the parent's extent.

float GetAnchorLeftToCurrentRealSizePosition(Target rect);
float GetAnchorRightToCurrentRealSizePosition(Target rect);
float GetAnchorTopToCurrentRealSizePosition(Target rect);
float GetAnchorBottomToCurrentRealSizePosition(Target rect);

/// Stretches the anchors over the area that it covers now.
SceneObject& SetAnchorToCurrentSize(Target rect);
/// Puts the anchors on the centre of that area, and keeps the size.
SceneObject& SetAnchorToMiddle(Target rect);
SceneObject& SetFullParentCanvas(Target rect);
/// Whether its parent is a canvas, or fills its own parent.
bool CanDebugSafeArea(Target rect);

} // namespace quorvel::CustomUtils::RectUtils
