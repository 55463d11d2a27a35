/*
 * Checks the mapper that turns the game's state into cloud records and back, inside a running
 * game. State is written into the profile, the preferences and registered parts; GetDataUser
 * builds records from it, ToTexts makes the texts to upload, FromTexts parses a download and
 * SetDataUser writes it back. The tests cover the round trip, keys that are built only under a
 * condition, how cloud values meet local ones, and downloads that are broken in whole or in part.
 * The fixture answers the mapper's questions about changed data and notes what each part was
 * handed.
 */
#include "app/App.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "support/TempFolder.h"
#include "support/driver/Device.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using testing::ElementsAre;

/// The mapper between the cloud records and the game's own state, in the whole game with no backend of its own.
class CloudRecordsTest : public testing::Test {
protected:
    CloudRecordsTest()
    {
        device.emplace(AppOptions{.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5), .seed = 1},
                                  .withoutFeatures = {"backend"}});
        // Profile() follows the instance pointer directly, so the game has to be up before a test
        // uses it.
        device->Wait(1);
        // The mapper learns whether shop and tutorial data have changed by asking through these
        // two callbacks, which the tests steer with plain flags.
        mapper.IsShopDataChanged = [this] { return shopChanged; };
        mapper.IsTutorialDataChanged = [this] { return tutorialChanged; };
    }

    static UserProfile& Profile() { return *UserProfile::Instance(); }

    // Keeps the records' own order, which is part of what the tests compare.
    static std::vector<std::string> Keys(const CloudRecords& records)
    {
        std::vector<std::string> keys;
        for (const auto& [key, record] : records)
            keys.push_back(key);
        return keys;
    }

    /// A feature that keeps its own record, and remembers what it was handed.
    void AddPart(const std::string& key, Json record)
    {
        // Build gives the same record each time, and Apply stores what it gets under the part's
        // key, so an appliedParts that is still empty shows that no part was applied.
        RegisterCloudSavePart(owner, key,
                              {.Build = [record] { return std::optional<Json>(record); },
                               .Apply = [this, key](const Json& applied) { appliedParts[key] = applied; }});
    }

    TempFolder folder;
    std::optional<Device> device;
    QuorvelCrossGameData mapper;
    bool shopChanged = false;
    bool tutorialChanged = false;
    Lifetime owner;
    std::map<std::string, Json> appliedParts;
};

