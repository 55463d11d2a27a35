/*
 * Fills the piggy bank's screen, its information popup and its feature button from the state that
 * PiggyBankManager holds. Each Build makes the widgets; for the screen and the button it also
 * keeps references, which InitPiggyBank and EnableButton then fill from the manager. Both run
 * again whenever OnPiggyBankDataChanged is raised, so they have to set every state both ways.
 * Closing the screen raises PiggyBankLoaded, which refreshes the buttons too. At a level's end the
 * button first shows the savings without the level's coins, and RunCoinAnim then counts them in.
 */
#include "monetization/piggy/UIPiggyBank.h"

#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/profile/ShopItemData.h"
#include "monetization/piggy/PiggyBankManager.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/effects/UIEventRewardFlyItemController.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/widgets/UITimer.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace quorvel {

using namespace kit;

namespace {

constexpr Color colorGrey = Color{0, 0, 0, 0.4f};
constexpr Color colorGreen = Color{0.286f, 0.87f, 0.007f, 1};

constexpr Vec2 BigPiggySize{240, 240};
// The savings bar, with the milestones' marks on it and their amounts under it.
constexpr float BarWidth = 780;
constexpr float BarHeight = 72;
constexpr float MarkSize = 48;
constexpr float ChipHeight = 72;

// May be empty, so the callers test it before they use it.
Ref<PiggyBankManager> Bank()
{
    return PiggyBankManager::Instance();
}

/// "{0}" of a screen text.
std::string WithCount(std::string_view format, int count)
{
    // The format arrives as a parameter, not as a compile-time constant, so fmt needs the runtime
    // wrapper; a malformed text would throw here instead of failing the build.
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
    // Each call stores its references in the item at that index. The array holds five items and
    // `at` throws past them, so the row below may pass only 0 to 4.
    const auto bank = [this](std::size_t i) {
        UIItemPiggyBank& item = UIItemsPiggy.at(i);
        return Stack(Picture{.into = &item.ImgPiggy, .sprite = theme::Art::PiggyBank(), .size = {120, 120}},
                     Stack(Surface{.shape = theme::Disc(), .color = theme::Leaf},
                           Picture{.sprite = theme::Icon::Tick(), .size = {36, 36}, .tint = theme::White}) |
                         Size({54, 54}) | At(Anchor::BottomRight, {-12, 12}) | Into(&item.Ticked)) |
               Size({144, 144});
    };
    // A milestone's mark sits on the bar's middle line, its amount under the bar; the marker is a point that the
    // two hang from.
    const auto milestone = [](Ref<Image>* mark, Ref<TextLabel>* text, Vec2 anchor) {
        // Half the bar's height, towards the bar's middle: -36 from the right end and 36 from the
        // left one.
        const float inwards = anchor == Anchor::TopRight ? -BarHeight / 2 : BarHeight / 2;
        return Stack(Picture{.into = mark, .sprite = theme::Disc(), .size = {MarkSize, MarkSize}},
                     RewardChip{.icon = theme::Emoji::Coin(),
                                .amountInto = text,
                                .style = theme::OnPaper(theme::TextSize::Small)} |
                         At(Anchor::Center, {0, -(BarHeight / 2 + Step + ChipHeight / 2)})) |
               Size({0, 0}) | At(anchor, {inwards, -BarHeight / 2});
    };
    // The bar's two ends are the middles of its round caps, so that a mark at either end stays on the bar.
    const auto end = [](Vec2 anchor, float inwards, Ref<SceneObject>* into) {
        // Has no size and draws nothing: only its position counts, which InitPiggyBank reads to
        // place the first milestone. On a bar of 780 the two ends lie 780 - 72 = 708 apart.
        return Custom{.name = "BarEnd", .build = [](SceneObject&) {}} | Size({0, 0}) |
               At(anchor, {inwards, -BarHeight / 2}) | Into(into);
    };
    // Set before Compose, which already takes the first of the two for the big picture.
    SpriteBigPiggy = {theme::Art::PiggyBank(), theme::Art::PiggyBankFull()};
    Ref<TextLabel> timer;
    Compose(Dialog{.heading = "Piggy Bank", .onClose = [this] { HandleClosePiggyBankPanel(); }},
            Picture{.into = &ImgBigPiggy, .sprite = SpriteBigPiggy[0], .size = BigPiggySize},
            RewardChip{.icon = theme::Emoji::Coin(),
                       .amountInto = &TxtCoinCollected,
                       .style = theme::OnPaper(theme::TextSize::Title)},
            Well(Stack(ProgressBar{.into = &CoinSaveProgressBar, .size = {BarWidth, BarHeight}} |
                           At(Anchor::Top, {0, -BarHeight / 2}),
                       end(Anchor::TopLeft, BarHeight / 2, &PosStart), end(Anchor::TopRight, -BarHeight / 2, &PosEnd),
                       milestone(&ImgMilestone1, &TxtCoinMilestone1, Anchor::TopLeft) | Into(&TransfMilestone1),
                       milestone(&ImgMilestone2, &TxtCoinMilestone2, Anchor::TopRight)) |
                     Size({BarWidth, BarHeight + Step + ChipHeight}),
                 Body{.into = &TxtCoinSavingProgress}, Note{.into = &timer}),
            Row(bank(0), bank(1), bank(2), bank(3), bank(4)) | Spacing(2 * Step),
            Note{.into = &TxtFreePigygBankProgress},
            Row(IconButton{.into = &BtnInfo,
                           .name = "PiggyInfo",
                           .drawing = theme::Icon::Info(),
                           .size = 120,
                           .onClick = [this] { HandleBtnInfoClick(); }},
                kit::Button{.into = &BtnPurchased, .name = "BuyPiggyBank", .text = "5.99$", .onClick = [this] {
                                HandleBtnPurchasedClick();
                            }}));
    // Compose fills the references passed as `into`, so the label and the timer's text can be
    // reached only after it.
    TxtButton = BtnPurchased->Label;
    UITimerIns = timer->Object().Add<UITimer>();
    UITimerIns->txtTimer = timer;
    UITimerIns->isCompactFormat = false;
}

void UIPiggyBank::AddListener()
{
    // Refills the open screen in place when the savings or the cycle change, for example after a
    // purchase.
    GameE().OnPiggyBankDataChanged.Add(*this, [this] { InitPiggyBank(); });
}

void UIPiggyBank::OpenView(const UIData& data)
{
    // The coin display is hidden while this screen is open, and OnDisabled shows it again; the two
    // have to stay paired.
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
    // Until a configuration is loaded there are no milestones to show, so the widgets keep what
    // they had.
    if (!bank || !bank->Config())
        return;
    const PiggyBankDataConfig& config = *bank->Config();
    const PiggyBankData& data = bank->GetPiggyBankDataIns();
    // IndexUnlocked counts the collected banks: at 2, the items 0 and 1 are ticked and the other
    // three are faded.
    for (std::size_t i = 0; i < UIItemsPiggy.size(); ++i)
        UIItemsPiggy[i].SetupItem(static_cast<int>(i) < data.IndexUnlocked);
    TxtCoinMilestone1->SetText(std::to_string(config.CoinMilestone1));
    TxtCoinMilestone2->SetText(std::to_string(config.CoinMilestone2));
    TxtCoinCollected->SetText(std::to_string(bank->GetTotalCoinSavingPurchased()));
    BtnPurchased->SetInteractable(bank->IsEnablePurchased());
    TxtButton->SetText(bank->IsFreePiggyBank() ? "FREE" : "5.99$");
    // The whole bar stands for the second milestone: 150 coins of 600 fill a quarter. A milestone
    // of 0 would divide by zero, so it gives an empty bar.
    CoinSaveProgressBar->SetFraction(
        config.CoinMilestone2 > 0 ? data.SavingCoin / static_cast<float>(config.CoinMilestone2) : 0);
    ImgBigPiggy->Picture = SpriteBigPiggy[0];
    // Full is tested before half, so a bank that meets both gets the full look. Each branch sets
    // both marks, since an earlier refresh may have left them in other colours.
    if (bank->IsFullPiggyBank()) {
        ImgBigPiggy->Picture = SpriteBigPiggy[1];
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
        // Tells how many coins are missing to the first milestone. The savings are cut to a whole
        // number first, so with a milestone of 300 and 120.7 saved the text asks for 180.
        TxtCoinSavingProgress->SetText(
            WithCount(PiggyBankConfig::CollectProgress, config.CoinMilestone1 - bank->GetTotalCoinSavingPurchased()));
    }
    // Comes after the picture is chosen, as the size is taken from it.
    ImgBigPiggy->SetNativeSize();
    // With one bank collected, 4 - 1 = 3 are left to open before the free one.
    TxtFreePigygBankProgress->SetText(
        WithCount(PiggyBankConfig::FreeProgress, PiggyBankConfig::TotalPiggyBankPurchased - data.IndexUnlocked));
    const float start = PosStart->LocalPosition().x;
    const float end = PosEnd->LocalPosition().x;
    // The first milestone's place as a share of the second: 200 of 500 gives 0.4, which between
    // ends at 0 and 700 puts the mark at 280. The cast avoids an integer division, which would
    // give 0, and the clamp keeps the mark on the bar even if the first milestone is the larger.
    const float share = config.CoinMilestone2 > 0
                            ? std::clamp(static_cast<float>(config.CoinMilestone1) / config.CoinMilestone2, 0.f, 1.f)
                            : 0;
    TransfMilestone1->SetLocalPosition({start + share * (end - start), TransfMilestone1->LocalPosition().y});
    // Stands after the branches above because the count-down's text replaces the progress text
    // they set. When the time runs out the screen closes itself.
    if (bank->IsCountDownTurnOff()) {
        UITimerIns->Object().SetActive(true);
        TxtCoinSavingProgress->SetText(PiggyBankConfig::TurnOffProgress);
        UITimerIns->SetTimerCountdown(bank->TotalSecondCoutdown(), [this] { HandleClosePiggyBankPanel(); });
    } else {
        // An earlier refresh may have started the count, so it is stopped here as well as hidden.
        UITimerIns->StopCountTime();
        UITimerIns->Object().SetActive(false);
    }
}

void UIPiggyBank::HandleBtnPurchasedClick()
{
    const Ref<PiggyBankManager> bank = Bank();
    // Checked again at the click, because the bank may have changed since the button was last made
    // interactable.
    if (!bank || !bank->IsEnablePurchased())
        return;
    // A free bank needs no store: it is claimed at once and the screen refilled, before the
    // connection is checked and without a ButtonTap event.
    if (bank->IsFreePiggyBank()) {
        bank->SetupNextPiggyBank();
        UIWrapper::UpdateUIPiggyBank();
        return;
    }
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    // Only the first piggy bank product in the catalogue is bought; the break keeps a second one
    // from starting another purchase.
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

// Serves both the dialog's close button and the end of the count-down. PiggyBankLoaded is raised
// last so that the feature buttons read the bank as the screen left it.
void UIPiggyBank::HandleClosePiggyBankPanel()
{
    UIWrapper::CloseUI(UIType::UIPiggyBank);
    GameE().PiggyBankLoaded();
}

// Its texts are fixed, so the "four" and "fifth" here have to be changed by hand together with
// PiggyBankConfig::TotalPiggyBankPurchased.
void PiggyBankInfo::Build()
{
    Compose(Dialog{.heading = "Piggy Bank", .onClose = [] { UIWrapper::CloseUI(UIType::PiggyBankInfo); }},
            Picture{.sprite = theme::Art::PiggyBank(), .size = {180, 180}},
            Body{.text = "Every new level you finish puts coins in your Piggy Bank: the more words, the more coins."},
            Body{.text = "Once it holds enough, open it to take every coin inside. Open four, and the fifth is free!"},
            kit::Button{.name = "OK", .text = "OK", .onClick = [] { UIWrapper::CloseUI(UIType::PiggyBankInfo); }});
}

FeatureButton& UIButtonPiggyBank::Build(SceneObject& object, ButtonHost host)
{
    // A reference to the component, so the click handler that captures it still reaches the
    // component after this method returns.
    auto& button = object.Add<UIButtonPiggyBank>();
    button.host = host;
    button.SpriteIcon = {theme::Art::PiggyBank(), theme::Art::PiggyBankFull()};
    button.collectedItemRawImage = theme::Emoji::Coin();
    object.Add<LinearLayout>(LayoutOptions{});
    (IconButton{.into = &button.BtnPiggyBank,
                .name = "PiggyBank",
                .icon = button.SpriteIcon[0],
                .caption = "0",
                .onClick = [&button] { button.HandleOpenPiggyBankPanel(); }} |
     Hidden())
        .Build(object);
    // The button exists only after the Build call above. Its parts are kept one by one because
    // EnableButton switches the caption and the badges separately.
    RoundButton& piggy = *button.BtnPiggyBank;
    button.ImgIcon = piggy.Icon;
    button.ObjCoins = &piggy.Caption->Object();
    button.TxtCoins = piggy.Caption->Label;
    piggy.Badge->SetText("!");
    button.ObjNotif = &piggy.Badge->Object();
    // The full bank's badge takes the place of the savings, and what a level put in rises over the button.
    SceneObject& look = *piggy.Caption->Object().Parent();
    Ref<TagView> full;
    (Tag{.into = &full, .text = "FULL", .color = theme::Berry} | At(Anchor::Bottom, {0, -Step}) | Hidden()).Build(look);
    button.ObjFull = &full->Object();
    (Tag{.into = &button.TxtCoinsCollected, .text = " ", .color = theme::Leaf} | At(Anchor::Top, {0, 2 * Step}) |
     Hidden())
        .Build(look);
    (Tag{.into = &button.TimerTag, .text = " ", .color = theme::Berry} | Hidden()).Build(object);
    button.UITimerIns = button.TimerTag->Object().Add<UITimer>();
    button.UITimerIns->txtTimer = button.TimerTag->Label;
    return button;
}

void UIButtonPiggyBank::OnDisabled()
{
    // Lets the next level-complete popup start from the savings before the level again.
    isCountedUp = false;
}

void UIButtonPiggyBank::OnCreated()
{
    // The first event also comes when the piggy bank's screen closes, the second when the savings
    // change; both lead to the same full refresh.
    GameE().PiggyBankLoaded.Add(*this, [this] { EnableButton(); });
    GameE().OnPiggyBankDataChanged.Add(*this, [this] { EnableButton(); });
}

void UIButtonPiggyBank::EnableButton()
{
    const Ref<PiggyBankManager> bank = Bank();
    const bool enabled = bank && bank->IsEnablePiggyBank();
    BtnPiggyBank->Object().SetActive(enabled);
    if (enabled) {
        // On the level-complete popup the total must not show before RunCoinAnim has counted the
        // level's coins in; until then each refresh goes through SetupPreGameOver.
        if (host == ButtonHost::LevelComplete && !isCountedUp)
            SetupPreGameOver();
        else
            TxtCoins->SetText(std::to_string(bank->GetTotalCoinSavingPurchased()));
        const bool full = bank->IsFullPiggyBank();
        ImgIcon->Picture = SpriteIcon[full ? 1 : 0];
        // At most one of the two badges shows: "!" for a bank that can be bought but is not full,
        // "FULL" for one that is both.
        ObjNotif->SetActive(bank->IsEnablePurchased() && !full);
        ObjFull->SetActive(bank->IsEnablePurchased() && full);
        ObjCoins->SetActive(!full);
    }
    if (enabled && bank->IsCountDownTurnOff()) {
        TimerTag->Object().SetActive(true);
        // Hides the whole feature button when the time is up, not just the tag.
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
    // Remembered for RunCoinAnim, which counts up by this amount. With 500 saved, 60 of them from
    // this level, the button shows 440 for now; the lower bound of 0 covers savings smaller than
    // the level's coins.
    coinCollected = bank ? bank->GetCoinCollectedInLevel() : 0;
    TxtCoinsCollected->Object().SetActive(false);
    if (bank)
        TxtCoins->SetText(std::to_string(std::max(0, bank->GetTotalCoinSavingPurchased() - coinCollected)));
}

void UIButtonPiggyBank::RunCoinAnim()
{
    const Ref<PiggyBankManager> bank = Bank();
    if (!bank || !bank->IsEnablePiggyBank())
        return;
    // Takes the amount and leaves 0, so a second call finds nothing to add and does not play the
    // count again.
    const int added = std::exchange(coinCollected, 0);
    // From here the button shows the savings after the level, until the popup closes.
    isCountedUp = true;
    // isCountedUp is already set, so this refresh shows the whole savings at once.
    if (added <= 0)
        return EnableButton();
    const int end = bank->GetTotalCoinSavingPurchased();
    // The same starting number that SetupPreGameOver showed, so the text does not jump when the
    // count begins.
    const int start = std::max(0, end - added);
    TxtCoinsCollected->SetText("+" + std::to_string(added));
    TxtCoinsCollected->Object().SetActive(true);
    // The savings show while they count, even on their way to a full bank.
    ObjCoins->SetActive(true);
    ObjFull->SetActive(false);
    // The flying coins are an extra: without their controller the numbers still count up.
    if (const Ref<UIEventRewardFlyItemController> fly = UIEventRewardFlyItemController::Instance())
        fly->AnimateFlyMiniItems({{.Sprite = collectedItemRawImage, .Scale = 0.8f}}, added,
                                 BtnPiggyBank->Object().Position(), Object());
    SceneObject& savings = *ObjCoins;
    // Clicks do not open the screen while the sequence runs, 1.2 + 0.2 + 0.5 + 0.1 = 2 seconds in
    // all.
    IsDisableClick = true;
    // Ends an earlier sequence first, so that two of them never write the same text.
    Tweens::Kill(*this);
    Tweens::NewSequence(*this)
        .AppendInterval(1.2f)
        .Append(Tweens::Scale(savings, 1.5f, 0.2f))
        .Append(Tweens::Value(*this, static_cast<float>(start), static_cast<float>(end), 0.5f,
                              [this](float value) { TxtCoins->SetText(std::to_string(static_cast<int>(value))); }))
        .Append(Tweens::Scale(savings, 1.f, 0.1f))
        .AppendCallback([this] {
            // Unlocks the button, then EnableButton puts back what the animation overrode, such as
            // the full badge in place of the savings.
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
    // Refills the screen directly, without waiting for a data event.
    if (const Ref<UIPiggyBank> screen = GetUI<UIPiggyBank>(UIType::UIPiggyBank, true))
        screen->InitPiggyBank();
}

} // namespace quorvel
