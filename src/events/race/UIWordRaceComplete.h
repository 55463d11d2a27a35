#pragma once

#include "ui/rewards/UIPopupRewardAllGame.h"

namespace quorvel {

/// The end of a race: the player's place and its prize, which is claimed once and may be doubled by an ad up to
/// four times in an event.
class UIWordRaceComplete : public UIPopupRewardAllGame {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    void OnClose();

    /// Shown when the place has no prize: it closes the popup and runs its close action.
    Ref<kit::PillButton> BtnOK;

private:
    void Grant(bool isWatchedAds, const Action& onCoinsPaid) override;
    void EndFlow();

    int rank = 0;
    Ref<Image> bannerImage;
};

} // namespace quorvel
