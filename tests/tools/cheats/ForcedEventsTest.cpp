/*
 * Checks how forced events are derived from event ids, listed as rows and kept in Preferences. An
 * id is split into a feature and a type, and the rows put the types under a header for their
 * feature. Clicking a type's row stores the choice, and clicking the header clears it. Rows are a
 * snapshot, so the test builds them again after a click.
 */
#include "tools/cheats/ForcedEvents.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

class ForcedEventsTest : public EngineTest {
protected:
    // The returned reference points into rows and lasts only until that vector is assigned again
    // or destroyed.
    const ForcedEventRow& Find(const std::vector<ForcedEventRow>& rows, std::string_view label)
    {
        // A prefix is enough because a forced row's label goes on with its dates. The first match
        // wins, so the prefix must not fit an earlier row.
        const auto found =
            std::ranges::find_if(rows, [&](const ForcedEventRow& row) { return row.label.starts_with(label); });
        EXPECT_NE(found, rows.end()) << label;
        return *found;
    }

    // The six ids fall into four features, which gives the four headers expected below.
    std::vector<ForcedEventType> types{{"we_mole_spring", "00:00", 72},   {"we_bee_hive", "00:00", 48},
                                       {"bp_pass_season1", "08:00", 240}, {"se_tnm_x", "10:30", 48},
                                       {"se_tnm_y", "10:30", 24},         {"mo_holidayoffer_eve", "", 24}};
};

TEST_F(ForcedEventsTest, FeaturesAndTypesAreCutFromTheIds)
{
    struct Case {
        std::string id, feature, type;
    };
    // The feature is the first two parts of an id, except that "we" stands by itself. The rest
    // stays whole, underscores included, and an id without an underscore has an empty type.
    for (const Case& each : {Case{"se_tnm_x", "se_tnm", "x"}, Case{"we_mole_spring", "we", "mole_spring"},
                             Case{"we_bee_hive", "we", "bee_hive"}, Case{"mo_decorsale_a_b", "mo_decorsale", "a_b"},
                             Case{"odd", "odd", ""}}) {
        EXPECT_EQ(ForcedEvents::FeatureOf(each.id), each.feature) << each.id;
        EXPECT_EQ(ForcedEvents::TypeOf(each.id), each.type) << each.id;
    }
    EXPECT_EQ(ForcedEvents::ColorOf("se_tnm"), (Color{0, 0.5f, 0.25f, 1}));
    EXPECT_EQ(ForcedEvents::ColorOf("anything"), (Color{0.37f, 0.375f, 0.375f, 1}));
}

TEST_F(ForcedEventsTest, ForcingATypeStoresItAndShowsItsDatesUntilTheHeaderClearsIt)
{
    auto rows = ForcedEvents::Rows(types);
    // One header for each feature, before its first type.
    ASSERT_EQ(rows.size(), 4u + types.size());
    EXPECT_EQ(rows[0].label, "we: -");
    EXPECT_TRUE(rows[0].isHeader);
    EXPECT_EQ(rows[1].label, "we_mole_spring");
    // A header that is on means that nothing is forced for its feature.
    EXPECT_TRUE(Find(rows, "se_tnm: -").isOn);

    ForcedEvents::Click(Find(rows, "se_tnm_x"));
    EXPECT_EQ(Preferences::GetString("CheatForceEvent_se_tnm"), "se_tnm_x");
    const DateTime today = Time::Now().Date();
    EXPECT_EQ(Preferences::GetString("CheatForceEvent_se_tnm_DateTime"), today.ToString());

    rows = ForcedEvents::Rows(types);
    EXPECT_FALSE(Find(rows, "se_tnm: -").isOn);
    EXPECT_TRUE(Find(rows, "se_tnm_x").isOn);
    // The start of 10:30 is 10.5 hours after midnight, and the 48 hours of se_tnm_x end at 10.5 +
    // 48 = 58.5.
    EXPECT_EQ(Find(rows, "se_tnm_x").label, "se_tnm_x\n" + today.AddHours(10.5).ToString("yyyy/MM/dd-HH:mm") + "\n->" +
                                                today.AddHours(58.5).ToString("yyyy/MM/dd-HH:mm"));
    EXPECT_FALSE(Find(rows, "se_tnm_y").isOn);

    ForcedEvents::Click(Find(rows, "se_tnm: -"));
    EXPECT_EQ(Preferences::GetString("CheatForceEvent_se_tnm"), "");
    EXPECT_TRUE(Find(ForcedEvents::Rows(types), "se_tnm: -").isOn);
    EXPECT_FALSE(ForcedEvents::IsOverridingTour().isOverriding);
}

} // namespace
} // namespace quorvel
