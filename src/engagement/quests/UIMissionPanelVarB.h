#pragma once

#include "engagement/quests/UIQuestItem.h"
#include "engine/core/DateTime.h"
#include "ui/framework/UIViewBase.h"

#include <array>

namespace quorvel {

/// The five overlapping quests of the day, each collected on its own, and the time to the next day's.
class UIMissionPanelVarB : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

    void SetupQuest();
    void HandleResetMission();
    void HandleClosePopup();
    void HandleBtnCollectClick(UIQuestItemVarB& row);

    const std::array<Ref<UIQuestItemVarB>, 5>& Rows() const { return ItemQuestArr; }

private:
    void AddListener() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

    std::array<Ref<UIQuestItemVarB>, 5> ItemQuestArr;
    Ref<TextLabel> LimitTime_Text;
    DateTime timeResetMission;
    bool isInit = false;
};

} // namespace quorvel
