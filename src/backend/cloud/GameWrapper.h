#pragma once

#include "backend/BackendManager.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "backend/ports/GameWrapperPort.h"
#include "engine/core/Lifetime.h"
#include "engine/motion/Routine.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameTypes.h"
#include "game/ports/CloudSavePort.h"
#include "utils/singletons/Singleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// Reads a feature's configuration at start-up: with the login's title data, or from its cache when the login
/// failed (`isLoginSuccess` false). Names are the loaders' own: "WEManager", "TournamentManager"...
void RegisterConfigLoader(const Lifetime& owner, const std::string& name,
                          std::function<void(bool isLoginSuccess)> load);
/// True when a newer build is required: its popup is showing and nothing else loads.
void RegisterVersionCheck(const Lifetime& owner, std::function<bool()> isShowPopupUpdate);
/// Reads the compensation inbox, then calls `done`, whether or not there was anything in it.
void RegisterCompensation(const Lifetime& owner, std::function<void(std::function<void()> done)> read);

/// Joins the game to the backend: the cloud save of the player's progress, and the configuration read at start-up.
///
/// The progress goes up only once the first check of the cloud's progress has succeeded, so that a fresh or stale
/// device never writes over the cloud; and never while the progress of another account is being compared.
class GameWrapper : public Singleton<GameWrapper>, public GameWrapperPort, public CloudSavePort {
public:
    static constexpr float DefaultTimeDelayUploadData = 180;

    std::unique_ptr<QuorvelCrossGameData> QuorvelCrossGameDataInstance;
    LoginType CurrentLoginType_ConflictingType = LoginType::Facebook;
    float countTime = 0;
    float TimeDelayUploadData = DefaultTimeDelayUploadData;
    std::vector<std::string> listKeyUpload;

    bool IsShopDataChanged = false;
    bool IsTutorialDataChanged = false;
    bool IsQuestDataChanged = false;
    bool IsWeeklyEventDataChanged = false;
    bool IsDCDataChanged = false;
    bool IsClassicDataChanged = false;
    bool IsDecorationDataChanged = false;
    bool IsPiggyBankDataChanged = false;
    bool IsTournamentDataChanged = false;
    bool IsWordRaceDataChanged = false;
    bool IsBattlePassDataChanged = false;

    /// The first check of the cloud's progress has succeeded, or downloaded progress was applied.
    bool IsCloudDataChecked = false;
    bool IsLoginDeviceDone = false;
    /// Where the player's choice of an account's progress waits, when it could not be applied at once.
    static constexpr auto ChosenCloudKey = "ChosenCloudData";
    UserDataMap ResultTitleDataFromCloud;

    static std::vector<std::string> AllDataKeys();
    static std::vector<std::string> AllDataKeysExceptClassic();
    /// The title-data keys that the start-up asks for, in one request.
    static std::vector<std::string> TitleDataKeys();

    // The cloud save.

    void UploadDataToCloudApplicationPause(const std::vector<std::string>& keys) override;
    void UploadDataToCloudApplicationQuitForEditor(const std::vector<std::string>& keys) override {}
    void SetIsClassicDataChanged(bool changed) override { IsClassicDataChanged = changed; }
    void SetIsDCDataChanged(bool changed) override { IsDCDataChanged = changed; }
    void SetIsTutorialDataChanged(bool changed) override { IsTutorialDataChanged = changed; }
    void SetIsShopDataChanged(bool changed) override { IsShopDataChanged = changed; }
    void SetIsPiggyBankDataChanged(bool changed) override { IsPiggyBankDataChanged = changed; }
    void SetAllKeyChanged();
    void ResetAllKeyChanged();
    void ResetCountTimeSync() { countTime = 0; }

    void CheckDataUserFromCloudFirstLogin() override;
    /// `dataClassic` holds the "GameClassic" record that was compared. Every key is read before anything is applied,
    /// and then all of them are applied and saved together, or none.
    void ApplyCloudDataToLocal(const CloudRecords& dataClassic, bool isFirstLogin);
    void UpdateAllGameAfterApplyDataCloud();
    void CheckDataUserFromCloud(LoginType loginType) override;
    /// A return to the device's own account that failed is tried again with the next period.
    void LoginFailed() override;
    /// Keep the compared account's progress: this device joins that account.
    void OnClickLinkDeviceToSocialAccount();
    /// Keep this device's progress: the social account joins the device's account.
    void OnClickForceLinkSocialAccountToDevice();
    /// The comparison closed without a choice: back to the device's own account.
    void OnCompareDataCloudClosed();
    void removeOtherLinkedKey();
    void LeaveCurrentGroup(std::function<void()> callback);
    /// Uploads wait while another account's progress is compared, and until the device's account is back.
    bool IsHoldingUploads() const { return isComparing; }

