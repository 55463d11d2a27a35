/*
 * Decides when this device's progress may go up to the player's account and when the account's
 * progress replaces it. After a login the highest levels are compared; periodic uploads need that
 * check and a linked sign-in. Changed flags say which records are due and are set again when an
 * upload fails. A conflicting sign-in raises isComparing, which holds uploads back until the
 * choice is applied or the device's own account is back. Separately, LoginDeviceDone fetches the
 * title data and then runs the registered loaders. The remaining methods forward requests to
 * BackendController.
 */
#include "backend/cloud/GameWrapper.h"

#include "backend/BackendController.h"
#include "backend/cloud/AccountPopups.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/motion/Routine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/QuestPort.h"
#include "game/ports/TeamPort.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/WordRacePort.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/level_complete/ChapterRewardManager.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/logging/LogStrings.h"
#include "utils/timing/CustomStopwatch.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace quorvel {
namespace {

// Pairs a function with the object it works on. Callers test the owner before the call, so a
// function whose owner is gone is skipped rather than run on a dead object.
template <class F>
struct Registered {
    F function;
    Ref<const Lifetime> owner;
};

// Loaders are found by name, one for each name, while there is a single version check and a single
// compensation reader; a later registration replaces the earlier one.
struct StartUpRegistry {
    std::map<std::string, Registered<std::function<void(bool)>>> loaders;
    Registered<std::function<bool()>> versionCheck;
    Registered<std::function<void(std::function<void()>)>> compensation;
};

StartUpRegistry& StartUp()
{
    return PerRun<StartUpRegistry>();
}

// A name without a loader, or with one whose owner is gone, is passed over silently, so an absent
// feature does not stop those after it in the list.
void Load(const std::string& name, bool isLoginSuccess)
{
    const auto found = StartUp().loaders.find(name);
    if (found != StartUp().loaders.end() && found->second.owner)
        found->second.function(isLoginSuccess);
}

Ref<BackendController> Controller()
{
    return BackendController::Instance();
}

bool IsLinked()
{
    return Preferences::GetInt(BackendManager::FacebookLinkedKey) > 0 ||
           Preferences::GetInt(BackendManager::AppleLinkedKey) > 0;
}

// The running game's level is preferred over the profile's. With neither, the result is 0, so a
// cloud record of level 1 or more counts as further on.
int LocalHighestLevel()
{
    if (const auto core = GameCore::Instance())
        return core->GetHighestLevel();
    const auto profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 0;
}

} // namespace

// The name has to match one that LoadConfigs or LoadConfigsAfterCompensation asks for; under
// another name the loader is stored but not run by them.
void RegisterConfigLoader(const Lifetime& owner, const std::string& name, std::function<void(bool)> load)
{
    StartUp().loaders[name] = {std::move(load), Ref<const Lifetime>(&owner)};
}

void RegisterVersionCheck(const Lifetime& owner, std::function<bool()> isShowPopupUpdate)
{
    StartUp().versionCheck = {std::move(isShowPopupUpdate), Ref<const Lifetime>(&owner)};
}

// The reader is given a function to call when it is done with the inbox; the daily reward's loader
// waits for that call.
void RegisterCompensation(const Lifetime& owner, std::function<void(std::function<void()>)> read)
{
    StartUp().compensation = {std::move(read), Ref<const Lifetime>(&owner)};
}

std::vector<std::string> GameWrapper::AllDataKeys()
{
    // "GameClassic" must stay first, because AllDataKeysExceptClassic drops the first entry
    // without looking at its name.
    return {"GameClassic",    "DailyChallenge", "Quest",         "WeeklyEvent",    "ShopData",     "TutorialData",
            "DecorationData", "MoleEventData",  "PiggyBankData", "TournamentData", "WordRaceData", "BattlePassData"};
}

std::vector<std::string> GameWrapper::AllDataKeysExceptClassic()
{
    std::vector<std::string> keys = AllDataKeys();
    keys.erase(keys.begin());
    return keys;
}

std::vector<std::string> GameWrapper::TitleDataKeys()
{
    // These are the keys requested at start-up. A configuration whose key is not listed does not
    // arrive with that request, and GetResultTitleDataFromCloud gives an empty text for it.
    return {"monetization_config_android",
            "mo_holidayoffer_config",
            "all_feature_timeline",
            "we_bee_config",
            "we_mole_config",
            "piggy_bank_config",
            "se_tnm_config",
            "player_name",
            "se_race_config",
            "bp_pass_config",
            "wa4h_config",
            "mo_decorsale_config",
            "decoration_config",
            ChapterRewardManager::BackendConfigKey(),
            "daily_reward_v2",
            "playfab_version",
            "team_tournament_timeline",
            "se_teamtnm_config",
            "notification_config"};
}

void GameWrapper::OnRegistered()
{
    GameE().BackendCompareDataCloud.Add(*this,
                                        [](const CloudRecords& records) { UIWrapper::OpenUICloudData(records); });
    GameE().BackendSyncDataCloudDone.Add(*this, [] { UIWrapper::OpenUISyncDataCloudDone(); });
    // A login of this device's own account ends a return from a comparison.
    GameE().OnLoginDone.Add(*this, [this] {
        isReturnLoginFailed = false;
        // Only a login made while returning ends the comparison. Another login leaves isComparing
        // alone, since the player's choice may still be open.
        if (std::exchange(isReturningToDevice, false))
            isComparing = false;
    });
}

