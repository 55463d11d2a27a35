/*
 * Shows the daily challenge and its picture gallery for players at different points of their
 * collection. MakeCollector writes the player's progress into the profile, and OpenGallery adds
 * that today's puzzle is done before it taps the daily button. That flag decides where the same
 * tap leads: without it the samples land in the puzzle, with it in the gallery. Both helpers
 * expect the home screen to be showing the daily button.
 */
#include "app/views/ViewSample.h"
#include "engagement/gallery/DailyChallengeGallery.h"
#include "engagement/gallery/UIDailyChallenge.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// A player past the daily challenge's lessons, with two of January's pictures and some of December's.
void MakeCollector(int stars, int unlocked)
{
    // Marks the daily lessons as seen, so that none of them covers the screen or catches the taps
    // that follow.
    for (const char* key : {PlayerPrefKey::TutDailyStart, PlayerPrefKey::TutDaily2, PlayerPrefKey::TutDaily3,
                            PlayerPrefKey::TutDaily4, PlayerPrefKey::TutDaily5})
        Preferences::SetInt(key, 1);
    SeeWeeklyEventIntro();
    UserProfile& profile = *UserProfile::Instance();
    profile.SetHighestLevel(40);
    profile.SetCurrentLevel(40);
    profile.NumberStarCollection() = stars;
    profile.CurrentPictureCollection() = unlocked;
    // The list is written out in full and then cut to ten pictures plus the unlocked ones. With
    // unlocked at 0 it ends at 37, with 1 at 0, and with 3 all thirteen stay. With 4 the resize
    // adds one zero entry at the end.
    profile.IndexImgCollection() = {44, 45, 46, 47, 40, 41, 42, 43, 36, 37, 0, 1, 2};
    profile.IndexImgCollection().resize(static_cast<std::size_t>(10 + unlocked));
    // Announced last, once the whole profile is written, so that listeners read the finished
    // values.
    GameE().BackendUpdateDataCloud();
}

void OpenGallery(Player& player, int stars, int unlocked)
{
    MakeCollector(stars, unlocked);
    // Set before the tap on Daily, which reads it to choose between the puzzle and the gallery.
    GameCore::Instance()->IsDoneDailyChallengeToday = true;
    Preferences::SetInt(PlayerPrefKey::IsFirstTimeCompletedDC, 1);
    player.Tap("Daily");
    player.GetDevice().Wait(1);
}

const ViewSample Samples[] = {
    {UIType::UIDailyChallenge, "daily-star-bar",
     [](Player& player) {
         MakeCollector(0, 0);
         player.Tap("Daily");
         player.GetDevice().Wait(4);
     }},
    {UIType::UIDailyChallenge, "daily-star-bar-reached",
     [](Player& player) {
         MakeCollector(0, 0);
         player.Tap("Daily");
         player.GetDevice().Wait(4);
         // As a puzzle resumed with half of its words' butterflies caught shows it: two stars reached.
         const int words = GameCore::Instance()->GetTotalWordsInLevel();
         // Half the words are rounded up, so 5 words give 3 and 6 also give 3. The view is fetched
         // only after the tap and the wait have opened it.
         UIWrapper::GetUI<UIDailyChallenge>(UIType::UIDailyChallenge)->InitDataDailyChallenge(words, (words + 1) / 2);
     }},
    {UIType::DailyChallengeGallery, "gallery-month", [](Player& player) { OpenGallery(player, 7, 1); }},
    {UIType::DailyChallengeGallery, "gallery-complete", [](Player& player) { OpenGallery(player, 0, 4); }},
    {UIType::DailyChallengeGallery, "gallery-come-back",
     [](Player& player) {
         OpenGallery(player, 2, 0);
         // Today's puzzle is already done, so pressing play here brings the gallery's reply to
         // come back later instead of a puzzle.
         player.Tap("DailyPlay");
     }},
    {UIType::DailyChallengeGallery, "gallery-collection",
     [](Player& player) {
         OpenGallery(player, 3, 3);
         player.Tap("Collection");
     }},
    {UIType::DailyChallengeGallery, "gallery-viewer",
     [](Player& player) {
         OpenGallery(player, 3, 2);
         // Opens the picture by calling the gallery's own handler. The gallery must be open by
         // then, since the fetched view is used without a check.
         UIWrapper::GetUI<DailyChallengeGallery>(UIType::DailyChallengeGallery)->HandlePlayDailyChallenge(1);
     }},
};

} // namespace
} // namespace quorvel
