#include "engine/storage/Saves.h"

#include "engine/core/Event.h"
#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/LogFile.h"
#include "engine/storage/SaveFolder.h"
#include "engine/storage/Storage.h"

namespace quorvel {
namespace {

struct SaveState {
    std::optional<FolderLock> lock;
    std::optional<LogFile> log;
    std::optional<SaveFolder> folder;

    Event<> steps;
    /// What the steps wrote. It outlives a checkpoint that fails, so that the next one carries it.
    SaveFolder::Changes pending;
    bool inSteps = false;
    bool stepFailed = false;
    bool checkpointRequested = false;
    int holds = 0;
};

SaveState& State()
{
    return PerRun<SaveState>();
}

Status Failure(const std::string& reason)
{
    Log::Error("Saving failed. " + reason);
    return Error{reason};
}

/// The open data folder, if there is one and the name is fit for a save in it.
SaveFolder* FolderFor(std::string_view name)
{
    std::optional<SaveFolder>& folder = State().folder;
    return folder && SaveFolder::IsValidName(name) ? &*folder : nullptr;
}

Status CommitPending(SaveFolder& folder)
{
    SaveState& state = State();
    if (const Status committed = folder.Commit(state.pending); !committed)
        return Failure(committed.Message());
    state.pending.clear();
    return {};
}

Status Change(std::string_view name, std::optional<std::string> bytes)
{
    SaveState& state = State();
    SaveFolder* folder = FolderFor(name);
    if (!folder)
        return Failure(state.folder ? "This is no name for a save: " + std::string(name) : "No data folder is open");

    // A file that waits with others must not get ahead of them.
    if (state.inSteps || state.pending.contains(name)) {
        state.pending.insert_or_assign(std::string(name), std::move(bytes));
        return state.inSteps ? Status{} : Saves::Checkpoint();
    }
    const Status committed = folder->Commit({{std::string(name), std::move(bytes)}});
    return committed ? committed : Failure(committed.Message());
}

} // namespace

void Storage::Open(const std::filesystem::path& folder, bool logToTerminal, Disk& disk)
{
    SaveState& state = State();
    state.lock.emplace(folder);
    state.log.emplace(folder / "quorvel.log", logToTerminal, disk);
    state.folder.emplace(folder, disk);
    LoadPreferences();
}

void Storage::Close()
{
    State().folder.reset();
}

void Storage::RunRequestedCheckpoint()
{
    if (State().checkpointRequested && State().holds == 0)
        std::ignore = Saves::Checkpoint();
}

Status Saves::Write(std::string_view name, std::string_view bytes)
{
    return Change(name, std::string(bytes));
}

void Saves::Delete(std::string_view name)
{
    std::ignore = Change(name, std::nullopt);
}

bool Saves::Read(std::string_view name, const std::function<bool(std::string_view bytes)>& accept)
{
    SaveState& state = State();
    if (const auto found = state.pending.find(name); found != state.pending.end()) {
        const std::optional<std::string>& bytes = found->second;
        return bytes && accept(*bytes);
    }
    SaveFolder* folder = FolderFor(name);
    return folder && folder->Read(name, accept);
}

bool Saves::Exists(std::string_view name)
{
    SaveState& state = State();
    if (const auto found = state.pending.find(name); found != state.pending.end())
        return found->second.has_value();
    SaveFolder* folder = FolderFor(name);
    return folder && folder->Exists(name);
}

void Saves::AddStep(const Lifetime& owner, Action step)
{
    State().steps.Add(owner, [step = std::move(step)] {
        try {
            step();
        } catch (...) {
            State().stepFailed = true;
            Faults::ReportCurrent();
        }
    });
}

Status Saves::Checkpoint()
{
    SaveState& state = State();
    if (!state.folder)
        return Failure("No data folder is open");
    if (state.inSteps)
        return {};
    SaveFolder& folder = *state.folder;

    state.inSteps = true;
    state.stepFailed = false;
    state.steps();
    Storage::WritePreferences();
    state.inSteps = false;
    state.checkpointRequested = false;
    return state.stepFailed ? Failure("A save step did not finish") : CommitPending(folder);
}

void Saves::RequestCheckpoint()
{
    State().checkpointRequested = true;
}

Saves::CheckpointHold::CheckpointHold()
{
    ++State().holds;
}

Saves::CheckpointHold::~CheckpointHold()
{
    --State().holds;
}

} // namespace quorvel