void GameWrapper::OnStart()
{
    QuorvelCrossGameDataInstance = std::make_unique<QuorvelCrossGameData>();
    // Passed as functions rather than values, so the record builder sees the flags as they are at
    // each upload, not as they were at the start.
    QuorvelCrossGameDataInstance->IsShopDataChanged = [this] { return IsShopDataChanged; };
    QuorvelCrossGameDataInstance->IsTutorialDataChanged = [this] { return IsTutorialDataChanged; };
    LoadChosenCloud();
}

// Remembers the player's choice of an account's progress in memory and in Preferences, together
// with the id of the account it belongs to. An empty optional forgets it in both places.
void GameWrapper::KeepChosenCloud(std::optional<CloudRecords> records)
{
    chosenCloud = std::move(records);
    // A choice kept now belongs to this run, so CheckDataUserFromCloudFirstLogin may apply it
    // directly. One loaded from disk has to wait until its own account is signed in.
    isChosenCloudFromLastRun = false;
    if (chosenCloud) {
        const Ref<BackendController> controller = Controller();
        chosenCloudAccount = controller ? controller->GetBackendUserId() : std::string();
        // The stored shape is an object with the account id under "Account" and, under "Records",
        // one text for each record key, such as "GameClassic".
        Json::Object kept{{"Account", chosenCloudAccount}};
        Json::Object texts;
        for (const auto& [key, text] : QuorvelCrossGameData::ToTexts(*chosenCloud))
            texts.emplace_back(key, text);
        kept.emplace_back("Records", Json(std::move(texts)));
        Preferences::SetString(ChosenCloudKey, Json(std::move(kept)).Dump());
    } else {
        chosenCloudAccount.clear();
        Preferences::DeleteKey(ChosenCloudKey);
    }
}

// Brings back a choice that an earlier run stored but did not finish applying. It is only loaded
// here; CheckDataUserFromCloud applies it once the same account has signed in.
void GameWrapper::LoadChosenCloud()
{
    if (!Preferences::HasKey(ChosenCloudKey))
        return;
    const Result<Json> kept = Json::Parse(Preferences::GetString(ChosenCloudKey));
    UserDataMap texts;
    if (kept) {
        if (const Json::Object* records = (*kept)["Records"].AsObject()) {
            for (const auto& [key, text] : *records) {
                // An entry that is not text is skipped, so one bad value does not by itself
                // discard the others.
                if (text.AsText())
                    texts[key] = *text.AsText();
            }
        }
    }
    Result<CloudRecords> records = QuorvelCrossGameData::FromTexts(texts);
    // JSON that does not parse leaves the account empty, and an empty account alone is enough to
    // drop the choice: without an owner, the records could be applied to the wrong account.
    const std::string account = kept && (*kept)["Account"].AsText() ? *(*kept)["Account"].AsText() : std::string();
    if (!records || account.empty()) {
        Log::Warning(LogStrings::CloudData("A kept choice of progress does not read and is dropped"));
        // Removed from disk too, or the same unreadable text would be met at each start.
        Preferences::DeleteKey(ChosenCloudKey);
        return;
    }
    chosenCloud = *std::move(records);
    chosenCloudAccount = account;
    isChosenCloudFromLastRun = true;
}

void GameWrapper::OnUpdate()
{
    countTime += Time::Delta();
    if (countTime <= TimeDelayUploadData)
        return;
    // Restarts from zero instead of subtracting the period, so one long frame leads to one sync
    // and not to several in a row.
    countTime = 0;
    SyncDataToCloud();
}

