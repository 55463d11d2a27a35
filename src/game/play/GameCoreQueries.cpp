/*
 * Answers questions about levels, chapters, modes and the network, and passes tutorial requests on
 * to the board. The chapter queries all end in the overload that takes a level number. Replay,
 * mole mode and the tracking number go by gameMode and the profile's current level rather than by
 * the level on the board. RecordLetterShown stands apart, as it changes the running level.
 */
#include "game/GameSettings.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/HomeScreenPort.h"
#include "game/ports/NotificationPort.h"
#include "game/ports/ServicesPort.h"
#include "game/profile/UserProfile.h"
#include "game/wheel/BoxGenerator.h"
#include "game/wheel/SwipeInput.h"
#include "platform/Platform.h"

namespace quorvel {

LevelReader& GameCore::Levels() const
{
    return *levels;
}

UserProfile& GameCore::Profile() const
{
    return *profile;
}

ResultDisplay& GameCore::Board() const
{
    return *field.Board;
}

BoxGenerator& GameCore::Wheel() const
{
    return *field.Wheel;
}

SwipeInput& GameCore::Swipe() const
{
    return *field.Input;
}

int GameCore::GetHighestLevel() const
{
    return profile->HighestLevel();
}

int GameCore::GetHighestFinishedLevel() const
{
    return profile->HighestFinishedLevel();
}

int GameCore::GetCurrentChapter() const
{
    return GetCurrentChapter(profile->CurrentLevel());
}

int GameCore::GetCurrentChapter(int customLevel) const
{
    return levels->GetChapterOfLevel(customLevel);
}

int GameCore::GetHighestChapter() const
{
    return GetCurrentChapter(profile->HighestLevel());
}

bool GameCore::IsReplayLevel() const
{
    const int current = profile->CurrentLevel();
    // With a highest level of 40, level 12 is a replay and level 40 is not. The second half covers
    // the last level, which can be finished and still equal the highest.
    return gameMode == GameMode::Classic &&
           (current < profile->HighestLevel() || (IsFinishedLastedLv && current == levels->GetMaxLevel() - 1));
}

bool GameCore::IsMoleMode() const
{
    return Port<WeeklyEventPort>().IsAvailableForMoleGameplay() && gameMode == GameMode::Classic &&
           profile->CurrentLevel() >= profile->HighestLevel();
}

int GameCore::GetLevelTracking() const
{
    constexpr int DailyOffset = 100'000;
    if (gameMode == GameMode::Classic)
        return profile->CurrentLevel();
    // A running daily level keeps its own day, so its number does not change at midnight. A
    // Tracking of 250 gives 100250.
    return DailyOffset + (level.IsDaily() ? level.day : DayDailyChallenge()).Tracking;
}

void GameCore::RecordLetterShown(LetterInfo letter)
{
    level.Letter(letter.WordIndex, letter.CharIndex) = LetterState::Shown;
    // A crossing letter has a state in each of its two words. If letter 2 of word 0 crosses letter
    // 1 of word 3, both entries must become Shown, or the second word would still count it as
    // hidden.
    if (const auto other = Board().GetOtherCrossLetterInfo(letter.WordIndex, letter.CharIndex))
        level.Letter(other->WordIndex, other->CharIndex) = LetterState::Shown;
}

void GameCore::SetupTutorial(const std::string& word)
{
    Board().SetLayerTutorial(word);
}

void GameCore::ResetTutorial(const std::string& word)
{
    Board().ResetLayerTutorial(word);
}

void GameCore::SetupTutorialChallengeWord()
{
    Board().SetupTutorialChallengeWord();
}

void GameCore::ResetTutorialChallengeWord()
{
    Board().ResetLayerTutorialChallengeWord();
}

void GameCore::SetLayerButterFly()
{
    Board().SetLayerButterflyTutorial();
}

void GameCore::ResetLayerButterFly()
{
    Board().ResetLayerButterflyTutorial();
}

InternetState GameCore::GetInternetState()
{
    return Platform().reachability->IsReachable() ? InternetState::CONNECTED : InternetState::DISCONNECTED;
}

void GameCore::OnClaimedDailyReward()
{
    Port<NotificationPort>().RecheckNotifications();
}

void GameCore::SetBackKeyHome(bool isActive)
{
    Port<HomeScreenPort>().SetBackKeyHome(isActive);
}

void GameCore::CheckIDFAAfterATTFirstOpenGame() const
{
    if (profile->HighestLevel() >= 2 || !Port<ServicesPort>().IsReadyCloud())
        return;
    const std::string id = Port<ServicesPort>().AdvertisingIdentifier();
    // Both pieces have to occur, at whatever position; an id with just one of them is reported as
    // not limited.
    const bool isLimited = id.find("00000000") != std::string::npos && id.find("-0000-") != std::string::npos;
    ServiceE().SetUserProperty(GameSettings::UserProperty_LimitedAdTracking, isLimited ? "True" : "False");
}

} // namespace quorvel
