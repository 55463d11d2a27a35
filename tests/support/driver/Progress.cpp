#include "support/driver/Progress.h"

#include "engagement/dailyreward/DailyRewardV2Manager.h"
#include "engagement/quests/MissionTables.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "events/tournament/TournamentConfig.h"
#include "events/weekly/WEManager.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIDecorationTutorial.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "support/driver/Autoplay.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/tutorial/ButtonPointer.h"
#include "ui/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

namespace quorvel {

void ReachLevel(Player& player, int level)
{
    // The day's login reward may have come over it: the reward is taken as collected, and its calendar goes.
    player.WaitUntil(
        [] { return Sight().Find("Play").has_value() || UIWrapper::IsUIOpening(UIType::UIDailyRewardV2Panel); },
        "the home screen did not come");
    SeeTodaysReward();
    player.WaitUntil([] { return Sight().Find("Play").has_value(); }, "the home screen did not come");
    using namespace PlayerPrefKey;
    // The lessons as their own ends mark them, for the cloud save too: a restore would bring them back otherwise.
    for (const char* seen :
         {TutBasicControl, TutShuffleAndHint, TutBonusWords, TutChallengeWord, TutBullseye, TutFirecracker, TutBee,
          TutDailyStart, TutShopRemoveAds, MissionConfig::FirstTimeTutorialButtonMissionVarBKey,
          MissionConfig::DailyQuestVarBCompleteKey, MissionConfig::FirstTimeTutorialClaimMissionVarBKey})
        TutorialManager::SetKeyInt(seen, 1);
    for (const char* seen : {FirstTimeReward, IsShowRatingGame, TournamentConfig::IsDoneShowTutorialKey})
        Preferences::SetInt(seen, 1);
    SeeWeeklyEventIntro();
    if (level >= DecorationSetting::LevelUnlockDecoration - 1)
        SeeDecorationLessons(level);
    if (level >= TeamFeatureConfig::UnlockLevel)
        SeeTeamLessons(player);
    UserProfile::Instance()->SetCurrentLevel(level);
    // The lessons and the home screen look at the player again, as after a restore of the save.
    TutorialManager::Instance()->UpdatePlayerInfo();
    for (const Ref<MainMenuBtnHelper>& home : Scene::Root().GetAllInChildren<MainMenuBtnHelper>())
        home->UpdatePlayerInfo();
    GameE().OnRefreshLayout(level >= GameSettings::LEVEL_SHOW_BANNERADS);
}

void SeeTeamLessons(Player& player)
{
    // Team play's lessons open at level 60, and their marks are in the player's team record on the server: they are
    // made once the team has signed in, which a game with no teams, or with no network, never does.
    if (!TeamFeatureWrapper::Instance() || !Platform().reachability || !Platform().reachability->IsReachable())
        return;
    player.WaitUntil(
        [] {
            const Ref<TeamFeatureWrapper> team = TeamFeatureWrapper::Instance();
            return !team || (team->HasSignedIn() && team->GetUser());
        },
        "the team did not sign in");
    if (const Ref<TeamFeatureWrapper> team = TeamFeatureWrapper::Instance())
        for (const TeamTutorialStep step : {TeamTutorialStep::Step1, TeamTutorialStep::Step2, TeamTutorialStep::Step3})
            team->AddDoneTutorialStep(int(step));
}

bool IsTeamLessonShown()
{
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    return tutorial && tutorial->CurrentTeamTutorialStep() == TeamTutorialStep::Step1;
}

void PassTeamLesson(Player& player)
{
    if (!IsTeamLessonShown())
        return;
    SeeTeamLessons(player);
    TutorialManager::Instance()->CloseAndResetTeamTutorial();
    // The lesson held the popup queue for the team screen that its button opens.
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
    player.WaitUntil([] { return !IsTeamLessonShown() && !UIWrapper::IsUIOpening(UIType::PanelTutorial); },
                     "the team lesson goes");
}

void SeeDecorationLessons(int level)
{
    // The decoration store's gift and lesson, and the leaderboards' lesson that follows it, are taken from level 51.
    Preferences::SetInt(DecorationSetting::DecorFreeGiftKey, 1);
    Preferences::SetInt(DecorationSetting::DecorTutFinishedKey, 1);
    Preferences::SetInt(DecorationSetting::LevelFinishTutorialDecorKey, level);
    Preferences::SetInt(DecorationSetting::LeaderboardTutFinishedKey, 1);
    if (const Ref<LeaderboardManager> leaderboards = LeaderboardManager::Instance())
        leaderboards->IsFinishedTutorialFlag = true;
    if (const Ref<DecorationManager> decoration = DecorationManager::Instance()) {
        decoration->IsFinishedTutorialFlag = true;
        decoration->IsEnableDecorationFlag = decoration->IsRemoteEnable();
        GameE().DecorationInitDone();
    }
}

void PassDecorationLesson(Player& player)
{
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    if (!decoration ||
        (!UIWrapper::IsUIOpening(UIType::DecorFreeGift) && decoration->TutStep() == DecorTutorialStep::None))
        return;
    UIWrapper::CloseUI(UIType::DecorFreeGift, true);
    UIWrapper::FinishTutorial();
    // The buttons that the lesson lifted above its veil go back among the others.
    for (const Ref<UIButtonDecoration>& button : Scene::Root().GetAllInChildren<UIButtonDecoration>()) {
        UIWrapper::RemoveLayerDecorTutorial(button->ButtonObj->Object());
        button->isAlreaySetupLayer = false;
    }
    const Ref<UserProfile> profile = UserProfile::Instance();
    SeeDecorationLessons(profile ? profile->HighestLevel() : DecorationSetting::LevelUnlockDecoration);
    // The gift held the popup queue for the lesson that followed it.
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Decoration);
    player.WaitUntil([] { return !UIWrapper::IsUIOpening(UIType::UIDecorTutorial); }, "the decoration lesson goes");
}

