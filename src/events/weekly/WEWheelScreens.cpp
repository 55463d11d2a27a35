#include "engine/core/Time.h"
#include "events/ports/RewardedAdsPort.h"
#include "events/weekly/BoardPieces.h"
#include "events/weekly/WEScreens.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"

#include <cmath>

namespace quorvel {
namespace {

Ref<WEManager> Manager()
{
    return WEManager::Instance();
}

template <class T>
T ParamOr(const UIData& data, std::size_t index, T fallback)
{
    const auto& params = CastTo_UIDataBase_Params(data);
    if (index >= params.size())
        return fallback;
    const T* value = std::any_cast<T>(&params[index]);
    return value ? *value : fallback;
}

/// On the manager's clock, which the schedule is read on.
double SecondsToStart(const WEManager& manager)
{
    return manager.PlayingEvent() ? std::max(0.0, manager.GetTimeUntilEventStart().TotalSeconds()) : 0;
}

double SecondsToEnd(const WEManager& manager)
{
    return manager.PlayingEvent() ? std::max(0.0, manager.GetTimeUntilEventEnd().TotalSeconds()) : 0;
}

/// The prize's icon among the game's inline sprites: hints, bullseyes, firecrackers, coins, bees, tokens.
std::string PrizeIcon(int id)
{
    constexpr int sprites[] = {2, 4, 3, 0, 5, 1};
    return id >= 0 && id < 6 ? "<sprite=" + std::to_string(sprites[id]) + ">" : "<sprite=0>";
}

constexpr float WheelSize = 760;
constexpr float SlotRadius = 270;

} // namespace

void UILuckyWheel::Build()
{
    using namespace kit;
    const auto wheel =
        Custom{"Wheel", [this](SceneObject& object) {
                   object.SetSizeDelta({WheelSize, WheelSize});
                   SceneObject& disc = object.AddChild("Disc");
                   disc.SetSizeDelta({WheelSize, WheelSize});
                   disc.AddChild<Image>("Face", theme::Art::WheelDisc(), theme::Honey)
                       .Object()
                       .SetSizeDelta({WheelSize, WheelSize});
                   for (int slot = 0; slot < Slots; ++slot) {
                       // Slot i lies i steps clockwise of the top, so a turn of i steps brings it up.
                       const float radians = float(-slot * SlotDegrees + 90) * 3.14159265f / 180;
                       TextLabel& label = disc.AddChild<TextLabel>(
                           "Slot" + std::to_string(slot), "", theme::OneLine(theme::OnPaper(theme::TextSize::Body)));
                       label.Object()
                           .SetSizeDelta({260, 110})
                           .SetLocalPosition({SlotRadius * std::cos(radians), SlotRadius * std::sin(radians)})
                           .SetLocalRotation(-slot * SlotDegrees);
                       rewardTexts[slot] = label;
                   }
                   Wheel = disc;
                   Image& arrow = object.AddChild<Image>("Pointer", theme::Art::Arrow(), theme::Berry);
                   arrow.Object().SetSizeDelta({110, 130}).SetLocalPosition({0, WheelSize / 2 + 30});
                   arrow.Object().SetLocalRotation(180);
                   Arrow = arrow.Object();
                   Image& pointer = object.AddChild<Image>("SpinHint", theme::Art::Hand());
                   pointer.Object().SetSizeDelta({180, 180}).SetLocalPosition({240, -WheelSize / 2 - 40});
                   TutorialPointer = pointer.Object();
                   pointer.Object().SetActive(false);
               }};
    const auto slider = ProgressBar{.into = &ProgressSlider, .size = {600, 72}};
    Compose(
        Dialog{.heading = "Lucky Wheel", .onClose = [this] { HandleCloseUIWheel(); }},
        Row(Note{.text = "Ends in"},
            Text{.into = &TimerTxt, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))}) |
            Spacing(Step),
        Column(wheel | Height(WheelSize + 120), slider,
               Row(
                   kit::Button{
                       .into = &BtnSpin, .name = "Spin", .text = "SPIN", .onClick = [this] { HandleBtnSpinClick(); }},
                   kit::Button{.into = &BtnSkipSpin,
                               .name = "SkipSpin",
                               .text = "Skip",
                               .style = Quiet,
                               .onClick = [this] { HandleSkipSpin(); }},
                   kit::Button{.into = &BtnWatchAds,
                               .name = "TokenAd",
                               .text = "+Tokens",
                               .icon = theme::Emoji::Television(),
                               .style = Rewarding,
                               .size = Small,
                               .onClick = [this] { HandleBtnWatchAdsClick(); }})) |
            Into(&PanelUIWheel),
        Column(Text{.into = &TxtValue, .style = theme::OnPaper(theme::TextSize::Display)},
               Note{.into = &DoubleRewardTimesText},
               Row(kit::Button{.name = "DoublePrize",
                               .text = "Double it",
                               .icon = theme::Emoji::Television(),
                               .style = Rewarding,
                               .onClick = [this] { HandleWatchDoubleReward(); }},
                   kit::Button{.name = "NoThanks",
                               .text = "No, thanks",
                               .style = Quiet,
                               .onClick = [this] { HandleCollectReward(); }}) |
                   Into(&GroupWatchDoubleReward),
               kit::Button{.name = "CollectPrize", .text = "Collect", .onClick = [this] { HandleCollectReward(); }} |
                   Into(&GroupCollect),
               kit::Button{
                   .name = "CollectDoubled", .text = "Collect", .onClick = [this] { HandleCollectAfterX2Reward(); }} |
                   Into(&GroupCollectAfterX2Reward)) |
            Into(&PanelReward),
        Column(Picture{.sprite = theme::Emoji::Trophy(), .size = {220, 220}}, Body{.into = &WinMoreText},
               kit::Button{.name = "SpinMore",
                           .text = "Spin again",
                           .icon = theme::Emoji::Television(),
                           .style = Rewarding,
                           .onClick = [this] { HandleWinMoreAds(); }}) |
            Into(&PanelWinMore),
        Column(Picture{.sprite = theme::Emoji::Trophy(), .size = {220, 220}},
               Body{.text = "You have made every spin of this event!"},
               kit::Button{.name = "PlayLevel",
                           .text = "Level",
                           .onClick =
                               [] {
                                   UIWrapper::CloseUI(UIType::UILuckyWheel);
                                   GameE().GoToActionPhase();
                                   Sound().PlaySfxButton();
                               }} |
                   Named("EndLevel")) |
            Into(&PanelEnd));
    EndLevelText = PanelEnd->Find("EndLevel")->GetAllInChildren<TextLabel>().front();
    TxtValue->SetInlineSprites(theme::InlineSprites());
    BtnSpin->Label->SetInlineSprites(theme::InlineSprites());
    for (const Ref<TextLabel>& text : rewardTexts)
        text->SetInlineSprites(theme::InlineSprites());
    Timer = TimerTxt->Object().Add<UITimerStyled>();
    Timer->txtTimer = TimerTxt;
    Timer->isCompactFormat = false;
}

