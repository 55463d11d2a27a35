/*
 * Holds the Fit steps of the simple fitters, which Refresh calls once the children are done. The
 * first three work from the children, hidden ones included, and the last three from a label.
 */
#include "utils/fitters/Sizers.h"

#include "utils/graphics/StyledTextUtils.h"
#include "utils/layout/RectUtils.h"

namespace quorvel::CustomUtils {

using namespace RectUtils;

void HorizontalAlignChilds::Fit()
{
    const float anchor = isLeftAlignment() ? 0 : isMidAlignment() ? 0.5f : 1;
    SetPivotCenterX(*this);
    for (const Ref<SceneObject>& child : Childs()) {
        SetPivotCenterX(SetAnchorX(child, anchor));
        // Moves the centre half a width inward from the anchored edge: a child 80 wide goes to +40
        // on the left, 0 in the middle and -40 on the right.
        SetAnchoredPositionX(child, RectSizeWidth(child) * (0.5f - anchor));
    }
    SetWidth(*this, LargestChildSize().x);
}

void HorizontalContentSizer::Fit()
{
    SetWidth(*this, LargestChildSize().x + extraWidth);
}

void VerticalContentSizer::Fit()
{
    SetHeight(*this, LargestChildSize().y);
}

void LegacyTextWidthFitter::Fit()
{
    if (!text)
        return;
    SetWidth(*this, text->PreferredWidth());
    if (position)
        SetAnchoredPosition(text, *position);
}

void StyledTextHorizontalSizer::Fit()
{
    StyledTextUtils::AutoWidthWithStyledText(text, extraWidth);
}

void StyledTextVerticalSizer::Fit()
{
    StyledTextUtils::AutoHeightWithStyledText(text, extraHeight);
}

} // namespace quorvel::CustomUtils
