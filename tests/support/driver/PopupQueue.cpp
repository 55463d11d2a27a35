#include "support/driver/PopupQueue.h"

#include "ui/framework/SequenceFunctionMgr.h"

namespace quorvel {

void QueueLaterPopup(Action shown)
{
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Shop, [shown = std::move(shown)] {
        Run(shown);
        SequenceFunctionMgr::Instance()->CloseFunction();
    });
}

} // namespace quorvel
