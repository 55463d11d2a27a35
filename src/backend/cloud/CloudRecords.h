/*
 * Defines the plain records that a cloud save is made of and the holder in which they travel. Each
 * struct is paired with a QUORVEL_RECORD list of its fields. MakeCloudRecord wraps a record behind
 * the common base IData, so that records of different types fit in one collection, and
 * AsCloudRecord gets it back when asked for the same type.
 */
#pragma once

#include "engine/data/Record.h"
#include "game/hubs/GameTypes.h"
#include "game/profile/QCInboxRewardsData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

// The records of the player's cloud save, one JSON text per key of the backend's user data. A nested record of a
// feature that keeps its own data is carried as that feature's JSON.

/// "GameClassic": the profile.
struct QCMainData {
    int IsRemoveAds = 0;
    bool IsQuitInGameOver = false;
    int NumberHintFree = 0;
    int NumberFirecrackFree = 0;
    int NumberBulleyesFree = 0;
    int NumberBeesFree = 0;
    // Has 64 bits, unlike the counts beside it, so a value above 2147483647 still fits.
    std::int64_t BeesFreeEndTime = 0;
    int BrilliancePoint = 0;
    int BrillianceMonthly = 0;
    int CurrentLevel = 0;
    // Decides the first check after a login: GameWrapper compares it with this device's highest
    // level. With 12 here and 9 on the device, the cloud's progress comes down; with 9 here and 12
    // there, the device's goes up.
    int HighestLevel = 0;
    // With HighestLevel and the counts of hints, bullseyes and firecrackers, this is what the
    // player sees when asked which progress to keep.
    int Coin = 0;
    int Tier = 0;
    std::vector<std::string> BonusWordFounded;
    Json DailyRewardData;
    int Year = 0;
    int DayOfYear = 0;
    std::string DateRateGame;
    int HighestFinishedLevel = 0;
    std::string ClassicSaveRevealCharacters;
    std::string ClassicSaveRevealWords;
    int SaveLevel = 0;
};
// The macro knows only the fields named in its list, so a field added to the struct has to be
// added here as well. The same holds for the records below.
QUORVEL_RECORD(QCMainData, IsRemoveAds, IsQuitInGameOver, NumberHintFree, NumberFirecrackFree, NumberBulleyesFree,
               NumberBeesFree, BeesFreeEndTime, BrilliancePoint, BrillianceMonthly, CurrentLevel, HighestLevel, Coin,
               Tier, BonusWordFounded, DailyRewardData, Year, DayOfYear, DateRateGame, HighestFinishedLevel,
               ClassicSaveRevealCharacters, ClassicSaveRevealWords, SaveLevel)

/// "DailyChallenge".
struct QCDCData {
    std::vector<std::string> BonusWordFoundedDC;
    std::vector<int> DCCompleted;
    std::vector<int> IndexImgCollection;
    int CurrentPictureCollection = 0;
    int NumberStarCollection = 0;
    int DCStartYear = 0;
    std::string DCCurrentDate;
    std::string DCSaveRevealChar;
    std::string DCSaveRevealWords;
    int IsResumeDC = 0;
};
QUORVEL_RECORD(QCDCData, BonusWordFoundedDC, DCCompleted, IndexImgCollection, CurrentPictureCollection,
               NumberStarCollection, DCStartYear, DCCurrentDate, DCSaveRevealChar, DCSaveRevealWords, IsResumeDC)

/// "ShopData": the offers' start times and purchase counts.
struct QCShopData {
    // The start times are carried as text and nothing here interprets or checks them; empty is the
    // default.
    std::string TimeStartStarterKit;
    int NumPurchasedStarterKit = 0;
    std::string TimeStartWelcome;
    int NumPurchasedWelcome = 0;
    std::string TimeStartRemoveAdsOffer;
    int NumPurchaseRemoveAdsOffer = 0;
    std::string TimeStartDoubleCoin;
    int NumPurchaseDoubleCoin = 0;
};
QUORVEL_RECORD(QCShopData, TimeStartStarterKit, NumPurchasedStarterKit, TimeStartWelcome, NumPurchasedWelcome,
               TimeStartRemoveAdsOffer, NumPurchaseRemoveAdsOffer, TimeStartDoubleCoin, NumPurchaseDoubleCoin)

