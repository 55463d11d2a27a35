#include "engagement/dailyreward/DailyRewardPopup.h"

#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "ui/framework/SequenceFunctionMgr.h"

namespace quorvel {

void DailyRewardPopup::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    isWaitingForClose = false;
}

void DailyRewardPopup::OnEnabled()
{
    Sound().PlaySfxPopupOpen();
    if (const Ref<GameCore> core = GameCore::Instance())
        core->IsShowingDailyReward = true;
}

void DailyRewardPopup::OnDisabled()
{
    if (const Ref<GameCore> core = GameCore::Instance())
        core->IsShowingDailyReward = false;
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::DailyReward);
}

} // namespace quorvel
