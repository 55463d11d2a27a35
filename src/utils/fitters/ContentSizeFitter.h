#pragma once

#include "engine/canvas/Layout.h"
#include "utils/fitters/ChangableRectContent.h"

namespace quorvel::CustomUtils {

/// The start is the left or the top.
struct FitterOptions {
    float spacing = 0;
    float padStart = 0;
    float padEnd = 0;
    /// What a fitter of the same axis around this one leaves free beside it.
    float outPadStart = 0;
    float outPadEnd = 0;
    /// Spreads the children over the size that the object has, in place of sizing it.
    bool autoSpacing = false;
    /// Leaves room for at least this many, as if the last child were repeated.
    int childCountPreferred = -1;
    std::optional<float> maximumSize;
};

/// Lines its shown children up, and takes their length. One that stretches along its axis keeps its own length, and
/// spaces the children out when they are shorter. As a scroll view's content, it turns scrolling off while it fits.
class BaseContentSizeFitter : public ChangableRectContent {
public:
    float OutPadStart() const { return options.outPadStart; }
    float OutPadEnd() const { return options.outPadEnd; }

    /// -1 keeps a value.
    void SetPadding(float padStart = -1, float padEnd = -1);
    void SetSpacing(float spacing, int nChildPreferred = -1);
    void SetAutoSpacing(int nChildPreferred = -1);

    /// The content's length at the last refresh. Measured anew, a fitter that stretches gives its own length.
    float calculateRectSize(bool recalculate = false);
    /// With the outer margins.
    float calculateTotalSize();

protected:
    BaseContentSizeFitter(Axis axis, FitterOptions options) : axis(axis), options(options) {}

    /// How an object lies along an axis, whether or not it has a fitter for that axis.
    struct Span {
        float before = 0;
        float length = 0;
        float after = 0;

        float Total() const { return before + length + after; }
    };
    static Span SpanOf(Target rect, Axis axis);

private:
    static Ref<BaseContentSizeFitter> FitterOn(const SceneObject& rect, Axis axis);

    void Fit() override;
    float MeasureContent() const;
    void LineUp(float stretch, float shift, float spacing) const;
    void Spread(float content) const;
    void SpaceOut() const;
    void UpdateScrollView() const;

    /// The larger of the preferred count and the object's shown children.
    int SlotCount() const;
    bool IsStretching() const;
    float OwnLength() const;
    float ScaledLength(const SceneObject& child) const;

    Axis axis;
    FitterOptions options;
    std::optional<float> contentLength;
};

class HorizontalContentSizeFitter : public BaseContentSizeFitter {
public:
    explicit HorizontalContentSizeFitter(FitterOptions options = {}) : BaseContentSizeFitter(Axis::Horizontal, options)
    {}

    static float GetTotalWidth(Target rect) { return SpanOf(rect, Axis::Horizontal).Total(); }
    static float GetRectSizeWidth(Target rect) { return SpanOf(rect, Axis::Horizontal).length; }
    static float GetOutPadLeft(Target rect) { return SpanOf(rect, Axis::Horizontal).before; }
    static float GetOutPadRight(Target rect) { return SpanOf(rect, Axis::Horizontal).after; }
};

class VerticalContentSizeFitter : public BaseContentSizeFitter {
public:
    explicit VerticalContentSizeFitter(FitterOptions options = {}) : BaseContentSizeFitter(Axis::Vertical, options) {}

    static float GetTotalHeight(Target rect) { return SpanOf(rect, Axis::Vertical).Total(); }
    static float GetRectSizeHeight(Target rect) { return SpanOf(rect, Axis::Vertical).length; }
    static float GetOutPadTop(Target rect) { return SpanOf(rect, Axis::Vertical).before; }
    static float GetOutPadBottom(Target rect) { return SpanOf(rect, Axis::Vertical).after; }
};

} // namespace quorvel::CustomUtils
