/*
 * Hangs the pass's manager under the given root, binds it, and registers the button's builder and
 * the views by their types, so that the framework can make them later on demand.
 */
#include "progression/pass/Install.h"

#include "progression/pass/BattlePassManager.h"
#include "progression/pass/BattlePassScreens.h"
#include "progression/pass/UIBattlePass.h"
#include "progression/pass/UIBattlePassButton.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallBattlePass(SceneObject& root)
{
    BattlePassManager& manager = root.AddChild<BattlePassManager>("BattlePassManager");
    // One manager stands behind both ports, so whatever is asked through either of them is
    // answered from the same state.
    Bind<BattlePassPort>(manager);
    Bind<BattlePassUiPort>(manager);
    RegisterFeatureButton(ButtonSlot::BattlePass, UIBattlePassButton::Build);
    RegisterView<UIBattlePass>(UIType::UIBattlePass);
    RegisterView<UIBattlePassBuyOrIntroducePopUp>(UIType::UIBattlePassBuyOrIntroducePopUp);
    RegisterView<UIBattlePassInfo>(UIType::UIBattlePassInfo);
    RegisterView<UIBattlePassPostBPRewards>(UIType::UIBattlePassPostBPRewards);
    RegisterView<UIBattlePassEnded>(UIType::UIBattlePassEnded);
}

} // namespace quorvel
