#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/widgets/Button.h"
#include "game/ports/CoinCounterPort.h"
#include "ui/coins/CoinIncrease.h"
#include "ui/framework/UIViewBase.h"

#include <string>

namespace quorvel {

/// The coin counter at the top of the screen, which is also the way into the shop.
class CoinDisplayState : public UIViewBase, public CoinCounterPort {
public:
    enum class State { Clickable, NonClickable, FlyingCoin };
    enum class EScreenView { None, Home, ActionPhase, Collections, GameOver };

    /// How far in from the screen's right edge the counter reaches along the top bar, shop button and margin included.
    static float TopBarReach();

    void Build() override;

    void ChangeValue(int value, float seconds) override { CoinTopLeft->ChangeValue(value, seconds); }
    void SetValueInstant(int value) override { CoinTopLeft->SetValueInstant(value); }
    void CoinEffectFly(Vec2 positionStart, int numberCoin, Action callBack, float seconds) override;
    /// Says why when it cannot: there is no network, or no shop.
    void OpenShop(const std::string& triggerSources, int forceTab, bool isOutOfCoin) override;

    void OnCoinDisplayClick();

    void AllowPress() { SetPressState(State::Clickable); }
    void DontAllowPress() { SetPressState(State::NonClickable); }
    /// Lifts the counter over the popups, and takes no tap, until EndCoinFlying.
    void ShowCoinFlying();
    void EndCoinFlying();

    /// Where flying coins land, in the world.
    Vec2 CoinPosition() const { return coinIcon->Position(); }

    Ref<CoinIncrease> CoinTopLeft;
    /// Of the whole view. A booster that waits for its target switches its hit-testing off.
    Ref<Canvas> RaycastCoinSate;
    /// The shop's icon, and where the tutorial's arrow goes to point at it.
    Ref<SceneObject> CanvasIconShop;
    Ref<SceneObject> PositionLeftArrowStep5;

private:
    void Init() override;
    void AddListener() override;

    void SetPressState(State state);
    void RefreshLayerCoin();
    static void OnShopShown(bool isShown);
    void OnFinishRewardAds() const;
    std::string ScreenNameOfRewardedAd() const;

    Ref<Button> ClickBtn;
    Ref<SceneObject> coinIcon;
    State curState = State::Clickable;
    State nextState = State::Clickable;
    EScreenView CurrentView = EScreenView::Home;
    bool IsShopOpened = false;
    bool IsRewardedAdsOpened = false;
    bool IsCollectOpened = false;
    bool IsGameOverOpened = false;
};

namespace UIWrapper {

Ref<CoinDisplayState> GetCoinDisplayState();

} // namespace UIWrapper

} // namespace quorvel
