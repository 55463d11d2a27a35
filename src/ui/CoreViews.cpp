/*
 * Passes each request of the game's ViewsPort on to the part of the interface that carries it out:
 * most go straight to UIWrapper, the rest to the popup queue or the start-up screen. It keeps no
 * state, and both singletons must exist before a call needs them.
 */
#include "ui/CoreViews.h"

#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/rewards/UIPopupRewardAllGame.h"
#include "ui/screens/gameplay/TopNotify.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/startup/UILoadingEntrance.h"

namespace quorvel {

void CoreViews::CloseFunction()
{
    SequenceFunctionMgr::Instance()->CloseFunction();
}

void CoreViews::OpenLevelClear(const LevelClearData& data)
{
    UIWrapper::OpenLevelClear(data);
}

void CoreViews::OpenItemsIAPPuchased(const ShopItemData& item)
{
    UIWrapper::OpenItemsIAPPuchased(item);
}

void CoreViews::ShowTopNotify(NotifContent content)
{
    UIWrapper::ShowTopNotify(content);
}

void CoreViews::OpenPopupMesEndGame()
{
    UIWrapper::OpenPopupMesEndGame();
}

// Hands the queue a callback instead of opening the popup here, and queues nothing when there is
// no rating view.
void CoreViews::QueueRatingPopup()
{
    if (UIWrapper::HasView(UIType::PopupRateGame))
        SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::RateGame,
                                                      [] { UIWrapper::OpenUI(UIType::PopupRateGame); });
}

void CoreViews::ShowNoInternetConnectionPopup()
{
    UIWrapper::ShowNoInternetConnectionPopup();
}

void CoreViews::AddTrackLater(Action track)
{
    UILoadingEntrance::Instance()->AddTrackLater(std::move(track));
}

} // namespace quorvel
