#include "engine/core/Time.h"
#include "events/ports/RewardedAdsPort.h"
#include "events/weekly/BoardPieces.h"
#include "events/weekly/WEScreens.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/layout/ScreenUtils.h"

namespace quorvel {
namespace {

Ref<WEManager> Manager()
{
    return WEManager::Instance();
}

} // namespace

// The button.

FeatureButton& UIWeeklyEventIcon::Build(SceneObject& object, ButtonHost host)
{
    using namespace kit;
    auto& button = object.Add<UIWeeklyEventIcon>();
    object.Add<LinearLayout>(LayoutOptions{.axis = Axis::Vertical, .spacing = Step / 2});
    const IconButton look{.into = &button.ButtonObj,
                          .name = "WeeklyEvent",
                          .icon = theme::Weekly::Block(),
                          .onClick = [&button] { button.OnClick(); },
                          .sound = Silent};
    SceneObject& pressable = look.Build(object);
    ProgressBar{.into = &button.ProgressSlider, .size = {150, 40}}.Build(object);
    button.Timer = pressable.Add<UITimerStyled>();
    button.Timer->txtTimer = button.ButtonObj->Caption->Label;
    button.WarningAnim = UIButtonMissionAnim::Attach(pressable, button.ButtonObj->Badge->Object());
    object.SetActive(host != ButtonHost::Gameplay);
    pressable.SetActive(false);
    button.ProgressSlider->Object().SetActive(false);
    return button;
}

void UIWeeklyEventIcon::OnCreated()
{
    GameE().OnChangeBlockMilestone.Add(*this, [this] { EnableButton(); });
    if (const Ref<WEManager> manager = Manager())
        manager->OnButtonTutorialHint.Add(*this, [this](bool isShown) { isShown ? SetupTutorial() : CloseTutorial(); });
}

void UIWeeklyEventIcon::EnableButton()
{
    const Ref<WEManager> manager = Manager();
    const bool isShown = manager && manager->IsCanShowButton();
    ButtonObj->Object().SetActive(isShown);
    ProgressSlider->Object().SetActive(false);
    if (!isShown) {
        Timer->StopCountTime();
        GameE().OnEventButtonUpdated();
        return;
    }
    const bool isMole = manager->IsEventMole();
    ButtonObj->Icon->Picture = isMole ? Themed(ThemeManager::GetSpriteMainScreenIcon(), theme::Emoji::EventToken())
                                      : Themed(ThemeManager::GetSpriteIconButton(), theme::Weekly::Block());
    ButtonObj->Badge->SetText("");
    if (manager->IsWaitingState()) {
        Timer->SetTimerCountdown(manager->SecondsToStart());
        ButtonObj->Caption->SetText(Timer->Format(manager->SecondsToStart()));
    } else {
        Timer->StopCountTime();
        ProgressSlider->Object().SetActive(true);
        if (isMole) {
            ButtonObj->Caption->SetText(manager->GetTokenOverSpinCostString());
            ProgressSlider->SetFraction(manager->GetTokenOverSpinCostProgress());
            if (manager->IsEnoughTokenToSpin()) {
                ButtonObj->Badge->SetText("!");
                WarningAnim->SetupAnimationWarning(0);
                manager->CheckClaimTutorialForButtonMole();
            } else {
                manager->CheckForOpenInfoFirstTime();
            }
        } else {
            ButtonObj->Caption->SetText(manager->GetBlockOverRequiredString());
            ProgressSlider->SetFraction(manager->GetBlockOverRequiredProgress());
            manager->CheckForOpenInfoFirstTime();
            if (manager->IsCanEarnRewardOfCurrentMilestone()) {
                ButtonObj->Badge->SetText("!");
                WarningAnim->SetupAnimationWarning(0);
                manager->CheckForDynamicTutorialEarnRewardFirstTime();
            }
        }
    }
    GameE().OnEventButtonUpdated();
}

void UIWeeklyEventIcon::OnClick()
{
    if (IsDisableClick)
        return;
    CloseTutorial();
    GameE().ButtonTap("btn_Menu_weeklyevent");
    Sound().PlaySfxButton();
    if (const Ref<WEManager> manager = Manager())
        manager->OnClick_Button();
}

void UIWeeklyEventIcon::SetupTutorial()
{
    if (!ButtonObj->Object().IsActive())
        return;
    isTutorial = true;
    tutorialPulse.Kill();
    tutorialPulse = Tweens::PunchScale(ButtonObj->Object(), {0.2f, 0.2f}, 0.9f).SetLoops(Tween::Forever).SetId(*this);
}

void UIWeeklyEventIcon::CloseTutorial()
{
    if (!isTutorial)
        return;
    isTutorial = false;
    tutorialPulse.Kill(Complete::Yes);
}

// The event background.

void UIBackgroudWeeklyEvent::Build()
{
    using namespace kit;
    Compose(Screen{}, Backdrop{.into = &ImgBGEvent}, Picture{.into = &TopDecor, .size = {1242, 240}} | At(Anchor::Top));
}

void UIBackgroudWeeklyEvent::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    ChangeBackgroundWeeklyEvent(false);
}

