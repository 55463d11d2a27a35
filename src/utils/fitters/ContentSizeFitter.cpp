/*
 * Measures the children along one axis, sizes the object to them and sets their positions. Fit
 * runs after the inner fitters were refreshed, so MeasureContent can use the lengths they stored
 * in contentLength. It then takes one of three ways: Spread for automatic spacing, SpaceOut for a
 * stretching object with room left, or LineUp for children packed from the start. The scroll view
 * comes last, since it is judged by the length that the object has by then.
 */
#include "utils/fitters/ContentSizeFitter.h"

#include "engine/widgets/ScrollView.h"
#include "utils/layout/RectUtils.h"

namespace quorvel::CustomUtils {
namespace {

using namespace RectUtils;

float Along(Axis axis, Vec2 vector)
{
    return axis == Axis::Horizontal ? vector.x : vector.y;
}

/// Anchors a child `fraction` of the way from the start edge, and moves it `distance` further.
void Pin(SceneObject& child, Axis axis, float fraction, float distance)
{
    // The start of the vertical axis is the top, at anchor 1, and going down is negative, hence
    // the turned signs below.
    if (axis == Axis::Horizontal)
        SetAnchoredPositionX(SetAnchorX(child, fraction), distance);
    else
        SetAnchoredPositionY(SetAnchorY(child, 1 - fraction), -distance);
}

} // namespace

void BaseContentSizeFitter::SetPadding(float padStart, float padEnd)
{
    // Only exactly -1 means "keep", so other negative paddings are stored.
    if (padStart != -1)
        options.padStart = padStart;
    if (padEnd != -1)
        options.padEnd = padEnd;
}

void BaseContentSizeFitter::SetSpacing(float spacing, int nChildPreferred)
{
    // The setters only store options; nothing moves until the next Refresh. Leaving out the count
    // resets it to -1, which reserves no extra room.
    options.autoSpacing = false;
    options.spacing = spacing;
    options.childCountPreferred = nChildPreferred;
}

void BaseContentSizeFitter::SetAutoSpacing(int nChildPreferred)
{
    options.autoSpacing = true;
    options.childCountPreferred = nChildPreferred;
}

float BaseContentSizeFitter::calculateRectSize(bool recalculate)
{
    // An outer fitter refreshed without its children therefore works with the inner lengths of
    // their last refresh.
    if (contentLength && !recalculate)
        return *contentLength;
    contentLength = MeasureContent();
    return IsStretching() ? OwnLength() : *contentLength;
}

float BaseContentSizeFitter::calculateTotalSize()
{
    return calculateRectSize() + options.outPadStart + options.outPadEnd;
}

BaseContentSizeFitter::Span BaseContentSizeFitter::SpanOf(Target rect, Axis axis)
{
    if (const auto fitter = FitterOn(*rect, axis))
        return {fitter->OutPadStart(), fitter->calculateRectSize(), fitter->OutPadEnd()};
    return {.length = Along(axis, rect->Size())};
}

Ref<BaseContentSizeFitter> BaseContentSizeFitter::FitterOn(const SceneObject& rect, Axis axis)
{
    // A fitter for the other axis counts as none, so such a child is measured by its own size.
    const auto fitter = rect.Get<BaseContentSizeFitter>();
    return fitter && fitter->axis == axis ? fitter : nullptr;
}

void BaseContentSizeFitter::Fit()
{
    const float content = MeasureContent();
    contentLength = content;
    const float length = IsStretching() ? OwnLength() : content;
    if (options.autoSpacing) {
        Spread(content);
    } else if (IsStretching() && content < length) {
        SpaceOut();
    } else {
        // A stretching object gets its length from its anchors, so only its children are moved. If
        // they are too long, they run past its end.
        if (!IsStretching())
            axis == Axis::Horizontal ? SetWidth(*this, length) : SetHeight(*this, length);
        LineUp(1, 0, options.spacing);
    }
    UpdateScrollView();
}

float BaseContentSizeFitter::MeasureContent() const
{
    auto slots = Childs();
    // Hidden children fill slots too, and repeats of a hidden last child add no length.
    while (!slots.empty() && std::ssize(slots) < options.childCountPreferred)
        slots.push_back(slots.back());

    float length = options.padStart + options.padEnd;
    // The first shown child has no gap before it. Three children of 100 with spacing 10 and
    // paddings of 5 give 330; a preferred count of 4 makes it 440.
    float gap = 0;
    for (const Ref<SceneObject>& child : slots) {
        if (!child->IsActiveSelf())
            continue;
        const auto nested = FitterOn(*child, axis);
        length += gap + (nested ? nested->calculateTotalSize() : ScaledLength(*child));
        gap = options.autoSpacing ? 0 : options.spacing;
    }
    // The limit includes the padding. It caps the length only: LineUp still places the children at
    // their full lengths.
    return std::min(length, options.maximumSize.value_or(length));
}

// Walks a cursor over the unstretched layout, and applies stretch and shift only to the position
// that each centre gets. With padding 5, spacing 10, stretch 1 and no shift, two children of 100
// get their centres at 55 and 165.
void BaseContentSizeFitter::LineUp(float stretch, float shift, float spacing) const
{
    float cursor = options.padStart;
    for (const Ref<SceneObject>& child : Childs()) {
        if (!child->IsActiveSelf())
            continue;
        const Span span = SpanOf(child, axis);
        const float half = ScaledLength(*child) / 2;
        const float center = cursor + span.before + half;
        // The distance passed to Pin is that of the child's centre, so the pivot has to be there.
        axis == Axis::Horizontal ? SetPivotCenterX(child) : SetPivotCenterY(child);
        Pin(*child, axis, 0, shift + center * stretch);
        cursor = center + half + span.after + spacing;
    }
}

void BaseContentSizeFitter::Spread(float content) const
{
    const auto children = Childs();
    // Keeps the division by the number of children and the calls to front() and back() valid.
    if (children.empty())
        return;
    const float wanted = content * static_cast<float>(SlotCount()) / static_cast<float>(children.size());
    // Content without length cannot be stretched, and would divide by zero.
    const float stretch = wanted > 0 ? OwnLength() / wanted : 1;
    const float shift = children.front()->IsActiveSelf() ? ScaledLength(*children.back()) * (stretch - 1) / 2 : 0;
    LineUp(stretch, shift, 0);
}

// Gives each child an anchor at a fraction of the length. With length 220, paddings of 10 and
// three children, the step is 200 / 2 = 100, and the places are 10, 110 and 210.
void BaseContentSizeFitter::SpaceOut() const
{
    const float length = OwnLength();
    const int gaps = SlotCount() - 1;
    float place = options.padStart;
    for (const Ref<SceneObject>& child : Childs()) {
        if (!child->IsActiveSelf())
            continue;
        if (gaps > 0) {
            Pin(*child, axis, place / length, 0);
            place += (length - options.padStart - options.padEnd) / static_cast<float>(gaps);
        } else {
            // A single slot has no step to divide by. The child keeps its anchor and goes right
            // onto it.
            axis == Axis::Horizontal ? SetAnchoredPositionX(child, 0) : SetAnchoredPositionY(child, 0);
        }
    }
}

void BaseContentSizeFitter::UpdateScrollView() const
{
    const Ref<SceneObject> parent = Object().Parent();
    const Ref<ScrollView> view = parent ? parent->Get<ScrollView>() : nullptr;
    if (!view)
        return;
    const bool fits =
        &view->Content() == &Object() && view->ScrollAxis() == axis && OwnLength() <= view->ViewportLength();
    // Goes back to the start before scrolling is turned off, or the content could stay where it
    // was last scrolled to.
    if (fits)
        view->SetOffset(0);
    view->SetEnabled(!fits);
}

int BaseContentSizeFitter::SlotCount() const
{
    const auto shown =
        std::ranges::count_if(Object().Children(), [](const auto& child) { return child->IsActiveSelf(); });
    return std::max(options.childCountPreferred, static_cast<int>(shown));
}

bool BaseContentSizeFitter::IsStretching() const
{
    return Along(axis, Object().AnchorMin()) != Along(axis, Object().AnchorMax());
}

float BaseContentSizeFitter::OwnLength() const
{
    return Along(axis, Object().Size());
}

float BaseContentSizeFitter::ScaledLength(const SceneObject& child) const
{
    return Along(axis, child.Size() * child.LocalScale());
}

} // namespace quorvel::CustomUtils
