/*
 * Runs a manager of timed events through its life: choosing an event from a schedule, waiting for
 * its pictures, keeping state on disk and resuming after a restart. The test manager replaces
 * clock, asset cache, download and cloud, so a test moves time by setting a field and calls the
 * check itself. The state must have been loaded in a step before a check does anything. Two kinds
 * of playing data are covered: one remembers the event's id, the other a full copy of it.
 */
#include "utils/features/FeatureManagement.h"

#include "support/EngineTest.h"

namespace quorvel::CustomUtils::FeatureManagement {
namespace {

using namespace TimelineConfigV2;

class TestType : public EventType<TestType> {
protected:
    void applySerializeDataFromDefaultConfig(const TestType&) override {}
};
class TestEvent : public EventConfig<TestType> {};

// The saved state, with a score beside the playing data to show that fields of a feature's own are
// kept.
template <class TPlayingData>
struct TestData {
    TPlayingData PlayingData;
    int Score = 0;

    // Lists the fields for reading and writing JSON; the saved text has them in this order.
    BOOST_DESCRIBE_CLASS(TestData, (), (PlayingData, Score), (), ())
};

// Counts calls and answers from plain fields, so that a test decides what the feature sees. The
// playing data is a parameter because the two kinds resume in different ways.
template <class TPlayingData>
class TestManager
    : public FeatureManagement<TestManager<TPlayingData>, TestEvent, TestType, TestData<TPlayingData>, TPlayingData> {
public:
    DateTime now{2024, 5, 2, 12};
    bool waitForOld = false;
    bool cached = false;
    // Handed out by the latest download request; a test raises it to end that download.
    std::shared_ptr<Wrapper<bool>> download;
    int downloads = 0;
    int cloudSaves = 0;
    int checks = 0;

    // `this->` is needed because Data comes from a base class that depends on the template
    // parameter.
    TestData<TPlayingData>& State() { return *this->Data; }
    using FeatureManagement<TestManager, TestEvent, TestType, TestData<TPlayingData>, TPlayingData>::_isRefreshing;

protected:
    DateTime Now() const override { return now; }
    bool needWaitForOldEvent() override { return waitForOld; }
    std::string localDataPath() const override { return "WeeklyEvents/state.json"; }
    void saveCloudData() override { ++cloudSaves; }
    bool CheckAssetCache(const TestType&) override { return cached; }
    std::shared_ptr<const Wrapper<bool>> DownloadAsset(const TestType&) override
    {
        // Gives back an unraised flag, which keeps the check waiting until the test sets it.
        ++downloads;
        download = std::make_shared<Wrapper<bool>>();
        return download;
    }
    // Follows `cached` and not the download, so a download can end without the pictures being
    // ready.
    bool IsEventTypeAssetReady(const TestType&) const override { return cached; }
    std::string LogString(const std::string& input) const override { return "[Test] " + input; }
    void checkAfterRefreshSchedule() override { ++checks; }
    void checkBeforeRefreshSchedule() override {}
};

// "a" runs for 48 hours and is announced 24 hours ahead; "b" runs for 24 hours without notice.
const std::string Types = R"({"Configs": [{"EventId": "a", "Enable": true, "Duration": 48, "NotifyDuration": 24},
    {"EventId": "b", "Enable": true, "Duration": 24}]})";

std::string Schedule(std::string_view entries)
{
    return R"({"Schedules": [)" + std::string(entries) + "]}";
}

class FeatureManagementTest : public EngineTest {
protected:
    template <class TPlayingData = FeaturePlayingData<TestEvent, TestType>>
    TestManager<TPlayingData>& Make(std::string_view entries)
    {
        auto& manager = Scene::Root().AddChild<TestManager<TPlayingData>>("Manager");
        // The schedule has to be there before the step in which the manager starts and loads its
        // state.
        manager.TimelineConfig.FromJson(Schedule(entries), {Types});
        Step();
        return manager;
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : Logged(Log::Channel::Info)) {
            if (line.starts_with("[Test] "))
                lines.push_back(line.substr(7));
        }
        return lines;
    }
};

