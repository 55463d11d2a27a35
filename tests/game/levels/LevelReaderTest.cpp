/*
 * Starts the reader of levels under different conditions and checks which level set it takes, how
 * long it waits and what it reports. Init runs as a coroutine: depending on connection and
 * services it ends at once, after a frame or after a wait, and Inited tells when. The chosen set
 * is kept in Preferences, so within a test one Start affects the next. The fixture plays the
 * remote configuration through remoteSet and gathers the reports in order of arrival.
 */
#include "game/levels/LevelReader.h"

#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/ServicesPort.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Texts = std::vector<std::string>;

// Holds the first fetch open until a test sets Fetched.
struct SlowServices : ServicesPort, Lifetime {
    bool IsFirstFetchCompleted() const override { return Fetched; }
    bool Fetched = false;
};

class LevelReaderTest : public EngineTest {
protected:
    LevelReaderTest()
    {
        ServiceE().FBGetRemoteConfigData.Add(
            owner, [this](const std::string& key) { return IConfigValue::Of(key == "level_set_id" ? remoteSet : 0); });
        // User properties and variant changes share one list, so a test can check their order as
        // well as their content. Only the value of a property is kept.
        ServiceE().SetUserProperty.Add(owner, [this](auto&, auto& value) { reports.push_back(value); });
        GameE().OnABTLevelSetVariantChange.Add(owner, [this](int set, auto& from, auto& to, int times) {
            reports.push_back(fmt::format("{} {} {} {}", set, from, to, times));
        });
    }

    void Start(bool isNeverPlayed = true)
    {
        reader.StartRoutine(reader.Init([isNeverPlayed] { return isNeverPlayed; }));
    }

    bool HasLevelsOfSet(int set) const
    {
        return reader.GetLevelString(50) == WordList::Lines(*Resources::LoadText(LevelResources::ClassicList(set)))[50];
    }

    LevelReader& reader = Scene::Root().AddChild<LevelReader>("LevelReader");
    int remoteSet = 0;
    Texts reports;
};

TEST_F(LevelReaderTest, AnswersForTheShippedLevelsAndChapters)
{
    Start();
    // No frame has run since Start: with nothing to wait for, Init finishes inside the call.
    ASSERT_TRUE(reader.Inited());

    // The maximum is one past the last level: 2000 is in the last chapter, while asking for 2001
    // gives nothing and logs an error.
    EXPECT_EQ(reader.GetMaxLevel(), 2001);
    EXPECT_THAT(reader.GetLevel(1)->Words, ElementsAre("WHO", "HOW"));
    EXPECT_EQ(reader.GetLevelDailyChallenge(326)->NumericLevel, 326);
    EXPECT_FALSE(reader.HasBonusWorld(1));
    EXPECT_TRUE(reader.HasBonusWorld(4));

    EXPECT_EQ(reader.GetMaxChapter(), 128);
    // The pairs sit on chapter borders: 4 ends chapter 1 and 5 begins chapter 2, as 48 and 49 do
    // for 6 and 7. Level 0 belongs to no chapter and gives 0.
    for (const auto& [level, chapter] : {std::pair{0, 0}, {1, 1}, {4, 1}, {5, 2}, {48, 6}, {49, 7}, {2000, 128}})
        EXPECT_EQ(reader.GetChapterOfLevel(level), chapter) << level;
    EXPECT_EQ(reader.GetStartEndLevelOfChapter(5), std::pair(21, 32));
    EXPECT_EQ(reader.GetNumberOfLevelInChapter(4), 8);

    EXPECT_EQ(reader.GetAnswerPoint(12), reader.BrillianceConfigIns.Data.at(12).AnswerPoint);
    EXPECT_GT(reader.GetStreakPoint(12), reader.GetStreakPoint(2));
    // Indices past either end of the table earn no points instead of failing.
    EXPECT_EQ(reader.GetAnswerPoint(13) + reader.GetStreakPoint(13) + reader.GetStreakPoint(-1), 0);
    EXPECT_THAT(Logged(Log::Channel::Error), IsEmpty());

    EXPECT_FALSE(reader.GetLevel(2001));
    // The second entry is the text that could not be read, empty here because there is no such
    // line.
    EXPECT_THAT(Logged(Log::Channel::Error), ElementsAre(StartsWith("LvlReader-ErrParseNumericLvl "), ""));
}

TEST_F(LevelReaderTest, ANewPlayerGetsTheRemoteLevelSetAtEveryStart)
{
    struct Case {
        int remote;
        int used;
        Texts reports;
    };
    // The cases build on each other. An unchanged set repeats only the user property; unknown set
    // 9 is stored and reported as a change, but plays as set 0; -1 is stored without any report,
    // so the counter goes from 2 to 3 only at the last case.
    for (const auto& start : {Case{3, 3, {"3 variant_0 variant_3 1", "android_level_set_3"}},
                              Case{3, 3, {"android_level_set_3"}}, Case{9, 0, {"9 variant_3 variant_9 2"}},
                              Case{-1, 0, {}}, Case{0, 0, {"0 variant_0 variant_0 3", "level_control"}}}) {
        SCOPED_TRACE(start.remote);
        remoteSet = start.remote;
        Start();
        EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::RemoteABTFTUEKey), start.remote);
        EXPECT_TRUE(HasLevelsOfSet(start.used));
        // Takes the reports out, so the next case starts with an empty list.
        EXPECT_EQ(std::exchange(reports, {}), start.reports);
    }
}

TEST_F(LevelReaderTest, APlayerWhoHasPlayedKeepsTheStoredSet)
{
    Preferences::SetInt(PlayerPrefKey::RemoteABTFTUEKey, 2);
    remoteSet = 5;
    Start(false);

    // The remote offer of 5 is ignored, so a running game does not have its levels swapped.
    EXPECT_TRUE(HasLevelsOfSet(2));
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(LevelReaderTest, WaitsTenSecondsAtMostForTheRemoteConfiguration)
{
    SlowServices services;
    Bind<ServicesPort>(services);
    remoteSet = 4;

    Start();
    // The two runs lie on either side of the limit, 9.8 and 10.2 seconds. After the timeout the
    // remote 4 is not used, even though the handler would answer it.
    RunFor(9.8f);
    EXPECT_FALSE(reader.Inited());
    RunFor(0.4f);
    EXPECT_TRUE(reader.Inited());
    EXPECT_TRUE(HasLevelsOfSet(0));

    Start();
    RunFor(3);
    // The fetch ends well before the limit, and a single frame is then enough to go on.
    services.Fetched = true;
    Step();
    EXPECT_TRUE(HasLevelsOfSet(4));
}

TEST_F(LevelReaderTest, OfflineItTakesOneFrameAndAsksNothing)
{
    Platform().reachability = std::make_shared<LocalReachability>(false);
    remoteSet = 4;
    Start();
    EXPECT_FALSE(reader.Inited());
    Step();

    EXPECT_TRUE(reader.Inited());
    // The missing key shows that nothing was stored, so the set can still be chosen at a later
    // start.
    EXPECT_FALSE(Preferences::HasKey(PlayerPrefKey::RemoteABTFTUEKey));
}

} // namespace
} // namespace quorvel
