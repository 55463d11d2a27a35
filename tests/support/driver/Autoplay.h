#pragma once

#include "support/driver/Player.h"

namespace quorvel {

class GameCore;

// A player who knows the answers, and otherwise acts like any other.

/// From any screen, wins the next `count` classic levels, answering whatever pops up. Stops at the Next button, or
/// at a first-time pointer that holds the player to another.
void PlayLevels(Player& player, int count);

/// Wins the daily puzzle of today and of each of the next `days - 1` days, moving the calendar on a day after each.
/// Starts from any screen, and leaves wherever the last win leads. Returns the puzzles won.
int PlayDailies(Player& player, int days);

/// From the level-complete screen, once the daily puzzle is unlocked, goes home and wins the first daily puzzle through
/// its lesson, and leaves it by "Continue".
void PlayTheFirstDailyPuzzle(Player& player);

/// The word that a tutorial step asks for, else the first of the running level that is not found; empty when all are.
std::string NextWord(const GameCore& core);

/// Wins the level that is on screen, classic or daily. Returns as its last word is found.
void SolveLevel(Player& player);
/// One answer to what came up by itself.
struct Answer {
    /// The name of what was pressed, or what it was: "the button that a pointer shows".
    std::string Name;
    /// Where it was tapped, in the world; none for the word that a lesson asks for, which is swiped.
    std::optional<Vec2> Point;
    /// Since the settling began, in real seconds of the game's clock.
    double Seconds = 0;
};

/// Answers whatever came up by itself (popups, the queue's flows, an ad, a pointer) until the screen in front is free,
/// and gives the names that it pressed, in order.
std::vector<std::string> Settle(Player& player);
/// As Settle, with where and when each answer was given, so that the same answers can be given in a real window.
std::vector<Answer> SettleAnswers(Player& player);
/// The names of the buttons that lead out of whatever comes up by itself, in the order that a player would choose them.
std::span<const char* const> AnswerNames();
/// Whether nothing that comes by itself covers the screen in front, and nothing is queued to come.
bool IsScreenFree();

/// Declines the timed offer that the start of a classic level may bring, when one shows.
void DeclineOffer(Player& player);
/// Collects the day's login reward, if its calendar is up, and waits until it and its gift have gone.
void CollectDailyReward(Player& player);

} // namespace quorvel