TEST_F(FeatureManagementTest, AStoredEventGoesOnWhileInTimeAndGivesWayOnceEnded)
{
    // "a" is announced from 2 May, runs from 3 May and ends as 5 May begins; "b" takes up 6 May.
    // The clock starts at noon on 2 May.
    auto& manager = Make(R"({"Date": "2024/05/03", "EventId": "a"}, {"Date": "2024/05/06", "EventId": "b"})");
    // With the pictures cached, a check ends within its own call and the results can be read at
    // once.
    manager.cached = true;
    manager.CheckTimelineEvent();
    ASSERT_TRUE(manager.PlayingEvent());
    EXPECT_EQ(manager.PlayingData().DataId, "a_20240503") << "taken while it is announced";
    EXPECT_TRUE(manager.IsEventReady());
    EXPECT_EQ(manager.GetTimeUntilEventStart(), TimeSpan::FromHours(12));

    manager.now = DateTime(2024, 5, 4);
    manager.CheckTimelineEvent();
    ASSERT_TRUE(manager.PlayingEvent());
    EXPECT_EQ(manager.PlayingEvent()->DataId(), "a_20240503");
    EXPECT_THAT(Lines(), testing::Contains("Continuing last event a_20240503"));

    // "a" is over and "b" has been running for an hour, so the stored id must change.
    manager.now = DateTime(2024, 5, 6, 1);
    manager.CheckTimelineEvent();
    EXPECT_EQ(manager.PlayingData().DataId, "b_20240506") << "a fresh state for the event in time";

    manager.now = DateTime(2024, 5, 9);
    manager.CheckTimelineEvent();
    EXPECT_FALSE(manager.PlayingEvent());
    EXPECT_EQ(Lines().back(), "_isRefreshing = false");
    EXPECT_THAT(Lines(), testing::Contains("Not in schedule"));
    // One for each check so far, including the one that found no event.
    EXPECT_EQ(manager.checks, 4);

    manager.waitForOld = true;
    // The id is put in by hand; the schedule still has the entry, so the ended event can be found
    // by it.
    manager.State().PlayingData.DataId = "b_20240506";
    manager.CheckTimelineEvent();
    ASSERT_TRUE(manager.PlayingEvent());
    EXPECT_EQ(manager.PlayingEvent()->DataId(), "b_20240506") << "the ended event stays while the feature waits";
}

TEST_F(FeatureManagementTest, ACheckWaitsForThePicturesAndASecondOneDuringTheWaitDoesNothing)
{
    auto& manager = Make(R"({"Date": "2024/05/02", "EventId": "b"})");
    manager.CheckTimelineEvent();
    // Set while the check waits for the download, and what turns the second check away.
    EXPECT_TRUE(manager._isRefreshing);
    EXPECT_EQ(manager.downloads, 1);
    manager.CheckTimelineEvent();
    EXPECT_EQ(manager.downloads, 1);
    EXPECT_EQ(Lines().back(), "_isRefreshing, return");
    // Passing frames alone must not end the wait.
    Step(3);
    EXPECT_TRUE(manager._isRefreshing);
    manager.download->Value = true;
    Step(2);
    EXPECT_FALSE(manager._isRefreshing);
    // `cached` is still false, so the finished download counts as failed.
    EXPECT_THAT(Lines(), testing::Contains("b IsAssetReady: False"));
    EXPECT_FALSE(manager.IsEventReady()) << "pictures that failed leave the event not ready";
}

TEST_F(FeatureManagementTest, TheStateIsWrittenOnlyWhenChangedAndWhenTheAppLeaves)
{
    auto& manager = Make(R"({"Date": "2024/05/02", "EventId": "b"})");
    manager.cached = true;
    manager.CheckTimelineEvent();
    manager.State().Score = 7;
    // Asks for a save, but the file is not written until the app is paused.
    manager.SaveData();
    engine->SetPaused(false);
    EXPECT_FALSE(FileUtils::Exists("WeeklyEvents/state.json")) << "returning to the foreground saves nothing";
    engine->SetPaused(true);
    EXPECT_EQ(manager.cloudSaves, 1);
    // Writing clears the mark of a change, which is why the second pause below saves nothing.
    EXPECT_FALSE(manager.IsDataChanged());
    EXPECT_EQ(FileUtils::Read("WeeklyEvents/state.json"), R"({"PlayingData":{"DataId":"b_20240502"},"Score":7})");
    engine->SetPaused(false);
    engine->SetPaused(true);
    EXPECT_EQ(manager.cloudSaves, 1) << "nothing changed";

    // The file outlives the restart, and the new manager reads its score from it.
    Restart();
    auto& again = Make(R"({"Date": "2024/05/02", "EventId": "b"})");
    EXPECT_EQ(again.State().Score, 7);
    // Written after the manager has loaded its state, so the broken text is first met by the one
    // built after the next restart.
    ASSERT_TRUE(FileUtils::Write("WeeklyEvents/state.json", "{broken"));
    Restart();
    EXPECT_EQ(Make("").State().Score, 0) << "a state that does not read is a fresh one";
}

TEST_F(FeatureManagementTest, AStoredCopyGoesOnAfterItsEntryLeftTheSchedule)
{
    using Kept = FeaturePlayingData2<TestEvent, TestType>;
    {
        // The inner block ends the use of this manager before the restart; just its saved file is
        // needed afterwards.
        auto& manager = Make<Kept>(R"({"Date": "2024/05/02", "EventId": "b"})");
        manager.cached = true;
        manager.CheckTimelineEvent();
        manager.SaveData();
        engine->SetPaused(true);
    }
    Restart();
    // The new schedule knows nothing of "b", so the event found below can come from the stored
    // copy alone.
    auto& manager = Make<Kept>(R"({"Date": "2024/06/01", "EventId": "a"})");
    manager.cached = true;
    // Eight in the evening is still within the 24 hours of "b", which began at midnight.
    manager.now = DateTime(2024, 5, 2, 20);
    manager.CheckTimelineEvent();
    ASSERT_TRUE(manager.PlayingEvent());
    EXPECT_EQ(manager.PlayingEvent()->DataId(), "b_20240502");
    EXPECT_EQ(manager.PlayingEvent()->EndDate, DateTime(2024, 5, 3));
}

