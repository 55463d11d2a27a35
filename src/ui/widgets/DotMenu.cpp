#include "ui/widgets/DotMenu.h"

#include "engine/canvas/Layout.h"
#include "engine/scene/SceneObject.h"
#include "theme/Palette.h"
#include "theme/Shapes.h"

namespace quorvel {

void DotMenu::SetNumberOfPage(int count)
{
    page = count;
    SetCurrentPage(0);
}

void DotMenu::SetCurrentPage(int index)
{
    currentPage = std::clamp(index, 0, std::max(page - 1, 0));
    Redraw();
}

void DotMenu::Redraw()
{
    if (!Object().Get<LinearLayout>())
        Object().Add<LinearLayout>(LayoutOptions{.axis = Axis::Horizontal, .spacing = 24});
    while (std::ssize(dots) < page)
        dots.emplace_back(Object().AddChild<Image>("Dot", theme::Disc()));

    for (int i = 0; i < std::ssize(dots); ++i) {
        const bool isCurrent = i == currentPage;
        dots[i]->Tint = isCurrent ? theme::Sky : theme::PaperEdge;
        dots[i]->Object().SetActive(i < page).SetSizeDelta({24, 24}).SetLocalScale(isCurrent ? 1.35f : 1);
    }
    Object().SetLocalScale(baseScale * MaxItem / static_cast<float>(std::max<std::size_t>(dots.size(), MaxItem)));
}

} // namespace quorvel
