#pragma once

#include <filesystem>

namespace quorvel {
class Disk;
}

/// The engine's own side of Saves, Preferences and the log file.
namespace quorvel::Storage {

/// Takes the data folder, starts the log in it and loads the preferences. Throws std::runtime_error, with one line
/// for the player, when the folder cannot be had.
void Open(const std::filesystem::path& folder, bool logToTerminal, Disk& disk);

/// From here on nothing is saved. The log goes on until the run is torn down.
void Close();

void RunRequestedCheckpoint();

void LoadPreferences();
void WritePreferences();

} // namespace quorvel::Storage