void UILuckyWheel::AddListener()
{
    const Ref<WEManager> manager = Manager();
    if (!manager)
        return;
    manager->OnSpinStarted.Add(*this, [this](int slot, const RewardChance& reward) {
        if (Object().IsActive())
            InitUISpinningAnimation(slot, reward);
    });
    manager->OnWheelPanel.Add(*this, [this](WheelPanel panel) {
        if (Object().IsActive())
            ShowPanel(panel);
    });
    manager->OnPrizeDoubled.Add(*this, [this](const RewardChance& reward) {
        if (!Object().IsActive())
            return;
        SetRewardTxt(reward, 2);
        GroupWatchDoubleReward->SetActive(false);
        GroupCollect->SetActive(false);
        GroupCollectAfterX2Reward->SetActive(true);
    });
    manager->OnWheelTutorialPointer.Add(*this,
                                        [this](bool isShown) { isShown ? InitUITutorial() : InitUIDoneTutorial(); });
}

void UILuckyWheel::OnEnabled()
{
    EnableWeeklyEventBG(true);
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::WE);
}

void UILuckyWheel::OnDisabled()
{
    EnableWeeklyEventBG(false);
    Timer->StopCountTime();
    if (isSpinning)
        initUIAfterDoneSpin();
    if (SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::WE))
        SequenceFunctionMgr::Instance()->CloseFunction();
}

