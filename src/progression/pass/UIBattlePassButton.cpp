/*
 * Puts the pass's button on a hub screen, with its gauge, claim tag, badge, glow and pointer, and
 * keeps them in step with the pass manager. CheckEnableButton decides whether the button shows and
 * then refreshes it; CheckButtonAnimation plays the gauge from the last seen keys and level to the
 * present ones. Several buttons can be live at once, so a per-run registry lists them and records
 * which one holds the forced pointer. That pointer needs a turn in the sequence queue, and the
 * turn must be given back, or passed on by a tap, before the queue can go on.
 */
#include "progression/pass/UIBattlePassButton.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/PerRun.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "progression/pass/BattlePassManager.h"
#include "theme/Order.h"
#include "theme/Sprites.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/UIButtonMissionAnim.h"
#include "utils/animation/AnimTemplates.h"
#include "utils/dates/TimeFormats.h"
#include "utils/timing/PerformanceUtils.h"

namespace quorvel {
namespace {

struct Buttons {
    std::vector<Ref<UIBattlePassButton>> live;
    /// The button whose forced pointer shows, holding the queue's turn.
    Ref<UIBattlePassButton> holder;
};

Buttons& Registry()
{
    return PerRun<Buttons>();
}

// May give none, so callers test the result before use; refreshCommon is the exception and relies
// on refresh having tested it.
Ref<BattlePassManager> Manager()
{
    return BattlePassManager::Instance();
}

} // namespace

FeatureButton& UIBattlePassButton::Build(SceneObject& object, ButtonHost)
{
    using namespace kit;
    auto& button = object.Add<UIBattlePassButton>();
    object.Add<LinearLayout>(LayoutOptions{.spacing = Step / 2});
    // Building fills the fields named by Into, so the glow and badge lines below, which use the
    // button, must come after it. The button's own sound is off because OnClick plays one itself,
    // and only when clicks are not disabled. The whole column starts hidden until
    // CheckEnableButton shows it.
    const auto look =
        Column(IconButton{.into = &button._button,
                          .name = "BattlePass",
                          .icon = theme::Emoji::EventToken(),
                          .caption = " ",
                          .size = 156,
                          .onClick = [&button] { button.OnClick(); },
                          .sound = Silent},
               // The caption, the time left, hangs over the top of what comes next.
               Gap{.size = CaptionOverhang}, ProgressBar{.into = &button._progressValue, .size = {156, 24}},
               Tag{.text = "Claim!", .color = theme::Berry} | Into(&button._bubble) | Hidden(),
               // Points up at the button. It leaves the rest of the screen free: the lesson waits for
               // the player's tap, but never holds them to it.
               Picture{.sprite = theme::Art::Arrow(), .size = {96, 96}} | Named("PassPointer") |
                   Into(&button._objArrow) | Hidden()) |
        Into(&button._column);
    (look | Hidden()).Build(object);
    // Over the dark panel of a button's first pointer, as the button that it points at is.
    button._canvasOrderLayer = theme::Order::ButtonPointer + 1;
    // Behind the button, while a newly full gauge calls for a claim.
    SceneObject& glow =
        (Rays{.radius = 150, .color = theme::Sunlight} | At(Anchor::Center) | Named("PassGlow") | Hidden())
            .Build(button._button->Object());
    glow.SetSiblingIndex(0);
    button._glowFx = glow;
    // The badge doubles as the notification icon, so its text and its visibility are set together
    // wherever either changes.
    button._notiIcon = button._button->Badge->Object();
    button._warningAnim = UIButtonMissionAnim::Attach(button._button->Object(), *button._notiIcon);
    return button;
}

std::vector<Ref<UIBattlePassButton>> UIBattlePassButton::All()
{
    // Drops buttons that are gone, then returns a copy, so a caller's loop does not depend on the
    // registry's own list.
    auto& live = Registry().live;
    std::erase_if(live, [](const Ref<UIBattlePassButton>& button) { return !button; });
    return live;
}

void UIBattlePassButton::OnCreated()
{
    Registry().live.emplace_back(this);
    findCoinCanvas();
}

void UIBattlePassButton::findCoinCanvas()
{
    // The order is recorded once, before setArrow raises it. Reading it again later could record
    // the raised order as the old one. When no counter exists yet, setArrow tries again.
    if (_coinCanvas)
        return;
    const Ref<CoinDisplayState> counter = UIWrapper::GetUI<CoinDisplayState>(UIType::CoinDisplayState, false);
    if (counter && counter->RaycastCoinSate) {
        _coinCanvas = counter->RaycastCoinSate;
        _coinCanvasOldOrder = _coinCanvas->SortingOrder;
    }
}

void UIBattlePassButton::OnDisabled()
{
    hideArrow();
}

void UIBattlePassButton::OnDestroyed()
{
    hideArrow();
}

bool UIBattlePassButton::isShown() const
{
    // The object, the column and the button inside it must all be active. A pointer can only be
    // shown, and a turn only taken, while this holds.
    return Object().IsActive() && _column->IsActiveSelf() && _button->Object().IsActiveSelf();
}

// The column and button are switched on before refresh, because setArrow does nothing on a button
// that isn't shown. The event goes out in both cases, so listeners also hear of a button that went
// away.
void UIBattlePassButton::CheckEnableButton()
{
    const Ref<BattlePassManager> manager = Manager();
    SceneObject& column = *_column;
    if (manager && manager->IsButtonAvailable()) {
        column.SetActive(true);
        _button->Object().SetActive(true);
        if (Sprite icon = manager->GetTexture(BattlePassAsset::img_mainscreen_icon))
            _button->Icon->Picture = icon;
        refresh();
    } else {
        hideArrow();
        column.SetActive(false);
        _bubble->SetActive(false);
    }
    GameE().OnEventButtonUpdated();
}

void UIBattlePassButton::refreshCommon()
{
    const Ref<BattlePassManager> manager = Manager();
    _bubble->SetActive(manager->CanShowClaimBubble());
    const float gauge = manager->GetUIButtonProgressBarValue(true);
    _progressValue->SetFraction(gauge);
    const int lastLevel = manager->PlayingData().LastLevelBtn;
    // A full gauge alone is not enough: with a gauge of 1 and nothing left to claim at the last
    // seen level, the badge stays off.
    _notiIcon->SetActive(gauge >= 1 && manager->IsContainsAnyUnclaimedRewards(false, lastLevel));
    _button->Badge->SetText(_notiIcon->IsActiveSelf() ? "!" : "");
}

// Picks one of three pointer states. An introduced pass whose lesson was never done asks the queue
// for a forced pointer, old rewards waiting to be claimed get the warning without the arrow, and
// otherwise the pointer is hidden unless this button holds the forced one.
void UIBattlePassButton::refresh()
{
    const Ref<BattlePassManager> manager = Manager();
    if (!manager || !manager->IsDataAndEventTypeAndAssetReady())
        return;
    refreshCommon();
    if (manager->IsNeverDoneTutorial() && manager->IsIntroduced())
        queueForcedArrow();
    else if (manager->IsWaitingForClaimOldRewards())
        setArrow(true, false);
    else if (Registry().holder.Get() != this)
        hideArrow();
}

void UIBattlePassButton::TriggerArrow(bool force)
{
    if (!isShown())
        CheckEnableButton();
    if (!force)
        setArrow(true, false);
    else
        queueForcedArrow();
}

// The function given to the queue runs when its turn comes, perhaps much later, so it checks again
// that the button still exists and is shown. If another visible button already holds the pointer,
// that one keeps the turn.
void UIBattlePassButton::queueForcedArrow()
{
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    if (!queue)
        return;
    const Ref<UIBattlePassButton> self(this);
    queue->OpenFunction(
        SeqFuncType::BattlePass,
        [self] {
            Buttons& buttons = Registry();
            if (buttons.holder && buttons.holder->isShown())
                return;
            // A pointer that is no longer shown gives up its claim: this flow has the turn now.
            if (const Ref<UIBattlePassButton> hidden = buttons.holder) {
                // Cleared before hideArrow, which would otherwise close the very turn that is now
                // running. The local reference is needed too, since hideArrow empties the
                // registry's holder.
                hidden->_holdsTurn = false;
                hidden->hideArrow();
            }
            if (self && self->isShown()) {
                buttons.holder = self;
                self->_holdsTurn = true;
                self->setArrow(true, true);
                return;
            }
            // No button can point: the queue goes on, and the next screen with the button asks again.
            if (std::ranges::none_of(All(), [](const Ref<UIBattlePassButton>& button) { return button->isShown(); }))
                SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::BattlePass);
        },
        true);
}

