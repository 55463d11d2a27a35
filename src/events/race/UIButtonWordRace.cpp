/*
 * Draws the race's state on a feature button and guides the player to a reward that waits. Hub
 * events and OnEnabled lead to EnableButton, which hides the button or has SetupButton redraw it
 * for the manager's state, while OnUpdate keeps the countdown's caption current. The claim hint
 * waits its turn in the popup queue and then holds it, so each way out of the hint must either end
 * that flow or leave it to the race screens.
 */
#include "events/race/UIButtonWordRace.h"

#include "engine/core/Time.h"
#include "events/race/WordRaceManager.h"
#include "events/race/WordRaceShortcuts.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "theme/Sprites.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/effects/UIEventRewardFlyItemController.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/ButtonPointer.h"
#include "ui/widgets/UIButtonMissionAnim.h"
#include "ui/widgets/UITimerStyled.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

/// After the popup's own wait the count waits this long, then climbs by one in this time.
constexpr float CountUpSeconds = 0.5f;
constexpr float CountUpWait = 1.2f;

/// The button whose claim hint shows.
Ref<UIButtonWordRace>& HintingButton()
{
    // Shared by the buttons of this class, so that two of them on different screens do not both
    // point at themselves.
    static Ref<UIButtonWordRace> hinting;
    return hinting;
}

} // namespace

FeatureButton& UIButtonWordRace::Build(SceneObject& object, ButtonHost host)
{
    auto& button = object.Add<UIButtonWordRace>();
    object.Add<LinearLayout>(LayoutOptions{});
    // Built hidden; EnableButton shows it once the manager allows.
    const kit::IconButton look{.into = &button.btnMain,
                               .name = "Word race",
                               .icon = theme::Emoji::RaceFlag(),
                               .caption = " ",
                               .size = 156,
                               .onClick = [&button] { button.OnButtonClicked(); }};
    (look | kit::Hidden()).Build(object);
    kit::Sparkles{.into = &button.sparkleFX, .size = {156, 156}}.Build(button.btnMain->Object());
    button.uiTimerIns = object.Add<UITimerStyled>();
    button.warningAnim = UIButtonMissionAnim::Attach(button.btnMain->Object(), button.btnMain->Badge->Object());
    ButtonPointerPanel(&button.panelArrow, &button.objArrow).Build(object);
    return button;
}

void UIButtonWordRace::OnCreated()
{
    GameE().OnWordRaceStateChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnWordRaceDataChanged.Add(*this, [this] { EnableButton(); });
}

void UIButtonWordRace::OnDestroyed()
{
    // No tap can come any more to end the flow, and the popups queued behind it would wait on.
    if (holdsPopupFlow)
        EndPopupFlow();
}

void UIButtonWordRace::OnEnabled()
{
    EnableButton();
}

bool UIButtonWordRace::IsEnable() const
{
    return Object().IsActive() && btnMain && btnMain->Object().IsActive() && btnMain->IsInteractable();
}

void UIButtonWordRace::EnableButton()
{
    const Ref<WordRaceManager> race = WordRaceManager::Instance();
    if (!race || !race->IsEnableButton()) {
        // Comes before the button is hidden, so that neither the pointer nor the held queue
        // outlasts it.
        EndClaimHint();
        btnMain->Object().SetActive(false);
        return;
    }
    btnMain->Object().SetActive(true);
    btnMain->Icon->Picture = race->GetSprite(WordRaceAsset::racing_icon);
    // Runs before SetupButton reads the state, so that whatever the check changes is already
    // drawn.
    race->CheckRaceCompleted();
    SetupButton();
    GameE().OnEventButtonUpdated();
}

void UIButtonWordRace::ShowProgress(int score, int goal)
{
    // The clamp keeps the text within the goal: with a goal of 10, a score of 12 reads "10/10" and
    // one of -1 reads "0/10".
    btnMain->Caption->SetText(fmt::format("{}/{}", std::clamp(score, 0, goal), goal));
}

