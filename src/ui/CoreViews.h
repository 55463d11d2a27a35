#pragma once

#include "engine/scene/Component.h"
#include "game/ports/ViewsPort.h"

namespace quorvel {

/// Opens the popups and notices that the rules of the game ask for.
class CoreViews : public Component, public ViewsPort {
public:
    void CloseFunction() override;

    void OpenLevelClear(const LevelClearData& data) override;
    void OpenItemsIAPPuchased(const ShopItemData& item) override;
    void ShowTopNotify(NotifContent content) override;
    void OpenPopupMesEndGame() override;
    void QueueRatingPopup() override;
    void ShowNoInternetConnectionPopup() override;

    void AddTrackLater(Action track) override;
};

} // namespace quorvel
