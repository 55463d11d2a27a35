/*
 * Checks the product catalogue in two layers. Most tests call the parsing, ranking, pricing and
 * date functions directly on small inputs or on the shipped shop data, with no game running. The
 * shipped data is read by both the game's reader and the one in wire, and the two must agree entry
 * by entry. The last test starts the game and follows the catalogue through the service hub after
 * the component that lists the services is destroyed.
 */
#include "wire/Catalogue.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"
#include "game/hubs/ServiceEvents.h"
#include "monetization/store/IAPServices.h"
#include "monetization/store/ShopItemRules.h"
#include "services/ServiceMgr.h"
#include "support/driver/GameTest.h"
#include "utils/general/Utils.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quorvel {
namespace {

using Services::IAPServices;

// GoogleTest's fatal assertions need a void function, so a failure here is only recorded and an
// empty list returned. The exact counts in the test that uses it then fail as well.
std::vector<ShopItemData> Shipped()
{
    const std::optional<std::string> text = Resources::LoadText("services/title-data/shop-data");
    EXPECT_TRUE(text.has_value());
    Result<std::vector<ShopItemData>> read = IAPServices::ReadCatalogue(text.value_or("{}"));
    EXPECT_TRUE(read) << read.Message();
    return read ? *read : std::vector<ShopItemData>{};
}

TEST(Catalogue, ProductsTakeTheirKeyAsNameAndLoseTheStorePrefixOnce)
{
    // Results are checked by index, so products must come out in the order of the text. The
    // unknown field must not make the read fail.
    const auto read = IAPServices::ReadCatalogue(R"({
        "coins240": {"SKU": "orvane.studio.game.coins240", "Cost": 99, "Unknown": 1},
        "odd": {"SKU": "x.orvane.studio.game.orvane.studio.game.odd"},
        "bare": {"SKU": "bare", "Name": "ignored"}})");
    ASSERT_TRUE(read) << read.Message();
    ASSERT_EQ(read->size(), 3U);
    EXPECT_EQ((*read)[0].Name, "coins240");
    EXPECT_EQ((*read)[0].SKU, "coins240");
    EXPECT_EQ((*read)[1].SKU, "x.orvane.studio.game.odd") << "only the first occurrence goes";
    EXPECT_EQ((*read)[2].SKU, "bare");
    EXPECT_EQ((*read)[2].Name, "bare") << "the key names the product";
    // The root must be an object, since the keys supply the names; an array is refused.
    EXPECT_FALSE(IAPServices::ReadCatalogue("[1]"));
}

TEST(Catalogue, TheShippedCatalogueHoldsWhatTheGameSells)
{
    const std::vector<ShopItemData> catalogue = Shipped();
    std::set<std::string> skus;
    std::set<int> loopIndexes;
    std::map<int, int> oneTimeByTier;
    int loopBundles = 0, piggyBanks = 0;
    for (const ShopItemData& product : catalogue) {
        // insert() reports false in its second member when the SKU is already in the set, which is
        // how a duplicate shows.
        EXPECT_TRUE(skus.insert(product.SKU).second) << product.SKU << " is sold twice";
        EXPECT_EQ(Utils::ConvertSKUtoID(product.SKU).find('-'), std::string::npos) << product.SKU;
        EXPECT_FALSE(product.Icon.empty()) << product.Name;
        EXPECT_NE(product.Name, "title");
        EXPECT_NE(product.Name, "removeads");
        if (product.Name.starts_with("offer2tier")) {
            ++loopBundles;
            EXPECT_TRUE(product.IsLoopBundleV2 && product.Rules) << product.Name;
            EXPECT_NE(product.IndexLoopBundle, 0);
            EXPECT_TRUE(loopIndexes.insert(product.IndexLoopBundle).second) << product.Name;
        }
        // A tier's count starts at zero on first use, so the map compared below holds just the
        // tiers that occur: a missing tier, a sixth one or a third offer in a tier all fail.
        if (product.IsOneTimeOffer)
            ++oneTimeByTier[product.TierAndroid];
        if (product.IsPiggyBank()) {
            ++piggyBanks;
            EXPECT_EQ(product.Cost, 599);
        }
    }
    EXPECT_EQ(loopBundles, 15);
    EXPECT_EQ(piggyBanks, 1);
    EXPECT_EQ(oneTimeByTier, (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}));
    for (const char* name : {"removeads599", "holidayoffer01", "holidayoffer02", "battlepasspremium"})
        EXPECT_TRUE(std::ranges::find(catalogue, name, &ShopItemData::Name) != catalogue.end()) << name;

    // The server prices purchases from the same file.
    const auto entries = wire::ReadCatalogue(*Resources::LoadText("services/title-data/shop-data"));
    ASSERT_TRUE(entries);
    // Equal sizes must be certain before the loop indexes both lists with one counter.
    ASSERT_EQ(entries->size(), catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ((*entries)[i].ProductId, catalogue[i].SKU);
        EXPECT_EQ((*entries)[i].Cost, catalogue[i].Cost);
    }
}