void UIButtonWordRace::SetupButton()
{
    WordRaceManager& race = *WordRaceManager::Instance();
    const int goal = WordRaceManager::LevelGoal();
    const int score = race.WordRaceDataIns ? race.WordRaceDataIns->Score : 0;
    // While the count-up is still to run the text stays one behind: a score of 7 shows as 6, and
    // RunScoreAnim then climbs from 6 to 7.
    const int shown = race.IsRunAnimAddScore ? score - 1 : score;
    // Ranks count from zero, so rank 0 reads "#1".
    const std::string rank = fmt::format("#{}", race.Player().Rank + 1);
    switch (race.GetState()) {
    case WordRaceManager::STATE::CLAIM:
        ShowProgress(shown, goal);
        btnMain->Badge->SetText(rank);
        // SetupButton runs on each data change; a warning that already plays is left alone rather
        // than started again.
        if (!warningAnim->IsPlaying())
            warningAnim->SetupAnimationWarning(0);
        if (!race.IsDoneClaimTutorial())
            SetupTutorial();
        break;
    case WordRaceManager::STATE::ACTIVE:
        if (race.HasTriggerNewEvent()) {
            // Lowered before the rest, so that another pass through here does not reset the data
            // and queue the popup again.
            race.SetHasTriggerNewEvent(false);
            race.ResetAllData();
            if (const Ref<SequenceFunctionMgr> flows = SequenceFunctionMgr::Instance())
                flows->OpenFunction(SeqFuncType::WordRace,
                                    [] { UIWrapper::OpenUIPopupTutWordRace(false, true, true); });
            if (race.PlayingEvent)
                GameE().SocialEventStart(WordRaceSettingTracking::se_race(*race.PlayingEvent));
        }
        EndClaimHint();
        warningAnim->StopAnimationWarning();
        ShowProgress(shown, goal);
        btnMain->Badge->SetText(race.HasJoinedRace() ? rank : std::string());
        break;
    case WordRaceManager::STATE::COUNTDOWN:
        EndClaimHint();
        warningAnim->StopAnimationWarning();
        btnMain->Badge->SetText(UIWrapper::IsNoInternet() ? "!" : "");
        // Makes the next OnUpdate write the countdown at once instead of waiting out the half
        // second.
        timerRefresh = 0;
        break;
    default: break;
    }
}

void UIButtonWordRace::SetupTutorial()
{
    if (!IsEnable() || isTutorial)
        return;
    const Ref<SequenceFunctionMgr> flows = SequenceFunctionMgr::Instance();
    if (!flows)
        return;
    // The queue may reach the function after the button has gone, so it holds a Ref to check and
    // not a bare `this`.
    const Ref<UIButtonWordRace> self(this);
    flows->OpenFunction(
        SeqFuncType::WordRace,
        [self] {
            // Set when the queue reaches the hint, whether or not this button then shows it, so
            // that later calls of SetupButton queue no more.
            if (const Ref<WordRaceManager> race = WordRaceManager::Instance())
                race->SetDoneClaimTutorial(true);
            // One button shows the hint; when none can, the queue goes on.
            if (HintingButton())
                return;
            if (self && self->IsEnable()) {
                // Returns without closing the function: the hint keeps the queue until
                // EndPopupFlow or the race screens release it.
                self->ShowTutorial();
                return;
            }
            SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::WordRace);
        },
        true);
}

void UIButtonWordRace::ShowTutorial()
{
    HintingButton() = *this;
    // Kept apart from `isTutorial`, because CloseTutorial takes the pointer away but leaves the
    // flow held; whoever calls it decides when the flow ends.
    holdsPopupFlow = true;
    warningAnim->SetupAnimationWarning(0);
    isTutorial = true;
    pointerDelay = ShowButtonPointer(*this, *btnMain, *panelArrow, *objArrow);
}

void UIButtonWordRace::SetArrowToMainButton()
{
    if (isTutorial)
        PlaceArrowBeside(*objArrow, btnMain->Object());
}

void UIButtonWordRace::CloseTutorial()
{
    // Lets callers close the hint without asking whether it is up; a second call does nothing.
    if (!std::exchange(isTutorial, false))
        return;
    // Another button may own the hint by now, and its claim must stay.
    if (HintingButton().Get() == this)
        HintingButton() = nullptr;
    // Killed before the pointer is hidden, so that nothing left in the tween acts on it
    // afterwards.
    pointerDelay.Kill();
    HideButtonPointer(*btnMain, *panelArrow, *objArrow);
}

void UIButtonWordRace::EndClaimHint()
{
    // Once nothing is left to claim the hint has nothing to point at, and its panel must not stay up.
    CloseTutorial();
    if (holdsPopupFlow)
        EndPopupFlow();
}

void UIButtonWordRace::EndPopupFlow()
{
    // Lowered before the queue moves on, so that a call back into this button does not end the
    // flow a second time.
    holdsPopupFlow = false;
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::WordRace);
}

