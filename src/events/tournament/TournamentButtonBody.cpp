/*
 * Builds a tournament button and redraws it from the record that Read gives. BuildBody has to run
 * first, since the other methods use the parts it makes. EnableButton holds back the points of the
 * level just won while their animation is pending, and PlayScoreAnim then counts them up. The
 * pointer and the popup flow are tracked by separate flags, so hiding the pointer does not end the
 * flow.
 */
#include "events/tournament/TournamentButtonBody.h"

#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/effects/UIEventRewardFlyItemController.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/ButtonPointer.h"

#include <algorithm>

namespace quorvel {
namespace {

/// How far into the button the tags over its upper left are centred, so that a wide count stays on the screen.
constexpr float PointsInset = 40;

} // namespace

SceneObject& TournamentButtonBody::BuildBody(SceneObject& object, ButtonHost host, const Look& look,
                                             Ref<kit::RoundButton>* into)
{
    using namespace kit;
    flow = look.flow;
    object.Add<LinearLayout>(LayoutOptions{});
    const IconButton button{
        .into = into, .name = look.name, .icon = look.icon, .onClick = [this] { OnPressed(); }, .sound = Silent};
    SceneObject& pressed = button.Build(object);
    // Build fills `*into`, so the button can be read from it only afterwards.
    pressable = *into;
    IconImage = pressable->Icon;
    ObjNotif = pressable->Badge->Object();
    pressable->Badge->SetText("!");
    ObjNotif->SetActive(false);
    // The points stand over the button's upper left; the rank or the countdown along its bottom. While the prize
    // waits, a claim tag takes the points' place.
    (Tag{.into = &tagPoints, .color = theme::Honey} | At(Anchor::TopLeft, {PointsInset, -12}) |
     Named(look.name + "Points"))
        .Build(pressed);
    ObjProgress = tagPoints->Object();
    TxtTournamentScore = tagPoints->Label;
    Ref<TagView> tagClaim;
    (Tag{.into = &tagClaim, .text = "Claim", .color = theme::Berry} | At(Anchor::TopLeft, {PointsInset, -12}) |
     Named(look.name + "Claim") | Hidden())
        .Build(pressed);
    ObjClaim = tagClaim->Object();
    TxtRank = pressable->Caption->Label;
    UITimerIns = pressed.Add<UITimer>();
    // The timer writes to the same label as the rank, which is why EnableButton stops it before it
    // sets a rank.
    UITimerIns->txtTimer = TxtRank;
    WarningAnim = UIButtonMissionAnim::Attach(pressed, *ObjNotif);
    ButtonPointerPanel(&PanelArrow, &ObjArrow).Build(object);
    // During gameplay the whole object is off. Elsewhere only the pressable part is, until
    // EnableButton shows it.
    object.SetActive(host != ButtonHost::Gameplay);
    pressed.SetActive(false);
    return pressed;
}

void TournamentButtonBody::OnDestroyed()
{
    // A flow left waiting on a pointer that is gone would hold every later popup.
    ReleasePopupFlow();
}

bool TournamentButtonBody::IsEnable() const
{
    return Object().IsActive() && pressable->Object().IsActive() && pressable->IsInteractable();
}

void TournamentButtonBody::ShowScore(int score)
{
    TxtTournamentScore->SetText(std::to_string(std::max(score, 0)));
}

void TournamentButtonBody::EnableButton()
{
    const std::optional<Record> record = Read();
    // Without a record the button stays as it was last drawn.
    if (!record)
        return;
    if (!record->isEnabled) {
        OnHidden();
        pressable->Object().SetActive(false);
        UITimerIns->StopCountTime();
        GameE().OnEventButtonUpdated();
        return;
    }
    pressable->Object().SetActive(true);
    int score = record->score;
    // With a score of 150 of which the level gave 30, the button shows 120, the number from which
    // PlayScoreAnim starts. Without a GameCore the full score shows.
    if (record->isRunAnimAddScore)
        if (const Ref<GameCore> core = GameCore::Instance())
            score -= core->GetTotalTournamentScoreInLevel();
    ShowScore(score);

    const bool hasEvent = record->hasEvent;
    // The mark stands for a waiting prize or a missing connection, and only where there is an
    // event record.
    ObjNotif->SetActive(hasEvent && (record->isClaim || UIWrapper::IsNoInternet()));
    ObjProgress->SetActive(hasEvent && record->isActive);
    ObjClaim->SetActive(hasEvent && record->isClaim);
    if (hasEvent && record->isClaim && WarningAnim)
        WarningAnim->SetupAnimationWarning(0);

    auto& caption = *pressable->Caption;
    if (record->isCountDown) {
        UITimerIns->SetTimerCountdown(float(record->secondsToStart));
        caption.SetText(UITimer::Format(record->secondsToStart, true));
    } else {
        UITimerIns->StopCountTime();
        // A rank below 1 is none yet: it shows once the bracket has been ranked.
        if (hasEvent && (record->isActive || record->isClaim) && record->rank >= 1)
            caption.SetText("#" + std::to_string(record->rank));
        else
            caption.SetText("");
    }
    OnShown(*record);
    GameE().OnEventButtonUpdated();
}

void TournamentButtonBody::PlayScoreAnim(int end, Sprite flying, int maxFlying, Action atEnd)
{
    const Ref<GameCore> core = GameCore::Instance();
    const int amount = core ? core->GetTotalTournamentScoreInLevel() : 0;
    // An `end` of 150 with 30 earned starts at 120; an `end` of 20 with 30 earned starts at 0, not
    // at -10.
    const int start = std::max(end - amount, 0);
    ShowScore(start);
    // One image flies per point up to the cap: 30 points with a `maxFlying` of 10 send ten. With
    // nothing earned none fly, but the sequence below still runs and reaches `atEnd`.
    if (const Ref<UIEventRewardFlyItemController> fly = UIEventRewardFlyItemController::Instance(); fly && amount > 0)
        fly->AnimateFlyMiniItems({{.Sprite = flying, .Scale = 0.8f}}, std::min(amount, maxFlying),
                                 pressable->Object().Position(), Object());
    // The steps follow one another: 1.2 s of waiting, 0.2 s of growing, 0.5 s of counting and 0.1
    // s of shrinking, so `atEnd` runs about 2 s after the call. Clicks are off from the end of the
    // wait.
    SceneObject& text = TxtTournamentScore->Object();
    Tweens::NewSequence(*this)
        .AppendInterval(1.2f)
        .AppendCallback([this] { IsDisableClick = true; })
        .Append(Tweens::Scale(text, 1.5f, 0.2f))
        .Append(Tweens::Value(*this, float(start), float(end), 0.5f,
                              [this](float value) { ShowScore(int(std::lround(value))); }))
        .Append(Tweens::Scale(text, 1.f, 0.1f))
        .AppendCallback([this, atEnd = std::move(atEnd)] {
            IsDisableClick = false;
            Run(atEnd);
        });
}

void TournamentButtonBody::ShowPointer()
{
    isTutorial = true;
    // The handle is kept so that HidePointer can cancel a pointer that is still waiting to appear.
    pointerDelay = ShowButtonPointer(*this, *pressable, *PanelArrow, *ObjArrow);
}

bool TournamentButtonBody::HidePointer()
{
    // Reading the flag also clears it, so a second call returns false and touches nothing.
    if (!std::exchange(isTutorial, false))
        return false;
    pointerDelay.Kill();
    HideButtonPointer(*pressable, *PanelArrow, *ObjArrow);
    return true;
}

void TournamentButtonBody::ReleasePopupFlow()
{
    // The hold is cleared as it is read, so one hold ends the flow at most once here, even when
    // OnDestroyed calls this again.
    if (HandOverPopupFlow())
        EndPopupFlow();
}

void TournamentButtonBody::EndPopupFlow() const
{
    SequenceFunctionMgr::CloseFunctionOf(flow);
}

} // namespace quorvel
