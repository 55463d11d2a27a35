#pragma once

#include "engagement/quests/UIQuestItem.h"
#include "engine/core/DateTime.h"
#include "engine/graphics/Image.h"
#include "ui/framework/UIViewBase.h"
#include "ui/rewards/DoublingAd.h"

#include <array>

namespace quorvel {

/// The current consecutive quest: what to do, how far it is, and the time left in the day.
class UIMissionDetails : public UIViewBase {
public:
    /// The pieces, for this view and the panel that shows them too.
    kit::Piece Pieces();
    void Build() override;
    void OpenView(const UIData& data) override;

    virtual void SetupQuest();
    void UpdateTimeResetMission();
    void Tick();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override { Tick(); }

    Ref<TextLabel> TxtTitle;
    Ref<UIQuestItem> Quest;
    Ref<TextLabel> LimitTime_Text;
    DateTime timeResetMission;
    bool isActive = false;
};

/// One of the day's seven consecutive quests on the panel's track.
struct UIMilestoneVarA {
    Ref<Image> ImgBGMilestone;
    Ref<TextLabel> TxtMilestone;
    Ref<SceneObject> SpriteDone;

    void SetupActive();
    void SetupDisable();
    void SetupDone();
};

/// The day's seven consecutive quests: the track, the current quest, and its reward once it is done.
class UIMissionPanelVarA : public UIMissionDetails {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

    void SetupMission(bool isShowReward, Action callBack);
    void OnCancelClick();
    void ClaimReward(bool isWatchedAds);
    void OnBtnWatchAdsClick();

    bool IsRewardMode() const;

private:
    void AddListener() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFinishRewardAds();

    std::array<UIMilestoneVarA, 7> ListItemQuestStatus;
    Ref<kit::ProgressView> ProgressBar;
    Ref<SceneObject> QuestCompleted;
    Ref<SceneObject> QuestDetails;
    Ref<SceneObject> ButtonQuestRewards;
    Ref<SceneObject> BtnGotIt;
    Ref<SceneObject> ImageReward;
    Ref<TextLabel> TxtReward;
    Ref<SceneObject> NewTag;
    Ref<SceneObject> LoadingScreen;
    DoublingAd doubling;
    Action callBackTurnOff;
    int numberReward = 0;
    bool isWaitingForClose = false;
};

} // namespace quorvel
