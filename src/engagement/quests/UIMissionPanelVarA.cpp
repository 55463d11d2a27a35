/*
 * Runs two views of the consecutive quests: a small dialog with the current quest and its
 * countdown, and a panel that adds a track of seven discs and the reward claim. The panel derives
 * from the dialog and reuses its pieces, quest setup and countdown. OpenView fills everything from
 * the mission manager, and SetupMission then chooses between the plain button and the reward
 * buttons. A claim, with or without an ad, ends in ClaimReward, which pays, moves the manager to
 * the next quest and redraws the open panel. The opener's callback is kept until the panel is
 * disabled.
 */
#include "engagement/quests/UIMissionPanelVarA.h"

#include "engagement/quests/MissionManager.h"
#include "engine/core/Time.h"
#include "game/AdsPlacement.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "theme/Sprites.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/Granting.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

#include <cmath>

namespace quorvel {

namespace {

constexpr Vec2 MilestoneSize{108, 108};

} // namespace

kit::Piece UIMissionDetails::Pieces()
{
    using namespace kit;
    // These pieces are bound to the base class members, which is why SetupQuest and Tick work
    // unchanged in the derived panel.
    return Column(Heading{.into = &TxtTitle}, UIQuestItem::Template(&Quest, Gap{0}), Note{.into = &LimitTime_Text});
}

void UIMissionDetails::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Daily Quest"}, Pieces(),
            kit::Button{
                .name = "OK", .text = "Got it", .onClick = [] { UIWrapper::CloseUI(UIType::UIMissionDetailsVarA); }} |
                OnBackKey());
}

void UIMissionDetails::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // This must come before Tick, which returns at once while isActive is false. The direct Tick
    // fills the countdown without waiting for the next update.
    UpdateTimeResetMission();
    SetupQuest();
    Tick();
}

void UIMissionDetails::OnEnabled()
{
    GameE().OnLockInput();
}

void UIMissionDetails::OnDisabled()
{
    GameE().OnReleaseInput();
    // Stops the countdown until UpdateTimeResetMission sets the flag again.
    isActive = false;
}

void UIMissionDetails::SetupQuest()
{
    const Ref<MissionManager> manager = MissionManager::Instance();
    if (!manager)
        return;
    const int index = manager->GetIndexMissionVarA();
    // The index counts from 0, so index 2 reads as quest 3. The clamp keeps the number within 1 to
    // 7: an index of 7, past the last quest, still shows 7.
    TxtTitle->SetText(fmt::format("QUEST {}/{}", std::clamp(index + 1, 1, 7), MissionConfig::TotalMissionPerDayVarA));
    // With no current quest the pointer is null and the row keeps what it showed before.
    if (const MissionItem* current = manager->GetCurrentQuestMission())
        Quest->SetupQuest(*current, index, MissionType::Var_A_Consecutive);
}

void UIMissionDetails::UpdateTimeResetMission()
{
    if (const Ref<MissionManager> manager = MissionManager::Instance())
        timeResetMission = manager->GetDateTimeReSetMission();
    isActive = true;
}

void UIMissionDetails::Tick()
{
    if (!isActive)
        return;
    // Rounds down to whole seconds, so 59.9 s left counts as 59.
    const auto seconds = static_cast<std::int64_t>(std::floor((timeResetMission - Time::Now()).TotalSeconds()));
    LimitTime_Text->SetText(ResetText(seconds));
}

// Number and tick share one disc, so each of the three setup methods sets both, and a disc can go
// from any state to any other.
void UIMilestoneVarA::SetupActive()
{
    ImgBGMilestone->Tint = theme::Honey;
    TxtMilestone->Object().SetActive(true);
    SpriteDone->SetActive(false);
}

void UIMilestoneVarA::SetupDisable()
{
    ImgBGMilestone->Tint = theme::Sand;
    TxtMilestone->Object().SetActive(true);
    SpriteDone->SetActive(false);
}

void UIMilestoneVarA::SetupDone()
{
    ImgBGMilestone->Tint = theme::Leaf;
    TxtMilestone->Object().SetActive(false);
    SpriteDone->SetActive(true);
}