// Runs through its conditions in a fixed order and does one thing each period: finish a return to
// the device's account, renew the session, repeat the cloud check, or upload. Each of the first
// three leaves the upload to a later period.
void GameWrapper::SyncDataToCloud()
{
    // The client still serves the account that was compared: nothing goes up until it is back on the device's own.
    if (isReturningToDevice && std::exchange(isReturnLoginFailed, false)) {
        if (const Ref<BackendController> controller = Controller())
            controller->Login();
        return;
    }
    // A session that the server ended (at its expiry, or a sign-out) is taken up again as at a start.
    if (isLoginDeviceSuccess && !isComparing && !isReturningToDevice && Controller() &&
        !Controller()->IsLoginWithBackend()) {
        Controller()->Login();
        return;
    }
    // A check that could not read the cloud is tried again; until it succeeds, nothing of this device goes up.
    if (!IsCloudDataChecked) {
        if (!isCheckingCloudData && !isComparing && Controller() && Controller()->IsLoginWithBackend())
            CheckDataUserFromCloudFirstLogin();
        return;
    }
    // Without a linked sign-in the periodic upload does nothing, but the flags stay set, so the
    // changes are still due when a link is made.
    if (!IsLinked())
        return;
    if (isComparing)
        return;
    // Holds references to the flags, each beside its record key. With the classic and weekly event
    // flags set, the keys become GameClassic, WeeklyEvent and MoleEventData, in that order.
    const std::pair<bool&, const char*> flags[] = {
        {IsShopDataChanged, "ShopData"},
        {IsQuestDataChanged, "Quest"},
        {IsDCDataChanged, "DailyChallenge"},
        {IsClassicDataChanged, "GameClassic"},
        {IsTutorialDataChanged, "TutorialData"},
        {IsDecorationDataChanged, "DecorationData"},
        {IsPiggyBankDataChanged, "PiggyBankData"},
        {IsTournamentDataChanged, "TournamentData"},
        {IsWordRaceDataChanged, "WordRaceData"},
        {IsBattlePassDataChanged, "BattlePassData"},
        {IsWeeklyEventDataChanged, "WeeklyEvent"},
        // The weekly event's record is read back only beside this one.
        {IsWeeklyEventDataChanged, "MoleEventData"},
    };
    for (const auto& [flag, key] : flags) {
        // A key may already be waiting in listKeyUpload; the search keeps it from being sent twice
        // in one upload.
        if (flag && std::ranges::find(listKeyUpload, key) == listKeyUpload.end())
            listKeyUpload.emplace_back(key);
    }
    if (listKeyUpload.empty())
        return;
    // The list is emptied before the upload begins, so keys that are added while the answer is
    // pending start a new list.
    std::vector<std::string> keys = std::exchange(listKeyUpload, {});
    Upload(
        keys,
        [this, keys](bool isSuccess) {
            // The callback holds its own copy of the keys, because the answer may come after this
            // method has returned.
            if (!isSuccess)
                RestoreChanged(keys);
        },
        true);
}

// Turns the records of the given keys into texts and sends them. With clearFlags the changed flags
// go down between building and sending; the result reaches the caller through done.
void GameWrapper::Upload(const std::vector<std::string>& keys, std::function<void(bool)> done, bool clearFlags)
{
    const Ref<BackendController> controller = Controller();
    std::optional<UserDataMap> texts;
    // Built while the flags still say which of the shop and tutorial records are due.
    if (QuorvelCrossGameDataInstance && controller)
        texts = QuorvelCrossGameData::ToTexts(QuorvelCrossGameDataInstance->GetDataUser(keys));
    // Cleared before the records are sent: a failure, which may be told at once, sets again those that did not go.
    if (clearFlags)
        ResetAllKeyChanged();
    // Nothing could be built, yet the flags may just have been cleared. Reporting false lets the
    // caller's RestoreChanged set them again, so the change is not lost.
    if (!texts) {
        if (done)
            done(false);
        return;
    }
    controller->UploadDataUserToCloud(*texts, std::move(done));
}

// Only raises flags and never lowers one, so a change made while the failed upload was on its way
// stays marked too. Keys outside the table are ignored.
void GameWrapper::RestoreChanged(const std::vector<std::string>& keys)
{
    // WeeklyEvent and MoleEventData share one flag, so the failure of either makes both due again.
    // A new record needs an entry here, in SyncDataToCloud's table, in AllDataKeys and in the two
    // methods that set and clear all flags.
    const std::map<std::string, bool*> flags = {
        {"ShopData", &IsShopDataChanged},           {"Quest", &IsQuestDataChanged},
        {"DailyChallenge", &IsDCDataChanged},       {"GameClassic", &IsClassicDataChanged},
        {"TutorialData", &IsTutorialDataChanged},   {"DecorationData", &IsDecorationDataChanged},
        {"PiggyBankData", &IsPiggyBankDataChanged}, {"TournamentData", &IsTournamentDataChanged},
        {"WordRaceData", &IsWordRaceDataChanged},   {"BattlePassData", &IsBattlePassDataChanged},
        {"WeeklyEvent", &IsWeeklyEventDataChanged}, {"MoleEventData", &IsWeeklyEventDataChanged},
    };
    for (const std::string& key : keys) {
        if (const auto found = flags.find(key); found != flags.end())
            *found->second = true;
    }
    Log::Info(
        LogStrings::CloudData("Upload failed, kept for the next one: " + fmt::format("{}", fmt::join(keys, ","))));
}

void GameWrapper::UploadDataToCloudApplicationPause(const std::vector<std::string>& keys)
{
    // The period starts anew even when nothing is sent below, so a periodic sync does not follow
    // straight after the pause.
    countTime = 0;
    // Until the cloud's progress has been checked, or while another account is compared, this device's records would
    // overwrite progress that is not theirs. Their flags stay set for the periodic upload.
    if (!IsCloudDataChecked || isComparing)
        return;
    // What does not reach the server goes with the next periodic upload.
    Upload(keys, [this, keys](bool isSuccess) {
        if (!isSuccess)
            RestoreChanged(keys);
    });
}

void GameWrapper::SetAllKeyChanged()
{
    // Eleven flags cover the twelve keys of AllDataKeys, as the weekly event's flag stands for two
    // of them.
    for (bool* flag : {&IsShopDataChanged, &IsTutorialDataChanged, &IsQuestDataChanged, &IsWeeklyEventDataChanged,
                       &IsDCDataChanged, &IsClassicDataChanged, &IsDecorationDataChanged, &IsPiggyBankDataChanged,
                       &IsTournamentDataChanged, &IsWordRaceDataChanged, &IsBattlePassDataChanged})
        *flag = true;
}

