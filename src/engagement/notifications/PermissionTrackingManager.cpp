#include "engagement/notifications/PermissionTrackingManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {

namespace {

constexpr auto IsAgreePT = "IsAgreePT";

} // namespace

void PermissionTrackingManager::HandleLoadRewardFirstTime()
{
    // Only the cell of the first group with condition B has a gift of its own, and the configuration that would place
    // a player there never comes: everyone takes the ordinary gift.
    StartRoutine(OpenRewardAfterMenu());
}

Routine PermissionTrackingManager::OpenRewardAfterMenu()
{
    const auto core = GameCore::Instance();
    co_await WaitUntil{[core] { return !core || !core->isMenuAnimationRunning; }};
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::FirstTimeReward, [] {
        if (UIWrapper::HasView(UIType::UIFirstTimeReward))
            UIWrapper::OpenUI(UIType::UIFirstTimeReward);
        else
            SequenceFunctionMgr::Instance()->CloseFunction();
    });
}

void PermissionTrackingManager::HandleShowPTAfterTutorialLevel13()
{
    SequenceFunctionMgr::Instance()->CloseFunction();
}

void PermissionTrackingManager::HandleShowPopupNativeiOS14PT()
{
    // The desktop has no system prompt to stand in for.
    Log::Info("Show native popup!");
    Preferences::SetInt(IsAgreePT, 1);
    TrackingAction(ActionTrackingPermission::Impression_native);
}

void PermissionTrackingManager::TrackingAction(const std::string& action)
{
    if (GameE().PermissionTrackingiOS14.HasHandlers())
        GameE().PermissionTrackingiOS14(static_cast<int>(groupABTesting), perCondition.value_or(""), action);
}

} // namespace quorvel
