/*
 * Plays four weeks of game days against the backend behind the platform and checks the event
 * schedule that it serves each day. Every round fetches the title data, parses it together with
 * the two authored type configurations, and asks whether some event covers the present moment. The
 * map from entry id to date outlives the rounds, so an entry that moves between two fetches is
 * caught.
 */
#include "engine/core/Time.h"
#include "platform/Platform.h"
#include "support/TempFolder.h"
#include "support/driver/Device.h"
#include "utils/timeline/TimelineConfig.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using namespace CustomUtils::TimelineConfigV2;

// The override is empty, so applying the default config copies nothing into a type.
class Type : public EventType<Type> {
protected:
    void applySerializeDataFromDefaultConfig(const Type&) override {}
};
class Entry : public EventConfig<Type> {};

/// The types that the authored schedule is written for, as the tournament and the word race will author them.
const std::vector<std::string> Types = {
    R"({"Configs": [{"EventId": "tnm_a", "Enable": true, "Duration": 72, "NotifyDuration": 24}]})",
    R"({"Configs": [{"EventId": "race_a", "Enable": true, "Duration": 96}]})"};

TEST(SharedScheduleTest, TheGamesTimelineHasAnEventEveryDayOverFourWeeksOfTheWorldsClock)
{
    const TempFolder folder;
    Lifetime owner;
    Device device({.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5, 10), .seed = 1}});
    // Replies come through callbacks while the device steps, so results may be read only after
    // this has run.
    const auto answer = [&device] {
        device.Step();
        device.Step();
    };
    bool loggedIn = false;
    Platform().backend->Call(owner, wire::LoginWithDevice{.DeviceId = "00112233445566778899aabbccddeeff"},
                             [&](const auto& login) { loggedIn = bool(login); });
    answer();
    ASSERT_TRUE(loggedIn);

    std::map<std::string, std::string> ids;
    DateTime last;
    std::size_t first = 0;
    // 29 rounds, day 0 to day 28, so that the last one stands a full four weeks after the first.
    for (int day = 0; day < 4 * 7 + 1; ++day) {
        // Fresh in each round, so yesterday's schedule can't pass for a reply that never came.
        std::optional<std::string> schedule;
        Platform().backend->Call(owner, wire::GetTitleData{.Keys = {"all_feature_timeline"}}, [&](const auto& data) {
            if (data && data->Data.contains("all_feature_timeline"))
                schedule = data->Data.at("all_feature_timeline");
        });
        answer();
        ASSERT_TRUE(schedule);
        TimelineConfig<Entry, Type> timeline;
        ASSERT_TRUE(timeline.FromJson(*schedule, Types));
        EXPECT_GE(timeline.GetEvents().size(), 8U);
        for (const auto& entry : timeline.GetEvents()) {
            // try_emplace keeps the date first seen for an id, so from the second sighting on this
            // compares the new date with the old one.
            const auto [found, added] = ids.try_emplace(entry->DataId(), entry->Date);
            EXPECT_EQ(found->second, entry->Date) << "an entry keeps its date";
        }
        if (day == 0)
            first = ids.size();
        const DateTime now = Time::UtcNow();
        EXPECT_GT(now, last) << "the world's clock moves with the game's";
        last = now;
        EXPECT_TRUE(timeline.IsAnyEventInTime(now)) << now.ToString();
        device.SkipDays(1);
    }
    // If day 0 showed 8 ids, at least 15 different ones must have been seen by now.
    EXPECT_GE(ids.size(), first + 7) << "four weeks on, four more weeks are planned";
}

} // namespace
} // namespace quorvel
