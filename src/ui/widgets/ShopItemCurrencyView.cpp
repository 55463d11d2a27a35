/*
 * Builds an icon and an amount label as one piece, then fills or hides them on request. The show
 * methods use references that the builder sets, so the piece must be built first.
 */
#include "ui/widgets/ShopItemCurrencyView.h"

#include "ui/kit/Kit.h"
#include "utils/values/OtherUtils.h"

namespace quorvel {

kit::Piece ShopItemCurrencyView::Piece(Ref<ShopItemCurrencyView>* into)
{
    // The lambda keeps the caller's pointer, which must be non-null and still valid whenever the
    // piece is built.
    const auto build = [into](SceneObject& object) {
        auto& view = object.Add<ShopItemCurrencyView>();
        object.Add<LinearLayout>(LayoutOptions{.spacing = kit::Step});
        kit::Picture{.into = &view.Img_icon, .size = {120, 120}}.Build(object);
        kit::Body{.into = &view.Text_value}.Build(object);
        *into = view;
    };
    return kit::Custom{"Currency", build};
}

void ShopItemCurrencyView::ShowView(Sprite icon, int value)
{
    Object().SetActive(true);
    Img_icon->Picture = std::move(icon);
    // Grouped in thousands, as the shop and the coin counter write amounts.
    Text_value->SetText(CustomUtils::OtherUtils::FormatThousand(value));
}

void ShopItemCurrencyView::ShowOrHideView(int value, Sprite icon)
{
    if (value > 0)
        ShowView(std::move(icon), value);
    else
        HideView();
}

} // namespace quorvel
