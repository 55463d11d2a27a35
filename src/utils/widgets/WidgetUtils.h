#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Toggle.h"
#include "utils/prefs/PlayerPref.h"

namespace quorvel::CustomUtils {

namespace CanvasUtils {

/// Makes it a root canvas, which covers what the camera sees.
Canvas& SetScreenSpaceCamera(Canvas& canvas);

} // namespace CanvasUtils

namespace ToggleExtension {

/// The toggle shows the stored flag, and stores every change from now on.
Toggle& LinkWithPlayerPref(Toggle& toggle, PlayerPrefBool pref);

} // namespace ToggleExtension

namespace ScrollRectUtils {

/// The normalised position that brings a point of the content to the middle of the view. The top, 1, when all fits.
float GetItemCenterNormalizeVertical(ScrollView& view, float itemAnchoredPositionY);

} // namespace ScrollRectUtils

/// Marks the place that a banner would take.
class DummyBannerBottomController : public Component {};

} // namespace quorvel::CustomUtils
