/*
 * Shows the reward calendar, seven day cells above a bar of gifts, and plays the animations of a
 * claim. The claim state stays in the manager: InitConfig copies it into the cells, gifts and bar,
 * and taps on Collect or the info button are passed back to the manager. AnimateEarnDay and
 * AnimateEarnGift show progress on top of that, so InitConfig has to run first, as it sets the
 * mapping by which the bar is drawn. A small dialog at the end explains the rules to the player.
 */
#include "engagement/dailyreward/UIDailyRewardV2Panel.h"

#include "engagement/dailyreward/DailyRewardV2Manager.h"
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Particles.h"
#include "engine/motion/Tween.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {

namespace {

constexpr float DayWidth = UIDailyRewardV2PanelDay::Size.x;
/// The last day of the week is as wide as two and the space between them.
constexpr float LastDayWidth = 2 * DayWidth + 2 * kit::Step;
// Shared by the bar and the pale glow laid over it, so that the two cover each other exactly.
constexpr Vec2 BarSize{816, 48};

} // namespace

void UIDailyRewardV2Panel::Build()
{
    using namespace kit;
    // A tap on a day cell takes the same way as the Collect button, whichever day it is; the panel
    // itself does not check the day.
    const auto day = [this](int index, float width) {
        return Custom{"Day" + std::to_string(index + 1), [this, index, width](SceneObject& object) {
                          _days[std::size_t(index)] =
                              UIDailyRewardV2PanelDay::Build(object, width, [this] { OnClickCollect(); });
                      }};
    };
    auto gifts = Stack() | kit::Size({BarSize.x, UIDailyRewardV2PanelGift::Size.y}) | At(Anchor::Top, {0, -96}) |
                 Into(&_giftRow);
    Compose(Dialog{.heading = "Daily Reward"},
            Row(day(0, DayWidth), day(1, DayWidth), day(2, DayWidth), day(3, DayWidth)) | Spacing(2 * Step),
            Row(day(4, DayWidth), day(5, DayWidth), day(6, LastDayWidth)) | Spacing(2 * Step),
            Stack(Sparkles{.size = {BarSize.x, 240}} | Into(&_particle),
                  ProgressBar{.into = &_giftBarValue, .size = BarSize} | At(Anchor::Bottom, {0, 48}),
                  Surface{.shape = theme::Pill(), .color = theme::White.WithAlpha(0.6f)} | kit::Size(BarSize) |
                      At(Anchor::Bottom, {0, 48}) | Into(&_giftBarValue2),
                  gifts) |
                kit::Size({BarSize.x, 276}),
            Row(IconButton{.into = &_infoButton,
                           .name = "DailyRewardInfo",
                           .drawing = theme::Icon::Info(),
                           .onClick = [this] { OnClickInfo(); }},
                kit::Button{
                    .into = &_collectButton, .name = "Collect", .text = "Collect", .size = Large, .onClick = [this] {
                        OnClickCollect();
                    }}));
    // The bar's glow and its sparkles come and go by fading.
    _particle->Add<CanvasGroup>();
    // AnimateEarnDay and BarGlowShown use these groups without a null check, so both objects must
    // have one from the start.
    _giftBarValue2->Add<CanvasGroup>();
    // The gifts are added after Compose, because it is Compose that fills in _giftRow. All of them
    // are built once here, and InitConfig shows as many as the configuration has. A tapped gift
    // closes the bubbles of the others.
    for (std::size_t i = 0; i < _gifts.size(); ++i)
        _gifts[i] =
            UIDailyRewardV2PanelGift::Build(_giftRow->AddChild("Gift" + std::to_string(i + 1)),
                                            [this](UIDailyRewardV2PanelGift& tapped) { CloseAllGiftBubble(&tapped); });
}

void UIDailyRewardV2Panel::OnEnabled()
{
    if (const Ref<GameCore> core = GameCore::Instance())
        core->IsShowingDailyReward = true;
    GameE().ScreenView("scr_dailyreward");
}

void UIDailyRewardV2Panel::OnDisabled()
{
    if (const Ref<GameCore> core = GameCore::Instance())
        core->IsShowingDailyReward = false;
}

