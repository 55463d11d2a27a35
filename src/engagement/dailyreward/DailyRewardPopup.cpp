/*
 * Ties the popup's visibility to the daily reward's flow: showing it sets the flag on GameCore,
 * and hiding it clears the flag and releases the sequence's DailyReward entry.
 */
#include "engagement/dailyreward/DailyRewardPopup.h"

#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/kit/Afterimage.h"
#include "utils/animation/AnimTemplates.h"

namespace quorvel {

void DailyRewardPopup::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    isWaitingForClose = false;
}

void DailyRewardPopup::CloseView(bool isDestroy)
{
    // Made before the base class closes the view, while the card is still showing; a popup that is
    // already inactive leaves no afterimage.
    if (card && Object().IsActive())
        kit::LeaveShrinkingAfterimage(card->Object(), CustomUtils::AnimTemplates::ZoomedOutScale,
                                      CustomUtils::AnimTemplates::ZoomSeconds);
    UIViewBase::CloseView(isDestroy);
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
