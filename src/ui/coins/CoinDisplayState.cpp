/*
 * Builds the coin counter, keeps its number and button in step with the game, and opens or closes
 * the shop when it is tapped. Build makes the widgets, Init shows the balance, and AddListener
 * ties a set of flags to the game's open and close events. Those flags and curState decide whether
 * a tap opens or closes the shop, which layer the counter is drawn on, and which screen name a
 * rewarded ad is tracked under. While coins fly, the press state waits in nextState and is put
 * back afterwards.
 */
#include "ui/coins/CoinDisplayState.h"

#include "game/GameSettings.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/coins/CoinEffect.h"
#include "ui/coins/SaleTag.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/ports/ShopPort.h"
#include "ui/ports/WeeklyEventUiPort.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {

namespace {

constexpr auto REWARDED_EVENT = "TRACK_REWARDED_ADS";
constexpr auto SCREEN_NAME = "screen_name";
constexpr Vec2 CounterSize{372, 120};
/// Between the counter and the screen's right edge.
constexpr float RightMargin = 48;

bool HasShop()
{
    return UIWrapper::HasView(UIType::ShopDisplayNew);
}

// The plus button is 72 wide, so the counter measures 372 with a shop and 300 without. With the
// margin of 48, TopBarReach gives 420 or 348.
float CounterWidth()
{
    return HasShop() ? CounterSize.x : CounterSize.x - 72;
}

} // namespace

float CoinDisplayState::TopBarReach()
{
    return RightMargin + CounterWidth();
}

void CoinDisplayState::Build()
{
    using namespace kit;
    Ref<TextLabel> number;
    const auto plus = Stack(Surface{.shape = theme::Disc(), .color = theme::Leaf},
                            Picture{.sprite = theme::Icon::Plus(), .size = {54, 54}});
    const auto counter = Row(
        Surface{.shape = theme::Pill(), .color = theme::Shade, .margin = Insets::Symmetric(0, 12)},
        Picture{.into = &coinIcon, .sprite = theme::Emoji::Coin(), .size = {90, 90}},
        Text{.into = &number, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Body, theme::White))} | Grow(),
        plus | Size({72, 72}) | Into(&CanvasIconShop));
    const float width = CounterWidth();

    // Compose fills the references named by into, so the lines after it depend on it. The offset
    // takes off half the width to place the centre, which keeps the right edge 48 from the
    // screen's edge: -48 - 186 = -234 with a shop. The button is silent because OnCoinDisplayClick
    // plays the sound itself.
    Compose(kit::Screen{}, Pressable{.into = &ClickBtn,
                                     .name = "Coins",
                                     .look = counter | Spacing(6) | Padding({.left = 6, .right = 12}),
                                     .onClick = [this] { OnCoinDisplayClick(); },
                                     .sound = Silent} |
                               Size({width, CounterSize.y}) |
                               At(Anchor::TopRight, {-RightMargin - width / 2, TopBarY}));

    CanvasIconShop->SetActive(HasShop());
    PositionLeftArrowStep5 = (Stack() | At(Anchor::BottomRight, {-48, -24})).Build(ClickBtn->Object());
    ClickBtn->Object().Add<SaleTag>().Build();
    CoinTopLeft = number->Object().Add<CoinIncrease>();
    // CoinIncrease puts a plus sign before its number by default, which does not suit a balance.
    CoinTopLeft->UsePlus = false;
    RaycastCoinSate = Object().Get<Canvas>();
    Bind<CoinCounterPort>(*this);
}

void CoinDisplayState::Init()
{
    SetValueInstant(UserProfile::Instance()->Coin());
}

void CoinDisplayState::AddListener()
{
    GameEvents& game = GameE();
    // isOpen refers to a member of this view, so the handlers can still write to it after follow
    // has returned. value is copied, which gives each handler its own true or false.
    const auto follow = [this](Event<>& opened, Event<>& closed, bool& isOpen) {
        for (auto [event, value] : {std::pair{&opened, true}, std::pair{&closed, false}}) {
            event->Add(*this, [this, &isOpen, value = value] {
                isOpen = value;
                RefreshLayerCoin();
            });
        }
    };
    follow(game.OnShopOpened, game.OnShopClosed, IsShopOpened);
    follow(game.OnRewardedAdsOpen, game.OnRewardedAdsClosed, IsRewardedAdsOpened);
    follow(game.OnGameOverOpen, game.OnGameOverClosed, IsGameOverOpened);
    follow(game.OnDaillyChallengeGalleryOpen, game.OnDaillyChallengeGalleryClosed, IsCollectOpened);

    game.OnShopOpened.Add(*this, [] { OnShopShown(true); });
    game.OnShopClosed.Add(*this, [] { OnShopShown(false); });
    game.OnBtnAddBeeClick.Add(*this, &CoinDisplayState::OnCoinDisplayClick);
    game.OnUserBackToMainMenu.Add(*this, [this] { CurrentView = EScreenView::Home; });
    game.OnUserGotoActionPhases.Add(*this, [this] { CurrentView = EScreenView::ActionPhase; });
    ServiceE().OnRewardVideoRewarded.Add(*this, [this](const auto&...) { OnFinishRewardAds(); });
}

