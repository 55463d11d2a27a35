#pragma once

#include "utils/scene/Target.h"

#include <optional>
#include <ranges>
#include <vector>

namespace quorvel::CustomUtils {

/// The base of the fitters, which size an object to its content. Unlike a LinearLayout, a fitter never runs by itself:
/// whoever changes the content calls Refresh on the outermost one.
class ChangableRectContent : public Component {
public:
    /// When set, these count as its children, in place of the object's own.
    std::optional<std::vector<Ref<SceneObject>>> CustomChilds;

    SceneObject& RectTransform() const { return Object(); }

    /// From the inside out. Does nothing while one of the CustomChilds is missing.
    void Refresh(bool refreshChild = true);

    /// Refreshes every fitter on that object.
    static void TryRefreshChangableRectContent(Target rect);

protected:
    virtual void Fit() = 0;

    /// Hidden ones too.
    std::vector<Ref<SceneObject>> Childs() const;
    /// The greatest unscaled width and height among them.
    Vec2 LargestChildSize() const;
};

namespace ChangableRectContentExtension {

void Refresh(const std::ranges::range auto& fitters)
{
    for (const auto& fitter : fitters)
        fitter->Refresh();
}

} // namespace ChangableRectContentExtension
} // namespace quorvel::CustomUtils
