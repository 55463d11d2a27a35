#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "monetization/shop/ShopItemView.h"
#include "monetization/store/ShopItemRules.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using ShopCellsTest = EngineTest;

TEST_F(ShopCellsTest, TheRemoveAdsSaleKeepsItsOwnNameAndPriceAndCountsDown)
{
    ShopItemData sale{.Name = "removeadssale", .Cost = 599, .SKU = "removeadssale", .Duration = 3600};
    ShopItemRules::SaveTimeStartBundle(sale);
    SceneObject& object = Scene::Root().AddChild("Cell");
    ShopItemView& cell = ShopItemView::Build(object, ShopItemView::Kind::RemoveAdsSale);
    int timeouts = 0;
    cell.SetShopItemViewData(sale, {}, {}, [&] { ++timeouts; });
    Step();

    std::vector<std::string> texts;
    for (const Ref<TextLabel>& label : object.GetAllInChildren<TextLabel>()) {
        if (label->Object().IsActive())
            texts.push_back(label->PlainText());
    }
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"Remove Ads", "$2.99", "LIMITED TIME: 1 hrs 0 mins 0 secs"}));
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains(sale.LocalePrice())));
    EXPECT_EQ(timeouts, 0);
}

} // namespace
} // namespace quorvel