void GameWrapper::ResetAllKeyChanged()
{
    for (bool* flag : {&IsShopDataChanged, &IsTutorialDataChanged, &IsQuestDataChanged, &IsWeeklyEventDataChanged,
                       &IsDCDataChanged, &IsClassicDataChanged, &IsDecorationDataChanged, &IsPiggyBankDataChanged,
                       &IsTournamentDataChanged, &IsWordRaceDataChanged, &IsBattlePassDataChanged})
        *flag = false;
}

// Compares the account with this device by highest level alone. With the cloud at 20 and the
// device at 12 the cloud's records are applied; at 12 and 20 the device's go up; at 20 and 20
// neither side moves, even if their coins differ.
void GameWrapper::CheckDataUserFromCloudFirstLogin()
{
    const Ref<BackendController> controller = Controller();
    if (!controller || isCheckingCloudData)
        return;
    // The player chose an account's progress that could not be read then: it is taken now, not compared again, for
    // this device's progress must never go up over it.
    if (chosenCloud && !isChosenCloudFromLastRun) {
        ApplyCloudDataToLocal(*chosenCloud, false);
        return;
    }
    // Raised before the request, because the periodic sync would otherwise start a second check
    // while this one is unanswered. The answer lowers it first, on success and failure alike.
    isCheckingCloudData = true;
    controller->GetDataUserFromCloud({"GameClassic"}, [this](const Result<UserDataMap>& answer) {
        isCheckingCloudData = false;
        if (!answer) {
            // Nothing is known of the cloud: nothing goes up until a later check succeeds.
            Log::Warning(LogStrings::CloudData("The cloud's progress could not be read: " + answer.Message()));
            // The waiting screen closes here too, so that the player can go on without the cloud.
            // IsCloudDataChecked stays false, which makes SyncDataToCloud try again.
            UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN);
            return;
        }
        if (answer->find("GameClassic") == answer->end()) {
            // An account without progress takes this device's.
            SetAllKeyChanged();
            Upload(
                AllDataKeys(),
                [this](bool isSuccess) {
                    if (!isSuccess)
                        RestoreChanged(AllDataKeys());
                },
                true);
            // Does not wait for the upload: the cloud is known to be empty, so there is nothing a
            // later upload could wrongly replace. If this one fails, the restored flags keep the
            // records due.
            IsCloudDataChecked = true;
            FinishCheck(false);
            return;
        }
        const std::shared_ptr<IData> cloud = QuorvelCrossGameData::ReadClassic(*answer);
        const QCMainData* classic = AsCloudRecord<QCMainData>(cloud);
        // Read when the answer arrives, not when it was requested, so a level finished in the
        // meantime counts.
        const int local = LocalHighestLevel();
        if (!classic || classic->HighestLevel == local) {
            // A record that does not read is no data: it neither replaces this device's progress nor is replaced.
            IsCloudDataChecked = true;
        } else if (local < classic->HighestLevel) {
            CloudRecords records;
            records["GameClassic"] = cloud;
            // Passed as a first login, so it is not stored as a choice of the player's.
            // IsCloudDataChecked is left to that method, which sets it only after the records are
            // in place.
            ApplyCloudDataToLocal(records, true);
        } else {
            // This device is further on: its records go up, and go up again with the next period if this fails.
            Upload(AllDataKeys(), [this](bool isSuccess) {
                if (!isSuccess)
                    RestoreChanged(AllDataKeys());
            });
            IsCloudDataChecked = true;
        }
        FinishCheck(true);
    });
}

// Ends a check that reached a result. The automatic sign-ins are tried only when the account
// already had a record; listeners of OnCloudDataChecked are told last, after the waiting screen
// has closed.
void GameWrapper::FinishCheck(bool reLink)
{
    if (const Ref<BackendController> controller = Controller(); controller && reLink) {
        controller->CheckAutoLoginFacebook();
        controller->CheckAutoLoginApple();
    }
    UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN);
    GameE().OnCloudDataChecked();
}