void UIMissionPanelVarA::Build()
{
    using namespace kit;
    Group track = Row();
    track.layout->spacing = Step;
    for (std::size_t i = 0; i < ListItemQuestStatus.size(); ++i) {
        // The pieces receive pointers to these elements. They stay valid because a std::array
        // member never moves its elements.
        UIMilestoneVarA& milestone = ListItemQuestStatus[i];
        track.pieces.push_back(
            Stack(Surface{.into = &milestone.ImgBGMilestone, .shape = theme::Disc(), .color = theme::Sand},
                  Text{.into = &milestone.TxtMilestone,
                       .text = std::to_string(i + 1),
                       .style = theme::OnPaper(theme::TextSize::Small)},
                  Picture{.sprite = theme::Icon::Tick(), .size = {60, 60}, .tint = theme::White} |
                      Into(&milestone.SpriteDone)) |
            kit::Size(MilestoneSize));
    }
    // The bar spans six steps of disc width plus spacing, the distance from the centre of the
    // first disc to the centre of the seventh.
    Compose(
        Dialog{.heading = "Daily Quest"},
        Stack(kit::ProgressBar{.into = &ProgressBar, .size = {6 * (MilestoneSize.x + Step), 24}}, track) |
            Height(MilestoneSize.y),
        Pieces() | Into(&QuestDetails),
        Body{.text = "All of today's quests are done. Come back tomorrow for more!"} | Into(&QuestCompleted),
        Tag{.text = "NEW QUEST", .color = theme::Berry} | Into(&NewTag),
        Stack(kit::Button{.name = "OK", .text = "Got it", .onClick = [this] { OnCancelClick(); }} | Into(&BtnGotIt),
              Column(RewardChip{.icon = theme::Emoji::Coin(), .amount = " ", .amountInto = &TxtReward} |
                         Into(&ImageReward),
                     Row(kit::Button{.name = "Collect",
                                     .text = "Collect",
                                     .style = Secondary,
                                     .onClick = [this] { ClaimReward(false); }},
                         kit::Button{
                             .name = "WatchAd", .text = "Watch ad ×2", .onClick = [this] { OnBtnWatchAdsClick(); }})) |
                  Across(Align::Center) | Into(&ButtonQuestRewards)) |
            Height(2 * Medium.box.y + 4 * Step));
    (Stack(Veil{}, Spinner{}) | Fill() | Into(&LoadingScreen) | Hidden()).Build(Object());
}

void UIMissionPanelVarA::AddListener()
{
    ServiceE().OnRewardVideoRewarded.Add(*this, [this](auto&&...) { OnFinishRewardAds(); });
    doubling.Bind(*this, LoadingScreen);
}

void UIMissionPanelVarA::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // The opener passes the reward flag at index 0 and the callback at index 1. This form of
    // any_cast gives null instead of throwing when the entry holds another type, and an empty
    // Action is used then.
    const auto* callback = std::any_cast<Action>(&CastTo_UIDataBase_Params(data).at(1));
    isWaitingForClose = false;
    doubling.StopWaiting();
    UpdateTimeResetMission();
    UIMissionDetails::SetupQuest();
    const Ref<MissionManager> manager = MissionManager::Instance();
    const bool running = manager && manager->IsMissionRunning();
    QuestDetails->SetActive(running);
    QuestCompleted->SetActive(!running);
    SetupMission(Param<bool>(data, 0), callback ? *callback : Action{});
    Tick();
}

void UIMissionPanelVarA::OnEnabled()
{
    // Locks input itself instead of calling the base version. OnDisabled does call the base, which
    // releases once, so a base call here would lock twice for one release.
    GameE().OnLockInput();
    GameE().ScreenView("daily_quest");
}

// The callback is taken out of the member before it runs. It therefore runs once, and if it opens
// this panel again, the newly stored callback is not lost.
void UIMissionPanelVarA::OnDisabled()
{
    UIMissionDetails::OnDisabled();
    doubling.StopWaiting();
    // The opener's flow goes on once the panel is away, however it was closed.
    Run(std::exchange(callBackTurnOff, {}));
}

// The visible button group is the state itself: SetupMission switches it, and after a claim it is
// off, so a late ad reward is ignored.
bool UIMissionPanelVarA::IsRewardMode() const
{
    return ButtonQuestRewards->IsActiveSelf();
}

