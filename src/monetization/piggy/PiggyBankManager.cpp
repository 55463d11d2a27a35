/*
 * Runs a piggy bank that saves coins for words and is collected by purchase or, after enough
 * purchases, for free. OnRegistered loads the local savings and the built-in configuration, then
 * hooks into the configuration loader, the cloud save and the checkpoints. Each new configuration
 * passes through CheckAfterLoadConfig, which leaves the bank on, starts a count-down or empties
 * it. Code that changes the savings marks them through SetupDataChanged, and pause, quit and
 * destruction write marked savings to the file. The configuration is optional, and the queries
 * answer false without it.
 */
#include "monetization/piggy/PiggyBankManager.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/CloudSavePort.h"
#include "game/profile/UserProfile.h"
#include "monetization/piggy/UIPiggyBank.h"
#include "ui/framework/UIWrapper.h"
#include "ui/rewards/UIPopupRewardAllGame.h"
#include "utils/files/LiveopsUtils.h"
#include "utils/files/LoadConfigUtils.h"

#include <cmath>

namespace quorvel {

void PiggyBankManager::OnRegistered()
{
    // A file that is absent or does not read leaves the default savings in place.
    if (const std::optional<std::string> text = LiveopsUtils::LoadDataFromFile(PiggyBankConfig::PiggyBankDataLocal)) {
        if (Result<PiggyBankData> data = FromJson<PiggyBankData>(*text))
            PiggyBankDataIns = *std::move(data);
    }
    if (const std::optional<std::string> builtIn = Resources::LoadText("JsonConfig/piggybankconfig")) {
        if (Result<PiggyBankDataConfig> config = FromJson<PiggyBankDataConfig>(*builtIn))
            PiggyConfigIns = *std::move(config);
    }
    RegisterConfigLoader(*this, "PiggyBankManager", [this](bool) { LoadPiggyBankConfigCloud(); });
    RegisterCloudSavePart(*this, "PiggyBankData",
                          {.Build = [this]() -> std::optional<Json> {
                               // ToJson yields text while the save part wants a Json value, hence
                               // the parse. If that fails, no record is handed over.
                               Result<Json> json = Json::Parse(ToJson(PiggyBankDataIns));
                               return json ? std::optional(*json) : std::nullopt;
                           },
                           .Apply =
                               [this](const Json& record) {
                                   // The record replaces the savings as a whole, with no merging.
                                   // One that does not read leaves them as they are.
                                   if (Result<PiggyBankData> data = FromJsonValue<PiggyBankData>(record)) {
                                       PiggyBankDataIns = *std::move(data);
                                       SetupDataChanged(true);
                                       Saves::RequestCheckpoint();
                                   }
                               }});
    // Every checkpoint keeps the savings, so that a level's coins are in the same save as the level.
    Saves::AddStep(*this, [this] {
        // Writes whether or not isDataChanged is set and does not clear it, so a pending change is
        // still there for the upload on pause. An exception stops here and does not reach the
        // checkpoint that runs this step.
        try {
            LiveopsUtils::SaveDataToFile(ToJson(PiggyBankDataIns), PiggyBankConfig::PiggyBankDataLocal);
        } catch (const std::exception& error) {
            Log::Warning(std::string("The piggy bank could not be saved: ") + error.what());
        }
    });
}

void PiggyBankManager::LoadPiggyBankConfigCloud()
{
    using namespace CustomUtils::LoadConfigUtils;
    std::optional<std::string> cloud;
    // Empty title data counts as none, so cloud stays without a value instead of holding an empty
    // text.
    if (std::string text = Port<CloudSavePort>().GetResultTitleDataFromCloud(GetKeyPiggyBankCloud()); !text.empty())
        cloud = std::move(text);
    const std::string cache = std::string(PiggyBankConfig::PiggyBankDataConfigLocal) + ".save";
    // The title data or its cache replaces the built-in configuration in every case: with neither, or with a text that
    // does not read, there is none, and the bank is off for the run.
    PiggyConfigIns.reset();
    if (std::optional<std::string> text; CheckCloudConfig_useBinaryFormatter(cloud, cache, text)) {
        if (Result<PiggyBankDataConfig> read = FromJson<PiggyBankDataConfig>(*text))
            PiggyConfigIns = *std::move(read);
        else
            Log::Warning("The piggy bank's configuration does not read: " + read.Message());
    }
    CheckAfterLoadConfig();
}

void PiggyBankManager::CheckAfterLoadConfig()
{
    // Cleared first, so that a good load makes up for an earlier failed one.
    isLoadConfigError = false;
    if (!PiggyConfigIns) {
        isLoadConfigError = true;
        return;
    }
    // Comes after the test above because it dereferences the configuration, and before the event
    // so that listeners find the bank's state already settled.
    CheckTurnOffPiggyBank();
    isLoadedConfig = true;
    GameE().PiggyBankLoaded();
}

void PiggyBankManager::CheckTurnOffPiggyBank()
{
    if (PiggyConfigIns->IsEnable) {
        // Forgets an earlier start, so that switching the bank off again later grants the full
        // count-down.
        PiggyBankDataIns.TimeTurnOffCount.clear();
        isCountDownTurnOff = false;
        SetupDataChanged(true);
        return;
    }
    std::optional<DateTime> start = DateTime::Parse(PiggyBankDataIns.TimeTurnOffCount);
    // A start that does not read begins the count-down afresh rather than emptying the bank at once.
    if (PiggyBankDataIns.TimeTurnOffCount.empty() || !start) {
        // The start is kept as text within the savings, so the count-down goes on across restarts
        // instead of beginning anew.
        start = Time::Now();
        PiggyBankDataIns.TimeTurnOffCount = start->ToString();
        SetupDataChanged(true);
    }
    countdownStart = *start;
    // With a limit of 86400, a start 3600 seconds ago leaves 82800 and the count-down runs. A
    // start 90000 seconds ago gives -3600, and the bank is emptied straight away.
    const double left = PiggyConfigIns->TimeTimeCountTurnOff - (Time::Now() - *start).TotalSeconds();
    if (left > 0) {
        totalSecondCoutdown = static_cast<float>(left);
        isCountDownTurnOff = true;
        return;
    }
    TurnOff();
}

void PiggyBankManager::TurnOff()
{
    // Drops the coins and the progress towards the free bank, and isTurnOffAfterCountdown keeps
    // IsEnablePiggyBank false from here on. TimeTurnOffCount is left in the savings, so a later
    // start with the bank still disabled finds the time used up and does not begin a new
    // count-down.
    isCountDownTurnOff = false;
    isTurnOffAfterCountdown = true;
    PiggyBankDataIns.IndexUnlocked = 0;
    PiggyBankDataIns.SavingCoin = 0;
    SetupDataChanged(true);
    Saves::RequestCheckpoint();
}

void PiggyBankManager::OnUpdate()
{
    if (!isCountDownTurnOff)
        return;
    // Read off the calendar, so that time in the background and long frames count in full.
    totalSecondCoutdown =
        static_cast<float>(PiggyConfigIns->TimeTimeCountTurnOff - (Time::Now() - countdownStart).TotalSeconds());
    if (totalSecondCoutdown <= 0)
        TurnOff();
}

bool PiggyBankManager::IsPiggyBankUnlocked() const
{
    const Ref<GameCore> core = GameCore::Instance();
    if (!PiggyConfigIns || !core)
        return false;
    // With LevelUnlock at 10, having finished level 9 or having reached level 10 is enough.
    return core->GetHighestFinishedLevel() >= PiggyConfigIns->LevelUnlock - 1 ||
           core->GetHighestLevel() >= PiggyConfigIns->LevelUnlock;
}

bool PiggyBankManager::IsEnablePiggyBank() const
{
    // A failed load does not clear isLoadedConfig from an earlier good one, so the error flag has
    // to be tested as well.
    return isLoadedConfig && !isLoadConfigError && IsPiggyBankUnlocked() && !isTurnOffAfterCountdown;
}

bool PiggyBankManager::IsEnablePurchased() const
{
    return PiggyConfigIns && PiggyBankDataIns.SavingCoin >= static_cast<float>(PiggyConfigIns->CoinMilestone1);
}

bool PiggyBankManager::IsHalfPiggyBank() const
{
    // With milestones of 100 and 200, savings of 99 cannot be bought, 100 up to just under 200
    // count as half, and 200 is full. IsEnablePurchased has already tested the configuration that
    // is dereferenced here.
    return IsEnablePurchased() && PiggyBankDataIns.SavingCoin < static_cast<float>(PiggyConfigIns->CoinMilestone2);
}

bool PiggyBankManager::IsFullPiggyBank() const
{
    return PiggyConfigIns && PiggyBankDataIns.SavingCoin >= static_cast<float>(PiggyConfigIns->CoinMilestone2);
}

bool PiggyBankManager::IsFreePiggyBank() const
{
    // With a total of 3, the banks at indexes 0, 1 and 2 are bought and the one at index 3 is
    // free.
    return PiggyConfigIns && PiggyBankDataIns.IndexUnlocked >= PiggyConfigIns->TotalPiggyBankPurchased;
}

void PiggyBankManager::AddCoinSaving(int numberWord)
{
    // Reset before the test, so that a bank that is off does not report the gain of an earlier
    // level.
    coinCollectedInLevel = 0;
    if (!IsEnablePiggyBank())
        return;
    SetupDataChanged(true);
    // Fractions are dropped on each call and not carried over: 0.5 coins per word and 7 words give
    // 3.5, which adds 3.
    const auto add = std::trunc(PiggyConfigIns->CoinPerWord * static_cast<float>(numberWord));
    const float before = PiggyBankDataIns.SavingCoin;
    PiggyBankDataIns.SavingCoin = std::min(before + add, static_cast<float>(PiggyConfigIns->CoinMilestone2));
    // Reports what really went in after the cap: 198 plus 3 with a cap of 200 counts as 2. If the
    // savings already lie above the cap, they drop to it and the gain is 0, not negative.
    coinCollectedInLevel = std::max(0.f, PiggyBankDataIns.SavingCoin - before);
    Saves::RequestCheckpoint();
}

void PiggyBankManager::SetupNextPiggyBank()
{
    if (!PiggyConfigIns)
        return;
    // These are taken before SavingCoin is zeroed below. Read afterwards, they would describe an
    // empty bank.
    const bool full = IsFullPiggyBank();
    const int saved = GetTotalCoinSavingPurchased();
    const int index = PiggyBankDataIns.IndexUnlocked;
    std::string source;
    PiggyBankDataIns.SavingCoin = 0;
    SetupDataChanged(true);
    if (index < PiggyConfigIns->TotalPiggyBankPurchased) {
        PiggyBankDataIns.IndexUnlocked = index + 1;
        source = full ? PiggyBankConfig::TrackingPiggyFull : PiggyBankConfig::TrackingPiggyHalf;
    } else {
        // The free bank closes the round: its coins are paid out here, and the index returns to 0
        // so that the next bank must be bought again.
        PiggyBankDataIns.IndexUnlocked = 0;
        source = full ? PiggyBankConfig::TrackingFreePiggyFull : PiggyBankConfig::TrackingFreePiggyHalf;
        AddFreeCoinPiggyBank(source, saved);
    }
    Saves::RequestCheckpoint();
    // Uses the index from before the change, counted from 1, so collecting the first bank reports
    // 1.
    GameE().TrackingPiggyBankCollect(source, index + 1);
}

void PiggyBankManager::AddFreeCoinPiggyBank(const std::string& source, int coins)
{
    if (const Ref<UserProfile> profile = UserProfile::Instance())
        profile->AddCoin(coins, source, "", -1, -1, false);
    UIWrapper::OpenUIPopupRewardsAllGame(RewardFrom::FreePiggyBank, {Reward{.Type = RewardType::COIN, .Number = coins}},
                                         "");
}

void PiggyBankManager::UpdateUIPiggyBank()
{
    UIWrapper::UpdateUIPiggyBank();
}

void PiggyBankManager::SetupDataChanged(bool changed)
{
    // The mark lives both here and in the cloud save port. Setting it through this method alone
    // keeps the two equal.
    isDataChanged = changed;
    Port<CloudSavePort>().SetIsPiggyBankDataChanged(changed);
}

void PiggyBankManager::AddCoinSavingCheat(int coins)
{
    if (!IsEnablePiggyBank())
        return;
    SetupDataChanged(true);
    PiggyBankDataIns.SavingCoin = std::min(PiggyBankDataIns.SavingCoin + static_cast<float>(coins),
                                           static_cast<float>(PiggyConfigIns->CoinMilestone2));
    Saves::RequestCheckpoint();
    // Announces the new amount, which AddCoinSaving does not do.
    GameE().OnPiggyBankDataChanged();
}

void PiggyBankManager::SavePiggyBankData()
{
    if (!isDataChanged)
        return;
    // Clears the mark in the port too, so anything that depends on it, such as the upload on
    // pause, has to come before this method.
    SetupDataChanged(false);
    try {
        LiveopsUtils::SaveDataToFile(ToJson(PiggyBankDataIns), PiggyBankConfig::PiggyBankDataLocal);
    } catch (const std::exception& error) {
        Log::Warning(std::string("The piggy bank could not be saved: ") + error.what());
    }
}

void PiggyBankManager::ReplaceData(PiggyBankData data)
{
    PiggyBankDataIns = std::move(data);
    SetupDataChanged(true);
    Saves::RequestCheckpoint();
}

void PiggyBankManager::ReplaceConfig(PiggyBankDataConfig config)
{
    PiggyConfigIns = config;
    // Takes the same path as a loaded configuration, so a replacement that disables the bank can
    // start the count-down or empty it at once.
    CheckAfterLoadConfig();
}

void PiggyBankManager::OnAppPause(bool paused)
{
    if (!paused)
        return;
    // The upload is asked for before the save, because SavePiggyBankData clears the mark tested
    // here.
    if (isDataChanged)
        Port<CloudSavePort>().UploadDataToCloudApplicationPause({"PiggyBankData"});
    SavePiggyBankData();
}

void PiggyBankManager::OnAppQuit()
{
    if (isDataChanged)
        Port<CloudSavePort>().UploadDataToCloudApplicationQuitForEditor({"PiggyBankData"});
    SavePiggyBankData();
}

void PiggyBankManager::OnDestroyed()
{
    // A duplicate has savings of its own, and writing them would overwrite the file of the
    // instance in use.
    if (!IsDuplicate())
        SavePiggyBankData();
}

} // namespace quorvel