void UIBattlePassButton::ReleaseHiddenPointer()
{
    if (const Ref<UIBattlePassButton> holder = Registry().holder; holder && !holder->isShown())
        holder->hideArrow();
}

void UIBattlePassButton::setArrow(bool enable, bool forceClick)
{
    findCoinCanvas();
    if (!enable) {
        hideArrow();
        if (_coinCanvas)
            _coinCanvas->SortingOrder = _coinCanvasOldOrder;
        return;
    }
    if (!isShown())
        return;
    // Runs once per showing. A later forced call skips this part and only adds the arrow below.
    if (!std::exchange(_isArrowShown, true)) {
        if (_coinCanvas)
            _coinCanvas->SortingOrder = _canvasOrderLayer;
        for (const Ref<SceneObject>& part : _siblingDowns)
            part->SendToFront();
        _warningAnim->SetupAnimationWarning(0);
    }
    // A forced pointer draws its arrow over one that was shown without it.
    if (forceClick && !_objArrow->IsActiveSelf()) {
        _objArrow->SetActive(true);
        // Bobs without end: from a height of 0 the arrow rises to 18 in half a second and returns
        // in the next half. hideArrow must kill it.
        _pointerDelay = Tweens::MoveAnchoredY(*_objArrow, _objArrow->AnchoredPosition().y + 18, 0.5f)
                            .SetEase(Ease::InOutSine)
                            .SetLoops(Tween::Forever, LoopType::Yoyo);
    }
}

