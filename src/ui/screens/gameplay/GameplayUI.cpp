/*
 * Runs the gameplay screen once Build has made it. Calls from the game arrive here and are passed
 * to the labels, boosters, scenery and star bar, while presses go the other way, mostly to
 * GameCore. AddListener and the setters dereference fields that Build fills, so Build comes first.
 * Entering and leaving run through one Animator, with GameCore's isMenuAnimationRunning raised as
 * each starts. Leaving the level also starts a coroutine that opens the main menu's buttons after
 * the exit animation.
 */
#include "ui/screens/gameplay/GameplayUI.h"

#include "engine/motion/Animator.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/meanings/DictionaryMgr.h"
#include "game/play/GameCore.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/QuestPort.h"
#include "game/ports/SoundPort.h"
#include "game/wheel/TextDisplayUI.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/framework/UIWrapper.h"
#include "ui/ports/QuestUiPort.h"
#include "ui/ports/StarBarPort.h"
#include "ui/screens/gameplay/LevelScenery.h"
#include "ui/screens/gameplay/bonus/BonusWordEffect.h"
#include "ui/screens/gameplay/bonus/UIBonusWordsPanel.h"
#include "ui/screens/gameplay/boosters/ItemBooster.h"
#include "ui/screens/gameplay/boosters/UIEffectBooster.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/widgets/layout/BannerAdapters.h"

#include <fmt/format.h>

