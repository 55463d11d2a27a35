#pragma once

#include "engine/input/InputHold.h"
#include "engine/motion/Routine.h"
#include "game/ports/GameplayScreenPort.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Texts.h"

#include <array>
#include <string>

namespace quorvel {

class Animator;
class BonusWordEffect;
class Button;
class CanvasGroup;
class ItemBooster;
class LevelScenery;
class TextDisplayUI;
class TextLabel;
class UIBonusWordsPanel;
class UIEffectBooster;

/// The landscape behind a level, and the labels and buttons around its board and wheel. It is active for the whole
/// run: the other screens cover it.
class GameplayUI : public UIViewBase, public GameplayScreenPort {
public:
    // The states of AnimatorGamePlay
    static constexpr auto GoToGamePlayState = "GoToGamePlay";
    static constexpr auto BackToHomeState = "BackToHome";

    void Build() override;

    void PlayGoToGamePlay(Action onEnd) override;
    void PlayBackToHome() override;
    /// While the bullseye waits for a tile, it only leaves that mode.
    void BackToHomeActionPhase() override;
    void SetupDisableClickGO(bool isDisable) override;
    static void TrackingButton(const std::string& buttonId);

    void ShowLevelLabel() override;
    /// A level has been loaded: the landscape follows it too.
    void UpdateLevelTxt(const std::string& level) override;
    /// Behind the announcement of the next chapter.
    void ShowChapterScenery(int chapter);
    void SetupColorTextWithBG() const;
    void UpdateScore(int score) const;
    void SetActiveNo3LetterBonus(bool isActive) override;
    void SetDictionaryButtonActive(bool isActive) override;
    void DisableMissionButtonVarA() override;

    void SetBonusWordCounter(const std::string& text) override;
    void PlayBonusWord(const std::string& word, Action onArrival) override;
    void ShowAnimAlreadyFoundBonusWord() override;

    void UpdateBoosterInfo(ItemType booster) override;
    void UpdateNumberBooster(ItemType booster, int number) override;
    void OnUseBoosterClick(ItemType booster) override;
    void ShakeBoosterButton(ItemType booster) override;
    void ShowBeeButton() override;
    void DismissBeeButton() override;

    // The daily challenge's star bar
    void LoadDailyChallenge();
    /// Slides it in or out.
    void SetupDailyChallenge(bool isActive) const;
    void FadeoutDailyChallenge(Action callBack) const;
    void UpdateProgressDailyChallenge() override;
    Vec2 GetPositionCurrentStar() const override;
    std::array<Vec2, 3> GetPositionStar() const;
    void SetupDailyChallengeWin() override;

    // Each of these has a canvas of its own, and it is the tutorial that shows and hides them.
    SceneObject& GetShuffleObj() const;
    SceneObject& GetHintObj() const;
    SceneObject& GetFirecrackerObj() const;
    SceneObject& GetBullseyeObj() const;
    SceneObject& GetBeeObj() const;
    Ref<SceneObject> HiddenWordObj;

    Button& GetButtonDictionary() const;
    Animator& GetAnimatorGamePlay() const;
    TextDisplayUI& TextDisplayInstance() const;

    // Where the tips of the tutorial's arrows go
    Ref<SceneObject> PositionLeftArrowStep2;
    Ref<SceneObject> PositionRightArrowStep2;
    Ref<SceneObject> PositionLeftArrowStep3;
    Ref<SceneObject> PositionLeftArrowStep6;
    Ref<SceneObject> PositionRightArrowStep7;
    Ref<SceneObject> PositionArrowStep8;

    Ref<BonusWordEffect> BWEffect;
    Ref<FeatureButton> BtnMissionVarA;
    Ref<FeatureButton> BtnMissionVarB;
    Ref<FeatureButton> WA4HBtn;
    /// Null until the first daily challenge.
    Ref<UIViewBase> UIDailyChallengeInstance;

private:
    kit::Piece TopBar();
    kit::Piece LeftSide();
    kit::Piece RightSide();
    void BuildPickingModes();
    void DefineAnimations();

    void Init() override;
    void AddListener() override;

    void OnLevelStart(const std::string& levelID, int level, bool isResume, GameMode mode);
    void OnBtnBonusWordClick();
    void TrackingBtnHomeActionPhase();
    Routine Timeline(InputHold hold);
    ItemBooster& ButtonOf(ItemType booster) const;

    void OnAnimGotoGameplayEnd();
    static void OnAnimBackToHomeStart();
    void DisableAnimator() const;

    FeatureButtons features{ButtonHost::Gameplay};
    Ref<LevelScenery> scenery;
    Ref<CanvasGroup> CanvasGroupComponent;
    Ref<Animator> AnimatorGamePlay;
    Action onEntranceEnd;

    Ref<SceneObject> topBar;
    Ref<SceneObject> leftSide;
    Ref<SceneObject> rightSide;

    Ref<TextLabel> TxtLevelDisplay;
    Ref<TextLabel> TxtScore;
    Ref<kit::TagView> TxtNumberBonus;
    Ref<SceneObject> No3LetterBonusObj;
    Ref<Button> btnHome;
    Ref<Button> BtnDictionary;
    Ref<Button> BtnShuffle;
    Ref<Button> BtnCloseBulleyes;
    Ref<UIBonusWordsPanel> UIBonusWordsPanelInstance;

    Ref<ItemBooster> ItemBoosterHint;
    Ref<ItemBooster> ItemBoosterFirecrack;
    Ref<ItemBooster> ItemBoosterBulleyes;
    Ref<ItemBooster> ItemBoosterBees;
    Ref<UIEffectBooster> UIBulleyesBoosterInstance;
    Ref<UIEffectBooster> UIFireCrackerBoosterInstance;
};

namespace UIWrapper {

Ref<GameplayUI> GetGameplayUI();

} // namespace UIWrapper

} // namespace quorvel