void UIBackgroudWeeklyEvent::ChangeBackgroundWeeklyEvent(bool isDisable)
{
    const Sprite background = isDisable ? Sprite() : ThemeManager::GetThemeBackground();
    const Sprite decor = isDisable ? Sprite() : ThemeManager::GetTopDecor();
    isUsedBGEvent = bool(background);
    ImgBGEvent->Picture = background;
    ImgBGEvent->Object().SetActive(isUsedBGEvent);
    TopDecor->Picture = decor;
    TopDecor->Object().SetActive(bool(decor));
    if (decor) {
        // At its own size, below the notch.
        TopDecor->Object()
            .SetSizeDelta(decor.Size())
            .SetAnchoredPosition({0, -CustomUtils::ScreenUtils::TopSafeArea1242() - decor.Size().y / 2});
    }
}

/// Shows the event background while a weekly screen is open, and hides it with the screen.
void EnableWeeklyEventBG(bool isShown)
{
    if (isShown)
        UIWrapper::OpenUI(UIType::UIBackgroudWeeklyEvent);
    else
        UIWrapper::CloseUI(UIType::UIBackgroudWeeklyEvent);
}

// The block screen.

void UIBlockEvent::Build()
{
    using namespace kit;
    const int milestones = 4;
    std::vector<Piece> row;
    MainProgressBar.resize(milestones);
    MainMilestoneImg.resize(milestones);
    MainMilestoneTxt.resize(milestones);
    MainClaimedGo.resize(milestones);
    for (int i = 0; i < milestones; ++i) {
        row.push_back(
            Column(Stack(Picture{.into = &MainMilestoneImg[i], .sprite = theme::Emoji::Gift(), .size = {150, 150}},
                         Picture{.sprite = theme::Icon::Tick(), .size = {72, 72}, .tint = theme::Leaf} |
                             At(Anchor::BottomRight) | Into(&MainClaimedGo[i])) |
                       Size({160, 160}),
                   Text{.into = &MainMilestoneTxt[i], .style = theme::OnPaper(theme::TextSize::Small)},
                   ProgressBar{.into = &MainProgressBar[i], .size = {180, 36}}) |
            Spacing(Step));
    }
    Group milestoneRow{"Milestones", LayoutOptions{.axis = Axis::Horizontal, .spacing = Step}, {}, row};
    Compose(Dialog{.title = &Title, .onClose = [this] { OnClose(); }}, Body{.into = &Content},
            Row(Note{.text = "Ends in"},
                Text{.into = &TimerTxt, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))}) |
                Spacing(Step),
            milestoneRow,
            Row(Picture{.into = &CurrentMilestoneImg, .sprite = theme::Emoji::Gift(), .size = {200, 200}},
                Column(ProgressBar{.into = &CurrentProgressBar, .size = {420, 72}},
                       Text{.into = &NextMilestoneTxt, .style = theme::OnPaper(theme::TextSize::Heading)})),
            Row(
                IconButton{
                    .name = "WeeklyInfo", .drawing = theme::Icon::Info(), .size = 120, .onClick = [this] { OnInfo(); }},
                kit::Button{.name = "Play", .text = "Play", .onClick = [this] { OnPlay(); }}));
    Timer = TimerTxt->Object().Add<UITimerStyled>();
    Timer->txtTimer = TimerTxt;
    NextMilestoneTxt->SetInlineSprites({theme::Emoji::Coin()});
}

void UIBlockEvent::OnEnabled()
{
    EnableWeeklyEventBG(true);
    GameE().OnChangeBlockMilestone.Add(*this, [this] {
        if (Object().IsActive())
            Draw();
    });
}

void UIBlockEvent::OnDisabled()
{
    EnableWeeklyEventBG(false);
    Timer->StopCountTime();
    GameE().OnChangeBlockMilestone.Remove(*this);
    // Ends the weekly event's own flow only, never another feature's.
    if (SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::WE))
        SequenceFunctionMgr::Instance()->CloseFunction();
}

