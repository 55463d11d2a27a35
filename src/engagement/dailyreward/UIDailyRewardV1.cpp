/*
 * Gives one random reward behind three boxes and pays it out when the player collects. Each
 * showing starts from a full reset in OnEnabled; a tap runs OpenReward, which draws the reward,
 * fills in its pictures and amount, and opens the tapped box before Arrive brings up the Collect
 * button. The choice of box has no bearing on the draw. ClaimReward then pays, marks the day as
 * claimed and closes the popup a second later. The drawn kind is the state that links these steps:
 * while it is NONE, nothing can be claimed.
 */
#include "engagement/dailyreward/UIDailyRewardV1.h"

#include "engagement/dailyreward/DailyRewardV2Manager.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/Granting.h"
#include "ui/rewards/IconPositionDataManager.h"
#include "ui/rewards/RewardBox.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

#include <optional>

namespace quorvel {

namespace {

constexpr Vec2 BoxSize{288, 288};
constexpr float BoxesHeight = 480;
constexpr Vec2 LargeImageSize{264, 264};

// Maps the popup's own kinds to those of the shared reward code. NONE has no counterpart and gives
// nullopt, so the result may be dereferenced only where the kind is known to be a booster or
// coins, as in ClaimReward.
std::optional<RewardType> KindOf(ERewardType kind)
{
    switch (kind) {
    case ERewardType::COIN: return RewardType::COIN;
    case ERewardType::HINT: return RewardType::HINT;
    case ERewardType::BULLEYE: return RewardType::BULLEYES;
    case ERewardType::ROCKET: return RewardType::FIRECRACK;
    case ERewardType::NONE: break;
    }
    return std::nullopt;
}

/// The small pictures are the reward icons of the whole game; the large ones are drawings, which stay sharp that big.
Sprite SmallImage(ERewardType kind)
{
    const std::optional<RewardType> type = KindOf(kind);
    return type ? IconPositionDataManager::GetRewardSprite(*type) : Sprite{};
}

Sprite LargeImage(ERewardType kind)
{
    switch (kind) {
    case ERewardType::COIN: return theme::Art::CoinPile(2);
    case ERewardType::HINT: return theme::Art::Hint();
    case ERewardType::BULLEYE: return theme::Art::Target();
    case ERewardType::ROCKET: return theme::Art::Rocket();
    case ERewardType::NONE: break;
    }
    return {};
}

} // namespace

// Takes the first row whose upper bound reaches the roll, so the rows must stay in ascending
// order. A roll of 54 passes the rows ending at 9, 19 and 34 and stops at 54, which gives 25
// coins. The width of a row is its chance in percent: rolls 0 to 89 give coins, 90 to 94 a hint,
// 95 to 97 a bulleye, 98 and 99 a rocket.
UIDailyRewardV1::Drawn UIDailyRewardV1::RewardForRoll(int roll)
{
    struct Row {
        // The highest roll of the row, inclusive; its lowest is one past the row before.
        int last;
        Drawn drawn;
    };
    static constexpr std::array<Row, 10> Table{{
        {9, {ERewardType::COIN, 10}},
        {19, {ERewardType::COIN, 15}},
        {34, {ERewardType::COIN, 20}},
        {54, {ERewardType::COIN, 25}},
        {69, {ERewardType::COIN, 30}},
        {79, {ERewardType::COIN, 35}},
        {89, {ERewardType::COIN, 40}},
        {94, {ERewardType::HINT, 1}},
        {97, {ERewardType::BULLEYE, 1}},
        {99, {ERewardType::ROCKET, 1}},
    }};
    for (const Row& row : Table) {
        if (roll <= row.last)
            return row.drawn;
    }
    // Reached only by a roll above 99, which counts as the last row. A negative roll needs no such
    // care, as it already fits the first row.
    return Table.back().drawn;
}

void UIDailyRewardV1::Build()
{
    using namespace kit;
    const auto box = [this](int index) {
        // A box rests at the middle of its own slot, and leaves it when opened. Any box is the way on, so all three
        // have the name that a player's helper looks for.
        return Custom{"Slot" + std::to_string(index + 1), [this, index](SceneObject& slot) {
                          RewardBox& made =
                              RewardBox::Build(slot.AddChild("CollectGift").SetSizeDelta(BoxSize), Middle);
                          made.OpenButton->OnClick.Add(*this, [this, index] { StartRoutine(OpenReward(index)); });
                          RewardBoxs[std::size_t(index)] = made;
                      }};
    };
    Compose(
        Dialog{.heading = "Daily Reward", .card = &card, .opensSilently = true},
        Stack(Body{.text = "Pick a gift!"} | Into(&PickDailyReward_Text),
              Body{.text = "Here is your reward for today:"} | Into(&Congratulation_Text) | Hidden()) |
            Height(96),
        Stack(Custom{"Middle", [this](SceneObject& object) { Middle = object; }},
              Stack(Rays{.radius = 300, .color = theme::Honey}, Picture{.into = &imageReward, .size = LargeImageSize}) |
                  Into(&RewardShown) | Hidden(),
              Row(box(0) | Size(BoxSize), box(1) | Size(BoxSize), box(2) | Size(BoxSize)) | Spacing(4 * Step)) |
            Height(BoxesHeight),
        Stack(Note{.text = "A new gift waits for you every day."} | Into(&PickHint),
              Row(Picture{.into = &imageRewardSmall, .size = {96, 96}},
                  Text{.into = &Text_Amount, .style = theme::OnPaper(theme::TextSize::Display)}) |
                  Spacing(2 * Step) | Into(&AmountRow) | Hidden()) |
            Height(132),
        Stack(kit::Button{.name = "Collect", .text = "Collect", .size = Large, .onClick = [this] { ClaimReward(); }}) |
            Into(&Connlect_Button) | Height(204));
}

void UIDailyRewardV1::OnEnabled()
{
    GameE().ScreenView("scr_dailyreward");
    isOpening = false;
    // Bars ClaimReward until RandomReward has drawn for this showing.
    rewardType = ERewardType::NONE;
    amount = 0;
    for (const Ref<RewardBox>& box : RewardBoxs)
        box->Reset();
    PickDailyReward_Text->SetActive(true);
    Congratulation_Text->SetActive(false);
    // A scale tween left from the last showing would go on resizing the reward, so it ends before
    // the reward is hidden.
    Tweens::Kill(*RewardShown);
    RewardShown->SetActive(false);
    AmountRow->SetActive(false);
    PickHint->SetActive(true);
    Tweens::Kill(*Connlect_Button);
    // The button stays active but has no size until Arrive grows it.
    Connlect_Button->SetLocalScale(0);
    DailyRewardPopup::OnEnabled();
}

Routine UIDailyRewardV1::OpenReward(int iGiftBox)
{
    // One box a day: a second tap in the frame before the others close is ignored.
    if (isOpening || iGiftBox < 0 || iGiftBox >= int(RewardBoxs.size()))
        co_return;
    // Stays set until the next OnEnabled, so each showing draws once at most.
    isOpening = true;
    co_await NextFrame{};
    PickDailyReward_Text->SetActive(false);
    for (int i = 0; i < int(RewardBoxs.size()); ++i) {
        if (i != iGiftBox)
            RewardBoxs[std::size_t(i)]->Close();
    }
    // Must come before the pictures and the amount are set, since they read what it draws.
    RandomReward();
    imageRewardSmall->Picture = SmallImage(rewardType);
    imageReward->Picture = LargeImage(rewardType);
    Text_Amount->SetText(fmt::format("+{}", amount));
    RewardBox& chosen = *RewardBoxs[std::size_t(iGiftBox)];
    // The reward is revealed only once the opening has finished; the box then stays 0.2 seconds
    // longer behind the arriving reward.
    co_await chosen.Open();
    Arrive();
    co_await WaitSeconds{0.2f};
    chosen.Close();
}

void UIDailyRewardV1::Arrive()
{
    Congratulation_Text->SetActive(true);
    RewardShown->SetActive(true);
    // Starts from nothing, so that the tween below makes the reward pop out, a little past full
    // size and back.
    RewardShown->SetLocalScale(0);
    Tweens::Scale(*RewardShown, 1, 0.4f).SetEase(Ease::OutBack);
    PickHint->SetActive(false);
    AmountRow->SetActive(true);
    Tweens::Scale(*Connlect_Button, 1, 0.5f).SetEase(Ease::OutQuad);
}

void UIDailyRewardV1::RandomReward()
{
    const Drawn drawn = RewardForRoll(Random().Range(0, 100));
    rewardType = drawn.rewardType;
    amount = drawn.amount;
}

void UIDailyRewardV1::ClaimReward()
{
    // A further tap during the second before closing would otherwise pay the reward again.
    if (isWaitingForClose || rewardType == ERewardType::NONE)
        return;
    GameE().ButtonTap("btn_daily_gift_collect");
    switch (rewardType) {
    case ERewardType::COIN:
        Sound().PlaySfxCollectCoinNew();
        // The coins set off from the large picture, where the player sees the reward.
        AddFlyingCoins(amount, GameSettingsTracking::DailyReward, imageReward->Object().Position(), {});
        break;
    case ERewardType::HINT:
    case ERewardType::BULLEYE:
    case ERewardType::ROCKET: AddBooster({*KindOf(rewardType), amount}); break;
    case ERewardType::NONE: break;
    }
    // In the checkpoint that pays the reward, so that a crash leaves both or neither.
    if (const Ref<DailyRewardV2Manager> manager = DailyRewardV2Manager::Instance())
        manager->SetClaimedToday();
    GameE().OnChangeBoosterAmount();
    isWaitingForClose = true;
    // Completing the arrival tween puts the scale at 1 first, so that the pulse below swings from
    // 1 to 2 and back to 1 even when Collect is tapped early.
    Tweens::Kill(*RewardShown, Complete::Yes);
    Tweens::Scale(*RewardShown, 2, 0.4f).SetLoops(2, LoopType::Yoyo);
    // Two loops of 0.4 seconds take 0.8, so the pulse is over before the popup closes.
    Tweens::After(*this, 1, [this] { OnCancelClick(); });
}

void UIDailyRewardV1::OnCancelClick()
{
    UIWrapper::CloseUI(UIType::UIDailyRewardV1);
}

} // namespace quorvel