// Reads all records of the account afresh and puts them in place of this device's. The records
// passed in serve as the player's stored choice and as a fallback for the profile, not as the main
// source.
void GameWrapper::ApplyCloudDataToLocal(const CloudRecords& dataClassic, bool isFirstLogin)
{
    Log::Info(LogStrings::CloudData("ApplyCloudDataToLocal!"));
    const Ref<BackendController> controller = Controller();
    // Leaves before the waiting screen opens, since no answer would come to close it.
    if (!controller)
        return;
    UIWrapper::OpenUILoading(UILoadingType::BACKEND_LINKING, isFirstLogin, false, 2);
    // Outside the first login this is the player's choice, kept until it has been applied.
    if (!isFirstLogin)
        KeepChosenCloud(dataClassic);
    // Keeps the periodic sync from starting its own check while the full read is pending.
    isCheckingCloudData = true;
    const auto compared = dataClassic.find("GameClassic");
    // The shared pointer is captured by the answer below, so the compared record lives on after
    // the caller's map is gone.
    std::shared_ptr<IData> classic = compared != dataClassic.end() ? compared->second : nullptr;
    controller->GetDataUserFromCloud(AllDataKeys(), [this, classic](const Result<UserDataMap>& answer) {
        isCheckingCloudData = false;
        UIWrapper::CloseUILoading(UILoadingType::BACKEND_LINKING);
        // While the device is returning to its own account the comparison stays open; the login's
        // OnLoginDone ends it instead.
        const auto release = [this] {
            if (!isReturningToDevice)
                isComparing = false;
        };
        // The client may now serve an account whose progress this device has not taken: until a later check has
        // compared the two, nothing of this device goes up to it.
        const auto unchecked = [this, &release] {
            IsCloudDataChecked = false;
            release();
        };
        if (!answer) {
            Log::Warning(LogStrings::CloudData("The cloud's progress could not be read: " + answer.Message()));
            unchecked();
            return;
        }
        Result<CloudRecords> records = QuorvelCrossGameData::FromTexts(*answer);
        // Gives up only when both sources fail: the fresh read does not give records and the
        // compared profile is missing or of another type.
        if (!records && !AsCloudRecord<QCMainData>(classic)) {
            Log::Warning(LogStrings::CloudData("Nothing to apply: " + records.Message()));
            unchecked();
            return;
        }
        CloudRecords all;
        if (records) {
            all = *records;
        } else {
            // The compared record stands for the progress when the fresh read has none that reads.
            UserDataMap others = *answer;
            // Only the profile's text is exchanged; the other features' texts stay as freshly
            // read, and the whole set is then read again.
            others.erase("GameClassic");
            others["GameClassic"] = ToJson(*AsCloudRecord<QCMainData>(classic));
            all = *QuorvelCrossGameData::FromTexts(others);
        }
        QuorvelCrossGameDataInstance->SetDataUser(all);
        // The profile, every feature's records and the end of the choice reach the disk together, or none of them.
        KeepChosenCloud(std::nullopt);
        if (const Status saved = Saves::Checkpoint(); !saved)
            Log::Error(LogStrings::CloudData("The applied progress was not saved: " + saved.Message()));
        // Set only after the account's records are in place. Set earlier, it would let a sync send
        // the old progress over the account's.
        IsCloudDataChecked = true;
        release();
        // Comes last, because everything it refreshes reads the data just applied.
        UpdateAllGameAfterApplyDataCloud();
    });
}

// Tells the rest of the game that its saved data was replaced underneath it. The decoration is set
// up before the general event and its tile redrawn at the end, after the other parts have taken
// over the new data.
void GameWrapper::UpdateAllGameAfterApplyDataCloud()
{
    Port<DecorationPort>().SetupBackendUpdateDataCloud();
    GameE().BackendUpdateDataCloud();
    ServiceE().OnReceiveNewOffer();
    // The game core, the profile and the level-clear popup may each be absent at this moment, and
    // then their step is skipped.
    if (const auto core = GameCore::Instance())
        core->CheckDailyChallengeToday();
    Port<QuestPort>().StartMissionAfterFetch();
    if (const auto profile = UserProfile::Instance();
        profile && profile->HighestLevel() >= GameSettings::LEVEL_SHOW_BANNERADS)
        GameE().OnRefreshLayout(true);
    if (const Ref<ClassicLevelClearPopupHelperNew> levelClear = UIWrapper::GetUILevelClear())
        levelClear->OnRefreshAfterFetchGameData();
    Port<DecorationPort>().RefreshTile();
}

void GameWrapper::CheckDataUserFromCloud(LoginType loginType)
{
    // Remembered for the player's later decision: linking, forced linking and the clearing of the
    // other key all read it to know which sign-in is meant.
    CurrentLoginType_ConflictingType = loginType;
    const Ref<BackendController> controller = Controller();
    if (!controller) {
        UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN_OTHER_ACC_LINK);
        return;
    }
    // The client now serves the other account: nothing of this device may go up until the player has chosen.
    isComparing = true;
    controller->GetDataUserFromCloud({"GameClassic"}, [this](const Result<UserDataMap>& answer) {
        UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN_OTHER_ACC_LINK);
        if (!answer) {
            Log::Warning(LogStrings::CloudData("The other account's progress could not be read: " + answer.Message()));
            // A failed read is handled like a popup closed without a choice, so the device goes
            // back to its own account instead of staying on one it could not read.
            OnCompareDataCloudClosed();
            return;
        }
        CloudRecords records;
        // When the profile does not read, the map stays empty and the popup says that the server
        // has no progress the game can read.
        if (std::shared_ptr<IData> classic = QuorvelCrossGameData::ReadClassic(*answer))
            records["GameClassic"] = std::move(classic);
        // The player kept this account's progress in an earlier run, which ended before it could be applied: it is
        // taken now, as the choice made then, not compared again.
        const Ref<BackendController> controller = Controller();
        // The ids have to match: a choice kept for one account is not applied when another account
        // signs in, and the comparison is shown as usual.
        if (chosenCloud && isChosenCloudFromLastRun && controller &&
            controller->GetBackendUserId() == chosenCloudAccount) {
            // A copy, because ApplyCloudDataToLocal assigns chosenCloud anew while it is still
            // using its argument.
            const CloudRecords chosen = *chosenCloud;
            OnClickLinkDeviceToSocialAccount();
            ApplyCloudDataToLocal(chosen, false);
            return;
        }
        GameE().BackendCompareDataCloud(records);
    });
}

