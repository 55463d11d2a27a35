#pragma once

#include "game/ports/ViewsPort.h"
#include "ui/framework/Popup.h"

namespace quorvel {

/// The screen that ends every won classic level.
class ClassicLevelClearPopupHelperNew : public Popup {
public:
    using PopupData = LevelClearData;

    void Show(PopupInfo popupInfo) override;
    /// Starts the next level.
    void OnOkClick() override;
    void OnRefreshAfterFetchGameData();
};

namespace UIWrapper {

Ref<ClassicLevelClearPopupHelperNew> GetUILevelClear();
void OpenLevelClear(const LevelClearData& data);

} // namespace UIWrapper

} // namespace quorvel
