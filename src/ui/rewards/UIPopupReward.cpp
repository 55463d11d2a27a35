/*
 * Shows the reward for a completed quest and grants it when it is claimed. UIWrapper packs the
 * type, the amount, the quest's index and a callback into the view's data; OpenView unpacks them
 * and OpenReward keeps what Grant will need. Coins fly to the counter and are paid as they land,
 * while boosters go straight into the profile.
 */
#include "ui/rewards/UIPopupReward.h"

#include "game/hubs/GameEvents.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/ports/SoundPort.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/Granting.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

/// The later the quest, the larger the pile.
Sprite SpriteCoinMission(int indexQuest)
{
    return theme::Art::CoinPile(indexQuest);
}

} // namespace

void UIPopupReward::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Reward"}, Heading{.into = &TxtTitle},
            Stack(Rays{.radius = 288, .color = theme::Honey},
                  Picture{.into = &ImgReward, .size = {336, 336}} | Into(&ImageReward)) |
                Height(420),
            Text{.into = &TextAmount, .style = theme::OnPaper(theme::TextSize::Display)},
            Row(kit::Button{.name = "Collect",
                            .text = "Collect",
                            .style = Secondary,
                            .onClick = [this] { HandleBtnClaimRewardClick(); }},
                WatchAdsButton()));
    AddEffects();
    Object().Add<PauseGameWhenActive>();
}

void UIPopupReward::OpenView(const UIData& data)
{
    ClaimPopup::OpenView(data);
    // The positions must match the order in OpenUIPopupRewards. The pointer form of any_cast gives
    // null for a value of another type, so the popup then opens with an empty callback instead of
    // throwing.
    const auto* callback = std::any_cast<Action>(&CastTo_UIDataBase_Params(data).at(3));
    OpenReward(Param<ERewardType>(data, 0), Param<int>(data, 1), Param<int>(data, 2), callback ? *callback : Action{});
}

void UIPopupReward::OpenReward(ERewardType typeReward, int number, int indexQuest, Action callback)
{
    BeginOpening(std::move(callback));
    rewardType = typeReward;
    numberReward = number;
    ImgReward->Picture = SpriteCoinMission(indexQuest);
    // Quests are counted from 0, so index 0 reads "Quest 1 completed!".
    TxtTitle->SetText(fmt::format("Quest {} completed!", indexQuest + 1));
    TextAmount->SetText(fmt::format("+{}", number));
}

// Only the coin case passes onCoinsPaid on. For a booster it is never called, since the booster is
// in the profile before this returns.
void UIPopupReward::Grant(bool isWatchedAds, const Action& onCoinsPaid)
{
    using namespace GameSettingsTracking;
    GameE().ButtonTap("btn_daily_gift_collect");
    // Watching an ad doubles the reward, so 50 coins become 100; the source given to analytics
    // differs as well.
    const int number = isWatchedAds ? 2 * numberReward : numberReward;

    switch (rewardType) {
    case ERewardType::COIN:
        Sound().PlaySfxCollectCoinNew();
        AddFlyingCoins(number, isWatchedAds ? Daily_Quest_Watch_Ads : Daily_Quest, ImageReward->Position(),
                       onCoinsPaid);
        break;
    case ERewardType::HINT: AddBooster({RewardType::HINT, number}); break;
    case ERewardType::BULLEYE: AddBooster({RewardType::BULLEYES, number}); break;
    case ERewardType::ROCKET: AddBooster({RewardType::FIRECRACK, number}); break;
    case ERewardType::NONE: break;
    }

    // A tween still running is finished rather than dropped, so the picture has its final scale
    // before the pulse starts from it.
    Tweens::Kill(*ImageReward, Complete::Yes);
    // Two yoyo loops of 0.4 s grow the picture to 1.3 and bring it back, 0.8 s in all.
    Tweens::Scale(*ImageReward, 1.3f, 0.4f).SetLoops(2, LoopType::Yoyo);
}

void UIWrapper::OpenUIPopupRewards(ERewardType type, int number, int indexQuest, Action callBack)
{
    OpenUI(UIType::UIPopupRewards, {type, number, indexQuest, std::move(callBack)});
}

} // namespace quorvel