void CoinDisplayState::CoinEffectFly(Vec2 positionStart, int numberCoin, Action callBack, float seconds)
{
    CoinEffect::Instance()->CoinEffectFly(positionStart, numberCoin, std::move(callBack), seconds);
}

void CoinDisplayState::OpenShop(const std::string& triggerSources, int forceTab, bool isOutOfCoin)
{
    // Recorded before either check below, so it is set even when only a message appears.
    GameCore::Instance()->PurchaseTriggerSources = triggerSources;
    if (!HasShop()) {
        return UIWrapper::OpenPopupMessage(PopupInfo{PopupMessage::PopupData{
            isOutOfCoin ? "Not enough coins" : "Coins",
            "The shop is not open yet. Earn coins <sprite=0> with bonus words, finished chapters and the daily puzzle.",
            "OK"}});
    }
    // In front of the view that asked for it, such as the decoration screen, which was opened after it.
    if (!UIWrapper::IsNoInternetAndShowPopup())
        UIWrapper::GetUI(UIType::ShopDisplayNew, false)->Object().SetActive(true).SendToFront();
}

void CoinDisplayState::OnCoinDisplayClick()
{
    if (GameSettings::InputLocked == InputType::Locked)
        return;
    if (IsShopOpened) {
        Port<ShopPort>().Hide();
    } else {
        OpenShop("Shop", 0, false);
        GameCore::Instance()->StopAdsBreakTimer(false);
        if (CurrentView == EScreenView::ActionPhase)
            GameE().ButtonTap("btn_ap_shop");
        else if (CurrentView == EScreenView::Home)
            GameE().ButtonTap("btn_home_shop");
    }
    Sound().PlaySfxButton();
}

void CoinDisplayState::SetPressState(State state)
{
    // A request that comes in while coins fly is only remembered; EndCoinFlying applies the last
    // one.
    if (curState == State::FlyingCoin) {
        nextState = state;
        return;
    }
    curState = state;
    ClickBtn->SetEnabled(state == State::Clickable);
}

void CoinDisplayState::ShowCoinFlying()
{
    // A second call must not get through: it would save FlyingCoin in nextState, and EndCoinFlying
    // could then no longer leave that state.
    if (curState == State::FlyingCoin)
        return;
    nextState = curState;
    SetPressState(State::FlyingCoin);
    RefreshLayerCoin();
}

void CoinDisplayState::EndCoinFlying()
{
    if (curState != State::FlyingCoin)
        return;
    // Set directly first, or SetPressState would still see FlyingCoin and only store the request.
    // If DontAllowPress came during the flight, nextState is NonClickable and the button stays
    // off.
    curState = nextState;
    SetPressState(nextState);
    RefreshLayerCoin();
}

void CoinDisplayState::RefreshLayerCoin()
{
    // Flying coins win over an open shop or ad, so the layer has to be worked out again when the
    // flight ends.
    if (curState == State::FlyingCoin)
        RaycastCoinSate->SortingOrder = theme::Order::CoinCounterCollecting;
    else if (IsShopOpened || IsRewardedAdsOpened)
        RaycastCoinSate->SortingOrder = theme::Order::CoinCounterOverShop;
    else
        RaycastCoinSate->SortingOrder = theme::Order::CoinCounter;
}

void CoinDisplayState::OnShopShown(bool isShown)
{
    if (GameCore::IsInAP && GameCore::Instance()->Mode() == GameMode::DailyChallenge)
        ResultDisplay::Instance()->ActiveButterFly(!isShown);
}

void CoinDisplayState::OnFinishRewardAds() const
{
    ServiceE().TrackEvent(REWARDED_EVENT, {{SCREEN_NAME, ScreenNameOfRewardedAd()}});
}

// The purpose of the ad decides first. Only a purpose without a case of its own goes on to the
// screen, where the gallery comes before game over and both come before CurrentView, which is only
// ever set to Home or ActionPhase.
std::string CoinDisplayState::ScreenNameOfRewardedAd() const
{
    using enum WatchAdsType;
    const auto& weekly = Port<WeeklyEventUiPort>();
    switch (GameCore::Instance()->CurrentWatchAdsType) {
    case Double_Reward_Mission: return GameSettingsTracking::Quest_Completed;
    case Weekly_Event_Reset:
    case Weekly_Event_Ver2_WinMore: return weekly.ScreenNameOfTrackRewardedAdsFor_WatchReset();
    case Weekly_Event_X2_Reward:
    case Weekly_Event_Ver2_X2_Reward: return weekly.ScreenNameOfTrackRewardedAdsFor_WatchX2();
    case Earn_Token_Mole: return weekly.ScreenNameOfTrackRewardedAdsFor_WatchToken();
    case Word_Race: return GameSettingsTracking::SocialEventX2Race;
    case Watch_Ads_For_Hint: return GameSettingsTracking::WatchAdsForHint;
    default: break;
    }
    if (IsCollectOpened)
        return "scr_collection";
    if (IsGameOverOpened)
        return "scr_gameover";
    return CurrentView == EScreenView::ActionPhase ? "scr_actionphase" : "scr_home";
}

Ref<CoinDisplayState> UIWrapper::GetCoinDisplayState()
{
    return GetUI<CoinDisplayState>(UIType::CoinDisplayState);
}

} // namespace quorvel
