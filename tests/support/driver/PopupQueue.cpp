/*
 * Drives the game's popup queue and views directly, letting a second of the game's clock pass
 * between steps so that the game can act on them.
 */
#include "support/driver/PopupQueue.h"

#include "support/driver/Device.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"

#include <gtest/gtest.h>

namespace quorvel {

void QueueLaterPopup(Action shown)
{
    // The flow is closed only after `shown` has run, so the queue is still held meanwhile.
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Shop, [shown = std::move(shown)] {
        Run(shown);
        SequenceFunctionMgr::Instance()->CloseFunction();
    });
}

bool QueueIsFreeAfterItsHeldWhile(Device& device, const Action& meanwhile)
{
    SequenceFunctionMgr& flows = *SequenceFunctionMgr::Instance();
    flows.OpenFunction(SeqFuncType::BattlePass);
    // A failed expectation is recorded without returning, so the flow is still closed below.
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::BattlePass)) << "the queue held another flow already";
    Run(meanwhile);
    device.Wait(1);
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::BattlePass);
    device.Wait(1);
    return flows.IsRunningFunc(SeqFuncType::NONE);
}

void OpenAndClose(Device& device, UIType view)
{
    UIWrapper::OpenUI(view);
    device.Wait(1);
    EXPECT_TRUE(UIWrapper::IsUIOpening(view));
    // No frame runs after this; the caller steps the device.
    UIWrapper::CloseUI(view);
}

} // namespace quorvel
