#include "app/views/ViewSample.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Progress.h"
#include "teams/records/TeamFeatureConfig.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "utils/general/Utils.h"

namespace quorvel {
namespace {

void ShowLevel(Player& player, int level)
{
    Preferences::SetInt(PlayerPrefKey::TutDailyStart, 1);
    SeeWeeklyEventIntro();
    // Lessons are marked as seen only when the level is high enough to bring them up. Level 57
    // passes this check and so skips the decoration lessons.
    if (level >= 51)
        SeeDecorationLessons(level);
    if (level >= TeamFeatureConfig::UnlockLevel)
        SeeTeamLessons(player);
    UserProfile::Instance()->SetCurrentLevel(level);
    // The score grows with the level to look believable: level 57 gives 4845 points.
    UserProfile::Instance()->SetBrilliancePoint(level * 85);
    GameE().BackendUpdateDataCloud();
}

/// With a button in every slot.
void ShowCrowdedHome(Player& player)
{
    const auto build = [](SceneObject& object, ButtonHost host) -> FeatureButton& {
        kit::IconButton{.icon = theme::Emoji::Trophy(), .caption = "2d 4h", .size = 156}.Build(object);
        // A button is made for whichever screen hosts it, but is active only on the home screen.
        return object.SetSizeDelta({156, 164}).SetActive(host == ButtonHost::Home).Add<FeatureButton>();
    };
    player.GetDevice().Launch();
    using enum ButtonSlot;
    // The buttons are registered between the launch and the wait, while the game is still
    // starting, so that the home screen finds them when it is built.
    for (const auto slot :
         {WeeklyEvent, PiggyBank, Decoration, HolidayOffer, BattlePass, Tournament, Team, TeamTournament, Mission})
        RegisterFeatureButton(slot, build);
    player.GetDevice().Wait(4);
    UserProfile::Instance()->SetBeesFreeEndTime(Utils::ConvertToTimestamp(Time::Now().AddDays(1)));
    ShowLevel(player, 1987);
}

/// As a player at a high level sees it with every event running: each button of the left column shown, with its icon
/// (the first piece of each, which a button shows while its event runs).
void ShowFullLeftColumn(Player& player)
{
    ShowCrowdedHome(player);
    player.GetDevice().Wait(1);
    auto& buttons = UIWrapper::GetUI<MainMenuBtnHelper>(UIType::MainMenuBtnHelper)->Buttons;
    using enum ButtonSlot;
    // Switches on both the button and its first child, the icon. Each button therefore needs at
    // least one child.
    for (const auto slot : {Tournament, WordRace, TeamTournament, WeeklyEvent, BattlePass, Team})
        buttons[slot].Object().SetActive(true).Children().front()->SetActive(true);
}

const ViewSample Samples[] = {
    {UIType::None, "home-start-up",
     [](Player& player) {
         player.GetDevice().Launch();
         // Stops early in the start-up, before the home screen has taken over.
         player.GetDevice().Wait(0.6f);
     }},
    {UIType::MainMenuBtnHelper, "home", [](Player&) {}},
    {UIType::MainMenuBtnHelper, "home-crowded", ShowCrowdedHome},
    {UIType::MainMenuBtnHelper, "home-full-left-column", ShowFullLeftColumn},
    {UIType::Setting, "home-settings", [](Player& player) { player.Tap("Settings"); }},
    {UIType::ChapterScroller, "home-chapters", [](Player& player) { player.Tap("Chapters"); }},
    {UIType::ChapterScroller, "home-chapters-under-way",
     [](Player& player) {
         ShowLevel(player, 57);
         player.Tap("Chapters");
     }},
    {UIType::ChapterScroller, "home-chapters-last",
     [](Player& player) {
         ShowLevel(player, 1998);
         player.Tap("Chapters");
     }},
};

} // namespace
} // namespace quorvel