TEST_F(CloudRecordsTest, EveryKeyGoesUpAndComesBackToWhereItCameFrom)
{
    Profile().SetCurrentLevel(40);
    Profile().SetCoin(900);
    Profile().NumberHintFree() = 7;
    Profile().NumberFirecrackFree() = 2;
    Profile().BonusWordFounded() = {"oat", "tea"};
    Profile().NumberStarCollection() = 3;
    Profile().DailyChallengeCompleted() = {1, 2};
    Preferences::SetInt("RemoveAdsByPurchased", 1);
    Preferences::SetString(UserProfile::CLASSIC_SAVE_REVEAL_WORDS, "[\"oat\"]");
    Preferences::SetInt(UserProfile::CLASSIC_SAVE_LEVEL, 40);
    // Without this flag no "DailyChallenge" record is built, as the next test shows.
    Preferences::SetInt(PlayerPrefKey::TutDailyStart, 1);
    Preferences::SetString(UserProfile::CURRENT_DATE_DAILY_CHALLENGE, "2027/1/5");
    Preferences::SetString("start_bundleoffer_starter", "2027-01-04");
    Preferences::SetInt("ownoffer1", 2);
    Preferences::SetInt("TutHiddenWords", 1);
    // The blank at the end belongs to the key; without it a different preference would be set.
    Preferences::SetInt("IsShowRatingGame ", 1);
    Preferences::SetInt("DecorTutFinishedKey", 1);
    Preferences::SetString(PlayerPrefKey::AnalyticsUserPseudoIdKey, "pseudo-7");
    // The shop and tutorial records are built only while they are reported as changed.
    shopChanged = tutorialChanged = true;
    const Json quest = *Json::Parse(R"({"CurrentMissionType":1,"IndexMissionSet":2,"DateStartQuest":"2027/1/5"})");
    AddPart("Quest", quest);
    AddPart("DecorationData", Json(Json::Object{{"Stars", Json(12)}}));
    AddPart("TournamentData", Json(Json::Object{{"Score", Json(5)}}));
    AddPart("WordRaceData", Json(Json::Object{{"Score", Json(6)}}));
    AddPart("PiggyBankData", Json(Json::Object{{"Coins", Json(70)}}));
    AddPart("BattlePassData", Json(Json::Object{{"Keys", Json(8)}}));
    AddPart("WeeklyEvent", Json(Json::Object{{"Round", Json(3)}}));

    std::vector<std::string> asked = {"GameClassic",   "DailyChallenge", "Quest",          "WeeklyEvent",
                                      "ShopData",      "TutorialData",   "DecorationData", "MoleEventData",
                                      "PiggyBankData", "TournamentData", "WordRaceData",   "BattlePassData",
                                      "AnalyticsData", "Unknown"};
    const UserDataMap texts = QuorvelCrossGameData::ToTexts(mapper.GetDataUser(asked));
    // "Unknown" stands last in the list, so dropping it leaves exactly the keys expected in the
    // upload.
    asked.pop_back();
    std::vector<std::string> sent;
    for (const auto& [key, text] : texts)
        sent.push_back(key);
    EXPECT_EQ(sent, asked) << "every known key, in the order asked, and no other";
    // No part is registered under this key, and its record still goes up, with nothing but a
    // version.
    EXPECT_EQ(texts.find("MoleEventData")->second, R"({"Version":2})");
    EXPECT_EQ(texts.find("AnalyticsData")->second, R"({"UserPseudoId":"pseudo-7"})");
    // The part's own record is wrapped under an inner name on the way up. The part gets it back
    // without that wrapper, since "Score" is read directly from it below.
    EXPECT_EQ(texts.find("TournamentData")->second, R"({"TournamentDataIns":{"Score":5}})");
    // Only the current level was set, yet the highest level reads 40 as well. The match also pins
    // the order of the three fields.
    EXPECT_THAT(texts.find("GameClassic")->second,
                testing::HasSubstr(R"("CurrentLevel":40,"HighestLevel":40,"Coin":900)"));

    // Another device's state, then the download.
    Profile().SetCurrentLevel(1);
    Profile().SetHighestLevel(1);
    Profile().SetCoin(80);
    Profile().NumberHintFree() = 0;
    Profile().BonusWordFounded().clear();
    Profile().NumberStarCollection() = 0;
    Preferences::DeleteAll();
    // An explicit 0 makes the download overwrite a value and not just fill a gap.
    Preferences::SetInt(PlayerPrefKey::TutDailyStart, 0);
    UserDataMap downloaded = texts;
    // The restore has to work without this record, although it was part of the upload.
    downloaded.erase("AnalyticsData");
    // The extra field marks this text as the downloaded one, since the record built above held
    // only the version.
    downloaded["MoleEventData"] = R"({"Version":2,"Moles":1})";
    const Result<CloudRecords> records = QuorvelCrossGameData::FromTexts(downloaded);
    ASSERT_TRUE(records) << records.Message();
    mapper.SetDataUser(*records);

    EXPECT_EQ(Profile().HighestLevel(), 40);
    EXPECT_EQ(Profile().CurrentLevel(), 40);
    EXPECT_EQ(Profile().Coin(), 900);
    EXPECT_EQ(Profile().NumberHintFree(), 7);
    EXPECT_EQ(Profile().NumberFirecrackFree(), 2);
    EXPECT_THAT(Profile().BonusWordFounded(), ElementsAre("oat", "tea"));
    EXPECT_EQ(Profile().NumberStarCollection(), 3);
    EXPECT_THAT(Profile().DailyChallengeCompleted(), ElementsAre(1, 2));
    EXPECT_EQ(Preferences::GetInt("RemoveAdsByPurchased"), 1);
    EXPECT_EQ(Preferences::GetString(UserProfile::CLASSIC_SAVE_REVEAL_WORDS), "[\"oat\"]");
    EXPECT_EQ(Preferences::GetInt(UserProfile::CLASSIC_SAVE_LEVEL), 40);
    EXPECT_EQ(Preferences::GetString(UserProfile::CURRENT_DATE_DAILY_CHALLENGE), "2027/1/5");
    EXPECT_EQ(Preferences::GetString("start_bundleoffer_starter"), "2027-01-04");
    EXPECT_EQ(Preferences::GetInt("ownoffer1"), 2);
    EXPECT_EQ(Preferences::GetInt("TutHiddenWords"), 1);
    EXPECT_EQ(Preferences::GetInt("IsShowRatingGame "), 1);
    EXPECT_EQ(Preferences::GetInt("DecorTutFinishedKey"), 1);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::TutDailyStart), 1) << "the tutorial flags come back";
    EXPECT_EQ(appliedParts["Quest"]["IndexMissionSet"].AsInteger(), 2);
    EXPECT_EQ(*appliedParts["DecorationData"]["Stars"].AsInteger(), 12);
    EXPECT_EQ(*appliedParts["TournamentData"]["Score"].AsInteger(), 5);
    EXPECT_EQ(*appliedParts["WordRaceData"]["Score"].AsInteger(), 6);
    EXPECT_EQ(*appliedParts["PiggyBankData"]["Coins"].AsInteger(), 70);
    EXPECT_EQ(*appliedParts["BattlePassData"]["Keys"].AsInteger(), 8);
    // This part gets two downloaded records in one object, each as its text and not as parsed
    // JSON: "WeeklyEvent" holds {"Round":3}, and "MoleEventData" the text that was put into the
    // download.
    EXPECT_EQ(*appliedParts["WeeklyEvent"]["WeeklyEvent"].AsText(), R"({"Round":3})");
    EXPECT_EQ(*appliedParts["WeeklyEvent"]["MoleEventData"].AsText(), R"({"Version":2,"Moles":1})");
}