void GameWrapper::OnClickLinkDeviceToSocialAccount()
{
    LeaveCurrentGroup([this, type = CurrentLoginType_ConflictingType] {
        // This device counts as linked, on the disk, before it joins that account: a device that dies between the two
        // then finds its sign-in at the next start, rather than playing the account with its periodic upload off.
        const char* key = type == LoginType::Apple ? BackendManager::AppleLinkedKey : BackendManager::FacebookLinkedKey;
        // The earlier value is kept so that a failed link can put it back, for instance 0 on a
        // device that had not been linked.
        const int before = Preferences::GetInt(key);
        Preferences::SetInt(key, 1);
        // Leaves at most one of the two keys set, so the device counts as linked through a single
        // sign-in.
        removeOtherLinkedKey();
        Saves::RequestCheckpoint();
        // The ticket is taken after the checkpoint was asked for, so the routine waits for a write
        // that includes the new key.
        StartRoutine(LinkDeviceWhenWritten(Saves::Current(), key, before));
    });
}

// Takes its arguments by value because a coroutine keeps only its own copies across co_await; a
// reference to the caller's variables would dangle by the time it resumes.
Routine GameWrapper::LinkDeviceWhenWritten(Saves::Ticket saved, std::string key, int before)
{
    co_await WaitUntil{[saved] { return Saves::IsWritten(saved); }};
    // Looked up after the wait, as the controller may have gone while the save was being written.
    const Ref<BackendController> controller = Controller();
    if (!controller)
        co_return;
    controller->LinkDeviceToSocialAccount([key, before](bool isSuccess) {
        if (isSuccess)
            return;
        Preferences::SetInt(key, before);
        Saves::RequestCheckpoint();
    });
}

// The device's progress wins: the sign-in is moved to the device's account, and no records are
// applied here.
void GameWrapper::OnClickForceLinkSocialAccountToDevice()
{
    const Ref<BackendController> controller = Controller();
    if (!controller)
        return;
    // Forgotten before the link begins, or a choice kept earlier could later bring the account's
    // progress down over the one the player has just preferred.
    KeepChosenCloud(std::nullopt);
    // Set before the call, so that a login finishing at once is recognised as the return. Until
    // then isComparing goes on holding uploads back.
    isReturningToDevice = true;
    if (CurrentLoginType_ConflictingType == LoginType::Apple)
        controller->OnClickForceLinkAppleIdToLocal();
    else
        controller->OnClickForceLinkFacebookToLocal();
}

void GameWrapper::OnCompareDataCloudClosed()
{
    // Also covers a popup closed after the comparison was already settled; a second login would
    // serve nothing then.
    if (!isComparing)
        return;
    const Ref<BackendController> controller = Controller();
    if (!controller) {
        // Without a controller there is no login whose end could clear the flag, so it is cleared
        // here; otherwise uploads would stay blocked.
        isComparing = false;
        return;
    }
    isReturningToDevice = true;
    controller->Login();
}

void GameWrapper::LoginFailed()
{
    if (!isReturningToDevice)
        return;
    Log::Warning(LogStrings::CloudData("The device's own account could not be logged into again; tried later"));
    // Only notes the failure. SyncDataToCloud makes the next attempt when its period is over, so a
    // lasting failure does not turn into a tight loop of logins.
    isReturnLoginFailed = true;
}

void GameWrapper::removeOtherLinkedKey()
{
    // Clears the key of the sign-in not chosen: with Facebook as the conflicting type that is the
    // Apple key, and otherwise the Facebook one.
    Preferences::SetInt(CurrentLoginType_ConflictingType == LoginType::Facebook ? BackendManager::AppleLinkedKey
                                                                                : BackendManager::FacebookLinkedKey,
                        0);
}

void GameWrapper::LeaveCurrentGroup(std::function<void()> callback)
{
    Port<TeamPort>().LeaveCurrentGroup(std::move(callback));
}

// The configuration at start-up.

