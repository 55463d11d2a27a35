#include "app/views/ViewSample.h"
#include "engine/widgets/ScrollView.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "progression/pass/BattlePassManager.h"
#include "progression/pass/BattlePassScreens.h"
#include "progression/pass/UIBattlePass.h"
#include "support/driver/Progress.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"

#include <optional>

namespace quorvel {
namespace {

BattlePassManager& Pass()
{
    return *BattlePassManager::Instance();
}

/// A player at level 52, for whom the pass is open.
void AtThePass(Player& player)
{
    UserProfile::Instance()->SetCurrentLevel(52);
    UserProfile::Instance()->SetHighestLevel(52);
    Pass().RefreshSchedules();
    player.WaitUntil([] { return BattlePassManager::Instance() && Pass().IsDataAndEventTypeAndAssetReady(); },
                     "the pass is ready", 60);
}

/// A player at level 52 who has learnt the pass and reached its level 4, the first three levels claimed. The screen
/// was last seen at that level, unless `lastLevel` says otherwise.
void InThePass(Player& player, bool premium = false, std::optional<int> lastLevel = {})
{
    AtThePass(player);
    Pass().Data->Tutorial = true;
    Pass().Data->TutorialSteps = std::vector<int>(7, 1);
    auto& playing = Pass().PlayingData();
    playing.Introduced = true;
    Pass().AddEarnedKey(16);
    playing.ClaimedNormals = {1, 1, 1};
    if (premium) {
        playing.Premium = true;
        playing.ClaimedPremiums = {1, 1};
    }
    playing.LastKeyUI = lastLevel ? 1 : playing.Key;
    playing.LastLevelUI = lastLevel.value_or(playing.Level);
    playing.LastKeyBtn = playing.Key;
    playing.LastLevelBtn = playing.Level;
    Pass().RefreshBattlePassButtons();
}

void OpenPass(Player& player, bool premium)
{
    InThePass(player, premium);
    Pass().OnBattlePass();
    player.Expect("Ends in");
    player.GetDevice().Wait(2);
}

UIBattlePass& Screen()
{
    return *UIBattlePass::Find();
}

/// The pass has ended with the screen's rewards unclaimed, and the player opens it.
void OpenEndedPass(Player& player, bool premium)
{
    InThePass(player, premium);
    player.GetDevice().SkipDays(13);
    Pass().RefreshSchedules();
    player.WaitUntil([] { return Pass().IsWaitingForClaimOldRewards(); }, "the pass has ended", 5);
    Pass().OnBattlePass();
    // The list glides to the grand prize.
    player.GetDevice().Wait(3.5f);
}

const ViewSample Samples[] = {
    {UIType::MainMenuBtnHelper, "pass-home",
     [](Player& player) {
         SeeWeeklyEventIntro();
         InThePass(player);
         GameE().OnUserBackToMainMenu();
         player.GetDevice().Wait(2);
     }},
    // Introduced to the pass but not yet taught it: the pointer at its button holds the popup queue.
    {UIType::None, "pass-pointer",
     [](Player& player) {
         AtThePass(player);
         Pass().PlayingData().Introduced = true;
         Pass().RefreshBattlePassButtons();
         player.WaitUntil([] { return SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::BattlePass); },
                          "the pass's pointer holds the popup queue", 5);
     }},
    {UIType::UIBattlePass, "pass", [](Player& player) { OpenPass(player, false); }},
    {UIType::UIBattlePass, "pass-premium", [](Player& player) { OpenPass(player, true); }},
    // Both rewards of level 4, in view, claimed one after the other: their items in the air.
    {UIType::UIBattlePass, "pass-claim",
     [](Player& player) {
         OpenPass(player, true);
         Screen().OnClickClaim(4, false);
         player.GetDevice().Wait(0.2f);
         Screen().OnClickClaim(4, true);
         player.GetDevice().Wait(0.1f);
     }},
    // The grand prize's items tapped: the bubble that lists them.
    {UIType::UIBattlePass, "pass-prize-items",
     [](Player& player) {
         OpenPass(player, false);
         // At the end of the list.
         Screen().Object().GetAllInChildren<ScrollView>().front()->SetNormalizedPosition(0);
         player.GetDevice().Wait(0.5f);
         player.TapAt(Screen().Object().Find("GrandPrize")->Find("Row")->Position());
     }},
    // Last seen at level 3: the keys have filled it and burst, and level 4's reward has opened.
    {UIType::UIBattlePass, "pass-level",
     [](Player& player) {
         InThePass(player, false, 3);
         Pass().OnBattlePass();
         player.GetDevice().Wait(1.1f);
     }},
    // Premium just bought: the locks spin and fall.
    {UIType::UIBattlePass, "pass-bought",
     [](Player& player) {
         OpenPass(player, false);
         Pass().ApplyPremium();
         Screen().InitBattlePass();
         Screen().AnimateJustBought();
         player.GetDevice().Wait(0.9f);
     }},
    {UIType::UIBattlePass, "pass-over", [](Player& player) { OpenEndedPass(player, false); }},
    {UIType::UIBattlePass, "pass-over-prize", [](Player& player) { OpenEndedPass(player, true); }},
    {UIType::UIBattlePassBuyOrIntroducePopUp, "pass-intro",
     [](Player& player) {
         InThePass(player);
         UIBattlePassBuyOrIntroducePopUp::OpenUI()->InitIntroducePopUp();
         player.Expect("View");
     }},
    {UIType::UIBattlePassBuyOrIntroducePopUp, "pass-buy",
     [](Player& player) {
         InThePass(player);
         UIBattlePassBuyOrIntroducePopUp::OpenUI()->InitBuyPopUp();
         player.Expect("Purchase now");
     }},
    {UIType::UIBattlePassInfo, "pass-info",
     [](Player& player) {
         InThePass(player);
         UIBattlePassInfo::OpenUI();
         player.Expect("How it works");
     }},
    {UIType::UIBattlePassEnded, "pass-ended",
     [](Player& player) {
         InThePass(player);
         UIBattlePassEnded::OpenUI();
         player.Expect("has ended");
     }},
    {UIType::UIBattlePassPostBPRewards, "pass-rewards",
     [](Player& player) {
         InThePass(player);
         UIBattlePassPostBPRewards::OpenUI(
             {{RewardType::COIN, 1500}, {RewardType::HINT, 5}, {RewardType::BULLEYES, 3}, {RewardType::BEES, 3}});
         player.Expect("Tap anywhere to continue");
     }},
};

} // namespace
} // namespace quorvel
