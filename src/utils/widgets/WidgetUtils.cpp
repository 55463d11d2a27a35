/*
 * Helpers that adjust a canvas or toggle and hand the same object back for chaining, and one that
 * works out a scroll position.
 */
#include "utils/widgets/WidgetUtils.h"

#include "engine/scene/SceneObject.h"

namespace quorvel::CustomUtils {

Canvas& CanvasUtils::SetScreenSpaceCamera(Canvas& canvas)
{
    canvas.Object().GetOrAdd<CanvasScaler>();
    return canvas;
}

Toggle& ToggleExtension::LinkWithPlayerPref(Toggle& toggle, PlayerPrefBool pref)
{
    toggle.OnValueChanged.Add(toggle, [pref](bool on) { pref.SetPrefValue(on); });
    toggle.SetOn(pref.PrefValue());
    return toggle;
}

float ScrollRectUtils::GetItemCenterNormalizeVertical(ScrollView& view, float itemAnchoredPositionY)
{
    const float shown = view.Object().Size().y;
    const float whole = view.Content().Size().y;
    // Content 1000 high in a view of 400, with the item at -500, gives (1000 - 500 - 200) / 600 =
    // 0.5.
    return whole > shown ? Clamp01((whole + itemAnchoredPositionY - shown / 2) / (whole - shown)) : 1;
}

} // namespace quorvel::CustomUtils
