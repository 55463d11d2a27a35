/*
 * Shows which page is current with a pool of dots. Both setters end in Redraw, which adds the dots
 * still lacking, hides the surplus ones and gives each its sprite.
 */
#include "ui/widgets/DotMenu.h"

#include "engine/canvas/Layout.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

void DotMenu::SetNumberOfPage(int count)
{
    page = count;
    SetCurrentPage(0);
}

void DotMenu::SetCurrentPage(int index)
{
    // The inner max keeps the upper bound at 0 when there are no pages; clamp needs bounds in
    // order.
    currentPage = std::clamp(index, 0, std::max(page - 1, 0));
    Redraw();
}

void DotMenu::Redraw()
{
    if (!Object().Get<LinearLayout>())
        Object().Add<LinearLayout>(LayoutOptions{.axis = Axis::Horizontal, .spacing = 24});
    // Dots are made as they are first needed and never destroyed.
    while (std::ssize(images) < page)
        images.emplace_back(Object().AddChild<Image>("Dot"));

    for (int i = 0; i < std::ssize(images); ++i) {
        Image& dot = *images[i];
        dot.Object().SetActive(i < page);
        dot.Picture = i == currentPage ? activeSprite : inActiveSprite;
        dot.SetNativeSize();
    }
    // Ten dots give 1.15, twenty give 1.15 * 10 / 20 = 0.575.
    Object().SetLocalScale(baseScale * MaxItem / static_cast<float>(std::max<std::size_t>(images.size(), MaxItem)));
}

} // namespace quorvel