// Brings the whole panel in line with the manager's state, and also undoes what AnimateEarnDay
// leaves behind: shrunken cells and a disabled button. Without a manager it changes nothing.
void UIDailyRewardV2Panel::InitConfig(const DailyRewardV2Configs::DailyRewardV2Config& config)
{
    const Ref<DailyRewardV2Manager> manager = DailyRewardV2Manager::Instance();
    if (!manager)
        return;
    const DailyRewardV2Data& state = manager->V2Data();
    const int giftCount = int(config.Gifts.size());
    int tileId = -1;
    // The tile id is reset when no tile is available, so that the gifts get -1 for none whatever
    // the call wrote.
    if (!manager->IsAvailableAnyTileInGift(tileId))
        tileId = -1;
    for (std::size_t i = 0; i < _gifts.size(); ++i) {
        const bool shown = int(i) < giftCount;
        _gifts[i]->Object().SetActive(shown);
        if (shown)
            _gifts[i]->SetState(int(i), state.IsGiftClaimed(int(i)), giftCount, config.Gifts[i].DayRequire,
                                config.Gifts[i].Rewards, tileId);
    }
    if (const DailyRewardV2Configs::WeeklySetConfig* set = manager->GetCurrentWeeklySet()) {
        const bool canClaim = manager->CanClaimRewardToday();
        // The shorter of the two lists sets the limit, so a configured week of another length than
        // seven never reads past either end.
        const std::size_t pairs = std::min(_days.size(), set->WeeklySet.size());
        for (std::size_t j = 0; j < pairs; ++j) {
            _days[j]->InitReward(int(j) + 1, set->WeeklySet[j]);
            // WeeklyDayId is the zero-based day to claim next, and so also the number of days
            // claimed. At 2, cells 0 and 1 are claimed and cell 2 can be collected, but only if
            // today's claim is still open.
            _days[j]->InitState(int(j) == state.WeeklyDayId && canClaim, int(j) < state.WeeklyDayId);
        }
    }
    // The bar's segments meet under the gifts, so that each gift is reached at its own day count.
    const int most = config.GetMaxGiftDayCount();
    std::vector<CustomUtils::StartEndPair> segments;
    std::vector<float> middles;
    float start = 0;
    for (int i = 0; i < giftCount; ++i) {
        const float end = UIDailyRewardV2PanelGift::AnchorX(i, giftCount);
        segments.push_back({start, end});
        start = end;
        if (i + 1 < giftCount && most > 0)
            middles.push_back(float(config.Gifts[std::size_t(i)].DayRequire) / float(most));
    }
    milestones = {};
    // One gift or none leaves no inner boundary to map, so the mapping stays empty and SetBar uses
    // the plain share of days.
    if (segments.size() >= 2) {
        milestones.SetOutputPercent(segments);
        milestones.SetMiddleValues(middles);
    }
    // Has to follow the milestones, since SetBar draws through them.
    SetBar(manager->GetCurrentGiftBarPercent());
    for (const Ref<UIDailyRewardV2PanelDay>& cell : _days) {
        // Ends a shrink still waiting in its delay, which would otherwise make the cell vanish
        // after the reset.
        Tweens::Kill(cell->Object());
        cell->Object().SetLocalScale(1);
    }
    Tweens::Kill(_collectButton->Object());
    _collectButton->Object().SetLocalScale(1);
    _collectButton->SetInteractable(true);
    _particle->SetActive(false);
    _giftBarValue2->SetActive(false);
}

void UIDailyRewardV2Panel::SetBar(float dayPercent)
{
    // Keeps the share of days as given, before the mapping; only the drawn fraction is mapped.
    barPercent = dayPercent;
    _giftBarValue->SetFraction(milestones.DataValueToOutputPercent.empty() ? dayPercent
                                                                           : milestones.Evaluate(dayPercent));
}

std::vector<Ref<UIDailyRewardV2PanelGift>> UIDailyRewardV2Panel::ShownGifts() const
{
    std::vector<Ref<UIDailyRewardV2PanelGift>> shown;
    for (const Ref<UIDailyRewardV2PanelGift>& gift : _gifts)
        if (gift->Object().IsActiveSelf())
            shown.push_back(gift);
    return shown;
}

