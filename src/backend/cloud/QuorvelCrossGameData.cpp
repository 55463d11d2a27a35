/*
 * Moves player progress between the game's live state and the records of the cloud save. Going up,
 * GetDataUser gathers values from the profile, the preferences and the parts that features
 * registered, and ToTexts turns the records into JSON texts. Coming down, FromTexts parses the
 * texts into typed records and SetDataUser writes them back. The helpers mostly come in Build and
 * Apply pairs that must agree on fields and keys. SetDataUser expects the types that FromTexts
 * makes: "Quest", "WeeklyEvent" and "MoleEventData" are plain Json when built, so they have to
 * pass through the texts before they can be applied.
 */
#include "backend/cloud/QuorvelCrossGameData.h"

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/profile/UserProfile.h"
#include "utils/logging/LogStrings.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace quorvel {
namespace {

// A feature's callbacks together with the lifetime they depend on. The reference is what tells
// FindPart whether the callbacks may still be called.
struct RegisteredPart {
    CloudSavePart part;
    Ref<const Lifetime> owner;
};

std::map<std::string, RegisteredPart>& Parts()
{
    return PerRun<std::map<std::string, RegisteredPart>>();
}

// Gives none both for a key that was never registered and for one whose owner is gone; the stale
// entry stays in the map and is merely passed over. The pointer leads into the map, where adding
// other keys does not move it, but registering the same key again overwrites the part it points
// to.
const CloudSavePart* FindPart(const std::string& key)
{
    const auto found = Parts().find(key);
    return found != Parts().end() && found->second.owner ? &found->second.part : nullptr;
}

// No part, a part without a Build callback and a Build with nothing to save all come out as none,
// so callers need a single check.
std::optional<Json> BuildPart(const std::string& key)
{
    const CloudSavePart* part = FindPart(key);
    return part && part->Build ? part->Build() : std::nullopt;
}

void ApplyPart(const std::string& key, const Json& record)
{
    // A null record means that the cloud held nothing for this feature. Passing it on would let an
    // absent value replace what the feature has now.
    if (record.IsNull())
        return;
    if (const CloudSavePart* part = FindPart(key); part && part->Apply)
        part->Apply(record);
}

// The tutorial flags: the record's field and its preference.
struct TutorialFlag {
    // A pointer to member, so that one loop can read or write whichever field the row names.
    int QCTutorialData::*field;
    const char* key;
};
// BuildTutorial and ApplyTutorial both walk this table, so a new flag needs just one row here. The
// key is the stored preference name and can differ from the field, as with TutBonusWords under
// "TutHiddenWords"; changing a key cuts players off from the value they already have.
const TutorialFlag TutorialFlags[] = {
    {&QCTutorialData::TutBasicControl, "TutBasicControl"},
    {&QCTutorialData::TutShuffleAndHint, "TutShuffleAndHint"},
    {&QCTutorialData::TutBonusWords, "TutHiddenWords"},
    {&QCTutorialData::TutBullseye, "TutBullseye"},
    {&QCTutorialData::TutFirecracker, "TutFirecracker"},
    {&QCTutorialData::TutShopRemoveAds, "TutShopRemoveAds"},
    {&QCTutorialData::IsShowRating, "IsShowRatingGame "},
    {&QCTutorialData::TutBee, "TutBee"},
    {&QCTutorialData::FirstTimeRW, "FirstTimeReward"},
    {&QCTutorialData::TutChallengeWord, "TutChallengeWord"},
    {&QCTutorialData::TutDailyStart, "TutDailyStart"},
    {&QCTutorialData::TutDaily2, "TutDaily2"},
    {&QCTutorialData::TutDaily3, "TutDaily3"},
    {&QCTutorialData::TutDaily4, "TutDaily4"},
    {&QCTutorialData::TutDaily5, "TutDaily5"},
    {&QCTutorialData::TutVarBFirstTime, "FirstTimeTutorialButtonMissionVarBKey"},
    {&QCTutorialData::TutVarBCompleted, "daily_quest_varB_complete_key"},
    {&QCTutorialData::TutVarBFirstClaim, "FirstTimeTutorialClaimMissionVarBKey"},
};

// The shop's text preferences. They are kept apart from the counts because a pointer to member is
// tied to the field's type, and each type has its own preference getter and setter.
struct ShopText {
    std::string QCShopData::*field;
    const char* key;
};
const ShopText ShopTexts[] = {
    {&QCShopData::TimeStartStarterKit, "start_bundleoffer_starter"},
    {&QCShopData::TimeStartRemoveAdsOffer, "start_bundleadsoffer599"},
    {&QCShopData::TimeStartDoubleCoin, "start_bundleoffer1"},
    {&QCShopData::TimeStartWelcome, "start_bundleoffer_welcome"},
};
struct ShopCount {
    int QCShopData::*field;
    const char* key;
};
// Shares its rule with the texts above: BuildShop and ApplyShop go through the same rows, so a
// value returns to the key it was read from.
const ShopCount ShopCounts[] = {
    {&QCShopData::NumPurchasedStarterKit, "ownoffer_starter"},
    {&QCShopData::NumPurchaseRemoveAdsOffer, "ownadsoffer599"},
    {&QCShopData::NumPurchaseDoubleCoin, "ownoffer1"},
    {&QCShopData::NumPurchasedWelcome, "ownoffer_welcome"},
};

// These three preferences are read when a record is built and written when it is applied, hence
// one constant for both directions.
constexpr auto RemoveAdsByPurchased = "RemoveAdsByPurchased";
constexpr auto DecorTutFinishedKey = "DecorTutFinishedKey";
constexpr auto LeaderboardTutFinishedKey = "LeaderboardTutFinishedKey";

// Takes the preferences and the daily reward part first, since they do not need the profile.
// Without a profile the record is returned at that point, and its remaining fields keep their
// defaults.
QCMainData BuildClassic()
{
    QCMainData record;
    record.IsRemoveAds = Preferences::GetInt(RemoveAdsByPurchased);
    record.DateRateGame = Preferences::GetString(PlayerPrefKey::DateTurnOnRatingPopup);
    record.ClassicSaveRevealCharacters = Preferences::GetString(UserProfile::CLASSIC_SAVE_REVEAL_CHARACTERS);
    record.ClassicSaveRevealWords = Preferences::GetString(UserProfile::CLASSIC_SAVE_REVEAL_WORDS);
    record.SaveLevel = Preferences::GetInt(UserProfile::CLASSIC_SAVE_LEVEL);
    // The daily reward has no cloud key of its own: it travels inside the classic record, although
    // it is registered like the other parts. If the part gives none, a default Json takes its
    // place.
    record.DailyRewardData = BuildPart("DailyRewardData").value_or(Json{});
    const auto profile = UserProfile::Instance();
    if (!profile)
        return record;
    record.IsQuitInGameOver = profile->IsQuitInGameOver();
    record.NumberHintFree = profile->NumberHintFree();
    record.NumberFirecrackFree = profile->NumberFirecrackFree();
    record.NumberBulleyesFree = profile->NumberBulleyesFree();
    record.NumberBeesFree = profile->NumberBeesFree();
    record.BeesFreeEndTime = profile->BeesFreeEndTime();
    record.BrilliancePoint = profile->BrilliancePoint();
    record.BrillianceMonthly = profile->BrilliancePointMonthly();
    record.CurrentLevel = profile->CurrentLevel();
    record.HighestLevel = profile->HighestLevel();
    record.Coin = profile->Coin();
    record.Tier = profile->Tier();
    record.BonusWordFounded = profile->BonusWordFounded();
    record.HighestFinishedLevel = profile->HighestFinishedLevel();
    return record;
}

/// A record that no play could have produced, as a hand-edited one, is brought into range before it is applied.
QCMainData InRange(QCMainData record)
{
    // Amounts and points cannot be negative: a Coin of -50 becomes 0, while 50 stays as it is. The
    // record was taken by value, so the downloaded one is left unchanged.
    for (int* count :
         {&record.NumberHintFree, &record.NumberFirecrackFree, &record.NumberBulleyesFree, &record.NumberBeesFree,
          &record.BrilliancePoint, &record.BrillianceMonthly, &record.Coin, &record.Tier, &record.HighestFinishedLevel})
        *count = std::max(*count, 0);
    // Levels start at 1, so a record with 0 or less resumes at the first level.
    record.CurrentLevel = std::max(record.CurrentLevel, 1);
    // Has to follow the line above, because it compares with the corrected level. CurrentLevel 12
    // with HighestLevel 5 gives 12 for both; -3 with 0 gives 1 for both.
    record.HighestLevel = std::max(record.HighestLevel, record.CurrentLevel);
    record.BeesFreeEndTime = std::max<std::int64_t>(record.BeesFreeEndTime, 0);
    return record;
}

// Overwrites local progress with the record after InRange has corrected it. The profile's part is
// skipped when there is no profile, but the preferences and the daily reward are written either
// way.
void ApplyClassic(const QCMainData& cloud)
{
    const QCMainData record = InRange(cloud);
    if (const auto profile = UserProfile::Instance()) {
        profile->IsQuitInGameOver() = record.IsQuitInGameOver;
        profile->NumberHintFree() = record.NumberHintFree;
        profile->NumberFirecrackFree() = record.NumberFirecrackFree;
        profile->NumberBulleyesFree() = record.NumberBulleyesFree;
        profile->SetNumberBeesFree(record.NumberBeesFree);
        profile->SetBeesFreeEndTime(record.BeesFreeEndTime);
        profile->SetBrilliancePoint(record.BrilliancePoint);
        profile->BrilliancePointMonthly() = record.BrillianceMonthly;
        profile->SetCurrentLevel(record.CurrentLevel);
        profile->SetHighestLevel(record.HighestLevel);
        profile->ForceSetHighestFinishedLevel(record.HighestFinishedLevel);
        // AddCoin adds to the balance, so it is emptied first. With 300 coins here and 500 in the
        // record the player ends with 500; without the reset it would be 800.
        profile->ResetCoinToZero();
        profile->AddCoin(record.Coin, "Cloud", "Local", -1, -1, false);
        profile->Tier() = record.Tier;
        profile->BonusWordFounded() = record.BonusWordFounded;
    }
    Preferences::SetInt("dailyreward_year", record.Year);
    Preferences::SetInt("dailyreward_dayofyear", record.DayOfYear);
    // Reaches the feature only if it has registered "DailyRewardData" and the record holds
    // something other than null.
    ApplyPart("DailyRewardData", record.DailyRewardData);
    // A removal of ads that either side has bought stays.
    if (record.IsRemoveAds > 0)
        Preferences::SetInt(RemoveAdsByPurchased, record.IsRemoveAds);
    Preferences::SetString(PlayerPrefKey::DateTurnOnRatingPopup, record.DateRateGame);
    Preferences::SetString(UserProfile::CLASSIC_SAVE_REVEAL_CHARACTERS, record.ClassicSaveRevealCharacters);
    Preferences::SetString(UserProfile::CLASSIC_SAVE_REVEAL_WORDS, record.ClassicSaveRevealWords);
    Preferences::SetInt(UserProfile::CLASSIC_SAVE_LEVEL, record.SaveLevel);
}

// The date, the revealed letters and words and the resume flag come from preferences; the
// collection and completion values come from the profile and keep their defaults when there is
// none.
QCDCData BuildDailyChallenge()
{
    QCDCData record;
    record.DCCurrentDate = Preferences::GetString(UserProfile::CURRENT_DATE_DAILY_CHALLENGE);
    record.DCSaveRevealChar = Preferences::GetString(UserProfile::DAILY_CHALLENGE_SAVE_REVEAL_CHARACTERS);
    record.DCSaveRevealWords = Preferences::GetString(UserProfile::DAILY_CHALLENGE_SAVE_REVEAL_WORDS);
    record.IsResumeDC = Preferences::GetInt(UserProfile::IS_RESUME_DAILY_CHALLENGE);
    if (const auto profile = UserProfile::Instance()) {
        record.NumberStarCollection = profile->NumberStarCollection();
        record.IndexImgCollection = profile->IndexImgCollection();
        record.CurrentPictureCollection = profile->CurrentPictureCollection();
        record.DCStartYear = profile->DCStartYear();
        record.DCCompleted = profile->DailyChallengeCompleted();
        record.BonusWordFoundedDC = profile->BonusWordFoundedDailyChallenge();
    }
    return record;
}

// The mirror of BuildDailyChallenge: a field added to one has to be added to the other, or it is
// lost on the way through the cloud.
void ApplyDailyChallenge(const QCDCData& record)
{
    if (const auto profile = UserProfile::Instance()) {
        profile->NumberStarCollection() = record.NumberStarCollection;
        profile->IndexImgCollection() = record.IndexImgCollection;
        profile->CurrentPictureCollection() = record.CurrentPictureCollection;
        profile->DCStartYear() = record.DCStartYear;
        profile->DailyChallengeCompleted() = record.DCCompleted;
        profile->BonusWordFoundedDailyChallenge() = record.BonusWordFoundedDC;
    }
    Preferences::SetString(UserProfile::CURRENT_DATE_DAILY_CHALLENGE, record.DCCurrentDate);
    Preferences::SetString(UserProfile::DAILY_CHALLENGE_SAVE_REVEAL_CHARACTERS, record.DCSaveRevealChar);
    Preferences::SetString(UserProfile::DAILY_CHALLENGE_SAVE_REVEAL_WORDS, record.DCSaveRevealWords);
    Preferences::SetInt(UserProfile::IS_RESUME_DAILY_CHALLENGE, record.IsResumeDC);
}

// Fills the record purely from the two shop tables; whether it is worth uploading is decided by
// the caller, GetDataUser.
QCShopData BuildShop()
{
    QCShopData record;
    for (const auto& [field, key] : ShopTexts)
        record.*field = Preferences::GetString(key);
    for (const auto& [field, key] : ShopCounts)
        record.*field = Preferences::GetInt(key);
    return record;
}

void ApplyShop(const QCShopData& record)
{
    for (const auto& [field, key] : ShopTexts)
        Preferences::SetString(key, record.*field);
    for (const auto& [field, key] : ShopCounts)
        Preferences::SetInt(key, record.*field);
}

QCTutorialData BuildTutorial()
{
    QCTutorialData record;
    for (const auto& [field, key] : TutorialFlags)
        record.*field = Preferences::GetInt(key);
    return record;
}

// Writes every flag in the table, zeros included, so a tutorial finished here but not in the
// cloud's record counts as unfinished afterwards.
void ApplyTutorial(const QCTutorialData& record)
{
    for (const auto& [field, key] : TutorialFlags)
        Preferences::SetInt(key, record.*field);
}

template <class Record>
std::shared_ptr<IData> Parsed(const std::string& key, const std::string& text)
{
    // The caller picks the record type, since the text does not name its own. A text that fails to
    // parse is logged and becomes a null pointer, which FromTexts leaves out, or treats as an
    // error in the case of "GameClassic".
    Result<Record> read = FromJson<Record>(text);
    if (!read) {
        Log::Warning(LogStrings::CloudData(fmt::format("The cloud's {} does not read: {}", key, read.Message())));
        return nullptr;
    }
    return MakeCloudRecord(std::move(*read));
}

template <class Record>
std::shared_ptr<IData> FromPart(const std::string& key, Json Record::*field)
{
    // The record type is deduced from the member pointer: &QCTournamentData::TournamentDataIns
    // makes a QCTournamentData with the part's JSON in that field. When the part gives none, no
    // record is made at all, so GetDataUser drops the key instead of sending an empty shell.
    auto built = BuildPart(key);
    if (!built)
        return nullptr;
    Record record;
    record.*field = std::move(*built);
    return MakeCloudRecord(std::move(record));
}

template <class Record>
bool ApplyNested(const std::string& key, const std::shared_ptr<IData>& data, Json Record::*field)
{
    // The reverse of FromPart. The result says whether the data was of the expected type, not
    // whether a part was there to take it.
    const Record* record = AsCloudRecord<Record>(data);
    if (record)
        ApplyPart(key, record->*field);
    return record != nullptr;
}

template <class Record>
bool WriteAs(const std::shared_ptr<IData>& data, std::string& text)
{
    // Leaves the text untouched when the data is of another type. This is what lets ToTexts chain
    // the calls with || and stop at the first type that fits.
    if (const Record* record = AsCloudRecord<Record>(data)) {
        text = ToJson(*record);
        return true;
    }
    return false;
}

} // namespace

