#include "monetization/piggy/UIPiggyBank.h"

#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/profile/ShopItemData.h"
#include "monetization/piggy/PiggyBankManager.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/widgets/UITimer.h"

#include <fmt/format.h>

namespace quorvel {

using namespace kit;

namespace {

constexpr Color colorGrey = Color{0, 0, 0, 0.4f};
constexpr Color colorGreen = Color{0.286f, 0.87f, 0.007f, 1};

Ref<PiggyBankManager> Bank()
{
    return PiggyBankManager::Instance();
}

/// "{0}" of a screen text.
std::string WithCount(std::string_view format, int count)
{
    return fmt::format(fmt::runtime(format), count);
}

} // namespace

void UIItemPiggyBank::SetupItem(bool collected)
{
    ImgPiggy->Tint = collected ? theme::White : theme::White.WithAlpha(0.45f);
    Ticked->SetActive(collected);
}

void UIPiggyBank::Build()
{
    const auto bank = [this](std::size_t i) {
        UIItemPiggyBank& item = UIItemsPiggy.at(i);
        return Stack(Picture{.into = &item.ImgPiggy, .sprite = theme::Emoji::PiggyBank(), .size = {120, 120}},
                     Stack(Surface{.shape = theme::Disc(), .color = theme::Leaf},
                           Picture{.sprite = theme::Icon::Tick(), .size = {36, 36}, .tint = theme::White}) |
                         Size({54, 54}) | At(Anchor::BottomRight, {-12, 12}) | Into(&item.Ticked)) |
               Size({144, 144});
    };
    const auto milestone = [](Ref<Image>* mark, Ref<TextLabel>* text) {
        return Row(Picture{.into = mark, .sprite = theme::Disc(), .size = {36, 36}},
                   RewardChip{.icon = theme::Emoji::Coin(),
                              .amountInto = text,
                              .style = theme::OnPaper(theme::TextSize::Small)}) |
               Spacing(Step);
    };
    Ref<TextLabel> timer;
    Compose(
        Dialog{.heading = "Piggy Bank", .onClose = [this] { HandleClosePiggyBankPanel(); }},
        Picture{.sprite = theme::Emoji::PiggyBank(), .size = {240, 240}},
        RewardChip{.icon = theme::Emoji::Coin(),
                   .amountInto = &TxtCoinCollected,
                   .style = theme::OnPaper(theme::TextSize::Title)},
        Well(ProgressBar{.into = &CoinSaveProgressBar},
             Row(milestone(&ImgMilestone1, &TxtCoinMilestone1) | Grow(), milestone(&ImgMilestone2, &TxtCoinMilestone2)),
             Body{.into = &TxtCoinSavingProgress}, Note{.into = &timer}),
        Row(bank(0), bank(1), bank(2), bank(3), bank(4)) | Spacing(2 * Step), Note{.into = &TxtFreePigygBankProgress},
        Row(IconButton{.into = &BtnInfo,
                       .name = "PiggyInfo",
                       .drawing = theme::Icon::Info(),
                       .size = 120,
                       .onClick = [this] { HandleBtnInfoClick(); }},
            kit::Button{.into = &BtnPurchased, .name = "BuyPiggyBank", .text = "5.99$", .onClick = [this] {
                            HandleBtnPurchasedClick();
                        }}));
    TxtButton = BtnPurchased->Label;
    UITimerIns = timer->Object().Add<UITimer>();
    UITimerIns->txtTimer = timer;
    UITimerIns->isCompactFormat = false;
}

void UIPiggyBank::AddListener()
{
    GameE().OnPiggyBankDataChanged.Add(*this, [this] { InitPiggyBank(); });
}

void UIPiggyBank::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    InitPiggyBank();
    if (const Ref<UIViewBase> coins = UIWrapper::GetUI(UIType::CoinDisplayState, false))
        coins->Object().SetActive(false);
}

void UIPiggyBank::OnDisabled()
{
    if (const Ref<UIViewBase> coins = UIWrapper::GetUI(UIType::CoinDisplayState, false))
        coins->Object().SetActive(true);
}