TEST(Catalogue, KindRanksAndPrices)
{
    // Names with endings such as "holidayoffer02x" still get their kind's rank. A special product
    // with an unrecognised name gets -1, while an unrecognised one that isn't special falls to 99.
    const struct {
        std::string name;
        bool special;
        int rank;
    } cases[] = {{"title", false, -99},      {"holidayoffer01", false, -4}, {"holidayoffer02x", false, -3},
                 {"offer_ms2", false, -2},   {"offer_welcome", false, -2},  {"anything", true, -1},
                 {"offer2tier11", false, 1}, {"removeads599", false, 2},    {"bundlebig", false, 3},
                 {"bees10", false, 4},       {"coins240", false, 5},        {"other", false, 99}};
    for (const auto& [name, special, rank] : cases)
        EXPECT_EQ(ShopItemRules::GetTypeOrder(ShopItemData{.Name = name, .Special = special}), rank) << name;

    // Cost is in hundredths of a dollar: 500 gives "$5" with no decimals, 1999 gives "$19.99". A
    // local price, when set, is returned as it stands and Cost is not used.
    EXPECT_EQ(ShopItemData{.Cost = 500}.LocalePrice(), "$5");
    EXPECT_EQ(ShopItemData{.Cost = 1999}.LocalePrice(), "$19.99");
    const ShopItemData local{.Cost = 499, .localPrice = "4,99 €"};
    EXPECT_EQ(local.LocalePrice(), "4,99 €");
}

TEST(Catalogue, NonConsumablesAreKnownByName)
{
    // "xremoveadsx" shows that the match may lie in the middle of the name, and "ads" below that
    // this word alone is not enough.
    for (const char* sku : {"removeads599", "removeadssale", "adsoffer599", "xremoveadsx"})
        EXPECT_TRUE(wire::IsNonConsumable(sku)) << sku;
    for (const char* sku : {"coins240", "bundlestarter", "piggybank599", "ads"})
        EXPECT_FALSE(wire::IsNonConsumable(sku)) << sku;
}

TEST(Catalogue, StartTimesKeepTheirMomentAndRefuseOtherText)
{
    const DateTime moment(2027, 3, 14, 15, 9, 26, DateTimeKind::Local);
    const std::string text = ShopItemRules::ToBinaryText(moment);
    EXPECT_LT(std::stoll(text), 0) << "a local time sets the top bit";
    const std::optional<DateTime> read = ShopItemRules::FromBinaryText(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, moment);
    // The last text has twenty digits, more than a signed 64-bit number can hold, so overflow must
    // give no value, just as trailing letters do.
    for (const char* bad : {"", "12ab", "03/14/2027", "99999999999999999999"})
        EXPECT_FALSE(ShopItemRules::FromBinaryText(bad)) << bad;
}

using TheServiceList = GameTest;

TEST_F(TheServiceList, HoldsTheCatalogueWhichOutlivesIt)
{
    // The gameplay scene comes after the loading screen.
    player.WaitUntil([] { return bool(Scene::Root().Find("ServiceMgr")); }, "the service list is made");
    const Ref<SceneObject> object = Scene::Root().Find("ServiceMgr");
    const Ref<Services::ServiceMgr> manager = object->Get<Services::ServiceMgr>();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->Services().size(), 1u);
    // The cast gives the component's IService address, so the comparison proves the list holds
    // this very component and not a second one.
    EXPECT_EQ(manager->Services()[0], static_cast<Services::IService*>(object->Get<IAPServices>().Get()));
    // Taken before the component is destroyed and required to be above zero, or the equality at
    // the end could hold between two empty catalogues.
    const std::size_t products = ServiceE().GetPackages().size();
    EXPECT_GT(products, 0u);

    // The catalogue keeps no hub, so the list's disposal leaves it answering.
    manager->DestroyComponent();
    device.Step();
    EXPECT_EQ(ServiceE().GetPackages().size(), products);
    EXPECT_FALSE(ServiceE().OpenLiveChat.HasHandlers()) << "the live chat is never started";
}

} // namespace
} // namespace quorvel