void UILuckyWheel::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    isSpinning = false;
    Wheel->SetLocalRotation(0);
    const Ref<WEManager> manager = Manager();
    const std::shared_ptr<WEEventType> type = manager ? manager->HeldType() : nullptr;
    for (int slot = 0; slot < Slots; ++slot) {
        const bool exists = type && slot < int(type->RewardChanceData.size());
        rewardTexts[slot]->SetText(exists ? PrizeIcon(type->RewardChanceData[slot].Id) +
                                                std::to_string(type->RewardChanceData[slot].Value)
                                          : std::string());
    }
    if (manager && manager->PlayingEvent())
        Timer->SetTimerCountdown(SecondsToEnd(*manager));
    if (manager && manager->IsOutOfSpin())
        return manager->IsCanStillWatchForResetEvent() ? OpenWinMoreEventPanel() : OpenEndEventPanel();
    InitUIWheelPanel();
    if (manager)
        manager->CheckMoleTutorial();
}

void UILuckyWheel::CloseView(bool isDestroy)
{
    UIViewBase::CloseView(isDestroy);
    GameE().OnChangeBlockMilestone();
}

void UILuckyWheel::ShowPanel(WheelPanel panel)
{
    switch (panel) {
    case WheelPanel::Wheel: return InitUIWheelPanel();
    case WheelPanel::Prize: return InitUICollectState();
    case WheelPanel::WinMore: return OpenWinMoreEventPanel();
    case WheelPanel::End: return OpenEndEventPanel();
    }
}

void UILuckyWheel::InitUIWheelPanel()
{
    PanelUIWheel->SetActive(true);
    PanelReward->SetActive(false);
    PanelWinMore->SetActive(false);
    PanelEnd->SetActive(false);
    RedrawTokens();
}

void UILuckyWheel::RedrawTokens()
{
    const Ref<WEManager> manager = Manager();
    if (!manager)
        return;
    ProgressSlider->SetFraction(manager->GetTokenOverSpinCostProgress());
    ProgressSlider->Label->SetText(manager->GetTokenOverSpinCostString());
    BtnSpin->Label->SetText(manager->IsEnoughTokenToSpin()
                                ? "SPIN <sprite=1> " + std::to_string(manager->GetCurrentSpinCost())
                                : "COLLECT TOKEN");
    BtnSpin->Object().SetActive(!isSpinning);
    BtnSkipSpin->Object().SetActive(isSpinning);
    BtnWatchAds->Object().SetActive(!isSpinning && manager->IsEnableButtonWatchAds());
    if (const std::shared_ptr<WEEventType> type = manager->HeldType())
        BtnWatchAds->Label->SetText("+" + std::to_string(type->NumberTokenPerWatchAds));
}

void UILuckyWheel::HandleBtnSpinClick()
{
    if (isSpinning)
        return;
    Sound().PlaySfxButton();
    if (const Ref<WEManager> manager = Manager())
        manager->OnClick_Spin();
}

void UILuckyWheel::InitUISpinningAnimation(int spinIndex, const RewardChance& spinnedReward)
{
    if (isSpinning)
        return;
    isSpinning = true;
    _spinnedReward = spinnedReward;
    RedrawTokens();
    Sound().PlaySfxSpinLuckyWheel();
    const float target = 2880 + SlotDegrees * float(std::max(spinIndex, 0));
    Wheel->SetLocalRotation(0);
    spin = Tweens::NewSequence(*this)
               .Append(Tweens::Rotate(*Wheel, -10, 1))
               .Append(Tweens::Rotate(*Wheel, target, 6.5f).SetEase(Ease::OutQuint))
               .AppendInterval(1.5f)
               .AppendCallback([this] { initUIAfterDoneSpin(); });
    arrowSwing = Tweens::Rotate(*Arrow, 188, 0.3f).SetDelay(1).SetLoops(14, LoopType::Yoyo).SetId(*this);
}

void UILuckyWheel::HandleSkipSpin()
{
    if (!isSpinning)
        return;
    spin.Kill();
    initUIAfterDoneSpin();
}

void UILuckyWheel::initUIAfterDoneSpin()
{
    spin.Kill();
    arrowSwing.Kill();
    Arrow->SetLocalRotation(180);
    Wheel->SetLocalRotation(0);
    isSpinning = false;
    if (const Ref<WEManager> manager = Manager())
        manager->OnSpinAnimationEnded();
    Sound().PlaySfxSpinReward();
    RedrawTokens();
    InitUICollectState();
}