void UIBlockEvent::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    GameE().ScreenView("scr_eventprogress");
    Draw();
    const Ref<WEManager> manager = Manager();
    if (manager && manager->PlayingEvent())
        Timer->SetTimerCountdown(manager->SecondsToEnd(), [] { UIWrapper::CloseUI(UIType::UIBlockEvent); });
}

void UIBlockEvent::Draw()
{
    const Ref<WEManager> manager = Manager();
    const std::shared_ptr<WEEventType> type = manager ? manager->HeldType() : nullptr;
    if (!type)
        return;
    const int m = manager->GetMilestonesIndex();
    Title->SetText(type->EventName);
    Content->SetText(type->ProgressDesc);
    for (int i = 0; i < int(MainProgressBar.size()); ++i) {
        const bool exists = i < manager->GetMilestonesLength();
        MainClaimedGo[i]->SetActive(exists && i < m);
        MainProgressBar[i]->SetFraction(i < m ? 1.f : i > m ? 0.f : manager->GetBlockOverRequiredProgress());
        MainMilestoneImg[i]->Picture = Themed(ThemeManager::GetSpriteStageSmall(i), theme::Emoji::Gift());
        MainMilestoneTxt[i]->SetText(
            exists && i < int(type->GiftAmount.size()) ? "+" + std::to_string(type->GiftAmount[i]) : std::string());
    }
    CurrentProgressBar->SetFraction(manager->GetBlockOverRequiredProgress());
    CurrentProgressBar->Label->SetText(manager->GetBlockOverRequiredString());
    CurrentMilestoneImg->Picture = Themed(ThemeManager::GetSpriteStageBig(m), theme::Emoji::Gift());
    const int gift =
        type->GiftAmount.empty() ? 0 : type->GiftAmount[std::clamp(m, 0, int(type->GiftAmount.size()) - 1)];
    NextMilestoneTxt->SetText(manager->IsOutOfMilestones() ? "All gifts collected"
                                                           : "+" + std::to_string(gift) + " <sprite=0>");
}

void UIBlockEvent::OnClose()
{
    GameE().ButtonTap("btn_WE_progress_close");
    if (const Ref<WEManager> manager = Manager())
        manager->CheckTrackDynamicBlockProgressView();
    UIWrapper::CloseUI(UIType::UIBlockEvent);
}

void UIBlockEvent::OnInfo()
{
    Sound().PlaySfxButton();
    if (const Ref<WEManager> manager = Manager())
        manager->OnGameWE_ShowInfo(false);
    GameE().ButtonTap("btn_WE_tuto");
}

void UIBlockEvent::OnPlay()
{
    GameE().ButtonTap("btn_WE_progress_letsgo");
    UIWrapper::CloseUI(UIType::UIBlockEvent);
    GameE().GoToActionPhase();
    if (const Ref<WEManager> manager = Manager())
        manager->CheckTrackDynamicBlockProgressView();
}

// The gift.

void UIPopupReceiveGift::Build()
{
    using namespace kit;
    Compose(Dialog{.title = &PopupTitle},
            Stack(Rays{.radius = 240, .color = theme::Honey},
                  Picture{.into = &GiftIcon, .sprite = theme::Emoji::Gift(), .size = {260, 260}}) |
                Height(320),
            Text{.into = &GiftValue, .style = theme::OnPaper(theme::TextSize::Display)},
            Column(Note{.into = &TxtTimesX2Reward}, kit::Button{.into = &WatchAdsBtn,
                                                                .name = "DoubleGift",
                                                                .text = "Double it",
                                                                .icon = theme::Emoji::Television(),
                                                                .style = Rewarding,
                                                                .onClick = [this] { OnBtnWatchAdsClick(); }}) |
                Into(&WatchAdsGo),
            kit::Button{.into = &ClaimBtn, .name = "CollectGift", .text = "Collect", .onClick = [this] { OnClose(); }});
    GiftValue->SetInlineSprites({theme::Emoji::Coin()});
}

void UIPopupReceiveGift::AddListener()
{
    if (const Ref<WEManager> manager = Manager())
        manager->OnGiftAmountShown.Add(*this, [this](int amount) { SetCoinValueText(amount); });
}