TEST_F(FeatureManagementTest, AStoredCopyInTimeGoesOnWhateverItsTypeSaysOfBeingOn)
{
    // Only the dates decide: an event begun goes on although its type is switched off and another one is in time.
    using Kept = FeaturePlayingData2<TestEvent, TestType>;
    // "a" is in time as well, so a manager that ignored the stored copy would pick it.
    auto& manager = Make<Kept>(R"({"Date": "2024/05/02", "EventId": "a"})");
    manager.cached = true;
    Result<Kept> stored = FromJson<Kept>(R"({"DataId": "b_20240502", "PlayingEvent": {
        "EventConfig": {"Date": "2024/05/02", "EventId": "b"},
        "EventType": {"EventId": "b", "Enable": false, "Duration": 24}}})");
    ASSERT_TRUE(stored) << stored.Message();
    // Puts the copy straight into the loaded state, without going through a file.
    manager.State().PlayingData = *std::move(stored);
    manager.now = DateTime(2024, 5, 2, 20);
    manager.CheckTimelineEvent();
    ASSERT_TRUE(manager.PlayingEvent());
    EXPECT_EQ(manager.PlayingEvent()->DataId(), "b_20240502");
    EXPECT_THAT(Lines(), testing::Contains("Continuing last event b_20240502"));
}

TEST_F(FeatureManagementTest, TheSavedStateKeepsThePlayedEntryAndItsType)
{
    using Kept = FeaturePlayingData2<TestEvent, TestType>;
    using Saved = FeatureData<Kept, TestEvent, TestType>;
    // The type brings a start time of 06:00 and 30 hours, which lead to noon on the next day.
    Result<Saved> read = FromJson<Saved>(R"({"PlayingData": {"DataId": "b_20240502-0600", "PlayingEvent": {
        "EventConfig": {"Date": "2024/05/02", "EventId": "b"},
        "EventType": {"EventId": "b", "Enable": true, "Duration": 30, "StartTime": "06:00"}}}})");
    ASSERT_TRUE(read) << read.Message();
    Saved saved = *std::move(read);
    // An empty schedule, so whatever is found comes from the copy.
    TimelineConfig<TestEvent, TestType> empty;
    const auto event = saved.PlayingData.GetEvent(empty);
    ASSERT_TRUE(event) << "the copy stands without the schedule";
    EXPECT_EQ(event->StartDate, DateTime(2024, 5, 2, 6)) << "the stored type's start time";
    EXPECT_EQ(event->EndDate, DateTime(2024, 5, 3, 12));
    EXPECT_TRUE(event->IsEventTypeReady());

    Result<Saved> mismatched = FromJson<Saved>(R"({"PlayingData": {"PlayingEvent": {
        "EventConfig": {"Date": "2024/05/02", "EventId": "b"}, "EventType": {"EventId": "a", "Enable": true}}}})");
    // Reading succeeds, since the JSON is well formed; the mismatch is found when the data is
    // asked whether it holds anything.
    ASSERT_TRUE(mismatched);
    EXPECT_FALSE(Saved(*mismatched).PlayingData.IsContainsData()) << "an entry and a type of two ids hold nothing";
    Result<Saved> badDate = FromJson<Saved>(R"({"PlayingData": {"PlayingEvent": {
        "EventConfig": {"Date": "someday", "EventId": "b"}, "EventType": {"EventId": "b"}}}})");
    ASSERT_TRUE(badDate);
    EXPECT_FALSE(Saved(*badDate).PlayingData.IsContainsData()) << "a copy that cannot be rebuilt holds nothing";

    // Pins the names and the order of the fields in a saved file, including those left at their
    // defaults.
    const Saved fresh;
    EXPECT_EQ(ToJson(fresh), R"({"PlayingData":{"DataId":"","PlayingEvent":{"EventConfig":{"Date":"","EventId":""},)"
                             R"("EventType":{"EventId":"","Enable":false,"Duration":0,"NotifyDuration":0,)"
                             R"("StartTime":"","AssetFolder":"","AssetVersion":""}}}})")
        << "a fresh state holds an empty entry and an empty type";
}

TEST_F(FeatureManagementTest, NothingHappensBeforeTheStateIsLoaded)
{
    // Built without Make, which would take the step that loads the state; the check must return
    // before it logs or marks itself as running.
    auto& manager = Scene::Root().AddChild<TestManager<FeaturePlayingData<TestEvent, TestType>>>("Manager");
    manager.CheckTimelineEvent();
    EXPECT_FALSE(manager._isRefreshing);
    EXPECT_TRUE(Lines().empty());
}

} // namespace
} // namespace quorvel::CustomUtils::FeatureManagement