void GameWrapper::LoginDeviceDone(bool result)
{
    // Starts the configuration once the login has been answered. After a failed login the loaders
    // run at once with false; after a good one the title data is fetched first, so that they find
    // it.
    IsLoginDeviceDone = true;
    isLoginDeviceSuccess = result;
    if (!result) {
        LoadConfigs(false);
        return;
    }
    // Shared because the fetch's answer and the delayed report both use it after this method has
    // returned. It stays empty when there is no stopwatch manager, and nothing is measured.
    std::shared_ptr<CustomUtils::CustomStopwatch> stopwatch;
    if (const auto stopwatches = CustomUtils::CustomStopwatchManagerSingleton::Instance())
        stopwatch = stopwatches->NewStopwatch("get_title_data", true);
    GetTitleDataFromCloud(
        TitleDataKeys(),
        [this, stopwatch] {
            if (stopwatch) {
                stopwatch->Stop();
                // Reported once the start-up screen has gone, as the login is.
                auto report = [stopwatch] { GameE().TrackingTimeElapsed("get_title_data", *stopwatch); };
                if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
                    entrance->AddTrackLater(report);
                else if (GameE().InitedTracking)
                    report();
            }
            const auto& versionCheck = StartUp().versionCheck;
            // A true result ends the start-up here: none of the loaders below runs for this login.
            if (versionCheck.owner && versionCheck.function())
                return;
            const auto& compensation = StartUp().compensation;
            // The inbox may answer after this object has gone. The weak-style test of this Ref
            // inside the function then skips the daily reward.
            const Ref<GameWrapper> self(this);
            auto afterInbox = [self] {
                if (self)
                    Load("DailyRewardV2Manager", true);
            };
            // Without an inbox there is no reward in it: the daily reward loads at once.
            if (compensation.owner)
                compensation.function(afterInbox);
            else
                afterInbox();
            // Only the daily reward waits for the inbox; the other features load now, whether or
            // not the inbox has answered.
            LoadConfigsAfterCompensation(true);
        },
        [this] {
            UIWrapper::CloseUILoading(UILoadingType::BACKEND_CONFIG);
            LoadConfigs(false);
        });
}

// Used when there is no fresh title data. It runs the same loaders as the good path, with the
// daily reward first, but without the version check and the inbox.
void GameWrapper::LoadConfigs(bool isLoginSuccess)
{
    Load("DailyRewardV2Manager", isLoginSuccess);
    LoadConfigsAfterCompensation(isLoginSuccess);
}

void GameWrapper::LoadConfigsAfterCompensation(bool isLoginSuccess)
{
    for (const char* name :
         {"WEManager", "LiveOpsMonetizationManager", "NotificationManager", "PiggyBankManager", "TournamentManager",
          "WordRaceManager", "BattlePassManager", "WatchAdsForHintManager", "DecorationManager"})
        Load(name, isLoginSuccess);
    // Called directly and not by name, and given no success flag. It comes before the team
    // tournament's loader, which runs last.
    if (const Ref<ChapterRewardManager> chapters = Singleton<ChapterRewardManager>::Instance())
        chapters->LoadConfigCloud();
    Load("TeamTournamentManager", isLoginSuccess);
}

void GameWrapper::GetTitleDataFromCloud(const std::vector<std::string>& keys, std::function<void()> doneCallback,
                                        std::function<void()> failed)
{
    const Ref<BackendController> controller = Controller();
    if (!isLoginDeviceSuccess || !controller) {
        // Without a logged-in device nothing is requested, yet the caller is told that it is done
        // and goes on with whatever was fetched before.
        doneCallback();
        return;
    }
    try {
        controller->GetTitleDataFromCloud(
            keys,
            [this, doneCallback](const UserDataMap& answer) {
                // Merges into what earlier requests brought: a key that comes again is
                // overwritten, the others stay.
                for (const auto& [key, text] : answer)
                    ResultTitleDataFromCloud[key] = text;
                doneCallback();
            },
            std::move(failed));
    } catch (const std::exception& error) {
        Log::Error(LogStrings::CloudData(std::string("GetTitleData error, exception: ") + error.what()));
        doneCallback();
    }
}

std::string GameWrapper::GetResultTitleDataFromCloud(const std::string& key) const
{
    const auto found = ResultTitleDataFromCloud.find(key);
    // An empty text stands both for a key that was not fetched and for one whose value is empty;
    // callers can't tell the two apart.
    return found != ResultTitleDataFromCloud.end() ? found->second : std::string();
}

namespace {

/// Tells the player that the backend cannot be used: why, when a retry will not mend it.
void SayWhyTheBackendIsOut()
{
    const std::string fault = Platform().backend ? Platform().backend->LastingFault() : std::string();
    // A lasting fault is shown in its own words with a full stop added; without one the general
    // message of the game settings is used.
    UIWrapper::OpenPopupMessage(fault.empty() ? std::string(GameSettings::BACKEND_ISSUE) : fault + ".");
}

} // namespace

void GameWrapper::SignOut()
{
    const Ref<BackendController> controller = BackendController::Instance();
    if (controller && controller->BackendManagerInstance)
        controller->BackendManagerInstance->SignOut();
}

void GameWrapper::OnClickLinkFacebook()
{
    const Ref<BackendController> controller = BackendController::Instance();
    // Linking needs a live session on the backend. Without one the player is told why, instead of
    // the press having no visible effect.
    if (controller && controller->IsLoginWithBackend())
        controller->OnClickLinkFacebook(false);
    else
        SayWhyTheBackendIsOut();
}

void GameWrapper::OnClickLoginApple()
{
    const Ref<BackendController> controller = BackendController::Instance();
    if (controller && controller->IsLoginWithBackend())
        controller->OnClickLoginApple();
    else
        SayWhyTheBackendIsOut();
}

namespace {

/// The facade once it has made its manager; nothing before.
BackendController* Ready()
{
    const Ref<BackendController> controller = BackendController::Instance();
    // Gives a plain pointer for use within the calling method; it does not keep the controller
    // alive and should not be stored.
    return controller && controller->BackendManagerInstance ? &*controller : nullptr;
}

} // namespace