void UILuckyWheel::InitUICollectState()
{
    const Ref<WEManager> manager = Manager();
    PanelUIWheel->SetActive(false);
    PanelReward->SetActive(true);
    PanelWinMore->SetActive(false);
    PanelEnd->SetActive(false);
    SetRewardTxt(_spinnedReward, 1);
    const bool canDouble = manager && manager->IsCanWatchForDoubleReward() && _spinnedReward.Id >= 0;
    DoubleRewardTimesText->SetText(
        canDouble ? std::to_string(manager->GetWatchDoubleRewardTimesRemaining()) + " doublings left" : "");
    GroupWatchDoubleReward->SetActive(canDouble);
    GroupCollect->SetActive(!canDouble);
    GroupCollectAfterX2Reward->SetActive(false);
}

void UILuckyWheel::SetRewardTxt(const RewardChance& reward, int uiValueModifier)
{
    TxtValue->SetText(reward.Id < 0 ? std::string()
                                    : PrizeIcon(reward.Id) + " +" + std::to_string(uiValueModifier * reward.Value));
}

void UILuckyWheel::HandleCollectReward()
{
    if (const Ref<WEManager> manager = Manager())
        manager->OnClick_CollectX2();
}

void UILuckyWheel::HandleCollectAfterX2Reward()
{
    if (const Ref<WEManager> manager = Manager())
        manager->OnClick_Collect();
}

void UILuckyWheel::WatchAd(WatchAdsType type, const char* placement, std::string screenName)
{
    if (isWaitingForAd)
        return;
    RewardedAdsPort& ads = Port<RewardedAdsPort>();
    if (!ads.IsRewardedAdReady(placement))
        return UIWrapper::OpenPopupMessage(GameSettings::FAILED_TO_LOAD_ADS);
    isWaitingForAd = true;
    // Each request hears of its own ad only, once, and only while the wheel shows.
    ads.ShowRewardedAd(*this, type, placement, screenName, [this, type](bool isRewarded) {
        isWaitingForAd = false;
        const Ref<WEManager> manager = Manager();
        if (!isRewarded || !manager || !Object().IsActive())
            return;
        switch (type) {
        case WatchAdsType::Earn_Token_Mole:
            manager->ApplyWatchAdTokenSuccess();
            RedrawTokens();
            BtnWatchAds->Object().SetActive(false);
            break;
        case WatchAdsType::Weekly_Event_Ver2_X2_Reward: manager->ApplyWatchAdX2MoleRewardSuccess(); break;
        case WatchAdsType::Weekly_Event_Ver2_WinMore: manager->ApplyWatchAdResetMoleEventSuccess(); break;
        default: break;
        }
    });
}

void UILuckyWheel::HandleBtnWatchAdsClick()
{
    if (const Ref<WEManager> manager = Manager(); manager && manager->IsEnableButtonWatchAds())
        WatchAd(WatchAdsType::Earn_Token_Mole, "reward_event_mole_token",
                manager->ScreenNameOfTrackRewardedAdsFor_WatchToken());
}

void UILuckyWheel::HandleWatchDoubleReward()
{
    if (const Ref<WEManager> manager = Manager())
        WatchAd(WatchAdsType::Weekly_Event_Ver2_X2_Reward, "reward_event_mole_x2",
                manager->ScreenNameOfTrackRewardedAdsFor_WatchX2());
}

void UILuckyWheel::HandleWinMoreAds()
{
    Sound().PlaySfxButton();
    if (const Ref<WEManager> manager = Manager())
        WatchAd(WatchAdsType::Weekly_Event_Ver2_WinMore, "reward_event_mole_reset",
                manager->ScreenNameOfTrackRewardedAdsFor_WatchReset());
}

void UILuckyWheel::OpenWinMoreEventPanel()
{
    const Ref<WEManager> manager = Manager();
    PanelUIWheel->SetActive(false);
    PanelReward->SetActive(false);
    PanelEnd->SetActive(false);
    PanelWinMore->SetActive(true);
    Sound().PlaySfxPopupOpen();
    WinMoreText->SetText("You have reached the spin limit.\nGet another " +
                         std::to_string(manager ? manager->GetSpinLength() : 0) + " spins now");
}

void UILuckyWheel::OpenEndEventPanel()
{
    PanelUIWheel->SetActive(false);
    PanelReward->SetActive(false);
    PanelWinMore->SetActive(false);
    PanelEnd->SetActive(true);
    const Ref<UserProfile> profile = UserProfile::Instance();
    EndLevelText->SetText("Level " + std::to_string(profile ? profile->CurrentLevel() : 1));
}

