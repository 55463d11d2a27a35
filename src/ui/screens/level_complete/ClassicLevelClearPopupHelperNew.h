#pragma once

#include "engine/motion/Tween.h"
#include "game/ports/ViewsPort.h"
#include "ui/framework/Popup.h"
#include "ui/kit/Buttons.h"
#include "ui/rewards/Reward.h"

#include <vector>

namespace quorvel {

class ChapterProgress;
class ChapterTransition;
class SideButtons;

/// The screen that ends every won classic level. Everything is paid inside Show, and saved in that frame; the steps
/// that follow only show it, and may be cut short at any moment.
class ClassicLevelClearPopupHelperNew : public Popup {
public:
    using PopupData = LevelClearData;

    void Build() override;
    void Show(PopupInfo popupInfo) override;
    void GlobalClose() override;
    /// Starts the steps again, the payment included.
    void SetupGameOverNewFollow();
    /// For the cloud save, once it has applied its data.
    void OnRefreshAfterFetchGameData();
    void SetupDisableClickGO(bool isDisable);

    void OnBtnNextLevelClick();
    /// At the end of a chapter: shares a picture of the screen.
    void OnBtnShareClick();
    /// Closes it and starts the next level.
    void OnOkClick() override;

    /// Counts a label up in a second; a target of 0 or less shows a dash.
    static void TweenCountText(TextLabel& textShow, int numberFrom, int numberTo);

private:
    void AddListener() override;
    void ParseData(const IPopupData& data) override;
    bool EndsChapter() const { return won.FinishedChapter && won.CurrentLevel >= won.LevelInChapter; }
    Routine SetupSequenceGameOver();

    // LevelClearOpening.cpp
    void SetupPreGameOverShow();
    void SetObjectsInit();
    void SetInitValue();
    void ShowBrilliance(int points);
    Routine ShowAnimationGameClear();
    Routine PlaySoundBrillianceCount(int total);
    Routine scoreAnims();

    // LevelClearRewards.cpp
    void AddUserReward();
    Routine SetupRewardsChapter();
    Routine SetupBonusWords();

    // LevelClearNext.cpp
    Routine SetupButtonsNext();
    void AppendNextButtonEntrance();
    void ShowNextLevelNumber();
    void SetupAnimationNextChapter();
    void SetupBtnNextClick();
    Routine BackToHome_Routine();
    void HandleGoToGamePlay();

    Ref<Image> veil;
    /// Everything that makes way for the chapter transition.
    Ref<SceneObject> GameProcess;
    Ref<SceneObject> confetti;
    Ref<SceneObject> LevelCompletedObj;
    Ref<TextLabel> TxtLevelCompleted;
    Ref<TextLabel> TxtOldLevelCompleted;
    Ref<SceneObject> BrillianceObj;
    Ref<TextLabel> TxtBrilliance;
    Ref<ChapterProgress> ProcessBarObj;
    Ref<SceneObject> HiddenWordsObj;
    Ref<TextLabel> TxtHiddenWords;
    Ref<kit::PillButton> ButtonsNext;
    Ref<TextLabel> TxtLevelNext;
    Ref<SceneObject> EffectNextButton;
    /// Shown at the end of a chapter, with the Next button.
    Ref<kit::PillButton> BtnShare;
    /// Where the share says what it did.
    Ref<SceneObject> shareNotice;
    Ref<SideButtons> sideButtons;
    Ref<ChapterTransition> transition;

    PopupData won{.LevelInChapter = 16};
    std::vector<Reward> chapterRewardsDictionary;
    int brilliancePointFrom = 0;
    int brilliancePointTo = 0;
    int sumHiddenWord = 0;
    bool isWaitingForAnimButtonNextText = false;
    bool isReceivingRewardChapter = false;
    Sequence nextButtonEntrance;
};

namespace UIWrapper {

Ref<ClassicLevelClearPopupHelperNew> GetUILevelClear();
void OpenLevelClear(const LevelClearData& data);

} // namespace UIWrapper

} // namespace quorvel
