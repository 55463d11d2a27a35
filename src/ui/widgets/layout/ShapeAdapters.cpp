/*
 * Each component reads its geometry once, in OnCreated, and answers with a new local scale, new
 * anchors or both, so later changes of size are not followed. Ratios between an object and its
 * parent or picture are tested first, because an empty rectangle makes them zero, infinite or NaN.
 */
#include "ui/widgets/layout/ShapeAdapters.h"

#include "engine/canvas/Camera.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/ScrollView.h"
#include "ui/widgets/layout/BannerAdapters.h"

namespace quorvel {

namespace {

float Aspect(Vec2 size)
{
    return size.x / size.y;
}

} // namespace

void SafeAreaWorldScale::OnCreated()
{
    // With an inset of 95 on a screen 2400 high, 60 are in excess and the scale is 1 - 60 / 2400 =
    // 0.975.
    if (const float excess = Screen::SafeArea().min.y - SafeAreaCanvas::BringUp; excess > 0)
        Object().SetLocalScale(1 - excess / Screen::Size().y);
}

float ExpandBackground::Expand()
{
    const float wider = Aspect(Object().Get<Image>()->Picture.Size()) / Aspect(Object().Size());
    if (!std::isnormal(wider) || wider == 1)
        return 1;
    const float growth = std::max(wider, 1 / wider);
    // Anchors are fractions of the parent, which the rectangle is taken to have filled. A 2:1
    // picture in a square gives a growth of 2, so x runs from -0.5 to 1.5 and y stays 0 to 1.
    const Vec2 overhang = (wider > 1 ? Vec2{1, 0} : Vec2{0, 1}) * ((growth - 1) / 2);
    Object().SetAnchors(-overhang, Vec2{1, 1} + overhang);
    return growth;
}

void ExpandBackgroundAnimation::OnCreated()
{
    if (const float growth = Expand(); growth != 1) {
        for (const auto& child : Object().Children())
            child->SetLocalScale(growth);
    }
}

void PopupScaler::OnCreated()
{
    // The square root softens the correction: a ratio of 0.81 gives 0.9, while 0.5 gives 0.71 and
    // is raised to 0.8.
    if (const float ratio = Aspect(Object().Parent()->Size()) / Aspect(Object().Size()); std::isnormal(ratio))
        Object().SetLocalScale(std::clamp(std::sqrt(ratio), 0.8f, 1.2f));
}

void ScaleBaseOnParentWidth::OnCreated()
{
    SceneObject& object = Object();
    const float scale = object.Parent()->Size().x / object.Size().x;
    if (!std::isfinite(scale) || scale <= 1)
        return;

    KeepListInPlace(scale);
    if (KeepTransformRect) {
        const Vec2 pivot = object.Pivot();
        object.SetAnchors(Lerp(pivot, object.AnchorMin(), 1 / scale), Lerp(pivot, object.AnchorMax(), 1 / scale));
    }
    object.SetLocalScale(scale);
}

void ScaleBaseOnParentWidth::KeepListInPlace(float scale)
{
    if (Object().GetAllInChildren<ScrollView>().empty())
        return;
    Object().SetSizeDelta(Object().SizeDelta() * Vec2{1, 1 / scale});

    for (const auto& layout : Object().GetAllInChildren<LinearLayout>()) {
        LayoutOptions options = layout->Options();
        if (options.axis != Axis::Vertical)
            continue;
        // At scale 1.5 a margin of 50 becomes 33, which shows as 49.5. Only the first vertical
        // layout found is changed.
        for (float* side :
             {&options.padding.left, &options.padding.bottom, &options.padding.right, &options.padding.top})
            *side = std::trunc(*side / scale);
        return layout->SetOptions(options);
    }
}

} // namespace quorvel
