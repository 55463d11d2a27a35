#pragma once

#include "ui/framework/UIViewBase.h"

namespace quorvel {

/// What the popups that give the day's reward share: shown, they open with their sound and the back key asks nothing
/// while they show; hidden, they end the daily reward's flow. A claim waits for the close, and is taken once.
class DailyRewardPopup : public UIViewBase {
public:
    void OpenView(const UIData& data) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    /// Set by the claim, until the popup is opened again.
    bool isWaitingForClose = false;
};

} // namespace quorvel
