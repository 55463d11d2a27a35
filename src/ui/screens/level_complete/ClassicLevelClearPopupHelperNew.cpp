/*
 * Builds the level-clear popup and runs it from opening to closing. Show records the finished
 * level in the profile and starts a routine whose steps wait for one another: preparation, the
 * clear animation, the chapter's gift, bonus words and the Next button. ParseData fills `won`,
 * which tells those steps what was achieved. Since the routine can be cut short, GlobalClose
 * brings the shared state back to rest itself.
 */
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"

#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/Backkey.h"
#include "ui/framework/CanvasValidator.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Afterimage.h"
#include "ui/kit/Kit.h"
#include "ui/screens/level_complete/ChapterProgress.h"
#include "ui/screens/level_complete/ChapterTransition.h"
#include "ui/screens/level_complete/SideButtons.h"

namespace quorvel {

namespace {

/// A component that builds its own pieces.
template <class T>
kit::Piece Section(std::string name, Ref<T>* into)
{
    // The Ref is filled and Build called when the piece is built, so `into` must point to
    // something that outlives the composition, such as a member.
    return kit::Custom{std::move(name), [into](SceneObject& object) {
                           *into = object.Add<T>();
                           (*into)->Build();
                       }};
}

} // namespace

void ClassicLevelClearPopupHelperNew::Build()
{
    using namespace kit;
    using namespace theme;
    const auto atHeight = [](float y) { return At(Anchor::Center, {0, y}); };

    const auto title =
        Stack(Raised{.shape = RoundedBox(4 * Step), .finish = Rewarding},
              Text{.into = &TxtLevelCompleted, .style = OneLine(OnPaper(TextSize::Title))} | Fill({36, 12, 36, 0}));
    const auto brilliance =
        Stack(Rays{.radius = 600} | atHeight(96), Picture{.sprite = Art::Diamond(), .size = {288, 288}} | atHeight(144),
              Text{.into = &TxtBrilliance, .style = OneLine(OnScenery(132))} | atHeight(-72),
              Text{.text = "BRILLIANCE", .style = OnScenery(TextSize::Small)} | atHeight(-174));
    const auto bonusWords =
        Row(Surface{.shape = Pill(), .color = Shade}, Text{.text = "Bonus words", .style = OnScenery(TextSize::Small)},
            RewardChip{.icon = Emoji::BonusWord(), .amountInto = &TxtHiddenWords, .style = OnScenery(TextSize::Body)});
    const auto summary =
        Stack(brilliance | Into(&BrillianceObj) | atHeight(336), Confetti{.into = &confetti} | atHeight(480),
              title | Size({996, 156}) | Into(&LevelCompletedObj) | atHeight(768),
              Section("ChapterProgress", &ProcessBarObj) | atHeight(-312),
              Text{.into = &TxtOldLevelCompleted, .style = OneLine(OnScenery(TextSize::Title))} | atHeight(-240),
              bonusWords | Padding(Insets::Symmetric(3 * Step, Step)) | Into(&HiddenWordsObj) | atHeight(-474));

    // The side buttons and the transition stand outside GameProcess, so hiding the summary does
    // not take them away. The transition is composed last, after the summary it replaces.
    Compose(
        Screen{}, kit::Veil{.into = &veil, .color = Night}, summary | Into(&GameProcess),
        kit::Button{.into = &ButtonsNext, .name = "Next", .size = Large, .onClick = [this] { OnBtnNextLevelClick(); }} |
            atHeight(-672),
        kit::Button{.into = &BtnShare,
                    .name = "Share",
                    .text = "SHARE",
                    .style = Secondary,
                    .size = kit::Small,
                    .onClick = [this] { OnBtnShareClick(); }} |
            atHeight(-864) | Hidden(),
        Stack() | Into(&shareNotice) | atHeight(-500), Section("SideButtons", &sideButtons) | Fill(),
        Section("ChapterTransition", &transition));
    // Compose has to run first, because it creates the button whose object carries the sparkles
    // and whose label becomes TxtLevelNext.
    Sparkles{.into = &EffectNextButton, .size = Large.box}.Build(ButtonsNext->Object());
    TxtLevelNext = ButtonsNext->Label;
    TxtBrilliance->SetInlineSprites({Art::Glint()});

    Object().Add<PauseGameWhenActive>();
    Object().Add<CanvasValidator>(CanvasOpenMask::LEVELCLEAR);
    // The back key goes on as Next does, once Next shows; until then it keeps the key from the screen below.
    Object().Add<BackkeyPressButton>().Btn = {ButtonsNext};
}

void ClassicLevelClearPopupHelperNew::AddListener()
{
    GameE().GoToActionPhase.Add(*this, &ClassicLevelClearPopupHelperNew::HandleGoToGamePlay);
}

void ClassicLevelClearPopupHelperNew::ParseData(const IPopupData& data)
{
    // Throws std::bad_any_cast if the popup is opened with data of another type. OpenLevelClear
    // passes LevelClearData, which PopupData is an alias of.
    won = std::any_cast<PopupData>(data);
}

void ClassicLevelClearPopupHelperNew::Show(PopupInfo popupInfo)
{
    Popup::Show(std::move(popupInfo));
    SetupGameOverNewFollow();
    Sound().PlaySongWinScreen();
    GameE().ScreenView("scr_gameover");

    // Outside classic mode the profile's count of games and highest level stay untouched, and no
    // GameOver event is sent.
    if (const auto core = GameCore::Instance(); core->Mode() == GameMode::Classic) {
        UserProfile& profile = core->Profile();
        ++profile.NumberGame();
        profile.SetHighestFinishedLevel(profile.CurrentLevel());
        GameE().GameOver(LevelStatistic(core->GetLevelStatistic()));
    }
    sideButtons->Refresh();
    GameE().OnGameOverOpen();
}

void ClassicLevelClearPopupHelperNew::SetupGameOverNewFollow()
{
    // Stops a sequence that is still under way, so that two of them never drive the same labels
    // and buttons.
    StopAllRoutines();
    StartRoutine(SetupSequenceGameOver());
}

Routine ClassicLevelClearPopupHelperNew::SetupSequenceGameOver()
{
    // Not awaited: it is an ordinary call that finishes before the first animation begins.
    SetupPreGameOverShow();
    co_await ShowAnimationGameClear();
    co_await SetupRewardsChapter();
    co_await SetupBonusWords();
    co_await SetupButtonsNext();
}

void ClassicLevelClearPopupHelperNew::GlobalClose()
{
    Popup::GlobalClose();
    kit::LeaveAfterimage(Object(), theme::Order::LevelComplete);
    // This reaches the tweens that carry the popup's own id. The transition's tweens carry its id
    // instead, which is why it is hidden separately below.
    Tweens::Kill(*this);
    transition->Hide();

    // Closed before its last step, it would leave the counter hidden and behind the balance.
    SetupDisableClickGO(false);
    UserProfile::Instance()->ShowCoinAnimGameOver(0);
    GameE().OnGameOverClosed();
}

void ClassicLevelClearPopupHelperNew::SetupDisableClickGO(bool isDisable)
{
    sideButtons->SetupDisableClickGO(isDisable);
}

// Brings an open popup into line with newly loaded data. The chapter no longer counts as finished,
// so EndsChapter turns false for the steps still to come. The two flags guard what an animation is
// using at the moment: the Next label while its text is waiting, and the bar while the gift is
// being received.
void ClassicLevelClearPopupHelperNew::OnRefreshAfterFetchGameData()
{
    if (GameCore::Instance()->IsSessionJustStarted)
        return;
    won.FinishedChapter = false;
    if (!isWaitingForAnimButtonNextText)
        ShowNextLevelNumber();
    if (!isReceivingRewardChapter) {
        SceneObject& bar = ProcessBarObj->Object();
        // Ends the tweens running on the bar itself, so that they do not pull against the shrink.
        // The new one takes the popup's id, so GlobalClose can stop it too.
        Tweens::Kill(bar);
        Tweens::Scale(bar, 0, 0.5f).SetEase(Ease::InBack).SetId(*this).OnComplete([this] {
            ProcessBarObj->ParticleGifBox->SetActive(false);
        });
    }
}

namespace UIWrapper {

Ref<ClassicLevelClearPopupHelperNew> GetUILevelClear()
{
    return GetUI<ClassicLevelClearPopupHelperNew>(UIType::ClassicLevelClearPopupHelperNew);
}

void OpenLevelClear(const LevelClearData& data)
{
    // The braces wrap the data in the PopupInfo that Show expects; ParseData takes it out again.
    OpenUI<ClassicLevelClearPopupHelperNew>(UIType::ClassicLevelClearPopupHelperNew)->Show({data});
}

} // namespace UIWrapper

} // namespace quorvel
