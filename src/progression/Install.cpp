/*
 * Puts the decoration, leaderboard and battle pass features into the game. The managers go under
 * the root and are bound to their ports first, then the views and the two feature buttons are
 * registered by type or slot, and the battle pass installs itself last.
 */
#include "progression/Install.h"

#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationPopups.h"
#include "progression/decoration/UIDecorSalePopUp.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIDecorationTutorial.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "progression/leaderboards/UIButtonLeaderboard.h"
#include "progression/leaderboards/UILeaderboard.h"
#include "progression/leaderboards/UILeaderboardTutorial.h"
#include "progression/pass/Install.h"
#include "theme/Order.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallProgression(SceneObject& root)
{
    // Each feature of this floor adds its managers, binds its ports and registers its views here.
    auto& decoration = root.AddChild<DecorationManager>("DecorationManager");
    // One manager answers for three ports, so its reference is kept and bound three times; adding
    // a second manager would split the state behind them.
    Bind<DecorationPort>(decoration);
    Bind<DecorationUiPort>(decoration);
    Bind<DecorationUsePort>(decoration);
    Bind<LeaderboardPort>(root.AddChild<LeaderboardManager>("LeaderboardManager"));

    RegisterView<UILeaderboard>(UIType::UILeaderboard);
    // The two tutorials are given an order of their own; the other views leave it to RegisterView.
    RegisterView<UILeaderboardTutorial>(UIType::UILeaderboardTutorial, {.order = theme::Order::ButtonPointer});
    RegisterView<UIDecoration>(UIType::DecorationUI);
    RegisterView<UIPopupConfirmDecor>(UIType::UIPopupConfirmDecor);
    RegisterView<UIDecorSalePopUp>(UIType::UIDecorSalePopUp);
    RegisterView<UIPopupDecorEffect>(UIType::UIPopupDecorEffect);
    RegisterView<UIDecorationFreeGift>(UIType::DecorFreeGift);
    RegisterView<UIDecorationTutorial>(UIType::UIDecorTutorial, {.order = theme::Order::Tutorial});
    RegisterFeatureButton(ButtonSlot::Decoration, UIButtonDecoration::Build);
    RegisterFeatureButton(ButtonSlot::Leaderboard, UIButtonLeaderboard::Build);

    InstallBattlePass(root);
}

} // namespace quorvel
