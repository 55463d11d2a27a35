#pragma once

#include "engagement/quests/MissionTables.h"
#include "engine/text/TextLabel.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"
#include "ui/kit/Piece.h"

#include <functional>

namespace quorvel {

/// One quest as a row: what to do, how far it is, and its coins.
class UIQuestItem : public Component {
public:
    /// The row's pieces, for a view's Build; `extra` is added at its end.
    static kit::Piece Template(Ref<UIQuestItem>* into, kit::Piece extra);

    /// `indexCurrentQuest` is the quest's place in the day, which sets its reward.
    virtual void SetupQuest(const MissionItem& missionItem, int indexCurrentQuest, MissionType variant);

    Ref<TextLabel> TxtQuestDes;
    Ref<kit::ProgressView> ProcessBarQuest;
    Ref<TextLabel> TxtReward;
    Ref<TextLabel> TxtProcess;
};

/// A row of the overlapping quests, with its own Collect.
class UIQuestItemVarB : public UIQuestItem {
public:
    static kit::Piece Template(Ref<UIQuestItemVarB>* into, int indexCurrentQuest,
                               std::function<void(UIQuestItemVarB&)> onCollect);

    void SetupQuest(const MissionItem& missionItem, int indexCurrentQuest, MissionType variant) override;
    int IndexCurrentQuest = 0;
    Ref<SceneObject> BtnCollect;
    Ref<SceneObject> CollectedMark;
    Ref<SceneObject> ImgDisable;
    const MissionItem* missionItemIns = nullptr;
};

/// The countdown to the next day's quests.
std::string ResetText(std::int64_t seconds);

} // namespace quorvel