void UILuckyWheel::InitUITutorial()
{
    TutorialPointer->SetActive(true);
}

void UILuckyWheel::InitUIDoneTutorial()
{
    TutorialPointer->SetActive(false);
}

void UILuckyWheel::HandleCloseUIWheel()
{
    if (isSpinning)
        return;
    UIWrapper::CloseUI(UIType::UILuckyWheel);
}

void UILuckyWheel::OnUpdate()
{
    _1SecUpdate -= Time::RealDelta();
    if (_1SecUpdate > 0)
        return;
    _1SecUpdate = 1;
    const Ref<WEManager> manager = Manager();
    const std::shared_ptr<WEEvent> event = manager ? manager->HeldEvent() : nullptr;
    if (!isSpinning && PanelUIWheel->IsActiveSelf() && (!event || SecondsToEnd(*manager) <= 0))
        UIWrapper::CloseUI(UIType::UILuckyWheel);
}

// The mole intro.

void UIPopupTutorialWEVer2::Build()
{
    using namespace kit;
    Compose(
        Dialog{.heading = "Whack a Mole", .onClose = [this] { OnClose(); }},
        Row(Picture{.sprite = theme::Weekly::MoleHead(), .size = {150, 150}, .tint = Color::FromRgb(0x9A6A4A)},
            Body{.text = "Moles hide under the letters of your levels. Reveal them to collect tokens!"} | Width(640)),
        Row(Picture{.sprite = theme::Emoji::EventToken(), .size = {150, 150}},
            Body{.text = "A golden mole gives more tokens."} | Width(640)),
        Row(Picture{.sprite = theme::Art::WheelDisc(), .size = {150, 150}, .tint = theme::Honey},
            Body{.text = "Spend tokens to spin the lucky wheel and win prizes."} | Width(640)),
        Row(Note{.text = "Starts in"},
            Text{.into = &countdownTxt, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))}) |
            Spacing(Step) | Into(&CountdownGo),
        kit::Button{.name = "MoleOk", .text = "OK", .onClick = [this] { OnClose(); }});
    Timer = countdownTxt->Object().Add<UITimerStyled>();
    Timer->txtTimer = countdownTxt;
    Timer->isCompactFormat = false;
}

void UIPopupTutorialWEVer2::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    Init(ParamOr(data, 0, false), ParamOr(data, 1, false));
}

void UIPopupTutorialWEVer2::Init(bool hasCountdown, bool isAutoStart)
{
    _isAutoStart = isAutoStart;
    isClosing = false;
    CountdownGo->SetActive(hasCountdown);
    const Ref<WEManager> manager = Manager();
    if (hasCountdown && manager && manager->PlayingEvent())
        Timer->SetTimerCountdown(SecondsToStart(*manager));
}

void UIPopupTutorialWEVer2::OnClose()
{
    if (isClosing)
        return;
    isClosing = true;
    Timer->StopCountTime();
    if (std::exchange(_isAutoStart, false)) {
        GameE().ButtonTap("btn_mole_event_start");
        SequenceFunctionMgr::Instance()->CloseFunction();
    }
    if (const Ref<WEManager> manager = Manager())
        manager->CheckTrackDynamicWamTutoview();
    Sound().PlaySfxButton();
    UIWrapper::CloseUI(UIType::UIPopupTutWEVer2);
}

void RegisterWeeklyEventScreens()
{
    RegisterFeatureButton(ButtonSlot::WeeklyEvent, UIWeeklyEventIcon::Build);
    RegisterView<UIBlockEvent>(UIType::UIBlockEvent);
    RegisterView<UIPopupReceiveGift>(UIType::PopupReceiveGift);
    RegisterView<UIPopupWinMore>(UIType::PopupWinMore);
    RegisterView<UIPopupBlockTutorial>(UIType::UIPopupBlockTutorial);
    RegisterView<UILuckyWheel>(UIType::UILuckyWheel);
    RegisterView<UIBackgroudWeeklyEvent>(UIType::UIBackgroudWeeklyEvent, {.order = theme::Order::EventBackdrop});
    RegisterView<UIPopupTutorialWEVer2>(UIType::UIPopupTutWEVer2);
}

} // namespace quorvel
