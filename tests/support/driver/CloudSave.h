#pragma once

#include "backend/BackendManager.h"
#include "backend/cloud/CloudRecords.h"
#include "game/hubs/GameEvents.h"
#include "support/driver/Player.h"

#include <optional>
#include <string>

namespace quorvel {

// A player of the cloud save: signing in on the desktop, the comparison of two progresses, and what the account that
// the game serves holds.

/// Waits until the game is logged in and its first check of the cloud's progress is done, and past the start-up screen.
void WaitForCloudCheck(Player& player);

/// Opens the sign-in form and fills in the name and the password.
void FillInSignIn(Player& player, std::string_view name, std::string_view password);

/// Opens the sign-in form and signs in, or creates the account first when `create`.
void SignIn(Player& player, bool create, std::string_view name = "ada.lovelace",
            std::string_view password = "analytical engine");

/// After the start, signs in to an account that holds progress and waits for the comparison; the cloud's side of it.
CloudRecords CompareWithCloud(Player& player);

/// What the account holds under `key`: nothing when it holds none. A failed read fails the test.
std::optional<std::string> ReadCloud(Player& player, const std::string& key);

/// A trip to the background, which sends the progress up, and a second for its answer.
void GoToTheBackgroundAndBack(Device& device);

/// Whether a read of the account is answered now.
bool CloudAnswers(Player& player);

/// The account's "GameClassic", as the game reads it; a record of zeros, and a failure, when it holds none.
QCMainData CloudClassic(Player& player);

/// While the comparison is open, a trip to the background and a whole upload period send nothing of this device over
/// the account's progress, which is still that of PlayWellIntoTheGame.
void ExpectNothingGoesUpWhileComparing(Player& player);

/// Keeps the account's progress, that of PlayWellIntoTheGame, in the comparison, and expects the device to have it once
/// it is applied.
void KeepTheServersProgress(Player& player);

/// A player well into the game: level 40, 900 coins and 7 hints, signed in to a new account and saved to the cloud as
/// the game goes to the background. Starts right after a launch; returns the account's player id.
std::string PlayWellIntoTheGame(Player& player);

} // namespace quorvel