void RegisterCloudSavePart(const Lifetime& owner, const std::string& key, CloudSavePart part)
{
    // A second registration under the same key replaces the first one, owner included, so two
    // features must not share a key.
    Parts()[key] = RegisteredPart{std::move(part), Ref<const Lifetime>(&owner)};
}

CloudRecords QuorvelCrossGameData::GetDataUser(const std::vector<std::string>& keys)
{
    CloudRecords records;
    // Each branch either sets the record or leaves it null, and a null one is not added. That
    // covers unknown keys, failed conditions and features with nothing to save.
    for (const std::string& key : keys) {
        std::shared_ptr<IData> record;
        if (key == "GameClassic") {
            record = MakeCloudRecord(BuildClassic());
        } else if (key == "DailyChallenge") {
            // The daily challenge goes up only once its start tutorial flag is at least 1; before
            // that there is no record for the key.
            if (Preferences::GetInt(PlayerPrefKey::TutDailyStart) >= 1)
                record = MakeCloudRecord(BuildDailyChallenge());
        } else if (key == "ShopData") {
            // The callback is tested before the call because calling an empty std::function
            // throws. One that was never set counts as unchanged.
            if (IsShopDataChanged && IsShopDataChanged())
                record = MakeCloudRecord(BuildShop());
        } else if (key == "TutorialData") {
            if (IsTutorialDataChanged && IsTutorialDataChanged())
                record = MakeCloudRecord(BuildTutorial());
        } else if (key == "Quest" || key == "WeeklyEvent") {
            // Kept as the feature writes it.
            if (auto built = BuildPart(key))
                record = MakeCloudRecord(std::move(*built));
        } else if (key == "MoleEventData") {
            // A constant record that asks no feature. SetDataUser applies the weekly event only
            // when both its key and this one are present, so this supplies the second half of the
            // pair.
            record = MakeCloudRecord(Json(Json::Object{{"Version", Json(2)}}));
        } else if (key == "DecorationData") {
            // Unlike the keys that go through FromPart, this one yields a record even when the
            // feature gives nothing, because the two tutorial flags have to be saved regardless.
            QCDecorationData decoration;
            decoration.UserInfoData = BuildPart(key).value_or(Json{});
            decoration.TutorialDone = Preferences::GetInt(DecorTutFinishedKey);
            decoration.TutorialLeaderboardDone = Preferences::GetInt(LeaderboardTutFinishedKey);
            record = MakeCloudRecord(std::move(decoration));
        } else if (key == "TournamentData") {
            record = FromPart(key, &QCTournamentData::TournamentDataIns);
        } else if (key == "WordRaceData") {
            record = FromPart(key, &QCWordRaceData::WordRaceDataIns);
        } else if (key == "PiggyBankData") {
            record = FromPart(key, &QCPiggyBankData::PiggyBankDataIns);
        } else if (key == "BattlePassData") {
            record = FromPart(key, &QCBattlePassData::BattlePassData);
        } else if (key == "AnalyticsData") {
            // Goes up only: neither FromTexts nor SetDataUser has a branch for this key, so a
            // download does not change the local id.
            record = MakeCloudRecord(
                QCAnalyticsData{.UserPseudoId = Preferences::GetString(PlayerPrefKey::AnalyticsUserPseudoIdKey)});
        }
        if (record)
            records[key] = std::move(record);
    }
    // Replaces the previous set entirely, so keys that were not asked for this time are gone from
    // it. The copy holds the same record objects as the returned one, through shared pointers.
    GameData = records;
    return records;
}