TEST_F(CloudRecordsTest, ConditionalKeysAreLeftOutUntilTheirConditionHolds)
{
    const std::vector<std::string> keys = {"DailyChallenge", "ShopData", "TutorialData", "Quest", "TournamentData"};
    EXPECT_TRUE(mapper.GetDataUser(keys).empty()) << "no daily challenge yet, nothing dirty, no feature registered";
    Preferences::SetInt(PlayerPrefKey::TutDailyStart, 1);
    shopChanged = true;
    EXPECT_EQ(Keys(mapper.GetDataUser(keys)), (std::vector<std::string>{"DailyChallenge", "ShopData"}));
    tutorialChanged = true;
    // An empty optional from Build means that there is nothing to save, so "Quest" stays out
    // although it is now registered. "TournamentData" stays out because no part is registered for
    // it.
    RegisterCloudSavePart(owner, "Quest", {.Build = [] { return std::optional<Json>(); }});
    EXPECT_EQ(Keys(mapper.GetDataUser(keys)), (std::vector<std::string>{"DailyChallenge", "ShopData", "TutorialData"}))
        << "quests with nothing to save give no record";
}

TEST_F(CloudRecordsTest, CloudCoinsReplaceTheBalanceAndAreEarnedFromTheCloud)
{
    Profile().SetCoin(80);
    std::vector<std::pair<std::string, int>> earned;
    GameE().VirtualCurrencyEarn.Add(owner, [&](const std::string& from, const std::string&, int amount, int, int) {
        earned.emplace_back(from, amount);
    });
    // The balance goes from 80 to 500 and the event carries the full 500, not the difference of
    // 420, because the cloud amount replaces the local one.
    mapper.SetDataUser(*QuorvelCrossGameData::FromTexts({{"GameClassic", R"({"Coin":500,"HighestLevel":3})"}}));
    EXPECT_EQ(Profile().Coin(), 500);
    EXPECT_THAT(earned, ElementsAre(std::pair<std::string, int>("Cloud", 500)));

    // A record that no play could have produced never leaves a negative balance.
    mapper.SetDataUser(*QuorvelCrossGameData::FromTexts(
        {{"GameClassic", R"({"Coin":-50,"NumberHintFree":-3,"CurrentLevel":-2,"HighestLevel":3})"}}));
    // The lower bounds differ: coins of -50 and hints of -3 become 0, while a current level of -2
    // becomes 1.
    EXPECT_EQ(Profile().Coin(), 0);
    EXPECT_EQ(Profile().NumberHintFree(), 0);
    EXPECT_EQ(Profile().CurrentLevel(), 1);
}

