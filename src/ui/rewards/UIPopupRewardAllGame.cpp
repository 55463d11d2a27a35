/*
 * Runs a reward popup whose behaviour hangs on the source it is opened with. OpenView unpacks the
 * parameters, and OpenReward stores source and rewards before the buttons and slots are filled
 * from them. A display-only source shows its rewards and closes; for the others Grant pays,
 * doubling the numbers when an ad was watched. The source also picks the ad and the name given to
 * analytics. At the end, a bought product is turned into a reward list for this same popup.
 */
#include "ui/rewards/UIPopupRewardAllGame.h"

#include "game/AdsPlacement.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/PiggyBankPort.h"
#include "game/ports/WordRacePort.h"
#include "game/profile/ShopItemData.h"
#include "ui/framework/Backkey.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/IconPositionDataManager.h"
#include "ui/widgets/UIItemReward.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

namespace quorvel {

Sprite UIPopupRewardAllGame::GetSpriteReward(RewardType type)
{
    switch (type) {
    case RewardType::COIN: return theme::Art::CoinPile(2);
    case RewardType::REMOVEADS: return theme::Art::RemoveAds();
    default: return IconPositionDataManager::GetRewardSprite(type);
    }
}

std::string UIPopupRewardAllGame::GetRewardText(RewardType type, int number)
{
    // The pattern is looked up by type while running, so it goes through fmt::runtime; fmt would
    // otherwise want a format string it can check when compiling.
    return fmt::format(fmt::runtime(UIWrapper::GetRewardString(type, false)), number);
}

void UIPopupRewardAllGame::Build()
{
    using namespace kit;
    using namespace theme;
    // Each piece is written into MoreItemRewards at its own index, so 0 to 2 form the upper row
    // and 3 to 5 the lower. ShowRewards relies on this layout when it hides a row.
    const auto slot = [this](std::size_t index) {
        return UIItemReward::Piece(&MoreItemRewards[index], 168, TextSize::Body) | Width(276);
    };
    const auto one = Stack(Rays{.radius = 288, .color = Honey} | At(Anchor::Center, {0, 60}),
                           UIItemReward::Piece(&OneItemReward, 252, TextSize::Title) | Width(900));

    Compose(Dialog{.heading = "Reward"}, Heading{.into = &TxtDescription}, one | Height(504) | Into(&GoOneRewards),
            Row(slot(0), slot(1), slot(2)) | Across(Align::Start),
            Row(slot(3), slot(4), slot(5)) | Across(Align::Start),
            Row(kit::Button{.into = &BtnNoThank,
                            .name = "Collect",
                            .text = "No thanks",
                            .style = Quiet,
                            .onClick = [this] { HandleBtnClaimRewardClick(); }},
                kit::Button{.into = &BtnCollect,
                            .name = "Collect",
                            .text = "Collect",
                            .onClick = [this] { HandleBtnCollectClick(); }},
                WatchAdsButton(), Note{.text = "Tap anywhere to continue"} | Into(&TxtTapAnyWhere)));

    // Between the veil and the card, which lets the pointer through.
    BtnFullScreen = Object().AddChild<quorvel::Button>("Close");
    BtnFullScreen->Object().Fill().SetSiblingIndex(1).Add<Image>().BlocksPointer = true;
    BtnFullScreen->OnClick.Add(*this, &UIPopupRewardAllGame::HandlePanelFullClick);
    // The back key is tied to the full-screen button, so it shares the rules of
    // HandlePanelFullClick.
    Object().Get<BackkeyPressButton>()->Btn = {BtnFullScreen};

    AddEffects();
}

void UIPopupRewardAllGame::OnEnabled()
{
    // Paired with the release in OnDisabled; one without the other would leave the lock
    // unbalanced.
    GameE().OnLockInput();
}

void UIPopupRewardAllGame::OnDisabled()
{
    GameE().OnReleaseInput();
}

void UIPopupRewardAllGame::OpenView(const UIData& data)
{
    ClaimPopup::OpenView(data);
    // The order is source, rewards, title, and a callback that may be left out: with three
    // parameters an empty action stands in for it.
    OpenReward(Param<RewardFrom>(data, 0), Param<std::vector<Reward>>(data, 1), Param<std::string>(data, 2),
               CastTo_UIDataBase_Params(data).size() == 4 ? Param<Action>(data, 3) : Action{});
}

void UIPopupRewardAllGame::OpenReward(RewardFrom from, std::vector<Reward> rewards, std::string title, Action callback)
{
    // Source and rewards must be stored before ShowButtons and ShowRewards, which read them from
    // the fields.
    BeginOpening(std::move(callback));
    rewardFrom = from;
    Rewards = std::move(rewards);
    // The title is tested before the next line moves it away. An empty one hides the whole line.
    TxtDescription->Object().SetActive(!title.empty());
    TxtDescription->SetText(std::move(title));
    ShowButtons();
    ShowRewards();
    // The battle pass stays until it is tapped. The piggy bank depends on this timer, because
    // HandlePanelFullClick ignores its taps.
    if (IsDisplayOnly() && !IsCollectFromBattlePass())
        CloseAfter(3);
}

// Sources not listed here, such as DailyQuest and WordRace, are claimed through the buttons. A new
// source therefore counts as claimable until it is added.
bool UIPopupRewardAllGame::IsDisplayOnly() const
{
    return IsCollectFromIAP() || IsCollectFromPiggyBank() || IsCollectFromBattlePass() || IsCollectFromWA4H() ||
           IsCollectFromRequestForHint();
}

void UIPopupRewardAllGame::ShowButtons()
{
    BtnCollect->Object().SetActive(false);
    BtnNoThank->Object().SetActive(!IsDisplayOnly());
    BtnWatchAds->Object().SetActive(!IsDisplayOnly());
    BtnFullScreen->Object().SetActive(IsDisplayOnly());
    TxtTapAnyWhere->SetActive(IsDisplayOnly());
}

void UIPopupRewardAllGame::ShowRewards()
{
    const auto fill = [](UIItemReward& item, const Reward& reward) {
        item.SetupItemReward(GetSpriteReward(reward.Type), GetRewardText(reward.Type, reward.Number));
    };
    // A single reward takes the large piece. The list for the small slots is then left empty, so
    // both loops below hide every slot.
    const bool isOneReward = Rewards.size() == 1;
    GoOneRewards->SetActive(isOneReward);
    if (isOneReward)
        fill(*OneItemReward, Rewards.front());

    const auto several = isOneReward ? std::vector<Reward>{} : InShowingOrder(Rewards);
    // Slots set by a derived screen replace the two rows completely: the second loop then switches
    // all six off.
    const bool ownSlots = !ChosenSlots.empty();
    for (std::size_t index = 0; index < ChosenSlots.size(); ++index) {
        SceneObject& slot = ChosenSlots[index]->Object().SetActive(index < several.size());
        // The slot was just made active by the index test, so this check also keeps the read of
        // several[index] within bounds.
        if (slot.IsActiveSelf())
            fill(*ChosenSlots[index], several[index]);
    }
    for (std::size_t index = 0; index < MoreItemRewards.size(); ++index) {
        SceneObject& slot = MoreItemRewards[index]->Object().SetActive(!ownSlots && index < several.size());
        if (slot.IsActiveSelf())
            fill(*MoreItemRewards[index], several[index]);
        // The first slot of a row speaks for the row, since slots fill from the left. With four
        // rewards slot 3 is active and the second row shows; with three it is not, and the row is
        // hidden.
        if (slot.SiblingIndex() == 0)
            slot.Parent()->SetActive(slot.IsActiveSelf());
    }
}

void UIPopupRewardAllGame::HandleBtnCollectClick()
{
    // A purchase has been granted by its opener, so collecting just closes the popup; claiming
    // would pay it twice.
    IsCollectFromIAP() ? OnCancelClick() : ClaimReward(false);
}

void UIPopupRewardAllGame::HandlePanelFullClick()
{
    if (IsDisplayOnly() && !IsCollectFromPiggyBank())
        OnCancelClick();
}

std::string UIPopupRewardAllGame::GetNameTrackingFrom(bool isWatchedAds) const
{
    using namespace GameSettingsTracking;
    switch (rewardFrom) {
    case RewardFrom::DailyQuest: return isWatchedAds ? Daily_Quest_Watch_Ads : Daily_Quest;
    case RewardFrom::WordRace: return SocialEventRace;
    default: return "unknow";
    }
}

// Pays the rewards one by one, each from the position of a small slot. The callback goes along
// with every reward, but AddItemToUserDataAndTracking uses it just for flying coins.
void UIPopupRewardAllGame::Grant(bool isWatchedAds, const Action& onCoinsPaid)
{
    for (std::size_t index = 0; index < Rewards.size(); ++index) {
        const auto [type, number] = Rewards[index];
        // The index is capped at the last slot, so a seventh reward (index 6) starts from slot 5
        // instead of reading past the array.
        const SceneObject& slot = MoreItemRewards[std::min(index, MoreItemRewards.size() - 1)]->Object();
        AddItemToUserDataAndTracking(type, isWatchedAds ? 2 * number : number, GetNameTrackingFrom(isWatchedAds), true,
                                     slot.Position(), onCoinsPaid);
    }
}

std::optional<ClaimPopup::RewardedAd> UIPopupRewardAllGame::Ad() const
{
    switch (rewardFrom) {
    case RewardFrom::DailyQuest: return QuestAd();
    case RewardFrom::WordRace: return RewardedAd{WatchAdsType::Word_Race, AdsPlacement::RewardEventRaceX2};
    default: return {};
    }
}

bool UIPopupRewardAllGame::IsDoubledBy(WatchAdsType watched) const
{
    // A display-only popup must refuse, as its rewards were granted elsewhere and doubling would
    // pay them again.
    return !IsDisplayOnly() && (watched == WatchAdsType::Word_Race || watched == WatchAdsType::Double_Reward_Mission);
}

void UIPopupRewardAllGame::OnDoubled()
{
    if (rewardFrom == RewardFrom::WordRace)
        Port<WordRacePort>().IncreaseWatchAdsTimes();
    else if (rewardFrom == RewardFrom::DailyQuest)
        TrackQuestAdWatched();
}

namespace UIWrapper {

void OpenUIPopupRewardsAllGame(RewardFrom from, std::vector<Reward> rewards, std::string title, Action closeCallback)
{
    OpenUI(UIType::UIPopupRewardsAllGame, {from, std::move(rewards), std::move(title), std::move(closeCallback)});
}

void OpenItemsIAPPuchased(const ShopItemData& data)
{
    using enum RewardType;
    // A piggy bank's coins come from the saved total, not from the product. Removing ads is
    // counted as 1, so that it passes the filter below.
    std::vector<Reward> rewards{
        {COIN, data.IsPiggyBank() ? Port<PiggyBankPort>().GetTotalCoinSavingPurchased() : data.Coins},
        {HINT, data.Hints},
        {BULLEYES, data.DirectedHints},
        {FIRECRACK, data.MultiHints},
        {BEES, data.Bees},
        {REMOVEADS, data.RemovesAds ? 1 : 0},
    };
    // With 500 coins, 3 hints and nothing else, two entries remain and fill two small slots; with
    // coins alone, one remains and takes the large piece.
    std::erase_if(rewards, [](const Reward& reward) { return reward.Number <= 0; });
    // A product of no items, such as the pass, shows what it opened on its own screen.
    if (rewards.empty())
        return;
    OpenUIPopupRewardsAllGame(RewardFrom::IAP, std::move(rewards), "");
}

} // namespace UIWrapper

} // namespace quorvel
