/*
 * Opens the quest panels for callers that hold no mission manager: variant A goes through the
 * manager, variant B opens its panel directly.
 */
#include "engagement/quests/QuestShortcuts.h"

#include "engagement/quests/MissionManager.h"
#include "engine/storage/Preferences.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {

void UIWrapper::OpenUIMissionPanelVarA(bool isShowReward, Action callBack)
{
    if (MissionManager* manager = MissionManager::Instance().Get())
        manager->OpenUIMissionPanelVarA(isShowReward, std::move(callBack));
    else
        Run(callBack);
}

void UIWrapper::OpenUIMissionFullVarB()
{
    if (Preferences::GetInt(MissionConfig::MissionTrackingResetKey) > 0) {
        // Clearing the key before the report means a second opening reads 0 and reports nothing.
        Preferences::SetInt(MissionConfig::MissionTrackingResetKey, 0);
        if (MissionManager* manager = MissionManager::Instance().Get())
            manager->TrackingStartQuestVarB();
    }
    OpenUI(UIType::UIMissionPanelVarB);
}

} // namespace quorvel