void UIMissionPanelVarA::SetupMission(bool isShowReward, Action callBack)
{
    const Ref<MissionManager> manager = MissionManager::Instance();
    if (!manager)
        return;
    const MissionSet& set = manager->GetAllMissionQuest();
    // Six gaps separate seven discs, so index 3 gives 3/6 and fills half the bar. The clamp holds
    // later indexes at a full bar.
    ProgressBar->SetFraction(float(std::clamp(set.IndexCurrentQuest, 0, 6)) / 6);
    for (std::size_t i = 0; i < ListItemQuestStatus.size(); ++i) {
        const MissionStatus status = i < set.MissionItems.size() ? set.MissionItems[i]->Status : MissionStatus::Todo;
        if (status == MissionStatus::Done || status == MissionStatus::Collected || int(i) < set.IndexCurrentQuest)
            ListItemQuestStatus[i].SetupDone();
        else if (status == MissionStatus::Inprocess)
            ListItemQuestStatus[i].SetupActive();
        else
            ListItemQuestStatus[i].SetupDisable();
    }
    callBackTurnOff = std::move(callBack);
    // The caller's wish alone is not enough: if the quest is not done, the panel opens with the
    // plain button.
    const bool rewarding = isShowReward && manager->IsQuestMissionVarADone();
    BtnGotIt->SetActive(!rewarding);
    ButtonQuestRewards->SetActive(rewarding);
    NewTag->SetActive(false);
    if (rewarding) {
        // The amount is stored now because a claim moves the manager on to another quest. The
        // clamp keeps the index inside the seven rewards.
        numberReward = MissionConfig::RewardsMissionVarA[std::size_t(std::clamp(set.IndexCurrentQuest, 0, 6))];
        TxtReward->SetText(fmt::format("+{}", numberReward));
    }
}

void UIMissionPanelVarA::OnCancelClick()
{
    isWaitingForClose = false;
    UIWrapper::CloseUI(UIType::UIMissionPanelVarA);
}

void UIMissionPanelVarA::OnBtnWatchAdsClick()
{
    if (isWaitingForClose || !IsRewardMode())
        return;
    doubling.Watch({WatchAdsType::Double_Reward_Mission, AdsPlacement::RewardDailyQuestX2});
}

void UIMissionPanelVarA::OnFinishRewardAds()
{
    // Only an ad watched from this panel, for its own claim.
    const Ref<GameCore> core = GameCore::Instance();
    if (!Object().IsActive() || !IsRewardMode() || isWaitingForClose || !core ||
        core->CurrentWatchAdsType != WatchAdsType::Double_Reward_Mission)
        return;
    // Doubled before the claim, which pays the field as it stands: a reward of 50 is paid as one
    // sum of 100.
    numberReward *= 2;
    ClaimReward(true);
    if (const Ref<MissionManager> manager = MissionManager::Instance())
        manager->TrackingTutorialQuest(GameSettingsTracking::Daily_Quest_Watch_Ads,
                                       MissionConfig::DailyQuestWatchAdsKey);
}

void UIMissionPanelVarA::ClaimReward(bool isWatchedAds)
{
    const Ref<MissionManager> manager = MissionManager::Instance();
    // The quest is checked again at claim time, since the manager's state may have changed after
    // the buttons were shown.
    if (isWaitingForClose || !manager || !manager->IsQuestMissionVarADone())
        return;
    isWaitingForClose = true;
    GameE().ButtonTap("btn_daily_gift_collect");
    Sound().PlaySfxCollectCoinNew();
    using namespace GameSettingsTracking;
    // Paid first, while numberReward and the reward picture still belong to the finished quest.
    AddFlyingCoins(numberReward, isWatchedAds ? Daily_Quest_Watch_Ads : Daily_Quest, ImageReward->Position(), {});
    // The next quest is set in this frame, and saved with the coins once they land.
    if (manager->IsCountdownDone()) {
        // When the day's countdown is over, a whole new set starts instead of the next quest, and
        // the view reads the new reset time so its countdown begins again.
        manager->UpdateDateTimeReSetMission();
        manager->TriggerNewMissionSet();
        UpdateTimeResetMission();
    } else {
        manager->SetupNextQuestVarA();
    }
    // Read only after the manager has moved on, because it decides between the quest details and
    // the completed text.
    const bool running = manager->IsMissionRunning();
    UIMissionDetails::SetupQuest();
    QuestDetails->SetActive(running);
    QuestCompleted->SetActive(!running);
    // SetupMission overwrites callBackTurnOff, so the waiting callback is handed through it and
    // still runs on closing.
    SetupMission(false, std::exchange(callBackTurnOff, {}));
    // Has to follow SetupMission, which hides the tag.
    NewTag->SetActive(running);
    manager->TrackingTutorialQuest("daily_quest_receive_reward", MissionConfig::DailyQuestReceiveRewardKey);
    isWaitingForClose = false;
}

} // namespace quorvel
