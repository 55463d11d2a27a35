/*
 * Slides a banner in at the top, holds it, and slides it out again, as one of two animator
 * timelines. A plain notice only sets its text and icon. An ad break also runs a countdown routine
 * beside the timeline; when the timeline ends, a second routine waits for GameCore::FinishSwipe
 * and then runs the caller's callback. While the ad break is being announced, other notices are
 * dropped, not queued.
 */
#include "ui/screens/gameplay/TopNotify.h"

#include "engine/motion/Animator.h"
#include "game/play/GameCore.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr auto NoticeState = "TopNotify";
constexpr auto AdsBreakState = "TopNotifyAdsBreak";

constexpr float SlideSeconds = 0.3f;
constexpr float HiddenY = 120;

} // namespace

void TopNotify::Build()
{
    using namespace kit;
    Ref<SceneObject> banner;
    Compose(kit::Screen{},
            Row(Raised{.shape = theme::Pill(), .finish = Plain}, Picture{.into = &ImgIcon, .size = {84, 84}},
                Text{.into = &TxtNotify, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Heading))}) |
                Spacing(2 * Step) | Padding({.bottom = Step}) | Size({-6 * Step, 168}) | At(Anchor::Top, {0, HiddenY}) |
                Into(&banner) | Hidden());
    // With the anchors at both top corners, the negative width given above is relative to the
    // parent: the banner is six steps narrower than the screen.
    banner->SetAnchors(Anchor::TopLeft, Anchor::TopRight);
    // ShowTopNotify picks these by index: 0 for the notice about three-letter words, 1 for the ad
    // break.
    IconSpr = {theme::Emoji::NoEntry(), theme::Emoji::Television()};

    // The banner is captured by value, since these functions are kept by the animator and outlive
    // Build. Each run puts the banner back at its hidden place, so one that was cut short does not
    // resume halfway.
    const auto visit = [banner](float staySeconds) {
        return [=](const Sequence& timeline) {
            banner->SetActive(true).SetAnchoredPosition({0, HiddenY});
            timeline.Append(Tweens::MoveAnchoredY(*banner, TopBarY, SlideSeconds).SetEase(Ease::OutBack))
                .AppendInterval(staySeconds)
                .Append(Tweens::MoveAnchoredY(*banner, HiddenY, SlideSeconds).SetEase(Ease::InQuad))
                .AppendCallback([banner] { banner->SetActive(false); });
        };
    };
    AnimatorTopNotify = Object().Add<Animator>();
    AnimatorTopNotify->Define(NoticeState, {.build = visit(1.5f)});
    // The banner begins to leave after 0.3 + 3.1 = 3.4 s. The countdown reaches 00:00 after 0.2 +
    // 3 × 1 = 3.2 s, so the zero can still be read. Change the two timings together.
    AnimatorTopNotify->Define(AdsBreakState, {.build = visit(3.1f), .onEnd = [this] { FinishTopNotifyAdsBreak(); }});
}

void TopNotify::CloseView(bool isDestroy)
{
    AnimatorTopNotify->Stop();
    // Without this, a view closed during the countdown would refuse plain notices when it is
    // opened again.
    isAnnouncingAds = false;
    UIViewBase::CloseView(isDestroy);
}

void TopNotify::ShowTopNotify(NotifContent notifyContent, Action callback)
{
    if (notifyContent == NotifContent::AdsBreak) {
        Slide(AdsBreakState, IconSpr[1]);
        adsBreakCallback = std::move(callback);
        isAnnouncingAds = true;
        // A wait left over from an earlier ad break would find the new callback in the member and
        // run it before its own countdown had ended.
        swipeWait.Stop();
        countdown.Stop();
        countdown = StartRoutine(CountDown());
    } else if (!isAnnouncingAds) {
        const bool isBonusWord = notifyContent == NotifContent::BonusWord;
        TxtNotify->SetText(isBonusWord ? "Bonus word already found" : "No 3 letter words");
        Slide(NoticeState, isBonusWord ? Sprite{} : IconSpr[0]);
    }
}

void TopNotify::Slide(const char* state, const Sprite& icon)
{
    ImgIcon->Picture = icon;
    // The bonus-word notice passes an empty sprite, which hides the icon altogether.
    ImgIcon->Object().SetActive(bool(icon));
    AnimatorTopNotify->Stop();
    AnimatorTopNotify->Play(state);
}

Routine TopNotify::CountDown()
{
    TxtNotify->SetText("Ads break in 00:03");
    co_await WaitSeconds{0.2f};
    for (int counter = 2; counter >= 0; --counter) {
        co_await WaitSeconds{1};
        TxtNotify->SetText(fmt::format("Ads break in 00:0{0}", counter));
    }
}

void TopNotify::FinishTopNotifyAdsBreak()
{
    // Plain notices are let through again from here on, even while the swipe is still awaited.
    isAnnouncingAds = false;
    swipeWait.Stop();
    swipeWait = StartRoutine(AwaitSwipe());
}

Routine TopNotify::AwaitSwipe()
{
    co_await WaitUntil{[] { return bool(GameCore::FinishSwipe); }};
    // The member is emptied before the callback runs, so the callback can announce another ad
    // break without having its new callback wiped.
    Run(std::exchange(adsBreakCallback, {}));
}

namespace UIWrapper {

Ref<TopNotify> GetTopNotify()
{
    return GetUI<TopNotify>(UIType::TopNotify);
}

void ShowTopNotify(NotifContent content, Action callback)
{
    OpenUI<TopNotify>(UIType::TopNotify)->ShowTopNotify(content, std::move(callback));
}

} // namespace UIWrapper

} // namespace quorvel