void QuorvelCrossGameData::SetDataUser(const CloudRecords& gameData)
{
    // The keys are collected just for the log line below.
    std::vector<std::string> keys;
    for (const auto& [key, record] : gameData)
        keys.push_back(key);
    Log::Info(LogStrings::CloudData(fmt::format("SetDataUser, keys: {}", fmt::join(keys, ","))));

    // Filled during the loop and used after it. They point into records that gameData holds, which
    // outlive this call.
    const QCStringData* weekly = nullptr;
    const QCStringData* mole = nullptr;
    // In each branch a record of another type than expected gives a null pointer and is skipped,
    // leaving that feature's local state alone.
    for (const auto& [key, data] : gameData) {
        if (key == "GameClassic") {
            if (const auto* classic = AsCloudRecord<QCMainData>(data))
                ApplyClassic(*classic);
        } else if (key == "DailyChallenge") {
            if (const auto* challenge = AsCloudRecord<QCDCData>(data))
                ApplyDailyChallenge(*challenge);
        } else if (key == "ShopData") {
            if (const auto* shop = AsCloudRecord<QCShopData>(data))
                ApplyShop(*shop);
        } else if (key == "TutorialData") {
            if (const auto* tutorial = AsCloudRecord<QCTutorialData>(data))
                ApplyTutorial(*tutorial);
        } else if (key == "Quest") {
            if (const auto* quest = AsCloudRecord<QCDailyQuestData>(data)) {
                // The part's Apply takes Json, so the typed record is written out as text and
                // parsed again. If that parse fails, nothing is applied.
                if (const Result<Json> json = Json::Parse(ToJson(*quest)))
                    ApplyPart(key, *json);
            }
        } else if (key == "DecorationData") {
            if (const auto* decoration = AsCloudRecord<QCDecorationData>(data)) {
                // ApplyPart skips a null UserInfoData, but the two tutorial flags after it are
                // written in either case.
                ApplyPart(key, decoration->UserInfoData);
                Preferences::SetInt(DecorTutFinishedKey, decoration->TutorialDone);
                Preferences::SetInt(LeaderboardTutFinishedKey, decoration->TutorialLeaderboardDone);
            }
        } else if (key == "TournamentData") {
            ApplyNested(key, data, &QCTournamentData::TournamentDataIns);
        } else if (key == "WordRaceData") {
            ApplyNested(key, data, &QCWordRaceData::WordRaceDataIns);
        } else if (key == "PiggyBankData") {
            ApplyNested(key, data, &QCPiggyBankData::PiggyBankDataIns);
        } else if (key == "BattlePassData") {
            ApplyNested(key, data, &QCBattlePassData::BattlePassData);
        } else if (key == "WeeklyEvent") {
            weekly = AsCloudRecord<QCStringData>(data);
        } else if (key == "MoleEventData") {
            mole = AsCloudRecord<QCStringData>(data);
        }
    }
    // One part takes both texts in a single object, so it has to wait until the loop has seen both
    // keys. If only one of them arrived, neither is applied. The texts are handed over as strings,
    // for the feature to parse itself.
    if (weekly && mole)
        ApplyPart("WeeklyEvent", Json(Json::Object{{"WeeklyEvent", Json(weekly->StringData)},
                                                   {"MoleEventData", Json(mole->StringData)}}));
    Log::Info(LogStrings::CloudData("SetDataUser Done"));
}

