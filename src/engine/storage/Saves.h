#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// The files of the data folder. Names are relative to it; one that could leave it is refused.
namespace quorvel::Saves {

/// Replaces a file so that a crash leaves the old content or the new, and keeps the old as its backup. Inside a save
/// step, the write becomes part of that checkpoint; elsewhere it is a checkpoint of its own. Either way the writer
/// commits it later, and logs a failure then: the answer only refuses a name or a missing folder. Reads see it at once.
Status Write(std::string_view name, std::string_view bytes);

/// Hands the file's bytes to `accept`, which parses them into a scratch value and says whether they are sound. A file
/// that it rejects is set aside, never overwritten, and the backup is tried. False when nothing sound was found.
bool Read(std::string_view name, const std::function<bool(std::string_view bytes)>& accept);

bool Exists(std::string_view name);

/// Makes the folder that a file of that name goes in, with any folders above it, at once. Writing the file needs
/// none of this: the writer makes its folders as it commits it.
Status MakeFolderFor(std::string_view name);

/// Deletes the backup too.
void Delete(std::string_view name);

/// Whoever owns saved state puts it into the preferences or its file here. Steps run in the order they were added.
void AddStep(const Lifetime& owner, Action step);

/// Runs the save steps, which capture their state now, and hands every file that changed to the writer, which commits
/// them all or none on its own thread, after the checkpoints before. A failure is logged and the last good save stays;
/// the next checkpoint carries what failed. The engine does this after the pause and quit hooks, and then waits for the
/// writing to finish.
Status Checkpoint();

/// Names a checkpoint, counted from 1.
using Ticket = std::uint64_t;
/// The checkpoint that will hold what is in memory now: the one asked for, or under way, or else the last one made.
Ticket Current();
/// Whether the writer is done with that checkpoint: written, or failed and logged. What is shown as won or paid waits
/// for this: `WaitUntil{[saved = Saves::Current()] { return Saves::IsWritten(saved); }}`.
bool IsWritten(Ticket checkpoint);

/// A checkpoint at the end of this frame, when the payment that asked for it and its "claimed" mark are both made.
void RequestCheckpoint();

/// While one lives, a requested checkpoint waits: for a grant that is made over several frames, so that no save holds
/// part of it. Pause and quit save all the same, so its holder finishes the grant in their hooks.
class CheckpointHold {
public:
    CheckpointHold();
    ~CheckpointHold();
    CheckpointHold(const CheckpointHold&) = delete;
    CheckpointHold& operator=(const CheckpointHold&) = delete;
};

} // namespace quorvel::Saves