// Plays one claim on a fixed timeline. The cell pulses for 0.3 seconds; at 1 second all days and
// the button shrink away; the glow fades in from 1.6 to 1.9, the bar fills from 1.9 to 2.2, and
// the glow is gone by 2.7. These delays depend on each other, and the whole has to fit within the
// manager's ClaimAnimTime of 3.5. An index outside the week does nothing.
void UIDailyRewardV2Panel::AnimateEarnDay(int iDay, float oldDayPercent, float newDayPercent)
{
    if (iDay < 0 || iDay >= int(_days.size()))
        return;
    _collectButton->SetInteractable(false);
    const Ref<UIDailyRewardV2PanelDay> cell = _days[std::size_t(iDay)];
    SceneObject& object = cell->Object();
    // Turns the cell to claimed at its smallest, then swells it and settles at 1, well before the
    // shrink below takes over the same scale.
    Tweens::NewSequence(object)
        .Append(Tweens::Scale(object, 0.9f, 0.1f))
        .AppendCallback([cell] {
            cell->InitState(false, true);
            cell->FlyUpRewards();
        })
        .Append(Tweens::Scale(object, 1.1f, 0.1f))
        .Append(Tweens::Scale(object, 1, 0.1f));
    for (const Ref<UIDailyRewardV2PanelDay>& each : _days)
        Tweens::Scale(each->Object(), 0, 0.25f).SetEase(Ease::InBack).SetDelay(1);
    Tweens::Scale(_collectButton->Object(), 0, 0.25f).SetEase(Ease::InBack).SetDelay(1);
    for (const Ref<SceneObject>& glow : {_particle, _giftBarValue2}) {
        CanvasGroup& group = *glow->Get<CanvasGroup>();
        // Set before the object is activated, so that the glow does not flash at full strength
        // when it appears.
        group.Alpha = 0;
        Tweens::NewSequence(*this)
            .AppendInterval(1.6f)
            .AppendCallback([glow] { glow->SetActive(true); })
            .Append(Tweens::Fade(group, 0.4f, 0.3f))
            .AppendInterval(0.3f)
            .Append(Tweens::Fade(group, 0, 0.5f))
            .AppendCallback([glow] { glow->SetActive(false); });
    }
    // Holds the bar at the old value through the 1.9 seconds of delay, so that the fill is seen
    // from its beginning.
    SetBar(oldDayPercent);
    Tweens::Value(*this, oldDayPercent, newDayPercent, 0.3f, [this](float value) { SetBar(value); })
        .SetEase(Ease::InOutQuad)
        .SetDelay(1.9f);
}

// Gives the stronger of the two glows, and 0 while both are switched off, whatever alpha their
// groups still hold.
float UIDailyRewardV2Panel::BarGlowShown() const
{
    float shown = 0;
    for (const Ref<SceneObject>& glow : {_particle, _giftBarValue2})
        if (glow->IsActiveSelf())
            shown = std::max(shown, glow->Get<CanvasGroup>()->Alpha);
    return shown;
}

void UIDailyRewardV2Panel::AnimateEarnGift(int iGift)
{
    // Gifts beyond the configured ones exist but are hidden, so a valid index alone is not enough.
    if (iGift >= 0 && iGift < int(_gifts.size()) && _gifts[std::size_t(iGift)]->Object().IsActiveSelf())
        _gifts[std::size_t(iGift)]->AnimateEarn(1.7f);
}

// The gift to spare is compared by address; nullptr matches none of them, so every bubble closes.
void UIDailyRewardV2Panel::CloseAllGiftBubble(const UIDailyRewardV2PanelGift* except)
{
    for (const Ref<UIDailyRewardV2PanelGift>& gift : _gifts)
        if (gift.Get() != except)
            gift->ForceCloseBubble();
}

void UIDailyRewardV2Panel::OnClickCollect()
{
    if (const Ref<DailyRewardV2Manager> manager = DailyRewardV2Manager::Instance())
        manager->OnClickCollect();
}

void UIDailyRewardV2Panel::OnClickInfo()
{
    if (const Ref<DailyRewardV2Manager> manager = DailyRewardV2Manager::Instance())
        manager->OnClickInfo();
}

void UIDailyRewardV2Panel::CloseView(bool isDestroy)
{
    // Bubbles are closed first, while the panel itself is still open.
    CloseAllGiftBubble(nullptr);
    UIViewBase::CloseView(isDestroy);
}

void UIDailyRewardV2Info::Build()
{
    using namespace kit;
    const auto step = [](const char* emoji, const char* text) {
        return ListRow(Picture{.sprite = Sprite::Emoji(emoji), .size = {120, 120}},
                       Body{.text = text, .align = Align::Start} | Grow());
    };
    // The dialog's own close control, the OK button and the back key all lead to the same CloseUI
    // call.
    Compose(
        Dialog{.heading = "Daily Reward", .onClose = [] { UIWrapper::CloseUI(UIType::UIDailyRewardV2Info); }},
        Well(step("🗓", "Come back every day and collect the day's reward."),
             step("🎁", "Each day you collect fills the bar. Full marks open a gift!"),
             step("🔁", "Miss a day and a new week begins, but the bar keeps its days.")),
        kit::Button{.name = "OK", .text = "OK", .onClick = [] { UIWrapper::CloseUI(UIType::UIDailyRewardV2Info); }} |
            OnBackKey());
}

} // namespace quorvel
