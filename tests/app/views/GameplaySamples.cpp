/*
 * Shows the level screen in play and the tutorial panels that appear over it. ReachMidLevel enters
 * a level and swipes a few words, so that the board looks lived in, and HoldSwipe can then leave a
 * swipe unfinished. Step builds the function for a tutorial sample from a level, the key that
 * marks the lesson as done and, for some lessons, a request to the TutorialManager. Boosters and
 * logged words are given before the level is entered, so that it opens with them.
 */
#include "app/screens/LevelSetups.h"
#include "app/views/ViewSample.h"
#include "engine/canvas/Camera.h"
#include "engine/input/Input.h"
#include "game/PlayerPrefKey.h"
#include "game/wheel/BoxGenerator.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/gameplay/TopNotify.h"

namespace quorvel {
namespace {

using namespace PlayerPrefKey;

void ReachMidLevel(Player& player, int level)
{
    EnterLevel(player, level);
    player.GetDevice().Wait(1);
    // Finds the level's first word, then the bonus words. HoldSwipe relies on this leaving the
    // last word for it to trace.
    player.Swipe(GameCore::Instance()->CurrentLevel().Words.front());
    for (const std::string& word : BonusWordsOfLevel(11))
        player.Swipe(word);
    player.GetDevice().Wait(1.5f);
}

/// The finger still down, past the first three letters of the level's last word and on toward the wheel's middle.
void HoldSwipe(Player& player)
{
    // The last word is taken because ReachMidLevel has already solved the first one, so the held
    // letters belong to a word still to be found. The word needs at least two letters for the path
    // to have a segment.
    const std::string word = GameCore::Instance()->CurrentLevel().Words.back();
    const std::vector<Vec2> points = GameCore::Instance()->Wheel().GetPositionToMakeString(word.substr(0, 3));
    // Moves the pointer before pressing it, so that the press begins on the first letter and not
    // where the pointer was before. The step after each move lets the wheel see every point.
    const auto hold = [&player](Vec2 point) {
        InputFeed::MovePointer(Camera::WorldToScreen(point));
        InputFeed::SetPointerPressed(true);
        player.GetDevice().Step();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Each stretch between two letters is walked at 0, 1/3, 2/3 and 1 of its length. Three
        // letters make two stretches, so eight frames in all.
        for (int frame = 0; frame <= 3; ++frame)
            hold(Lerp(points[i - 1], points[i], static_cast<float>(frame) / 3));
    }
    // Leaves the finger 60% of the way from the last letter to the wheel's centre. The pointer is
    // not released, which keeps the line drawn.
    hold(Lerp(points.back(), GameCore::Instance()->Wheel().Object().Position(), 0.6f));
}

void GiveBoosters(int each)
{
    UserProfile& profile = *UserProfile::Instance();
    // All three kinds of booster get the same amount, and the event after it tells the buttons to
    // show the new numbers.
    profile.NumberHintFree() = profile.NumberFirecrackFree() = profile.NumberBulleyesFree() = each;
    GameE().OnChangeBoosterAmount();
}

// The values are captured by copy, because the returned function runs long after this call has
// ended. The key is only a pointer, so it must point to a string that lives on, as the
// PlayerPrefKey constants do. With no request, MeetStep alone has to bring the lesson up.
auto Step(int level, const char* doneKey, void (TutorialManager::*request)() = nullptr)
{
    return [=](Player& player) {
        MeetStep(player, level, doneKey);
        if (request)
            std::invoke(request, *TutorialManager::Instance());
        player.GetDevice().Wait(1.2f);
    };
}

const ViewSample Samples[] = {
    {UIType::GameplayUI, "gameplay-early", [](Player& player) { ReachMidLevel(player, 8); }},
    {UIType::GameplayUI, "gameplay-swiping",
     [](Player& player) {
         ReachMidLevel(player, 8);
         HoldSwipe(player);
     }},
    {UIType::GameplayUI, "gameplay-prices",
     [](Player& player) {
         // With no free boosters left, the buttons show their prices instead of a count.
         GiveBoosters(0);
         ReachMidLevel(player, 1987);
         UserProfile::Instance()->AddBeeTime(5000);
         UIWrapper::GetGameplayUI()->ShowBeeButton();
     }},
    {UIType::GameplayUI, "gameplay-bullseye",
     [](Player& player) {
         GiveBoosters(12);
         ReachMidLevel(player, 57);
         player.Tap("Bullseye");
     }},
    {UIType::GameplayUI, "gameplay-firecracker",
     [](Player& player) {
         GiveBoosters(2);
         ReachMidLevel(player, 57);
         player.Tap("Firecracker");
     }},
    {UIType::None, "gameplay-bonus-words",
     [](Player& player) {
         ReachMidLevel(player, 1987);
         player.Tap("BonusWords");
     }},
    {UIType::None, "gameplay-bonus-words-none",
     [](Player& player) {
         // Enters the level without ReachMidLevel, so no bonus word has been swiped and the list
         // is empty.
         EnterLevel(player, 57);
         player.Tap("BonusWords");
     }},
    {UIType::None, "gameplay-bonus-words-log",
     [](Player& player) {
         // These words go into the profile's log before the level starts, so that the list for all
         // levels holds more than the words ReachMidLevel swipes here.
         for (const char* word : {"WOMBAT", "MAMMOTHS", "OWL", "NEWT", "HERON", "MARMOT", "YAK"})
             UserProfile::Instance()->LogFoundBonusWord(1, word);
         ReachMidLevel(player, 57);
         player.Tap("BonusWords");
         player.Tap("All levels");
     }},
    {UIType::TopNotify, "gameplay-notice",
     [](Player& player) {
         EnterLevel(player, 300);
         UIWrapper::ShowTopNotify(NotifContent::No3Letters);
     }},
    {UIType::TopNotify, "gameplay-ad-break",
     [](Player& player) {
         EnterLevel(player, 30);
         UIWrapper::ShowTopNotify(NotifContent::AdsBreak);
     }},

    {UIType::PanelTutorial, "tutorial-who", Step(1, TutBasicControl)},
    {UIType::PanelTutorial, "tutorial-how",
     [](Player& player) {
         // Step returns a function, which is called at once with the player. Swiping the word the
         // first lesson asks for then moves the tutorial on to its next panel.
         Step(1, TutBasicControl)(player);
         player.Swipe("WHO");
     }},
    {UIType::PanelTutorial, "tutorial-shuffle-and-hint", Step(3, TutShuffleAndHint)},
    {UIType::PanelTutorial, "tutorial-bonus-word",
     Step(4, TutBonusWords, &TutorialManager::SetupTutorialStep3_BonusWord)},
    {UIType::PanelTutorial, "tutorial-challenge-word", Step(10, TutChallengeWord)},
    {UIType::PanelTutorial, "tutorial-shop", Step(11, TutShopRemoveAds, &TutorialManager::SetupTutorialStep5_Shop)},
    {UIType::PanelTutorial, "tutorial-bullseye", Step(21, TutBullseye, &TutorialManager::SetupTutorialStep6_Bullseye)},
    {UIType::PanelTutorial, "tutorial-firecracker", Step(33, TutFirecracker)},
    {UIType::PanelTutorial, "tutorial-bees", Step(49, TutBee)},
    // At level 13 the game asks the system whether it may track the player, through the popup queue; where the system
    // has no such question, the flow ends as it starts, and the level goes on.
    {UIType::None, "tutorial-tracking",
     [](Player& player) {
         EnterLevel(player, TutorialManager::StageSoftPermissionTracking);
         player.GetDevice().Wait(1.2f);
     }},
    // On the home screen, once level 12 is won: it points at the daily button.
    {UIType::PanelTutorial, "tutorial-daily-start",
     [](Player& player) {
         ReachLevel(player, TutorialManager::StageUnlockDailyChallenge);
         // Getting to this level may already have marked the lesson as done, so the mark is
         // removed before the lesson is asked for.
         Preferences::DeleteKey(TutDailyStart);
         TutorialManager::Instance()->SetupTutorialDaily1();
         player.GetDevice().Wait(1.2f);
     }},
};

} // namespace
} // namespace quorvel
