#pragma once

#include "engine/graphics/Particles.h"
#include "engine/motion/Routine.h"
#include "engine/motion/Tween.h"
#include "progression/pass/BattlePassRecords.h"
#include "progression/pass/BattlePassRows.h"
#include "ui/framework/UIViewBase.h"
#include "ui/tutorial/TutorialWidgets.h"
#include "utils/animation/RewardFlyItem.h"
#include "utils/pools/SimplePoolManager.h"

#include <memory>
#include <optional>
#include <vector>

namespace quorvel {

/// The pass's main screen: the reward track, the keys towards the next level, the time left, the premium track's
/// state and the grand prize. It animates what changed since the player last looked, plays the claim and purchase
/// effects, and hosts the later steps of the pass's lesson. It decides nothing: it reads the pass and hands taps on.
class UIBattlePass : public UIViewBase {
public:
    static void OpenUI();
    static void CloseUI();
    /// The screen when it was made in this run; none otherwise.
    static Ref<UIBattlePass> Find();

    void Build() override;
    void CloseView(bool isDestroy) override;

    void InitBattlePass();
    void ScrollToLatestReward(bool isEnding, bool isFinalPremium);
    void AnimateClaimItemFx(const CustomUtils::BattlePass::BPRewardConfig& rewardConfig);
    void SetDisableInteract(bool disabling);
    void AnimateJustBought();

    void SetUpTutorialStep2_Scrolling();
    void SetUpTutorialStep3_ArrowAtFreeReward();
    void SetUpTutorialStep4_ArrowToKey();
    void SetUpTutorialStep5_ShowInfo();
    void SetUpTutorialStep6_ArrowToPremiumReward();
    void SetUpTutorialStep7_ShowBuyPopUp();

    // The cells' calls.
    void OnClickClaim(int iRewardLevel, bool isPremiumItem);
    void OnClickBg(BattlePasses::UIReward& uiReward);
    void SpawnParicleReachedLevelUnlock(BattlePasses::UIReward& uiReward);

    static constexpr float DELAY_STEP = 0.6f;

private:
    void OnEnabled() override;
    void OnUpdate() override;

    void refresh();
    void refreshConfig();
    void refreshData();
    void keyAndLevel();
    void setKeyAndLevelText(float key, int level);
    void refreshTimeLeft();
    void placeUnderBanner(SceneObject& header);
    void checkClipping();
    void lockHeader(bool locked);
    void showTutorialBox(const std::string& text, bool withButton, float y);
    void firstRowToFront(bool front);
    void keyPanelToFront(bool front);
    void hideTutorial();
    void showFinalGiftHighlight(bool shown);
    void setGrey(bool grey);
    void playKeyLoop();
    void burstKeys();
    float normalizedOf(const std::optional<CustomUtils::BattlePass::BPRewardConfig>& reward) const;
    void glideTo(float normalized, float seconds, float delay, Action done = {});
    Routine scrollRoutine(bool isEnding, bool isFinalPremium);
    void onClickFinalClaim();
    void onClickFinalActivate();
    void onClickFinalBg();
    void onClickFinalIcon();
    void onClickTutorialOk();

    Ref<TextLabel> _title;
    Ref<kit::RoundButton> _closeButton;
    Ref<Image> _bannerBackground;
    std::vector<Ref<SceneObject>> _panels;
    Ref<Image> _bg1;
    Ref<Image> _bg2;
    Ref<Image> _starImage;
    Ref<TextLabel> _timeLeftText;
    Ref<Image> _ticketImage;
    Ref<TextLabel> _keyText;
    Ref<TextLabel> _levelText;
    Ref<kit::ProgressView> _levelBar;
    Ref<SceneObject> _keyPanel;
    Ref<kit::PillButton> _activateButton;
    Ref<SceneObject> _activatedObject;
    Ref<kit::RoundButton> _infoButton;
    Ref<ScrollView> _scrollRect;
    /// The grand prize's place in the list, kept after its rows.
    Ref<SceneObject> _giftObject;
    Ref<SceneObject> _finalGiftObject;
    Ref<SceneObject> _finalIcons;
    Ref<TextLabel> _finalGiftText;
    Ref<kit::PillButton> _finalGiftClaimButton;
    Ref<kit::PillButton> _finalGiftActivateButton;
    Ref<SceneObject> _finalGiftLock;
    Ref<quorvel::Button> _finalGiftBgButton;
    Ref<quorvel::Button> _finalGiftIconButton;
    Ref<BattlePasses::UIPopController> _finalPremiumGiftPopController;
    Ref<SceneObject> _tutorialPanel;
    Ref<TextLabel> _tutorialText;
    Ref<kit::PillButton> _tutorialOk;
    Ref<TutorialArrow> _tutorialArrow;
    Ref<TutorialArrow> _tutorialArrowTop;
    Ref<SceneObject> _tutorialBox;
    Ref<SceneObject> _beforeKeyPanelSibling;
    Ref<SceneObject> _finalGiftBlackTutorial;
    /// The pictures of both activate buttons, with their own tints.
    std::vector<std::pair<Ref<Image>, Color>> _activatePictures;

    // The effects. The flying rewards and their bursts are drawn over the whole view; the level bursts and the lock
    // explosions ride on the list's content, over its rows and inside its clipping.
    Ref<SceneObject> _itemFlyParent;
    Ref<SceneObject> _explodeFxParent;
    Ref<Particles> _loopKeyFx;
    std::vector<Ref<SceneObject>> _keyFxs;
    std::optional<CustomUtils::SimplePoolManager<CustomUtils::RewardFlyItem>> _rewardFlyItemsPool;
    std::optional<CustomUtils::SimplePoolManager<>> _claimParticleFxPool;
    std::optional<CustomUtils::SimplePoolManager<>> _lockExplodePool;
    std::optional<CustomUtils::SimplePoolManager<>> _reachLevelParticleFxPool;

    std::vector<Ref<BattlePasses::UIRewardPair>> _rewardPairs;
    std::shared_ptr<CustomUtils::BattlePass::BPEvent> _currentEvent;
    std::string _lastBattlePassId;
    bool _disableInteract = false;
    bool _disablingClaim = false;
    bool _isWaitForClickBgActivatePopUp = false;
    bool _isGrey = false;
    bool _isMaskable = true;
    /// The lesson step whose box's button ends it.
    int _tutorialOkStep = 0;
    float _delayUpdate1Sec = 0;
    Tween _keyTween;
    Tween _keyFxHide;
    Tween _scrollTween;
};

} // namespace quorvel