UserDataMap QuorvelCrossGameData::ToTexts(const CloudRecords& records)
{
    UserDataMap texts;
    for (const auto& [key, data] : records) {
        std::string text;
        // Records that a feature wrote as Json are dumped directly; the others are tried against
        // one known type after another. A new record type has to join this chain, or its key is
        // skipped and not uploaded.
        if (const Json* own = AsCloudRecord<Json>(data))
            text = own->Dump();
        else if (!(WriteAs<QCMainData>(data, text) || WriteAs<QCDCData>(data, text) ||
                   WriteAs<QCShopData>(data, text) || WriteAs<QCTutorialData>(data, text) ||
                   WriteAs<QCDailyQuestData>(data, text) || WriteAs<QCDecorationData>(data, text) ||
                   WriteAs<QCTournamentData>(data, text) || WriteAs<QCWordRaceData>(data, text) ||
                   WriteAs<QCPiggyBankData>(data, text) || WriteAs<QCBattlePassData>(data, text) ||
                   WriteAs<QCStringData>(data, text) || WriteAs<QCAnalyticsData>(data, text)))
            continue;
        texts[key] = std::move(text);
    }
    return texts;
}

std::shared_ptr<IData> QuorvelCrossGameData::ReadClassic(const UserDataMap& texts)
{
    // A missing key and an empty text both give none without a warning; a text that is there but
    // does not parse is logged by Parsed.
    const auto found = texts.find("GameClassic");
    if (found == texts.end() || found->second.empty())
        return nullptr;
    return Parsed<QCMainData>("GameClassic", found->second);
}