void UIPopupReceiveGift::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    isCollecting = false;
    const Ref<WEManager> manager = Manager();
    if (!manager)
        return;
    const std::shared_ptr<WEEventType> type = manager->HeldType();
    PopupTitle->SetText(type ? type->EventName : std::string());
    const bool canDouble = manager->IsCanWatchForDoubleReward();
    WatchAdsGo->SetActive(canDouble);
    ClaimBtn->SetInteractable(true);
    WatchAdsBtn->SetInteractable(true);
    TxtTimesX2Reward->SetText(std::to_string(manager->DoubleRewardTimesLeft()) + " doublings left");
    SetCoinValueText(manager->GetCurrentGiftAmount());
    pulse.Kill(Complete::Yes);
    pulse = Tweens::Scale(GiftIcon->Object(), 1.2f, 0.4f).SetLoops(2, LoopType::Yoyo).SetId(*this);
    GameE().ScreenView("scr_eventreward");
}

void UIPopupReceiveGift::SetCoinValueText(int giftAmount)
{
    GiftValue->SetText("+" + std::to_string(giftAmount) + " <sprite=0>");
}

void UIPopupReceiveGift::OnClose()
{
    const Ref<WEManager> manager = Manager();
    if (isCollecting || !manager)
        return;
    GameE().ButtonTap("btn_WE_reward_close");
    Sound().PlaySfxButton();
    isCollecting = true;
    manager->OnClickBlock_CollectReward();
    CollectAnim();
}

void UIPopupReceiveGift::OnBtnWatchAdsClick()
{
    const Ref<WEManager> manager = Manager();
    if (isCollecting || !manager)
        return;
    GameE().ButtonTap("btn_watch_ads");
    RewardedAdsPort& ads = Port<RewardedAdsPort>();
    const char* placement = "reward_event_alphabee_x2";
    if (!ads.IsRewardedAdReady(placement))
        return UIWrapper::OpenPopupMessage(GameSettings::FAILED_TO_LOAD_ADS);
    isCollecting = true;
    ClaimBtn->SetInteractable(false);
    WatchAdsBtn->SetInteractable(false);
    ads.ShowRewardedAd(*this, WatchAdsType::Weekly_Event_X2_Reward, placement,
                       manager->ScreenNameOfTrackRewardedAdsFor_WatchX2(), [this](bool isRewarded) {
                           const Ref<WEManager> owner = Manager();
                           if (!owner || !Object().IsActive())
                               return;
                           if (!isRewarded) {
                               isCollecting = false;
                               ClaimBtn->SetInteractable(true);
                               WatchAdsBtn->SetInteractable(true);
                               return;
                           }
                           owner->ApplyWatchAdX2BlockRewardSuccess();
                           CollectAnim();
                       });
}

void UIPopupReceiveGift::CollectAnim()
{
    ClaimBtn->SetInteractable(false);
    WatchAdsGo->SetActive(false);
    Sound().PlaySfxCollectCoin();
    const Vec2 start = GiftIcon->Object().Position();
    auto done = [] {
        UIWrapper::CloseUI(UIType::PopupReceiveGift);
        if (const Ref<WEManager> manager = Manager())
            manager->checkWhenOpenMainUIBlock();
    };
    if (const Ref<CoinEffect> coins = CoinEffect::Instance())
        coins->StartGroupCoinFly(start, 5, done);
    else
        done();
}

// The offer to fill the row again.

void UIPopupWinMore::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = WESettings::WinMoreTitle, .onClose = [this] { OnCancel(); }},
            Picture{.into = &IconImg, .sprite = theme::Emoji::Gift(), .size = {260, 260}},
            Body{.text = WESettings::WinMoreContent},
            kit::Button{.into = &AdsBtn,
                        .name = "WinMore",
                        .text = "Play again",
                        .icon = theme::Emoji::Television(),
                        .style = Rewarding,
                        .onClick = [this] { OnShowAds(); }});
}

void UIPopupWinMore::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    isWaitingForAd = false;
    AdsBtn->SetInteractable(true);
    IconImg->Picture = Themed(ThemeManager::GetSpriteBigStage4(), theme::Emoji::Gift());
    GameE().ScreenView("scr_rewardads");
    GameE().ScreenView("scr_eventreset");
}

void UIPopupWinMore::OnShowAds()
{
    const Ref<WEManager> manager = Manager();
    if (isWaitingForAd || !manager)
        return;
    Sound().PlaySfxButton();
    GameE().ButtonTap("btn_WE_reset_yes");
    RewardedAdsPort& ads = Port<RewardedAdsPort>();
    const char* placement = "reward_event_alphabee_reset";
    if (!ads.IsRewardedAdReady(placement))
        return UIWrapper::OpenPopupMessage(GameSettings::FAILED_TO_LOAD_ADS);
    isWaitingForAd = true;
    AdsBtn->SetInteractable(false);
    ads.ShowRewardedAd(*this, WatchAdsType::Weekly_Event_Reset, placement,
                       manager->ScreenNameOfTrackRewardedAdsFor_WatchReset(), [this](bool isRewarded) {
                           isWaitingForAd = false;
                           AdsBtn->SetInteractable(true);
                           const Ref<WEManager> owner = Manager();
                           if (isRewarded && owner && Object().IsActive())
                               owner->ApplyWatchAdResetBlockEventSuccess();
                       });
}

