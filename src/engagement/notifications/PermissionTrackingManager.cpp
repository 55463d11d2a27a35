/*
 * Places the player in an A/B test cell from the remote configuration and chooses by it how the
 * first reward is offered. OnRegistered subscribes to the fetch event, whose first arrival sets
 * the group and condition and stores both in the preferences. HandleLoadRewardFirstTime gives
 * group 1 with condition B its own path and sends other cells through the popup queue. The consent
 * popups are filled from here, and their answers return through HandleShowPopupNativeiOS14PT and
 * TrackingAction.
 */
#include "engagement/notifications/PermissionTrackingManager.h"

#include "engagement/notifications/PopupNativeFake.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/LoosePopup.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/rewards/UIFirstTimeReward.h"

#include <charconv>

namespace quorvel {

namespace {

namespace PlayerPrefPermissionTrackingKey {
// These strings are the names under which values are saved; with a changed spelling, what is
// already stored would no longer be found.
constexpr auto IsNewUser = "IsNewUser";
constexpr auto IsFirstTimeShowCodition = "IsFirstTimeShowCodition";
constexpr auto IsAgreePT = "IsAgreePT";
constexpr auto CurrentGroupABTesting = "CurrentGroupABTesting";
constexpr auto CurrentVariantABTesting = "CurrentVariantABTesting";
constexpr auto IsGetConfigDone = "IsGetConfigDone";
} // namespace PlayerPrefPermissionTrackingKey

namespace RemoteConfigPermissionTrackingKey {
constexpr auto NewUserGroup = "abtesting_new_user_group";
constexpr auto NewUserCondition = "abtesting_new_user_condition";
constexpr auto ExistingUserGroup = "abtesting_existing_user_group";
constexpr auto ExistingUserCondition = "abtesting_existing_user_condition";
} // namespace RemoteConfigPermissionTrackingKey

/// Empty for a key that the configuration lacks.
std::string RemoteText(const char* key)
{
    return ServiceE().FBGetRemoteConfigData.HasHandlers() ? ServiceE().FBGetRemoteConfigData(key).StringValue : "";
}

/// A whole decimal number, else the first group.
ABTestingGroup ParseGroup(const std::string& text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The text counts from 0: "1" gives Group2, while an empty text, "2x", "-1" and "3" all give
    // Group1.
    if (error != std::errc{} || end != text.data() + text.size() || number < 0 || number > 2)
        return ABTestingGroup::Group1;
    return static_cast<ABTestingGroup>(number);
}

} // namespace

using namespace PlayerPrefPermissionTrackingKey;

void PermissionTrackingManager::OnRegistered()
{
    ServiceE().OnRemoteConfigFetched.Add(*this, &PermissionTrackingManager::HandleFetchedRemoteConfigDone);
}

void PermissionTrackingManager::HandleFetchedRemoteConfigDone()
{
    // Only the first fetch of a run counts, so the cell cannot change while the player is in it.
    if (std::exchange(isGetConfigDone, true))
        return;
    using namespace RemoteConfigPermissionTrackingKey;
    std::string group = RemoteText(ExistingUserGroup);
    perCondition = RemoteText(ExistingUserCondition);
    isNewUser = false;
    // The flag reads as 1 until it is stored, so the first configuration to arrive decides: the
    // player is new only without brilliance points. Storing 0 then makes every later run count as
    // an existing user.
    if (Preferences::GetInt(IsNewUser, 1) >= 1) {
        isNewUser = UserProfile::Instance()->BrilliancePoint() <= 0;
        Preferences::SetInt(IsNewUser, 0);
    }
    if (isNewUser) {
        group = RemoteText(NewUserGroup);
        perCondition = RemoteText(NewUserCondition);
    }
    groupABTesting = ParseGroup(group);
    Preferences::SetInt(CurrentGroupABTesting, static_cast<int>(groupABTesting));
    // perCondition was assigned above on either path, so it holds a value here, though perhaps an
    // empty one.
    Preferences::SetString(CurrentVariantABTesting, *perCondition);
    Preferences::SetInt(IsGetConfigDone, 1);
    Log::Info("==== groupAB: " + group);
    Log::Info("==== perCondition: " + *perCondition);
}

void PermissionTrackingManager::HandleLoadRewardFirstTime()
{
    // An unset condition is unequal to "B", so before the configuration arrives the ordinary
    // reward is taken.
    if (perCondition != "B" || groupABTesting != ABTestingGroup::Group1)
        return void(StartRoutine(OpenRewardAfterMenu()));
    if (isAgreePTNative)
        return;
    SetupShowFirstTimeCondition();
    UIFirstTimeRewardiOS14::Offer();
}

void PermissionTrackingManager::SetupShowFirstTimeCondition()
{
    isShowFirstTimeCondition = true;
    Preferences::SetInt(IsFirstTimeShowCodition, 1);
}

Routine PermissionTrackingManager::OpenRewardAfterMenu()
{
    const auto core = GameCore::Instance();
    // Ends at once when there is no game core, else when the menu animation stops.
    co_await WaitUntil{[core] { return !core || !core->isMenuAnimationRunning; }};
    // The entry has to be closed by someone. Without the view nothing would open that could do so,
    // and the entry is closed here to let the queue go on.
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
    Preferences::SetInt(PlayerPrefPermissionTrackingKey::IsAgreePT, 1);
    TrackingAction(ActionTrackingPermission::Impression_native);
}

void PermissionTrackingManager::SetupInfoFakeNativePopup(const std::string& title, const std::string& description,
                                                         const std::string& textOk, const std::string& textCancel)
{
    LoosePopup<PopupNativeFake>().ShowMessage(title, description, textOk, textCancel);
}

void PermissionTrackingManager::SetupInfoFakeNativeCustomPopup(const std::string& description1,
                                                               const std::string& description2,
                                                               const std::string& description3,
                                                               const std::string& textOk, const std::string& textCancel)
{
    LoosePopup<PopupNativeFakeCustom>().ShowMessage(description1, description2, description3, textOk, textCancel);
}

void PermissionTrackingManager::TrackingAction(const std::string& action)
{
    // The group goes out counted from 0, Group3 as 2, and a condition not yet known as an empty
    // text.
    if (GameE().PermissionTrackingiOS14.HasHandlers())
        GameE().PermissionTrackingiOS14(static_cast<int>(groupABTesting), perCondition.value_or(""), action);
}

} // namespace quorvel