/// "TutorialData".
struct QCTutorialData {
    int FirstTimeRW = 0;
    int TutBasicControl = 0;
    int TutShuffleAndHint = 0;
    int TutBonusWords = 0;
    int TutBullseye = 0;
    int TutFirecracker = 0;
    int TutChallengeWord = 0;
    int TutShopRemoveAds = 0;
    int IsShowRating = 0;
    int TutBee = 0;
    int TutDailyStart = 0;
    int TutDaily2 = 0;
    int TutDaily3 = 0;
    int TutDaily4 = 0;
    int TutDaily5 = 0;
    int TutVarBCompleted = 0;
    int TutVarBFirstTime = 0;
    int TutVarBFirstClaim = 0;
};
QUORVEL_RECORD(QCTutorialData, FirstTimeRW, TutBasicControl, TutShuffleAndHint, TutBonusWords, TutBullseye,
               TutFirecracker, TutChallengeWord, TutShopRemoveAds, IsShowRating, TutBee, TutDailyStart, TutDaily2,
               TutDaily3, TutDaily4, TutDaily5, TutVarBCompleted, TutVarBFirstTime, TutVarBFirstClaim)

/// "Quest".
struct QCDailyQuestData {
    int CurrentMissionType = 0;
    int IndexMissionSet = 0;
    int IndexMissionQuest = 0;
    std::string DateStartQuest;
    int RemoteMissionVar = 0;
    int CurrentVarAValue = 0;
    std::string CurrentVarBValue;
    std::string CollectedVarBValue;
};
QUORVEL_RECORD(QCDailyQuestData, CurrentMissionType, IndexMissionSet, IndexMissionQuest, DateStartQuest,
               RemoteMissionVar, CurrentVarAValue, CurrentVarBValue, CollectedVarBValue)

/// "DecorationData".
struct QCDecorationData {
    Json UserInfoData;
    int TutorialDone = 0;
    int TutorialLeaderboardDone = 0;
    // Starts at 2 where the other numbers start at 0, so a record made without setting it already
    // carries 2.
    int Version = 2;
};
QUORVEL_RECORD(QCDecorationData, UserInfoData, TutorialDone, TutorialLeaderboardDone, Version)

struct QCTournamentData {
    // One Json field wrapped in a struct of its own, as in the next three records. The separate
    // types let AsCloudRecord tell a tournament's data from a word race's, which two bare Json
    // values would not.
    Json TournamentDataIns;
};
QUORVEL_RECORD(QCTournamentData, TournamentDataIns)

struct QCWordRaceData {
    Json WordRaceDataIns;
};
QUORVEL_RECORD(QCWordRaceData, WordRaceDataIns)

struct QCBattlePassData {
    Json BattlePassData;
};
QUORVEL_RECORD(QCBattlePassData, BattlePassData)

struct QCPiggyBankData {
    Json PiggyBankDataIns;
};
QUORVEL_RECORD(QCPiggyBankData, PiggyBankDataIns)

/// A feature's own JSON, as it came from the backend ("WeeklyEvent", "MoleEventData").
struct QCStringData {
    // Held as unparsed text. Two keys share this type, so the type alone does not say whose data
    // it is; the key it is stored under does.
    std::string StringData;
};
QUORVEL_RECORD(QCStringData, StringData)

/// "AnalyticsData".
struct QCAnalyticsData {
    std::string UserPseudoId;
};
QUORVEL_RECORD(QCAnalyticsData, UserPseudoId)

/// The build that the backend's title data requires; read, never uploaded.
struct QCBackendVersion {
    std::string AndroidVersion;
    std::string IosVersion;
    bool ForceUpdate = false;
};
QUORVEL_RECORD(QCBackendVersion, AndroidVersion, IosVersion, ForceUpdate)

/// A record as the cloud save hands it around (`CloudRecords`).
template <class Record>
struct CloudRecord : IData {
    // Takes the record by value and moves it in, so a caller that passes a temporary pays for no
    // copy of its strings and lists.
    explicit CloudRecord(Record value) : Value(std::move(value)) {}
    Record Value;
};

template <class Record>
std::shared_ptr<IData> MakeCloudRecord(Record value)
{
    // The concrete type is hidden behind IData from here on; only AsCloudRecord with the same
    // Record finds it again.
    return std::make_shared<CloudRecord<Record>>(std::move(value));
}

/// The record, when `data` holds one of this type.
template <class Record>
const Record* AsCloudRecord(const std::shared_ptr<IData>& data)
{
    // A dynamic_cast of a null pointer gives null, so an empty pointer and a record of another
    // type both end as nullptr. Callers have to test the result.
    const auto* held = dynamic_cast<const CloudRecord<Record>*>(data.get());
    // The pointer is borrowed from the holder: it stays valid only while some shared_ptr keeps
    // that holder alive.
    return held ? &held->Value : nullptr;
}

} // namespace quorvel
