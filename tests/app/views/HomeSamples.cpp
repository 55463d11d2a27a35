#include "app/views/ViewSample.h"
#include "game/profile/UserProfile.h"
#include "ui/screens/home/MainMenuBtnHelper.h"

namespace quorvel {
namespace {

void ReachLevel(int level)
{
    UserProfile::Instance()->SetCurrentLevel(level);
    UserProfile::Instance()->SetBrilliancePoint(level * 85);
    UIWrapper::GetMainMenuBtnHelper()->UpdatePlayerInfo();
}

const ViewSample Samples[] = {
    {UIType::None, "home-start-up",
     [](Player& player) {
         player.GetDevice().Launch();
         player.GetDevice().Wait(0.6f);
     }},
    {UIType::MainMenuBtnHelper, "home", [](Player&) {}},
    {UIType::MainMenuBtnHelper, "home-far-on",
     [](Player&) {
         ReachLevel(1987);
         const auto home = UIWrapper::GetMainMenuBtnHelper();
         home->BtnDailyChallenge->SetActive(true);
     }},
    {UIType::Setting, "home-settings", [](Player& player) { player.Tap("Settings"); }},
    {UIType::ChapterScroller, "home-chapters", [](Player& player) { player.Tap("Chapters"); }},
    {UIType::ChapterScroller, "home-chapters-under-way",
     [](Player& player) {
         ReachLevel(57);
         player.Tap("Chapters");
     }},
    {UIType::ChapterScroller, "home-chapters-last",
     [](Player& player) {
         ReachLevel(1998);
         player.Tap("Chapters");
     }},
};

} // namespace
} // namespace quorvel