void UIPiggyBank::InitPiggyBank()
{
    const Ref<PiggyBankManager> bank = Bank();
    if (!bank || !bank->Config())
        return;
    const PiggyBankDataConfig& config = *bank->Config();
    const PiggyBankData& data = bank->GetPiggyBankDataIns();
    for (std::size_t i = 0; i < UIItemsPiggy.size(); ++i)
        UIItemsPiggy[i].SetupItem(static_cast<int>(i) < data.IndexUnlocked);
    TxtCoinMilestone1->SetText(std::to_string(config.CoinMilestone1));
    TxtCoinMilestone2->SetText(std::to_string(config.CoinMilestone2));
    TxtCoinCollected->SetText(std::to_string(bank->GetTotalCoinSavingPurchased()));
    BtnPurchased->SetInteractable(bank->IsEnablePurchased());
    TxtButton->SetText(bank->IsFreePiggyBank() ? "FREE" : "5.99$");
    CoinSaveProgressBar->SetFraction(
        config.CoinMilestone2 > 0 ? data.SavingCoin / static_cast<float>(config.CoinMilestone2) : 0);
    if (bank->IsFullPiggyBank()) {
        ImgMilestone1->Tint = colorGreen;
        ImgMilestone2->Tint = colorGreen;
        TxtCoinSavingProgress->SetText(PiggyBankConfig::FullProgress);
    } else if (bank->IsHalfPiggyBank()) {
        ImgMilestone1->Tint = colorGreen;
        ImgMilestone2->Tint = colorGrey;
        TxtCoinSavingProgress->SetText(PiggyBankConfig::HalfProgress);
    } else {
        ImgMilestone1->Tint = colorGrey;
        ImgMilestone2->Tint = colorGrey;
        TxtCoinSavingProgress->SetText(
            WithCount(PiggyBankConfig::CollectProgress, config.CoinMilestone1 - bank->GetTotalCoinSavingPurchased()));
    }
    TxtFreePigygBankProgress->SetText(
        WithCount(PiggyBankConfig::FreeProgress, PiggyBankConfig::TotalPiggyBankPurchased - data.IndexUnlocked));
    if (bank->IsCountDownTurnOff()) {
        UITimerIns->Object().SetActive(true);
        TxtCoinSavingProgress->SetText(PiggyBankConfig::TurnOffProgress);
        UITimerIns->SetTimerCountdown(bank->TotalSecondCoutdown(), [this] { HandleClosePiggyBankPanel(); });
    } else {
        UITimerIns->StopCountTime();
        UITimerIns->Object().SetActive(false);
    }
}

void UIPiggyBank::HandleBtnPurchasedClick()
{
    const Ref<PiggyBankManager> bank = Bank();
    if (!bank || !bank->IsEnablePurchased())
        return;
    if (bank->IsFreePiggyBank()) {
        bank->SetupNextPiggyBank();
        UIWrapper::UpdateUIPiggyBank();
        return;
    }
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    for (const ShopItemData& product : ServiceE().GetPackages()) {
        if (product.IsPiggyBank()) {
            ServiceE().PurchasePackage(product.SKU);
            break;
        }
    }
    GameE().ButtonTap("btn_purchased_piggybank");
}

void UIPiggyBank::HandleBtnInfoClick()
{
    UIWrapper::OpenUI(UIType::PiggyBankInfo);
}

void UIPiggyBank::HandleClosePiggyBankPanel()
{
    UIWrapper::CloseUI(UIType::UIPiggyBank);
    GameE().PiggyBankLoaded();
}

void PiggyBankInfo::Build()
{
    Compose(Dialog{.heading = "Piggy Bank", .onClose = [] { UIWrapper::CloseUI(UIType::PiggyBankInfo); }},
            Picture{.sprite = theme::Emoji::PiggyBank(), .size = {180, 180}},
            Body{.text = "Every new level you finish puts coins in your Piggy Bank: the more words, the more coins."},
            Body{.text = "Once it holds enough, open it to take every coin inside. Open four, and the fifth is free!"},
            kit::Button{.name = "OK", .text = "OK", .onClick = [] { UIWrapper::CloseUI(UIType::PiggyBankInfo); }});
}

