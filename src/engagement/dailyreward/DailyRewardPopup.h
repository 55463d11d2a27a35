#pragma once

#include "engine/graphics/Image.h"
#include "ui/framework/UIViewBase.h"

namespace quorvel {

/// What the popups that give the day's reward share: shown, they open with their sound and the back key asks nothing
/// while they show; hidden, they end the daily reward's flow. A claim waits for the close, and is taken once.
class DailyRewardPopup : public UIViewBase {
public:
    void OpenView(const UIData& data) override;
    /// Closes at once, while what the player saw of the board zooms out.
    void CloseView(bool isDestroy) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    /// Set by the claim, until the popup is opened again.
    bool isWaitingForClose = false;
    /// The dialog's board.
    Ref<Image> card;
};

} // namespace quorvel