void GameWrapper::PostScoreToTournament(int tournamentScore, const std::string& nameLeaderboard,
                                        std::function<void()> callback)
{
    // When offline, with the tournament off or before the backend is ready, the score is dropped
    // without running the callback, so a caller must not wait on it.
    if (UIWrapper::IsNoInternet() || !Port<TournamentPort>().IsEnable())
        return;
    if (BackendController* controller = Ready())
        controller->PostScoreToTournament(tournamentScore, nameLeaderboard, std::move(callback));
}

void GameWrapper::PostScoreToTournament(int tournamentScore, const std::string& nameLeaderboard,
                                        std::function<void(bool isSuccess)> done)
{
    if (UIWrapper::IsNoInternet() || !Port<TournamentPort>().IsEnable())
        return;
    // The same conditions as the overload above; the difference is that done hears whether the
    // score was accepted as sent.
    if (BackendController* controller = Ready())
        controller->PostScoreToTournament(tournamentScore, nameLeaderboard, std::move(done));
}

void GameWrapper::PostScoreToWordRace(int score, const std::string& nameLeaderboard, std::function<void()> callback)
{
    if (UIWrapper::IsNoInternet() || !Port<WordRacePort>().IsEnable())
        return;
    BackendController* controller = Ready();
    if (!controller)
        return;
    // Word race scores go through the controller's second leaderboard call, unlike the
    // tournament's, which have one of their own.
    controller->PostScoreToLeaderboardV2(score, nameLeaderboard, std::move(callback));
    Log::Info(LogStrings::WordRace(fmt::format("Posting score to {}: {}", nameLeaderboard, score)));
}

void GameWrapper::PostScoreToWordRace(int score, const std::string& nameLeaderboard,
                                      std::function<void(bool isSuccess)> done)
{
    if (UIWrapper::IsNoInternet() || !Port<WordRacePort>().IsEnable())
        return;
    if (BackendController* controller = Ready()) {
        controller->PostScoreToLeaderboardV2(score, nameLeaderboard, std::move(done));
        Log::Info(LogStrings::WordRace(fmt::format("Posting score to {}: {}", nameLeaderboard, score)));
    }
}

void GameWrapper::PostScoreToLeaderboard(bool isAllTime, bool isWorldWide, const std::string& region,
                                         int brillianceScore)
{
    // Checks only the connection: no event's switch governs this leaderboard.
    if (UIWrapper::IsNoInternet())
        return;
    if (BackendController* controller = Ready())
        controller->PostScoreToLeaderboard(isAllTime, isWorldWide, region, brillianceScore);
}

void GameWrapper::RequestLeaderboard(const std::string& leaderboardName, int positionFrom,
                                     BackendManager::TextCallback rows, std::function<void()> callback)
{
    // Neither the connection nor a switch is checked for reads. Before the backend is ready the
    // request is dropped and neither callback runs; the requests below work alike.
    if (BackendController* controller = Ready())
        controller->RequestLeaderboard(leaderboardName, positionFrom, std::move(rows), std::move(callback));
}

void GameWrapper::RequestTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    if (BackendController* controller = Ready())
        controller->RequestTournament(nameLeaderboard, std::move(callback));
}

void GameWrapper::SetupTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    if (BackendController* controller = Ready())
        controller->SetupTournament(nameLeaderboard, std::move(callback));
}

void GameWrapper::ResetTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    if (BackendController* controller = Ready())
        controller->ResetTournament(nameLeaderboard, std::move(callback));
}

void GameWrapper::RequestWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    if (BackendController* controller = Ready())
        controller->RequestWordRace(nameLeaderboard, std::move(callback));
}

void GameWrapper::SetupWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    if (BackendController* controller = Ready())
        controller->SetupWordRace(nameLeaderboard, std::move(callback));
}

void GameWrapper::ResetWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback)
{
    if (BackendController* controller = Ready())
        controller->ResetWordRace(nameLeaderboard, std::move(callback));
}

void GameWrapper::SendInboxRewards(const std::string& playerId, const Json& data, BackendManager::TextCallback callback)
{
    if (BackendController* controller = Ready())
        controller->SendInboxRewards(playerId, data, std::move(callback));
}

void GameWrapper::GetGameClassicData(const std::string& playerId, BackendManager::TextCallback callback)
{
    if (BackendController* controller = Ready())
        controller->GetGameClassicData(playerId, std::move(callback));
}

// Empties the player's own inbox by sending a reward record whose five counts are 0 and whose
// message is blank, addressed to the id that is logged in.
void GameWrapper::ResetInboxRewards()
{
    Json::Object empty;
    // The counts are written as 64-bit integers, so the Json holds whole numbers.
    for (const char* count : {"Coin", "NumberHintFree", "NumberFirecrackFree", "NumberBulleyesFree", "NumberBeesFree"})
        empty.emplace_back(count, std::int64_t{0});
    empty.emplace_back("Message", "");
    if (BackendController* controller = Ready())
        controller->SendInboxRewards(controller->GetBackendUserId(), Json(std::move(empty)), {});
}

} // namespace quorvel
