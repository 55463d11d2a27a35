#pragma once

#include "support/driver/Player.h"

#include <chrono>

namespace quorvel {

// A player of the live competitions on a server: what comes of them comes in real time, with the server's answers.

/// Closes the word race's introduction, which opens once the race's pictures have come from the server.
void CloseTheRaceIntroduction(Player& player, std::chrono::seconds within = std::chrono::seconds(30));

/// From the race's introduction, closes it and joins the race; returns once the server has let the player in.
void JoinTheRace(Player& player, std::chrono::seconds within = std::chrono::seconds(30));

/// From the home screen, opens the race's result; returns once it shows, with the places that the server ranked.
void OpenTheRaceResult(Player& player, std::chrono::seconds within = std::chrono::seconds(30));

/// Returns once the day's holiday offer is known and its pictures are in.
void WaitForTheHolidayPictures(Player& player);

} // namespace quorvel