// Can be called repeatedly: each flag is cleared as it is read, so a second call, such as a
// destroy after a disable, neither stops the animation twice nor closes the queue's turn twice.
void UIBattlePassButton::hideArrow()
{
    if (std::exchange(_isArrowShown, false)) {
        _pointerDelay.Kill();
        _objArrow->SetActive(false);
        _warningAnim->StopAnimationWarning();
    }
    if (Registry().holder.Get() == this)
        Registry().holder = nullptr;
    // Leaving the screen without opening the pass gives the queue back; the next screen with the button asks again.
    if (std::exchange(_holdsTurn, false))
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::BattlePass);
}

void UIBattlePassButton::OnClick()
{
    if (IsDisableClick)
        return;
    // The turn passes to the main screen, which ends it when it closes.
    _holdsTurn = false;
    for (const Ref<UIBattlePassButton>& button : All())
        button->hideArrow();
    Sound().PlaySfxButton();
    GameE().ButtonTap("btn_battle_pass_icon");
    if (const Ref<BattlePassManager> manager = Manager())
        manager->OnClickBattlePassButton();
}

// Rewards unclaimed at the last seen level show a full gauge at once, without a tween. After a
// level change the gauge fills only to the end of the old level: from level 3 with 6 keys, where
// 10 are needed, it runs from 6 to 10 whatever the new count is. Within one level it runs from the
// old count to the new one, and with no change it is set from the stored data.
void UIBattlePassButton::CheckButtonAnimation(int key, int level, int lastKey, int lastLevel)
{
    const Ref<BattlePassManager> manager = Manager();
    if (!manager || !isShown() || !manager->IsDataAndEventTypeAndAssetReady())
        return;
    _gaugeTween.Kill();
    if (manager->IsContainsAnyUnclaimedRewards(false, lastLevel)) {
        setGaugeValue(1, lastLevel);
        return;
    }
    if (lastLevel != level) {
        setGauge(float(lastKey), lastLevel, level);
        _gaugeTween = Tweens::Value(*this, float(lastKey), float(manager->GetKeyRequireNextLevel(lastLevel)), 1,
                                    [this, lastLevel, level](float value) { setGauge(value, lastLevel, level); })
                          .SetEase(Ease::Linear);
        return;
    }
    if (key == lastKey) {
        setGauge(float(manager->PlayingData().Key), manager->PlayingData().Level, manager->PlayingData().Level);
        return;
    }
    _gaugeTween = Tweens::Value(*this, float(lastKey), float(key), 1, [this, level](float value) {
                      setGauge(value, level, level);
                  }).SetEase(Ease::Linear);
}

// The tween's fractions are cut to whole keys, so 7.9 counts as 7 and the gauge moves key by key.
// The fill is measured against one level while the badge is judged by the other, which lets it
// light for a level just reached.
void UIBattlePassButton::setGauge(float key, int level, int newLevel)
{
    if (const Ref<BattlePassManager> manager = Manager())
        setGaugeValue(manager->GetUIButtonProgressBarValue(int(key), level, true), newLevel);
}

void UIBattlePassButton::setGaugeValue(float value, int levelForBadge)
{
    const Ref<BattlePassManager> manager = Manager();
    if (!manager)
        return;
    _progressValue->SetFraction(value);
    const bool wasOn = _notiIcon->IsActiveSelf();
    const bool on = value >= 1 && manager->IsContainsAnyUnclaimedRewards(false, levelForBadge);
    _notiIcon->SetActive(on);
    _button->Badge->SetText(on ? "!" : "");
    // Only the change from off to on plays the effects. The tween calls this on each step, and
    // would otherwise restart them every time.
    if (on && !wasOn && isShown()) {
        CustomUtils::AnimTemplates::AnimatePing(_button->Object(), 1, 0.8f, 1.2f, 0);
        // Cancels an earlier hide still waiting. Without this, a glow restarted 1.5 seconds after
        // the first would vanish after half a second instead of two.
        _glowHide.Kill();
        _glowFx->SetActive(true);
        _glowHide = Tweens::After(*this, 2, [this] { _glowFx->SetActive(false); });
        _warningAnim->SetupAnimationWarning(1);
    }
}

void UIBattlePassButton::OnUpdate()
{
    if (!CustomUtils::PerformanceUtils::IsCanUpdate1Second(_update) || !isShown())
        return;
    if (const Ref<BattlePassManager> manager = Manager())
        _button->Caption->SetText(TimeFormats::Compact(manager->GetTimeLeft()));
}

} // namespace quorvel