FeatureButton& UIButtonPiggyBank::Build(SceneObject& object, ButtonHost host)
{
    auto& button = object.Add<UIButtonPiggyBank>();
    button.host = host;
    object.Add<LinearLayout>(LayoutOptions{});
    (IconButton{.into = &button.BtnPiggyBank,
                .name = "PiggyBank",
                .icon = theme::Emoji::PiggyBank(),
                .caption = "0",
                .onClick = [&button] { button.HandleOpenPiggyBankPanel(); }} |
     Hidden())
        .Build(object);
    button.TxtCoins = button.BtnPiggyBank->Caption;
    (Tag{.into = &button.TimerTag, .text = " ", .color = theme::Berry} | Hidden()).Build(object);
    button.UITimerIns = button.TimerTag->Object().Add<UITimer>();
    button.UITimerIns->txtTimer = button.TimerTag->Label;
    return button;
}

void UIButtonPiggyBank::OnCreated()
{
    GameE().PiggyBankLoaded.Add(*this, [this] { EnableButton(); });
    GameE().OnPiggyBankDataChanged.Add(*this, [this] { EnableButton(); });
}

void UIButtonPiggyBank::EnableButton()
{
    const Ref<PiggyBankManager> bank = Bank();
    const bool enabled = bank && bank->IsEnablePiggyBank();
    BtnPiggyBank->Object().SetActive(enabled);
    if (enabled) {
        if (host == ButtonHost::LevelComplete && coinCollected == 0)
            SetupPreGameOver();
        else
            TxtCoins->SetText(std::to_string(bank->GetTotalCoinSavingPurchased()));
        BtnPiggyBank->Badge->SetText(bank->IsFullPiggyBank() ? "FULL" : bank->IsEnablePurchased() ? "!" : "");
    }
    if (enabled && bank->IsCountDownTurnOff()) {
        TimerTag->Object().SetActive(true);
        UITimerIns->SetTimerCountdown(bank->TotalSecondCoutdown(), [this] { Object().SetActive(false); });
    } else {
        UITimerIns->StopCountTime();
        TimerTag->Object().SetActive(false);
    }
    GameE().OnEventButtonUpdated();
}

void UIButtonPiggyBank::SetupPreGameOver()
{
    const Ref<PiggyBankManager> bank = Bank();
    coinCollected = bank ? bank->GetCoinCollectedInLevel() : 0;
    if (bank)
        TxtCoins->SetText(std::to_string(std::max(0, bank->GetTotalCoinSavingPurchased() - coinCollected)));
}

void UIButtonPiggyBank::RunCoinAnim()
{
    const Ref<PiggyBankManager> bank = Bank();
    if (!bank || !bank->IsEnablePiggyBank())
        return;
    const int end = bank->GetTotalCoinSavingPurchased();
    const int start = std::max(0, end - coinCollected);
    coinCollected = 0;
    if (start == end)
        return EnableButton();
    IsDisableClick = true;
    Tweens::Kill(*this);
    Tweens::NewSequence(*this)
        .AppendInterval(1.2f)
        .Append(Tweens::Value(*this, static_cast<float>(start), static_cast<float>(end), 0.5f,
                              [this](float value) { TxtCoins->SetText(std::to_string(static_cast<int>(value))); }))
        .AppendCallback([this] {
            IsDisableClick = false;
            EnableButton();
        });
}

void UIButtonPiggyBank::HandleOpenPiggyBankPanel()
{
    if (!IsDisableClick)
        UIWrapper::OpenUI(UIType::UIPiggyBank);
}

void UIWrapper::UpdateUIPiggyBank()
{
    if (const Ref<UIPiggyBank> screen = GetUI<UIPiggyBank>(UIType::UIPiggyBank, true))
        screen->InitPiggyBank();
}

} // namespace quorvel