    // The configuration at start-up.

    void LoginDeviceDone(bool result) override;
    bool IsLoginDeviceSuccess() const override { return isLoginDeviceSuccess; }
    void GetTitleDataFromCloud(const std::vector<std::string>& keys, std::function<void()> doneCallback,
                               std::function<void()> failed);
    std::string GetResultTitleDataFromCloud(const std::string& key) const override;
    const UserDataMap& GetResultTitleDataFromCloud() const { return ResultTitleDataFromCloud; }

    /// The save-progress popup's sign-in buttons: they need a login with the backend first.
    static void OnClickLinkFacebook();
    /// Ends the account's session on the server too; the device logs in again.
    static void SignOut();
    static void OnClickLoginApple();

    // The features' doors to the backend. A gate that is closed sends nothing and calls nothing back.

    /// Only while the network is there and a tournament is on.
    static void PostScoreToTournament(int tournamentScore, const std::string& nameLeaderboard,
                                      std::function<void()> callback);
    /// The same, saying whether the server took it; a post that is not sent calls nothing back.
    static void PostScoreToTournament(int tournamentScore, const std::string& nameLeaderboard,
                                      std::function<void(bool isSuccess)> done);
    /// Only while the network is there and a race is on.
    static void PostScoreToWordRace(int score, const std::string& nameLeaderboard, std::function<void()> callback);
    /// The same, saying whether the server took it; a post that is not sent calls nothing back.
    static void PostScoreToWordRace(int score, const std::string& nameLeaderboard,
                                    std::function<void(bool isSuccess)> done);
    /// Writes the player's brilliance to the board of that period and place; only while the network is there. The
    /// leaderboards post only while they are on.
    static void PostScoreToLeaderboard(bool isAllTime, bool isWorldWide, const std::string& region,
                                       int brillianceScore);
    static void RequestLeaderboard(const std::string& leaderboardName, int positionFrom,
                                   BackendManager::TextCallback rows, std::function<void()> callback);
    static void RequestTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    static void SetupTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    static void ResetTournament(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    static void RequestWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    static void SetupWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    static void ResetWordRace(const std::string& nameLeaderboard, BackendManager::TextCallback callback);
    static void SendInboxRewards(const std::string& playerId, const Json& data, BackendManager::TextCallback callback);
    static void GetGameClassicData(const std::string& playerId, BackendManager::TextCallback callback);
    /// Empties the player's compensation inbox once its rewards are claimed.
    static void ResetInboxRewards();

private:
    void OnRegistered() override;
    void OnStart() override;
    void OnUpdate() override;

    void SyncDataToCloud();
    /// Builds the records of `keys` and sends them; with `clearFlags`, every dirty flag is cleared in between.
    void Upload(const std::vector<std::string>& keys, std::function<void(bool isSuccess)> done = {},
                bool clearFlags = false);
    /// The flags of `keys`, set again after their upload failed.
    void RestoreChanged(const std::vector<std::string>& keys);
    void FinishCheck(bool reLink);
    /// Joins this device to the account of the sign-in once the link flag is written.
    Routine LinkDeviceWhenWritten(Saves::Ticket saved, std::string key, int before);
    void LoadConfigs(bool isLoginSuccess);
    /// Without a title-data answer, every loader takes its cache.
    void LoadConfigsAfterCompensation(bool isLoginSuccess);

    bool isLoginDeviceSuccess = false;
    bool isCheckingCloudData = false;
    bool isComparing = false;
    bool isReturningToDevice = false;
    /// Keeps the choice, or drops it, in this run and on the disk.
    void KeepChosenCloud(std::optional<CloudRecords> records);
    /// A choice that the last run could not apply: taken once the sign-in has brought that account back.
    void LoadChosenCloud();

    /// The compared progress that the player chose to keep, until it has been applied.
    std::optional<CloudRecords> chosenCloud;
    /// The account that it belongs to.
    std::string chosenCloudAccount;
    /// It came from the last run: the session serves the device's own account until the sign-in is found again.
    bool isChosenCloudFromLastRun = false;
    /// The login back to the device's account failed: the client still serves the compared one.
    bool isReturnLoginFailed = false;
};

} // namespace quorvel
