#pragma once

#include "support/driver/Player.h"

namespace quorvel {

/// Once the home screen is up, becomes one who has come that far and has seen every tutorial and offer on the way: a
/// save at that level, without the levels before it.
void ReachLevel(Player& player, int level);
/// Marks team play's lessons as seen, once the team has signed in.
void SeeTeamLessons(Player& player);
/// When the team button's lesson is up (it comes by itself on the home screen once level 60 is reached), takes it as
/// learnt without giving it: for a test of something else that wins levels past it.
void PassTeamLesson(Player& player);
/// The team button's lesson is up.
bool IsTeamLessonShown();

/// Marks the intro of the weekly event that is on now as seen, so that it does not open by itself over the home screen,
/// and the lesson of the block event's first gift, whose hint would otherwise hold the player to the event's button.
void SeeWeeklyEventIntro();
/// When the decoration store's gift or lesson is up (they come by themselves once level 51 is won), takes the lesson as
/// learnt without giving it, and waits until it has gone: for a test of something else that wins levels past it.
void PassDecorationLesson(Player& player);
/// Marks the decoration store's gift and lesson, and the leaderboards' lesson, as taken, as a player who reached
/// `level` has done.
void SeeDecorationLessons(int level);
/// Marks today's login reward as collected, so that its calendar does not come up over what a test does next; it comes
/// again on a later day.
void SeeTodaysReward();
/// When the calendar of the day's login reward is up (it comes a moment after the home screen), takes the reward as
/// collected without paying it, and waits until the calendar has gone: for a test that counts its own coins.
void PassDailyReward(Player& player);

/// On a reward popup, with no ad to be had: taps WatchAd, sees Collect go while the ad is awaited and the problem said
/// once the wait is over, then taps OK and Collect.
void WatchNoAdAndCollect(Player& player);

/// From the home screen, reaches the level and starts it, declining a timed offer that comes with its start. Returns
/// once the level takes a swipe.
void EnterLevel(Player& player, int level);

} // namespace quorvel
