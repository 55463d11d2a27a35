#pragma once

#include "monetization/ports/RewardedCoinsPort.h"
#include "ui/framework/Popup.h"

namespace quorvel {

/// Coins for a rewarded ad, offered as the shop closes, up to a cap a day.
class PopupRewardedAds : public Popup, public RewardedCoinsPort {
public:
    static constexpr float LoadingTimeout = 5;

    void Build() override;
    void Show(PopupInfo popupInfo) override;

    // RewardedCoinsPort
    bool IsRewardedCoinsReady() const override;
    void OpenRewardedCoins(Action closed) override;

    void OnShowAds();
    void ClickClose();

protected:
    void AddListener() override;
    void RemoveListener() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void ParseData(const IPopupData&) override {}
    void OnFinishRewardAds();
    void OnAdsLoaded();
    void HideLoading();

    Ref<SceneObject> LoadingScreen;
    /// Where the reward's coins start their flight to the counter.
    Ref<SceneObject> PositionStartFlyCoin;
    bool hasShowAd = false;
    float timeCount = 0;
    bool isShowLoading = false;
    Action whenClosed;
    bool isShown = false;
};

} // namespace quorvel