void UIPopupWinMore::OnCancel()
{
    GameE().ButtonTap("btn_WE_reset_close");
    if (const Ref<WEManager> manager = Manager())
        manager->OnClickBlock_CloseWinMore();
}

// The intros.

kit::Piece UIWeeklyIntro::CountdownRow(Ref<TextLabel>* countdown, Ref<SceneObject>* row)
{
    using namespace kit;
    return Row(Note{.text = "Starts in"},
               Text{.into = countdown, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))}) |
           Spacing(Step) | Into(row);
}

void UIWeeklyIntro::AttachTimer(const Ref<TextLabel>& countdown)
{
    Timer = countdown->Object().Add<UITimerStyled>();
    Timer->txtTimer = countdown;
    Timer->isCompactFormat = false;
}

void UIWeeklyIntro::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    Init(ParamOr(data, 0, false), ParamOr(data, 1, false));
}

void UIWeeklyIntro::Init(bool hasCountdown, bool isAutoStart)
{
    _isAutoStart = isAutoStart;
    isClosing = false;
    Fill(hasCountdown);
    CountdownGo->SetActive(hasCountdown);
    const Ref<WEManager> manager = Manager();
    if (hasCountdown && manager && manager->PlayingEvent())
        Timer->SetTimerCountdown(manager->SecondsToStart());
}

void UIWeeklyIntro::OnClose()
{
    if (isClosing)
        return;
    isClosing = true;
    Timer->StopCountTime();
    OnClosing(std::exchange(_isAutoStart, false));
    UIWrapper::CloseUI(IntroType());
}

// The block intro.

void UIPopupBlockTutorial::Build()
{
    using namespace kit;
    const auto step = [this](int i, Ref<Image>* picture, Sprite fallback) {
        return Row(Picture{.into = picture, .sprite = std::move(fallback), .size = {210, 150}},
                   Column(Text{.into = &StepTitles[i],
                               .style = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start)},
                          Text{.into = &StepContents[i],
                               .style = theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start)}) |
                       Width(600));
    };
    Ref<Image> giftImg;
    Compose(Dialog{.title = &Title, .onClose = [this] { OnClose(); }}, step(0, &Step1Img, theme::Weekly::Block()),
            step(1, &Step2Img, theme::Emoji::Hint()), step(2, &giftImg, theme::Emoji::Gift()),
            CountdownRow(&CountdownTxt, &CountdownGo),
            kit::Button{.name = "WeeklyOk", .text = "OK", .onClick = [this] { OnClose(); }});
    for (const Ref<Image>& image : {Step1Img, Step2Img, giftImg})
        image->Type = ImageType::Contain;
    AttachTimer(CountdownTxt);
}

void UIPopupBlockTutorial::Fill(bool hasCountdown)
{
    const Ref<WEManager> manager = Manager();
    const std::shared_ptr<WEEventType> type = manager ? manager->HeldType() : nullptr;
    if (type) {
        Title->SetText(type->EventName);
        const std::string* texts[] = {&type->TutTitle01, &type->TutDes01,   &type->TutTitle02,
                                      &type->TutDes02,   &type->TutTitle03, &type->TutDes03};
        for (int i = 0; i < 3; ++i) {
            StepTitles[i]->SetText(*texts[2 * i]);
            StepContents[i]->SetText(*texts[2 * i + 1]);
        }
    }
    Step1Img->Picture = Themed(ThemeManager::GetSpriteTutorialStep1(), theme::Weekly::Block());
    Step2Img->Picture = Themed(ThemeManager::GetSpriteTutorialStep2(), theme::Emoji::Hint());
    GameE().ScreenView(hasCountdown ? "scr_eventuto_notify" : "scr_eventuto");
}

void UIPopupBlockTutorial::OnClosing(bool wasAutoStart)
{
    if (wasAutoStart)
        SequenceFunctionMgr::Instance()->CloseFunction();
    if (const Ref<WEManager> manager = Manager())
        manager->CheckTrackDynamicBlockView();
    GameE().ButtonTap("btn_WE_tuto_close");
    Sound().PlaySfxButton();
}

} // namespace quorvel
