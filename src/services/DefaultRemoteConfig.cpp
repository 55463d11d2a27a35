/*
 * Builds the game's built-in remote config values and hands them once to whoever handles the
 * FBAddDictionaryToDefault event. Handlers may be attached before or after this component is
 * created, so OnCreated tries at once and OnUpdate keeps trying while needAddDefault is set. Both
 * go through AddDefaultKey, which builds the map only when there is a handler to take it, then
 * clears the flag so that the delivery is not repeated.
 */
#include "services/DefaultRemoteConfig.h"

#include "game/GameSettings.h"
#include "game/hubs/ServiceEvents.h"

namespace quorvel {
namespace {

/// 296 distinct levels between 436 and 1804.
constexpr auto RandomCompetitionLevels =
    "1171,1100,1385,1794,1642,1766,1457,1704,1497,944,1389,1288,1527,522,1724,1650,481,1441,1761,1737,"
    "1586,652,454,1272,1639,1453,1218,1030,1467,962,1731,1371,1174,1603,1306,1293,1155,638,831,1289,1510,"
    "1026,798,1410,1434,1551,472,647,957,769,902,1121,1617,746,530,1291,1701,1251,789,886,1280,1550,833,"
    "552,1334,1560,722,1486,1755,888,437,1409,690,1278,1349,441,834,1423,1591,1417,1003,698,752,758,715,"
    "826,1154,1795,1799,1699,600,1089,969,740,1216,1355,861,1548,736,1451,1771,686,1238,1254,1796,819,"
    "1604,1044,1781,1462,1066,919,468,977,439,1112,1062,865,821,921,1294,1574,1535,1773,1516,443,985,"
    "1633,1692,872,1250,607,621,926,1406,1075,959,503,1370,1135,1455,984,1085,507,782,604,589,1362,1225,"
    "1379,1618,582,629,854,1397,467,504,1133,742,1309,772,1158,618,711,1127,1664,1541,505,1735,501,1305,"
    "747,1502,1219,1383,1083,1539,774,1336,578,1427,1337,1013,1632,1335,548,975,1307,657,1357,1265,1630,"
    "1770,832,553,1595,923,1707,940,899,849,1466,980,491,815,1319,754,1620,875,1205,1400,955,1564,1513,"
    "1399,951,603,1374,1200,1197,915,1684,486,531,973,1687,1492,1261,1128,1569,451,1577,1534,1753,1480,"
    "1356,1669,599,759,1481,1668,818,1708,456,614,469,1742,626,1116,807,581,1069,1613,592,1411,506,1082,"
    "1056,476,1211,1429,729,809,1542,1610,1793,866,602,1175,725,1622,551,480,1677,1232,1040,1780,1768,"
    "841,1352,1483,1740,1763,981,1009,927,1641,1320,844,672,1493,1166,682,1585,1705,1156";

// Fills all four representations, so that a reader gets the same answer whichever type it asks
// for: true reads as 1.0, 1 or "True", false as 0.0, 0 or "False".
IConfigValue Flag(bool value)
{
    return {.BooleanValue = value,
            .DoubleValue = value ? 1.0 : 0.0,
            .LongValue = value ? 1 : 0,
            .StringValue = value ? "True" : "False"};
}

} // namespace

// Makes a new map on each call and keeps no state. Assignment through the index means that a key
// set twice holds the later value.
OrderedMap<std::string, IConfigValue> DefaultRemoteConfig::BuildDefaults()
{
    OrderedMap<std::string, IConfigValue> map;
    map[REMOVE_ADS_IAP_KEY] = IConfigValue::Of(0);
    map[REMOVE_IAP_FOR_APP_REVIEW] = IConfigValue::Of(1);
    map[AB_HEALTH_CHECK] = IConfigValue::Of(-1);
    map[ADS_TIME_CAPPED] = IConfigValue::Of(GameSettings::DEFAULT_ADS_DELAY_TIME);
    map[CPC_URL] = IConfigValue::Of(GameSettings::DEFAULT_CPC_URL);
    map[VERSION_KEY] = IConfigValue::Of("");
    map["random_competition_levels"] = IConfigValue::Of(RandomCompetitionLevels);
    map[SOCIAL_PAGE_URL] = IConfigValue::Of("https://quorvel.example/community");
    map[SOCIAL_PAGE_APP_URL] = IConfigValue::Of("quorvel://community");

    struct Deal {
        const char* tier;
        int coinsGet;
        const char* bonus;
        int coinsBelow;
        const char* sku;
        const char* price;
    };
    // Each row becomes six keys, so a new tier needs only a new row. Tier names must differ, or
    // the later row overwrites the earlier one's values. The bonus is display text that nothing
    // here checks against the coin counts, so change the two together.
    static constexpr Deal Deals[] = {
        {"default", 480, "x2 Value", 240, "orvane.studio.wordgame.weekenddeal1", "$0.99"},
        {"minnow_1", 1800, "Bonus 50%", 600, "orvane.studio.wordgame.wkminnow1", "$4.99"},
        {"minnow_2", 3600, "Bonus 50%", 600, "orvane.studio.wordgame.wkminnow2", "$9.99"},
        {"dolphin", 7200, "Bonus 50%", 960, "orvane.studio.wordgame.wkdolphin", "$19.99"},
        {"whale", 20400, "Bonus 70%", 1440, "orvane.studio.wordgame.wkendwhale", "$49.99"},
    };
    for (const Deal& deal : Deals) {
        // The tier becomes part of the key: "minnow_1" gives "weekend_deal_minnow_1_coins_get"
        // with 1800 and "weekend_deal_minnow_1_coins_below" with 600.
        const std::string prefix = std::string("weekend_deal_") + deal.tier;
        map[prefix + "_coins_get"] = IConfigValue::Of(deal.coinsGet);
        map[prefix + "_bonus"] = IConfigValue::Of(deal.bonus);
        map[prefix + "_coins_below"] = IConfigValue::Of(deal.coinsBelow);
        // The same for every tier, and so not a column of the table.
        map[prefix + "_play_at_least_days"] = IConfigValue::Of(7);
        map[prefix + "_sku"] = IConfigValue::Of(deal.sku);
        map[prefix + "_price"] = IConfigValue::Of(deal.price);
    }

    map["loyal_deal_coins"] = IConfigValue::Of(1440);
    map["loyal_deal_bonus"] = IConfigValue::Of("x6 Value");
    map["loyal_deal_coins_below"] = IConfigValue::Of(240);
    map["loyal_deal_play_at_least_days"] = IConfigValue::Of(14);
    // One day, in seconds: 24 * 3600.
    map["loyal_deal_duration_sec"] = IConfigValue::Of(86400);
    map[HIGHLY_CHURN] = Flag(false);
    map[XPROMO_NAME] = IConfigValue::Of("Quorvel Tiles");
    map[XPROMO_LINK] = IConfigValue::Of("https://store.example/quorvel-tiles");
    map[XPROMO_DIRECT_LINK] = IConfigValue::Of("https://quorvel.example/promo/tiles.png");
    return map;
}

// Delivers the defaults if it can. With no handler it returns before touching needAddDefault, so
// the attempt stays pending and a later OnUpdate repeats it.
void DefaultRemoteConfig::AddDefaultKey()
{
    const auto& event = ServiceE().FBAddDictionaryToDefault;
    if (!event.HasHandlers())
        return;
    event(BuildDefaults());
    SetEnabled(false);
    // Cleared only after the event has been raised; clearing it with no handler attached would
    // drop the defaults for good.
    needAddDefault = false;
}

void DefaultRemoteConfig::OnCreated()
{
    // Set before the attempt below, because a successful AddDefaultKey clears it. Set afterwards,
    // it would make OnUpdate deliver the defaults a second time.
    needAddDefault = true;
    if (ServiceE().FBAddDictionaryToDefault.HasHandlers())
        AddDefaultKey();
}

void DefaultRemoteConfig::OnUpdate()
{
    // The flag is tested first, so once the defaults are delivered an update costs one comparison
    // and the event is not looked up.
    if (needAddDefault && ServiceE().FBAddDictionaryToDefault.HasHandlers())
        AddDefaultKey();
}

} // namespace quorvel