TEST_F(CloudRecordsTest, APurchasedRemovalOfAdsStaysWhicheverSideHasIt)
{
    // The kept value is 1 when either side has 1, so a cloud record without the purchase cannot
    // take it away. The first entry names the tuple type because the bare braces after it have no
    // type of their own to deduce from.
    for (const auto& [local, cloud, kept] : {std::tuple{1, 0, 1}, {0, 1, 1}, {0, 0, 0}}) {
        Preferences::SetInt("RemoveAdsByPurchased", local);
        // With 1 in the cloud, the doubled braces come out as {"IsRemoveAds":1,"HighestLevel":3}.
        mapper.SetDataUser(*QuorvelCrossGameData::FromTexts(
            {{"GameClassic", fmt::format(R"({{"IsRemoveAds":{},"HighestLevel":3}})", cloud)}}));
        EXPECT_EQ(Preferences::GetInt("RemoveAdsByPurchased"), kept) << local << " here, " << cloud << " in the cloud";
    }
}

TEST_F(CloudRecordsTest, ADownloadWithoutSoundProgressIsNoDataAndBrokenRecordsLeaveTheirFeatureAlone)
{
    // The cases are an empty download, one that lacks "GameClassic", one whose text breaks off,
    // and one that is valid JSON but has text where Coin needs a number.
    for (const UserDataMap& broken : {UserDataMap{}, UserDataMap{{"ShopData", "{}"}}, UserDataMap{{"GameClassic", "{"}},
                                      UserDataMap{{"GameClassic", R"({"Coin":"many"})"}}}) {
        EXPECT_FALSE(QuorvelCrossGameData::FromTexts(broken)) << "no sound \"GameClassic\", no data";
    }

    // Registered so that a tournament record applied by mistake would show up in appliedParts.
    AddPart("TournamentData", Json{});
    Preferences::SetString("start_bundleoffer_starter", "kept");
    // Beside a sound "GameClassic", bad entries are dropped one by one: the shop text is no JSON,
    // the tournament text breaks off, and "Somebody" is no known key. Two of the five remain.
    const Result<CloudRecords> records =
        QuorvelCrossGameData::FromTexts({{"GameClassic", R"({"HighestLevel":9})"},
                                         {"ShopData", "not json"},
                                         {"TournamentData", R"({"TournamentDataIns":)"},
                                         {"WeeklyEvent", R"({"Round":1})"},
                                         {"Somebody", "{}"}});
    ASSERT_TRUE(records);
    EXPECT_EQ(Keys(*records), (std::vector<std::string>{"GameClassic", "WeeklyEvent"}));
    // Registered before the restore, so that only the lack of the mole record, and not the lack of
    // a part, can keep Apply from running.
    AddPart("WeeklyEvent", Json{});
    mapper.SetDataUser(*records);
    EXPECT_EQ(Profile().HighestLevel(), 9);
    EXPECT_EQ(Preferences::GetString("start_bundleoffer_starter"), "kept");
    EXPECT_TRUE(appliedParts.empty()) << "a weekly event without its mole record changes nothing";
}

} // namespace
} // namespace quorvel