Result<CloudRecords> QuorvelCrossGameData::FromTexts(const UserDataMap& texts)
{
    // Read before anything else, so that a download without usable progress fails as a whole and
    // cannot be applied in pieces.
    auto classic = ReadClassic(texts);
    if (!classic)
        return Error{"The cloud holds no progress that reads"};
    CloudRecords records;
    records["GameClassic"] = std::move(classic);
    // "GameClassic" comes up again here but matches no branch, so its record stays null and the
    // one stored above is kept.
    for (const auto& [key, text] : texts) {
        std::shared_ptr<IData> record;
        // These two texts are kept unparsed, because the weekly part receives them as text.
        if (key == "WeeklyEvent" || key == "MoleEventData")
            record = MakeCloudRecord(QCStringData{.StringData = text});
        else if (key == "DailyChallenge")
            record = Parsed<QCDCData>(key, text);
        else if (key == "ShopData")
            record = Parsed<QCShopData>(key, text);
        else if (key == "TutorialData")
            record = Parsed<QCTutorialData>(key, text);
        else if (key == "Quest")
            record = Parsed<QCDailyQuestData>(key, text);
        else if (key == "DecorationData")
            record = Parsed<QCDecorationData>(key, text);
        else if (key == "TournamentData")
            record = Parsed<QCTournamentData>(key, text);
        else if (key == "WordRaceData")
            record = Parsed<QCWordRaceData>(key, text);
        else if (key == "PiggyBankData")
            record = Parsed<QCPiggyBankData>(key, text);
        else if (key == "BattlePassData")
            record = Parsed<QCBattlePassData>(key, text);
        if (record)
            records[key] = std::move(record);
    }
    return records;
}

} // namespace quorvel