namespace quorvel {

void GameplayUI::Init()
{
    // Looks for the scaler among the parents, so the screen must already be placed under one.
    Object().Add<CompatibleScript>(Object().GetInParents<CanvasScaler>(), GameCore::Instance()->Field().Movable);
}

void GameplayUI::AddListener()
{
    GameE().LevelStart.Add(*this, &GameplayUI::OnLevelStart);
    BtnShuffle->OnClick.Add(*this, [] { GameCore::Instance()->OnShuffleCharacter(); });
    // The same call that BackToHomeActionPhase makes to leave the picking of a tile.
    BtnCloseBulleyes->OnClick.Add(*this, [] { GameCore::Instance()->OnBtnBulleyesBooster(); });
    BtnDictionary->OnClick.Add(*this, [] { DictionaryMgr::Instance()->OpenDictionaryGamePlay(); });
}

// Prepares the star bar for a daily challenge, then shows the mission button of the current
// variant if its mission is running. The daily part comes first because the method returns early
// when there is no mission type, and that return leaves both mission buttons as they were.
void GameplayUI::OnLevelStart(const std::string& levelID, int level, bool isResume, GameMode mode)
{
    const bool isDaily = mode == GameMode::DailyChallenge;
    if (isDaily)
        LoadDailyChallenge();

    const MissionType variant = Port<QuestPort>().CurrentMissionType();
    if (variant == MissionType::None)
        return;
    const bool isVariantA = variant == MissionType::Var_A_Consecutive;
    // Variant A does not count as running in a daily challenge, so its button is hidden there.
    // Variant B keeps its button in both modes.
    const bool running = Port<QuestPort>().IsMissionRunning() && !(isDaily && isVariantA);

    (isVariantA ? BtnMissionVarB : BtnMissionVarA)->Object().SetActive(false);
    FeatureButton& button = isVariantA ? *BtnMissionVarA : *BtnMissionVarB;
    button.Object().SetActive(running);
    button.EnableButton(running);

    if (running && !isVariantA) {
        Port<QuestUiPort>().SetupTutorialDailyQuestFirstOpenVarB(button);
        // The tutorial for a completed quest is added when the stored count of waiting completions
        // is above zero.
        if (Preferences::GetInt(MissionConfig::DailyQuestCompleteKeyWaiting) > 0)
            Port<QuestUiPort>().SetupTutorialVarBCompleted();
    }
}

void GameplayUI::PlayGoToGamePlay(Action onEnd)
{
    // Playing completes an entrance that is still running, which must find its own callback.
    AnimatorGamePlay->Play(GoToGamePlayState);
    // Enabling the animator and raising the flag also have to follow Play, because the end of an
    // earlier entrance disables the one and lowers the other.
    AnimatorGamePlay->SetEnabled(true);
    GameCore::Instance()->isMenuAnimationRunning = true;
    onEntranceEnd = std::move(onEnd);
}

void GameplayUI::PlayBackToHome()
{
    // The flag is raised by OnAnimBackToHomeStart, which the layout attaches to the start of this
    // state.
    AnimatorGamePlay->Play(BackToHomeState);
    AnimatorGamePlay->SetEnabled(true);
}

void GameplayUI::OnAnimGotoGameplayEnd()
{
    GameCore::Instance()->isMenuAnimationRunning = false;
    DisableAnimator();
    // Empties the field before running the callback, so it runs once, and an entrance started from
    // inside it can store its own.
    Run(std::exchange(onEntranceEnd, {}));
}

void GameplayUI::OnAnimBackToHomeStart()
{
    GameCore::Instance()->isMenuAnimationRunning = true;
}

void GameplayUI::DisableAnimator() const
{
    AnimatorGamePlay->SetEnabled(false);
}

// Handles the home button, and the back key through BackkeyTap. Nothing happens while the scene
// change blocks clicks or a tutorial hand is active.
void GameplayUI::BackToHomeActionPhase()
{
    if (SceneTranslate::Instance()->IsBlockClickAP() || TutorialManager::Instance()->IsHandWrapperActive)
        return;
    GameCore& core = *GameCore::Instance();
    // While a tile is being picked, the first press just leaves that mode, without a sound, and
    // the next one goes home.
    if (core.IsUseBulleyes())
        return core.OnBtnBulleyesBooster();

    Sound().PlaySfxButton();
    core.IsBackFromActionPhase = true;
    TrackingBtnHomeActionPhase();
    GameCore::IsInAP = false;
    core.StopAdsBreakTimer(false);
    core.HideBeesAnim();
}

// Besides reporting the tap, this is the step that starts the exit animation and the coroutine
// that follows it.
void GameplayUI::TrackingBtnHomeActionPhase()
{
    GameCore::Instance()->AnimBackToHome();
    StartRoutine(Timeline(SceneTranslate::SetupSceneTranslateStart(*this)));
    TrackingButton("btn_ap_home");
}

// The hold is taken by value so that it lives in the coroutine across the wait, and is then moved
// on to SceneTranslate. A reference to the caller's temporary would be dangling by then.
Routine GameplayUI::Timeline(InputHold hold)
{
    co_await WaitSeconds{SceneTranslate::TimeZoomScene};
    UIWrapper::OpenUI(UIType::MainMenuBtnHelper);
    SceneTranslate::Instance()->SetupAfterSceneSetupDone(std::move(hold));
}

void GameplayUI::SetupDisableClickGO(bool isDisable)
{
    // Acts on the whole group of buttons at once, so single buttons keep their own settings.
    CanvasGroupComponent->BlocksPointer = !isDisable;
}

void GameplayUI::TrackingButton(const std::string& buttonId)
{
    GameE().ButtonTap(buttonId);
}

void GameplayUI::ShowLevelLabel()
{
    TxtLevelDisplay->Object().SetActive(true);
}

void GameplayUI::UpdateLevelTxt(const std::string& level)
{
    SetupColorTextWithBG();
    TxtLevelDisplay->SetText(level);
    scenery->FollowLevel();
}

void GameplayUI::ShowChapterScenery(int chapter)
{
    scenery->FollowChapter(chapter);
}

void GameplayUI::SetupColorTextWithBG() const
{
    // Both labels lie on the same background and get the same colour from a single lookup.
    TxtLevelDisplay->Tint = TxtScore->Tint = Port<DecorationPort>().GetColorTextCurrentBackground(-1);
}

void GameplayUI::UpdateScore(int score) const
{
    TxtScore->SetText(fmt::format("SCORE: {}", score));
}

void GameplayUI::SetActiveNo3LetterBonus(bool isActive)
{
    No3LetterBonusObj->SetActive(isActive);
}

void GameplayUI::SetDictionaryButtonActive(bool isActive)
{
    BtnDictionary->Object().SetActive(isActive);
}

void GameplayUI::DisableMissionButtonVarA()
{
    BtnMissionVarA->EnableButton(false);
}

Button& GameplayUI::GetButtonDictionary() const
{
    return *BtnDictionary;
}

Animator& GameplayUI::GetAnimatorGamePlay() const
{
    return *AnimatorGamePlay;
}

TextDisplayUI& GameplayUI::TextDisplayInstance() const
{
    return *TextDisplayUI::Instance();
}

void GameplayUI::SetBonusWordCounter(const std::string& text)
{
    TxtNumberBonus->SetText(text);
}

void GameplayUI::PlayBonusWord(const std::string& word, Action onArrival)
{
    BWEffect->PlayBonusWord(word, std::move(onArrival));
}

void GameplayUI::ShowAnimAlreadyFoundBonusWord()
{
    BWEffect->ShowAnimAlreadyFoundBonusWord();
}

void GameplayUI::OnBtnBonusWordClick()
{
    // The panel is made on the first press and reused after that. It goes under this screen's
    // parent, so it is a sibling and does not move or hide with the screen's own children.
    if (!UIBonusWordsPanelInstance)
        UIBonusWordsPanelInstance = Object().Parent()->Instantiate("UIBonusWordsPanel", UIBonusWordsPanel::Build);
    UIBonusWordsPanelInstance->OnOpenBonusWordPanel();
    TrackingButton("btn_ap_bonus_words_list");
    GameCore::Instance()->StopAdsBreakTimer(false);
}

// Maps an item type to its button. HINT has no case of its own: it falls to the default, as does
// any type without a button here, so the result is a valid reference in each case.
ItemBooster& GameplayUI::ButtonOf(ItemType booster) const
{
    switch (booster) {
    case ItemType::BULLEYES: return *ItemBoosterBulleyes;
    case ItemType::FIRECRACK: return *ItemBoosterFirecrack;
    case ItemType::BEES: return *ItemBoosterBees;
    default: return *ItemBoosterHint;
    }
}

void GameplayUI::UpdateBoosterInfo(ItemType booster)
{
    ButtonOf(booster).UpdateBoosterInfo();
}

void GameplayUI::UpdateNumberBooster(ItemType booster, int number)
{
    ButtonOf(booster).UpdateNumberBooster(number);
}

void GameplayUI::ShakeBoosterButton(ItemType booster)
{
    ButtonOf(booster).Shake();
}

void GameplayUI::OnUseBoosterClick(ItemType booster)
{
    // Two boosters have an effect of this kind. Whatever is not BULLEYES goes to the
    // firecracker's, so callers should pass one of these two.
    const auto& effect = booster == ItemType::BULLEYES ? UIBulleyesBoosterInstance : UIFireCrackerBoosterInstance;
    effect->OnUseBoosterClick();
}

SceneObject& GameplayUI::GetShuffleObj() const
{
    return BtnShuffle->Object();
}
SceneObject& GameplayUI::GetHintObj() const
{
    return ItemBoosterHint->Object();
}
SceneObject& GameplayUI::GetFirecrackerObj() const
{
    return ItemBoosterFirecrack->Object();
}
SceneObject& GameplayUI::GetBullseyeObj() const
{
    return ItemBoosterBulleyes->Object();
}
// The object exists from Build on, also while it is hidden, so ShowBeeButton can fetch it before
// activating it.
SceneObject& GameplayUI::GetBeeObj() const
{
    return ItemBoosterBees->Object();
}

void GameplayUI::LoadDailyChallenge()
{
    // Fetched once and kept for later daily challenges.
    if (!UIDailyChallengeInstance)
        UIDailyChallengeInstance = UIWrapper::GetUI(UIType::UIDailyChallenge, true);
    const GameCore& core = *GameCore::Instance();
    SetupDailyChallenge(true);
    // The bar is shown first and then given the word total and star count of the level, which
    // GameCore must have loaded by this time.
    Port<StarBarPort>().InitDataDailyChallenge(core.GetTotalWordsInLevel(), core.GetNumberStarInDailyChallengeLevel());
}

void GameplayUI::SetupDailyChallenge(bool isActive) const
{
    Port<StarBarPort>().SetActive(isActive);
}

void GameplayUI::FadeoutDailyChallenge(Action callBack) const
{
    Port<StarBarPort>().FadeOut(std::move(callBack));
}

void GameplayUI::UpdateProgressDailyChallenge()
{
    Port<StarBarPort>().UpdateProgressBar();
}

Vec2 GameplayUI::GetPositionCurrentStar() const
{
    return Port<StarBarPort>().GetPositionCurrentStar();
}

std::array<Vec2, 3> GameplayUI::GetPositionStar() const
{
    return Port<StarBarPort>().GetPositionStar();
}

void GameplayUI::SetupDailyChallengeWin()
{
    // The total is read from the star bar at the moment of the win, so the bar must still hold
    // this level's progress.
    GameE().OnDailyChallengeWin(Port<StarBarPort>().TotalStarCollect());
}

Ref<GameplayUI> UIWrapper::GetGameplayUI()
{
    return GetUI<GameplayUI>(UIType::GameplayUI);
}

} // namespace quorvel