void SeeWeeklyEventIntro()
{
    if (const Ref<WEManager> weekly = WEManager::Instance(); weekly && weekly->IsDataReady()) {
        WEData& data = weekly->GetData();
        data.PlayingData.OpenedInfoFirstTime = true;
        // The stored form of the first gift's lesson.
        if (!data.IsDynamicBlockRewardReceive())
            data.BlockDynamics.emplace_back("rewardreceive");
        weekly->SaveWEData();
    }
}

void SeeTodaysReward()
{
    if (const Ref<DailyRewardV2Manager> reward = DailyRewardV2Manager::Instance()) {
        DailyRewardData claimed = reward->Data();
        claimed.V2Data.SetClaimedDate(Time::Now());
        reward->SetData(claimed);
    }
}

void PassDailyReward(Player& player)
{
    player.GetDevice().Wait(1);
    if (!UIWrapper::IsUIOpening(UIType::UIDailyRewardV2Panel))
        return;
    SeeTodaysReward();
    player.WaitUntil([] { return !UIWrapper::IsUIOpening(UIType::UIDailyRewardV2Panel); },
                     "the login reward's calendar stays");
    player.GetDevice().Wait(0.5f);
}

void WatchNoAdAndCollect(Player& player)
{
    player.Tap("WatchAd");
    player.GetDevice().Wait(14);
    EXPECT_FALSE(Sight().Find("Collect"));
    player.Expect("There's a problem with loading ads.");
    player.Tap("OK");
    player.Tap("Collect");
}

void EnterLevel(Player& player, int level)
{
    ReachLevel(player, level);

    player.Tap("Play");
    player.WaitUntil([] { return GameCore::IsInAP && !GameCore::Instance()->isMenuAnimationRunning; },
                     "the level did not start");
    DeclineOffer(player);
}

} // namespace quorvel