void UIButtonWordRace::OnUpdate()
{
    const Ref<WordRaceManager> race = WordRaceManager::Instance();
    if (!race || !btnMain->Object().IsActive())
        return;
    // The button can move while the hint is up, so the arrow is placed anew each frame.
    if (isTutorial && panelArrow->IsActiveSelf())
        SetArrowToMainButton();
    if (race->IsCountDown() && race->PlayingEvent) {
        timerRefresh -= Time::RealDelta();
        if (timerRefresh <= 0) {
            // The caption is written about twice a second, not each frame; once the start time has
            // passed it stays at zero.
            timerRefresh = 0.5f;
            const double seconds = race->PlayingEvent->GetTimeUntilStartTime(race->Now()).TotalSeconds();
            btnMain->Caption->SetText(uiTimerIns->Format(std::max(0.0, seconds)));
        }
    }
}

void UIButtonWordRace::RunScoreAnim()
{
    const Ref<WordRaceManager> race = WordRaceManager::Instance();
    // Runs only after a level has raised `IsRunAnimAddScore`, and the closing callback lowers it,
    // so one gain is counted up once.
    if (!race || !race->IsRunAnimAddScore || !race->WordRaceDataIns)
        return;
    const int goal = WordRaceManager::LevelGoal();
    const int end = race->WordRaceDataIns->Score;
    const int start = end - 1;
    ShowProgress(start, goal);
    if (const Ref<UIEventRewardFlyItemController> fly = UIEventRewardFlyItemController::Instance())
        fly->AnimateFlyMiniItems({{.Sprite = btnMain->Icon->Picture, .Scale = 0.8f}}, 1, btnMain->Object().Position(),
                                 Object());
    // Taps stay off until the closing callback, about 2 seconds later: 1.2 of waiting, 0.2 of
    // growing, 0.5 of counting and 0.1 of shrinking.
    IsDisableClick = true;
    SceneObject& text = btnMain->Caption->Object();
    scoreAnim.Kill();
    scoreAnim = Tweens::NewSequence(*this)
                    .AppendInterval(CountUpWait)
                    .Append(Tweens::Scale(text, 1.5f, 0.2f))
                    .Append(Tweens::Value(*this, float(start), float(end), CountUpSeconds,
                                          [this, goal](float value) { ShowProgress(int(std::lround(value)), goal); }))
                    .Append(Tweens::Scale(text, 1.f, 0.1f))
                    .AppendCallback([this] {
                        IsDisableClick = false;
                        if (const Ref<WordRaceManager> owner = WordRaceManager::Instance()) {
                            // Lowered before SetupButton, which would otherwise put the text back
                            // to one below the score.
                            owner->IsRunAnimAddScore = false;
                            SetupButton();
                        }
                    });
}

void UIButtonWordRace::OnButtonClicked()
{
    if (IsDisableClick)
        return;
    // The hold moves into a local, so that nothing called during the tap ends the flow early; from
    // here each path out of the method must settle it.
    const bool heldFlow = std::exchange(holdsPopupFlow, false);
    if (UIWrapper::IsNoInternetAndShowPopup()) {
        // The hint's panel would otherwise keep an offline player from everything but this button.
        CloseTutorial();
        if (heldFlow)
            EndPopupFlow();
        return;
    }
    // What still twinkles would linger over the screen that the tap opens.
    sparkleFX->Stop();
    sparkleFX->Live.clear();
    CloseTutorial();
    GameE().ButtonTap("btn_word_race");
    const Ref<WordRaceManager> race = WordRaceManager::Instance();
    if (race) {
        switch (race->GetState()) {
        // Before the start the tap opens only the explaining popup, which is neither of the
        // screens that end the flow, so a held flow is ended below.
        case WordRaceManager::STATE::COUNTDOWN: UIWrapper::OpenUIPopupTutWordRace(true, false, false); break;
        case WordRaceManager::STATE::ACTIVE:
        case WordRaceManager::STATE::CLAIM: race->OpenWordRace(); break;
        default: break;
        }
    }
    // The race screen, and the result after it, end the flow; a tap that opens neither lets the queue go on.
    if (heldFlow && !UIWrapper::IsUIOpening(UIType::UIWordRace) && !UIWrapper::IsUIOpening(UIType::UIWordRaceComplete))
        EndPopupFlow();
}

} // namespace quorvel
