#pragma once

#include "backend/cloud/CloudRecords.h"
#include "engagement/quests/MissionTables.h"
#include "engine/core/DateTime.h"
#include "engine/motion/Routine.h"
#include "ui/framework/FeatureButton.h"
#include "utils/singletons/Singleton.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// The daily quests: which variant runs, which set is today's, what each game event counts, and when a day ends. Its
/// state is in the preferences, written together at each change, and in the cloud record "Quest".
class MissionManager : public Singleton<MissionManager>, public QuestPort, public QuestUiPort {
public:
    static constexpr auto RemoteKey = "daily_mission_variant";

    // What the game tells the quests.
    MissionType CurrentMissionType() const override { return currentMissionType; }
    bool IsMissionRunning() const override;
    bool IsQuestAnswerRowOrCol() const override;
    void FoundWords(const std::string& word, WordType type) override;
    void FoundWordsInRows() override;
    void FoundWordsInCol() override;
    void WordContainsAllLeters() override;
    void FoundDailyPuzzleWord() override;
    void FoundButterflyDailyPuzzle() override;
    void UserBooster(int level) override;
    void CompletedLevelNoMistake() override;
    void CompletedLevels(int level) override;
    void CheckMissionStatusGameOverVarA() override;

    // What the screens ask.
    bool IsTutorialMission() const override { return isTutorialMission; }
    void OpenUIMissionPanelVarA(bool isShowReward, Action callBack) override;
    void TrackingTutorialQuest(const std::string& step, const std::string& key) override;

    // The variant-B tutorials: the quest button's introduction, the first completed quest and the first claim. Each
    // ends for good when the player taps what it points at.
    void SetupTutorialDailyQuestFirstOpenVarB(FeatureButton& btnMission) override;
    void ResetTutorialDailyQuestFirstOpenVarB(FeatureButton& btnMission);
    void SetupTutorialVarBCompleted() override;
    void SetupTutorialClaimQuestVarB(SceneObject& goPosition);
    void ResetTutorialClaimQuestVarB(SceneObject& goPosition);
    /// The panel closed: the claim's hand goes, and shows again the next time the panel opens.
    void CancelTutorialClaimQuestVarB();
    /// The quest buttons of the gameplay and level-complete screens, which the first-completed tutorial points at.
    void RegisterQuestButton(ButtonHost host, FeatureButton& button);

    void HandleFetchedRemoteConfigDone();
    void StartMissionAfterFetch() override;
    void HandleCheckMissionFirstTrigger(int level);
    bool IsCountdownDone() const;
    void UpdateDateTimeReSetMission();
    DateTime GetDateTimeReSetMission() const { return timeResetMission; }
    void TriggerNewMissionSet();
    static bool IsNoResetQuest(int currentQuest, int remoteQuest);
    void ResetAllDataInCurrentVariant();

    float GetProgressMission() const;
    std::string GetTextProgressMission() const;
    MissionItem* GetCurrentQuestMission() const;
    int GetIndexMissionVarA() const;
    QuestType GetMissionType() const;
    const MissionSet& GetAllMissionQuest() const { return CurrentMissionSet; }
    bool IsQuestMissionVarADone() const;
    bool IsAvailableMissionCollect() const;
    int GetTotalMissionCollected() const;
    int IndexMissionSet() const { return indexMissionSet; }
    bool IsRenewMission() const { return isRenewMission; }

    void SetupNextQuestVarA();
    void UpdateMissionProgressBar(bool isUpdateStepVarA);
    /// Marks a variant-B row collected and saves it, in the frame in which its reward is paid.
    void CollectQuestVarB(int row);
    void SaveData();
    std::optional<QCDailyQuestData> GetDataQuestSaveCloud();
    void SetDataQuetCloud(const QCDailyQuestData& data);

    void TrackingStartQuestVarA();
    void TrackingStartQuestVarB();
    void TrackingEndQuest(int questID);
    static void TrackingEndQuestNoClaim(int questID, int setID, const std::string& date);

private:
    void OnRegistered() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

    /// A new table builder and an empty set, for the variant just chosen.
    void InitGlobal();
    void CheckStartMission();
    /// Puts back the day that the stored keys hold.
    void CheckMissionStatusFirstTime();
    void CheckMissionStatusVarA();
    void CheckMissionStatusVarB();
    void TriggerNewMissionSetVarA(bool isFirstTime);
    void TriggerNewMissionSetVarB(bool isFirstTime);
    void InitDataVarB(bool isNewSet);
    bool BuildSet(int index);
    void SetStatusesByPosition();
    void OnQuestDone();
    void OnQuestStep();

    class UITutorialMissionVarB* GetPanelTutorialMissionB();
    void CanSwipe(bool isCanSwipe);
    void ShowTutorialMissionButton(FeatureButton& btnMission, bool isQuestCompleted);
    void ResetTutorialMissionButton(FeatureButton& btnMission);
    void EndTutorialFlow();
    bool IsStillDue(const Ref<FeatureButton>& button, bool isQuestCompleted) const;
    /// `button` is asked at each glance: the level-complete popup makes its button when it first opens.
    Routine WaitToShowQuestB(std::function<Ref<FeatureButton>()> button, float delaySec, bool isQuestCompleted);
    Routine WaitToShowTutorialClaimQuestVarB(Ref<SceneObject> goPosition);
    /// A consecutive quest done at a level's end has its reward offered over the level-complete popup, once that has
    /// settled; otherwise it waits for the home screen's Play or the next level's end.
    void OfferRewardVarA();
    Routine WaitToOfferRewardVarA();
    bool CanOpenPanelVarA() const;
    /// Opens the consecutive quests' panel now; its callback runs when the panel hides.
    void ShowPanelVarA(bool isShowReward, Action callBack);
    void EndRewardFlow();
    /// The counting hooks' guard.
    bool Counts() const;

    MissionType currentMissionType = MissionType::None;
    bool isMissionRunning = false;
    MissionSetConfig MissionSetConfigInstance;
    MissionSet CurrentMissionSet;
    bool isRenewMission = false;
    int indexMissionSet = 0;
    int indexPreviousMissionSet = 0;
    int indexMissionQuest = 0;
    bool isFirstTimeTriggerMission = false;
    bool isFirstTimeReachLevelUnlock = false;
    DateTime timeResetMission;
    bool isTutorialMission = false;
    /// The first-completed-quest tutorial was shown in this run.
    bool isTutorialMissionVarBDone = false;
    /// What the box-and-hand tutorial shows on, and whether it holds an entry of the popup queue, which it then ends.
    Ref<FeatureButton> tutorialButton;
    bool isTutorialFlowOwned = false;
    /// A quest tutorial hid the letter wheel.
    bool isWheelTaken = false;
    /// The first claim's hand waits or shows.
    bool isClaimTutorial = false;
    Ref<FeatureButton> gameplayButton;
    Ref<FeatureButton> levelCompleteButton;
    /// The popup queue's entry of the reward offered over the level-complete popup, which only its own end closes.
    bool isRewardFlowOwned = false;
};

} // namespace quorvel
