#pragma once

#include "engine/text/TextLabel.h"
#include "utils/fitters/ChangableRectContent.h"

namespace quorvel::CustomUtils {

namespace HorizontalAligns {
enum class Type { LEFT, CENTER, RIGHT };
}

/// Takes the width of its widest child, and puts every child against one edge or on the centre line.
class HorizontalAlignChilds : public ChangableRectContent {
public:
    using Type = HorizontalAligns::Type;

    explicit HorizontalAlignChilds(Type align = Type::LEFT) : align(align) {}

    void SetLeftAlignment() { align = Type::LEFT; }
    void SetMidAlignment() { align = Type::CENTER; }
    void SetRightAlignment() { align = Type::RIGHT; }
    bool isLeftAlignment() const { return align == Type::LEFT; }
    bool isMidAlignment() const { return align == Type::CENTER; }
    bool isRightAlignment() const { return align == Type::RIGHT; }

private:
    void Fit() override;

    Type align;
};

/// Takes the width of its widest child.
class HorizontalContentSizer : public ChangableRectContent {
public:
    explicit HorizontalContentSizer(float extraWidth = 0) : extraWidth(extraWidth) {}

private:
    void Fit() override;

    float extraWidth;
};

/// Takes the height of its tallest child.
class VerticalContentSizer : public ChangableRectContent {
private:
    void Fit() override;
};

/// Takes a label's preferred width, and may put the label at an anchored position.
class LegacyTextWidthFitter : public ChangableRectContent {
public:
    explicit LegacyTextWidthFitter(Ref<TextLabel> text, std::optional<Vec2> position = {})
        : text(std::move(text)), position(position)
    {}

private:
    void Fit() override;

    Ref<TextLabel> text;
    std::optional<Vec2> position;
};

/// Gives a label its preferred width.
class StyledTextHorizontalSizer : public ChangableRectContent {
public:
    explicit StyledTextHorizontalSizer(Ref<TextLabel> text, float extraWidth = 0)
        : text(std::move(text)), extraWidth(extraWidth)
    {}

private:
    void Fit() override;

    Ref<TextLabel> text;
    float extraWidth;
};

/// Gives a label its preferred height.
class StyledTextVerticalSizer : public ChangableRectContent {
public:
    explicit StyledTextVerticalSizer(Ref<TextLabel> text, float extraHeight = 0)
        : text(std::move(text)), extraHeight(extraHeight)
    {}

private:
    void Fit() override;

    Ref<TextLabel> text;
    float extraHeight;
};

/// A label and the fitter that must follow its text. Either may be null.
class TextAndFitter : public Component {
public:
    TextAndFitter(Ref<TextLabel> label, Ref<ChangableRectContent> toBeRefresh)
        : label(std::move(label)), fitter(std::move(toBeRefresh))
    {}

    TextAndFitter& SetText(const auto& value)
    {
        if (label)
            label->SetText(ToText(value));
        if (fitter)
            fitter->Refresh();
        return *this;
    }

private:
    Ref<TextLabel> label;
    Ref<ChangableRectContent> fitter;
};

} // namespace quorvel::CustomUtils
