/*
 * Refreshes a tree of fitters depth first: Refresh runs the fitters on each child, which do the
 * same for theirs, and then calls the subclass's Fit.
 */
#include "utils/fitters/ChangableRectContent.h"

namespace quorvel::CustomUtils {

void ChangableRectContent::Refresh(bool refreshChild)
{
    const auto children = Childs();
    if (std::ranges::any_of(children, std::logical_not()))
        return;
    if (refreshChild)
        std::ranges::for_each(children, TryRefreshChangableRectContent);
    Fit();
}

void ChangableRectContent::TryRefreshChangableRectContent(Target rect)
{
    ChangableRectContentExtension::Refresh(rect->GetAll<ChangableRectContent>());
}

std::vector<Ref<SceneObject>> ChangableRectContent::Childs() const
{
    return CustomChilds ? *CustomChilds : Object().Children();
}

// Width and height may come from different children: 100x20 and 30x50 give 100x50.
Vec2 ChangableRectContent::LargestChildSize() const
{
    Vec2 largest;
    for (const Ref<SceneObject>& child : Childs())
        largest = {std::max(largest.x, child->Size().x), std::max(largest.y, child->Size().y)};
    return largest;
}

} // namespace quorvel::CustomUtils
