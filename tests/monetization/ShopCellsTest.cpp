#include "engine/core/Time.h"
#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "monetization/shop/ShopItemView.h"
#include "monetization/store/ShopItemRules.h"
#include "support/EngineTest.h"
#include "theme/Sprites.h"

#include <algorithm>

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

TEST_F(ShopCellsTest, AMilestoneCellShowsTheWelcomeGiftOrTheCoinHeapOfItsRank)
{
    SceneObject& object = Scene::Root().AddChild("Cell");
    ShopItemView& cell = ShopItemView::Build(object, ShopItemView::Kind::Milestone);
    const auto shows = [&](const Sprite& sprite) {
        return std::ranges::count_if(object.GetAllInChildren<Image>(), [&](const Ref<Image>& image) {
            return image->Object().IsActive() && image->Picture == sprite;
        });
    };
    struct Case {
        ShopItemData offer;
        Sprite shown;
    };
    const Case cases[] = {
        {{.Name = "offer_ms3", .Order = 3, .Duration = 3600}, theme::Art::CoinPile(2)},
        {{.Name = "offer_welcome", .Order = 2, .Duration = 3600}, theme::Art::GiftBox(theme::GiftColor::Sky)},
        // A rank with no heap keeps the heap shown before.
        {{.Name = "offer_ms9", .Order = 9, .Duration = 3600}, theme::Art::CoinPile(2)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.offer.Name);
        ShopItemRules::SaveTimeStartBundle(each.offer);
        cell.SetShopItemViewData(each.offer, {}, {}, {});
        EXPECT_EQ(shows(each.shown), 1);
    }
}

} // namespace
} // namespace quorvel
