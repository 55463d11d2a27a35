#include "ui/widgets/ShopItemCurrencyView.h"

#include "ui/kit/Kit.h"

namespace quorvel {

kit::Piece ShopItemCurrencyView::Piece(Ref<ShopItemCurrencyView>* into)
{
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
    Text_value->SetText(std::to_string(value));
}

void ShopItemCurrencyView::ShowOrHideView(int value, Sprite icon)
{
    if (value > 0)
        ShowView(std::move(icon), value);
    else
        HideView();
}

} // namespace quorvel
