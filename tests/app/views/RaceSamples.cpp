#include "app/views/ViewSample.h"
#include "engine/core/Clock.h"
#include "engine/storage/Preferences.h"
#include "events/race/WordRaceManager.h"
#include "events/race/WordRaceShortcuts.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

WordRaceManager& Race()
{
    return *WordRaceManager::Instance();
}

/// From Tuesday morning to the race that began on Thursday, or to its notice on Wednesday.
void ReachRace(Player& player, TimeSpan ahead = TimeSpan::FromDays(3))
{
    Clock::Skip(ahead);
    Preferences::SetInt(PlayerPrefKey::TutDailyStart, 1);
    UserProfile::Instance()->SetCurrentLevel(25);
    UserProfile::Instance()->SetHighestLevel(25);
    GameE().BackendUpdateDataCloud();
    GameE().OnUserBackToMainMenu();
    player.WaitUntil([] { return Race().IsActive() || Race().IsCountDown(); }, "the race is on");
}

/// Joined, with `score` levels won and the others some hours on.
void RaceFor(Player& player, int score)
{
    ReachRace(player);
    Race().StartNewRace({});
    player.WaitUntil([] { return Race().HasJoinedRace(); }, "the player joins");
    for (int level = 0; level < score; ++level)
        Race().AddScore(1, false);
    Clock::Skip(TimeSpan::FromHours(3));
    bool refreshed = false;
    Race().RequestWordRaceData(
        false, [&] { refreshed = true; }, true);
    player.WaitUntil([&] { return refreshed; }, "the racers come");
}

/// The intros that a new race and a new week open by themselves: the week's goes with its OK, the race's with Close.
void CloseIntros(Player& player)
{
    for (int popup = 0; popup < 3; ++popup) {
        player.GetDevice().Wait(1);
        const char* closer = Sight().Find("OK") ? "OK" : Sight().Find("Close") ? "Close" : nullptr;
        if (!closer)
            return;
        player.Tap(closer);
    }
}

const ViewSample Samples[] = {
    {UIType::MainMenuBtnHelper, "race-home",
     [](Player& player) {
         RaceFor(player, 4);
         CloseIntros(player);
         GameE().OnWordRaceDataChanged();
         player.GetDevice().Wait(1);
     }},
    {UIType::UIWordRace, "race",
     [](Player& player) {
         RaceFor(player, 7);
         UIWrapper::OpenUI(UIType::UIWordRace);
         player.Expect("Continue");
     }},
    {UIType::UIWordRaceTutorial, "race-intro",
     [](Player& player) {
         ReachRace(player);
         UIWrapper::OpenUIPopupTutWordRace(false, false, true);
     }},
    {UIType::UIWordRaceTutorial, "race-intro-countdown",
     [](Player& player) {
         ReachRace(player, TimeSpan::FromHours(28));
         UIWrapper::OpenUIPopupTutWordRace(true, false, false);
         player.GetDevice().Wait(1.5f);
     }},
    {UIType::MainMenuBtnHelper, "race-claim-hint",
     [](Player& player) {
         RaceFor(player, 12);
         CloseIntros(player);
         GameE().OnWordRaceDataChanged();
         // Past the badge's shakes.
         player.GetDevice().Wait(5);
     }},
    {UIType::UIWordRaceComplete, "race-no-prize",
     [](Player& player) {
         // A day on, with no level won, the others are all ahead.
         RaceFor(player, 0);
         Clock::Skip(TimeSpan::FromHours(24));
         bool refreshed = false;
         Race().RequestWordRaceData(
             false, [&] { refreshed = true; }, true);
         player.WaitUntil([&] { return refreshed; }, "the racers come");
         CloseIntros(player);
         UIWrapper::OpenUI(UIType::UIWordRaceComplete);
         player.Expect("Stay tune!");
     }},
    {UIType::UIWordRaceComplete, "race-won",
     [](Player& player) {
         RaceFor(player, 12);
         UIWrapper::OpenUI(UIType::UIWordRace);
         player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::UIWordRaceComplete); }, "the result opens");
         player.GetDevice().Wait(1);
     }},
    {UIType::MainMenuBtnHelper, "race-ended-pointer",
     [](Player& player) {
         // Joined from the intro that the new race opens by itself, after the week's, and won.
         ReachRace(player);
         player.Tap("OK");
         player.Tap("Start race");
         player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::UIWordRace); }, "the race opens");
         player.Tap("Close");
         for (int level = 0; level < WordRaceManager::LevelGoal(); ++level)
             Race().AddScore(1, false);
         // The race's end points at its button, through the popup queue, for the prize.
         player.WaitUntil(
             [] {
                 const auto pressables = Sight().Pressables();
                 return pressables.size() == 1 && pressables.front().Object->Name() == "Word race";
             },
             "the pointer at the race's button");
         player.GetDevice().Wait(1);
     }},
};

} // namespace
} // namespace quorvel
