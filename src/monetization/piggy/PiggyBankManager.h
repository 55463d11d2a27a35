#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Record.h"
#include "game/ports/PiggyBankPort.h"
#include "utils/singletons/Singleton.h"

#include <optional>
#include <string>

namespace quorvel {

struct PiggyBankDataConfig {
    int Version = 0;
    bool IsEnable = false;
    float TimeCountdown = 0;
    int LevelUnlock = 0;
    float CoinPerWord = 0;
    int CoinMilestone1 = 0;
    int CoinMilestone2 = 0;
    int TotalPiggyBankPurchased = 0;
    /// Seconds.
    int TimeTimeCountTurnOff = 0;
};
QUORVEL_RECORD(PiggyBankDataConfig, Version, IsEnable, TimeCountdown, LevelUnlock, CoinPerWord, CoinMilestone1,
               CoinMilestone2, TotalPiggyBankPurchased, TimeTimeCountTurnOff)

struct PiggyBankData {
    /// When the turn-off count-down began, as "MM/dd/yyyy HH:mm:ss"; empty while none runs.
    std::string TimeTurnOffCount;
    int IndexUnlocked = 0;
    float SavingCoin = 0;
};
QUORVEL_RECORD(PiggyBankData, TimeTurnOffCount, IndexUnlocked, SavingCoin)

namespace PiggyBankConfig {

inline constexpr auto PiggyBankDataConfigCloudKey = "piggy_bank_config";
inline constexpr auto PiggyBankDataConfigLocal = "piggy_bank_config_local";
inline constexpr auto PiggyBankDataLocal = "piggy_bank_data_local";
inline constexpr int TotalPiggyBankPurchased = 4;
inline constexpr auto TrackingPiggyFull = "piggy_full";
inline constexpr auto TrackingPiggyHalf = "piggy_half";
inline constexpr auto TrackingFreePiggyFull = "fpiggy_full";
inline constexpr auto TrackingFreePiggyHalf = "fpiggy_half";

inline constexpr auto FreeProgress = "Open {0} Piggies and get 1 for <color=yellow>FREE!</color>";
inline constexpr auto CollectProgress = "Collect {0} coins to buy the contents of your Piggy Bank at a great price!";
inline constexpr auto HalfProgress = "Nice! Now you can open Piggy or continue saving coins!";
inline constexpr auto FullProgress = "The Piggy Bank is full! Go ahead and buy it at the best price!";
inline constexpr auto TurnOffProgress = "Get Piggy Bank quickly or it will be gone in:\n";

} // namespace PiggyBankConfig

/// The piggy bank: coins saved at each first win of a level, which the player may buy once the first milestone is
/// reached; after a number of paid banks the next is free. Its state is kept in the data folder and in the cloud save.
class PiggyBankManager : public Singleton<PiggyBankManager>, public PiggyBankPort {
public:
    void LoadPiggyBankConfigCloud();
    static std::string GetKeyPiggyBankCloud() { return PiggyBankConfig::PiggyBankDataConfigCloudKey; }

    void AddCoinSaving(int numberWord) override;
    void ClearCoinCollectedInLevel() override { coinCollectedInLevel = 0; }
    int GetCoinCollectedInLevel() const { return static_cast<int>(coinCollectedInLevel); }
    int GetTotalCoinSavingPurchased() const override { return static_cast<int>(PiggyBankDataIns.SavingCoin); }
    bool IsPiggyBankUnlocked() const;
    bool IsEnablePiggyBank() const;
    bool IsEnablePurchased() const;
    bool IsHalfPiggyBank() const;
    bool IsFullPiggyBank() const override;
    bool IsFreePiggyBank() const;
    bool IsCountDownTurnOff() const { return isCountDownTurnOff; }
    float TotalSecondCoutdown() const { return totalSecondCoutdown; }
    const PiggyBankData& GetPiggyBankDataIns() const { return PiggyBankDataIns; }
    const PiggyBankDataConfig* Config() const { return PiggyConfigIns ? &*PiggyConfigIns : nullptr; }

    void SetupNextPiggyBank() override;
    void UpdateUIPiggyBank() override;
    void SetupDataChanged(bool changed);
    void AddCoinSavingCheat(int coins);
    void SavePiggyBankData();

    /// For tests: the state as a new run would read it.
    void ReplaceData(PiggyBankData data);
    /// For tests: a configuration as a load would give it.
    void ReplaceConfig(PiggyBankDataConfig config);

private:
    void OnRegistered() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

    void CheckAfterLoadConfig();
    void CheckTurnOffPiggyBank();
    void TurnOff();
    void AddFreeCoinPiggyBank(const std::string& source, int coins);

    std::optional<PiggyBankDataConfig> PiggyConfigIns;
    PiggyBankData PiggyBankDataIns;
    float coinCollectedInLevel = 0;
    bool isLoadConfigError = false;
    bool isLoadedConfig = false;
    bool isCountDownTurnOff = false;
    float totalSecondCoutdown = 0;
    DateTime countdownStart;
    bool isTurnOffAfterCountdown = false;
    bool isDataChanged = false;
};

} // namespace quorvel
