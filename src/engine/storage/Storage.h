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

/// From here on nothing is saved: a commit under way stops as a crash would stop it. The log goes on until the run is
/// torn down.
void Close();

void RunRequestedCheckpoint();
/// Waits until the writer has written every checkpoint handed to it, for pause and quit.
void FinishWriting();
/// Whether the writer has a checkpoint to write.
bool IsWriting();
/// What the writer has done, on the main thread: it logs the writer's lines and confirms its checkpoints.
void TakeWritingReport();

void LoadPreferences();
void WritePreferences();

} // namespace quorvel::Storage
