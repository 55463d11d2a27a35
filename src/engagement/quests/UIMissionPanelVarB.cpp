/*
 * Lists the five overlapping quests with a countdown to the reset and lets each finished one be
 * collected. OpenView and the reset event both read the reset time and refill the rows from the
 * mission manager. A tap on a finished row opens the reward popup, and the popup's callback marks
 * the quest collected and updates the row. The flag isInit only controls the countdown: it stops
 * at zero and starts again with a reset or a new opening.
 */
#include "engagement/quests/UIMissionPanelVarB.h"

#include "engagement/quests/MissionManager.h"
#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/UIPopupReward.h"

#include <cmath>

namespace quorvel {

void UIMissionPanelVarB::Build()
{
    using namespace kit;
    const auto row = [this](int i) {
        // Each row fills its own slot in ItemQuestArr and hands itself back when tapped, so one
        // handler serves all five.
        return UIQuestItemVarB::Template(&ItemQuestArr[std::size_t(i)], i,
                                         [this](UIQuestItemVarB& tapped) { HandleBtnCollectClick(tapped); });
    };
    Compose(Dialog{.heading = "Daily Quests", .onClose = [this] { HandleClosePopup(); }}, Note{.into = &LimitTime_Text},
            Column(row(0), row(1), row(2), row(3), row(4)) | Spacing(Step));
}

void UIMissionPanelVarB::AddListener()
{
    GameE().ResetMission.Add(*this, [this] {
        // A closed panel can skip the event because OpenView reads the reset time and the quests
        // afresh.
        if (Object().IsActive())
            HandleResetMission();
    });
}

void UIMissionPanelVarB::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    if (const Ref<MissionManager> manager = MissionManager::Instance())
        timeResetMission = manager->GetDateTimeReSetMission();
    isInit = true;
    SetupQuest();
}

void UIMissionPanelVarB::OnEnabled()
{
    GameE().OnLockInput();
    GameE().ScreenView("daily_quest");
}

void UIMissionPanelVarB::OnDisabled()
{
    GameE().OnReleaseInput();
    // A claim's hand that still waits or shows goes with the panel.
    if (const Ref<MissionManager> manager = MissionManager::Instance())
        manager->CancelTutorialClaimQuestVarB();
}

void UIMissionPanelVarB::SetupQuest()
{
    const Ref<MissionManager> manager = MissionManager::Instance();
    if (!manager || !manager->IsMissionRunning())
        return;
    const auto& items = manager->GetAllMissionQuest().MissionItems;
    // Both limits matter: with fewer items than rows, the remaining rows are left untouched.
    for (std::size_t i = 0; i < ItemQuestArr.size() && i < items.size(); ++i)
        ItemQuestArr[i]->SetupQuest(*items[i], int(i), MissionType::Var_B_Overlapping);
    // The first claim is taught on the first row that waits to be collected.
    for (std::size_t i = 0; i < ItemQuestArr.size() && i < items.size(); ++i)
        if (items[i]->Status == MissionStatus::Done && ItemQuestArr[i]->BtnCollect->IsActiveSelf()) {
            // Runs after all rows are set up and stops at the first match, so a single row gets
            // the hand.
            manager->SetupTutorialClaimQuestVarB(ItemQuestArr[i]->Object());
            break;
        }
}

void UIMissionPanelVarB::HandleResetMission()
{
    if (const Ref<MissionManager> manager = MissionManager::Instance())
        timeResetMission = manager->GetDateTimeReSetMission();
    SetupQuest();
    // OnUpdate may have cleared the flag when the old countdown ran out; setting it lets the new
    // time count down.
    isInit = true;
}

void UIMissionPanelVarB::HandleClosePopup()
{
    // The panel owns no flow of the popup queue: it ends only one of its own kind.
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Mission);
    // The counterpart of the quest button, which stops this timer when it opens the panel in the
    // action phase. Outside that phase the timer is left alone.
    if (const Ref<GameCore> core = GameCore::Instance(); core && GameCore::IsInAP)
        core->StartAdsBreakTimer(true);
    UIWrapper::CloseUI(UIType::UIMissionPanelVarB);
}

void UIMissionPanelVarB::HandleBtnCollectClick(UIQuestItemVarB& row)
{
    const Ref<MissionManager> manager = MissionManager::Instance();
    // Ignores rows without a mission and quests still in progress or already collected.
    if (!manager || !row.missionItemIns || row.missionItemIns->Status != MissionStatus::Done)
        return;
    manager->TrackingTutorialQuest("daily_quest_receive_reward", MissionConfig::DailyQuestReceiveRewardKey);
    manager->ResetTutorialClaimQuestVarB(row.Object());
    const int index = row.IndexCurrentQuest;
    // The callback outlives this call, so it keeps the index by value and a Ref to the row. It
    // tests the Ref before touching the row, while the quest is collected in the manager either
    // way.
    const Ref<UIQuestItemVarB> shown = row;
    // The popup pays and runs this in one frame, so that the payment and the collected mark are saved together.
    UIWrapper::OpenUIPopupRewards(ERewardType::COIN, MissionConfig::RewardsMissionVarB[std::size_t(index)], index,
                                  [index, shown] {
                                      if (const Ref<MissionManager> quests = MissionManager::Instance())
                                          quests->CollectQuestVarB(index);
                                      if (shown) {
                                          shown->BtnCollect->SetActive(false);
                                          shown->CollectedMark->SetActive(true);
                                      }
                                  });
}

void UIMissionPanelVarB::OnUpdate()
{
    if (!isInit)
        return;
    const auto seconds = static_cast<std::int64_t>(std::floor((timeResetMission - Time::Now()).TotalSeconds()));
    // Rounding down makes 0.5 s left count as 0. The countdown then stops and the label keeps its
    // last text until isInit is set again.
    if (seconds <= 0) {
        isInit = false;
        return;
    }
    LimitTime_Text->SetText(ResetText(seconds));
}

} // namespace quorvel
