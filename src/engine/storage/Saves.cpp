/*
 * Serves Saves and Storage from one SaveState per run. Writes made while Checkpoint runs the steps
 * gather in `pending` and are handed over together under one number; a write outside the steps
 * normally goes to the writer at once under its own. Reads try the newest content first:
 * `pending`, then what the writer has waiting, then the folder. The writer's thread posts
 * TakeWritingReport, which raises `written` for IsWritten to compare tickets with.
 */
#include "engine/storage/Saves.h"

#include "engine/core/Event.h"
#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PerRun.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/LogFile.h"
#include "engine/storage/SaveWriter.h"
#include "engine/storage/Storage.h"

namespace quorvel {
namespace {

// Members are destroyed in reverse order, so the writer's thread is joined before the log and the
// folder lock go.
struct SaveState {
    std::optional<FolderLock> lock;
    std::optional<LogFile> log;
    std::optional<SaveWriter> writer;

    Event<> steps;
    /// What the steps wrote. It outlives a checkpoint whose step fails, so that the next one carries it; what fails on
    /// the disk, the writer carries.
    SaveFolder::Changes pending;
    bool inSteps = false;
    bool stepFailed = false;
    bool checkpointRequested = false;
    int holds = 0;
    /// The checkpoints handed to the writer, and those that it has written since.
    SaveWriter::Number made = 0;
    SaveWriter::Number written = 0;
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

/// The open data folder's writer, if there is one and the name is fit for a save in it.
SaveWriter* WriterFor(std::string_view name)
{
    std::optional<SaveWriter>& writer = State().writer;
    return writer && SaveFolder::IsValidName(name) ? &*writer : nullptr;
}

/// Hands what waits over to the writer, as the next checkpoint.
void HandOver()
{
    SaveState& state = State();
    state.writer->Queue(std::exchange(state.pending, {}), ++state.made);
}

Status Change(std::string_view name, std::optional<std::string> bytes)
{
    SaveState& state = State();
    if (!WriterFor(name))
        return Failure(state.writer ? "This is no name for a save: " + std::string(name) : "No data folder is open");

    // A file that waits with others must not get ahead of them.
    if (state.inSteps || state.pending.contains(name)) {
        // After a failed step left "a" and "b" here, writing "a" outside a step runs a full
        // checkpoint that carries both, while writing "c" goes alone.
        state.pending.insert_or_assign(std::string(name), std::move(bytes));
        return state.inSteps ? Status{} : Saves::Checkpoint();
    }
    // Alone: what a failed step left waiting goes only with a checkpoint that finishes.
    state.writer->Queue({{std::string(name), std::move(bytes)}}, ++state.made);
    return {};
}

} // namespace

void Storage::Open(const std::filesystem::path& folder, bool logToTerminal, Disk& disk)
{
    SaveState& state = State();
    state.lock.emplace(folder);
    state.log.emplace(folder / "quorvel.log", logToTerminal, disk);
    // The callback runs on the writer's thread with its mutex held, so it posts: TakeReport,
    // called directly, would lock that mutex again.
    state.writer.emplace(folder, disk, [] { PostFromAnyThread(Storage::TakeWritingReport); });
    LoadPreferences();
}

void Storage::Close()
{
    // Destroying the writer abandons it; later writes are refused because WriterFor finds none.
    State().writer.reset();
}

void Storage::FinishWriting()
{
    if (SaveState& state = State(); state.writer) {
        state.writer->Finish();
        // Taken at once, because the posted report may not have run yet and IsWritten would still
        // say no.
        TakeWritingReport();
    }
}

bool Storage::IsWriting()
{
    return State().writer && State().writer->IsBusy();
}

void Storage::TakeWritingReport()
{
    SaveState& state = State();
    // A report posted before Close may arrive after it.
    if (!state.writer)
        return;
    SaveWriter::Report report = state.writer->TakeReport();
    for (const std::string& warning : report.warnings)
        Log::Warning(warning);
    for (const std::string& error : report.errors)
        std::ignore = Failure(error);
    // A newly opened writer reports 0 until its first commit, which must not lower the count.
    state.written = std::max(state.written, report.writtenThrough);
}

void Storage::RunRequestedCheckpoint()
{
    // While a hold lives the request stays set, and a call after the last hold ends serves it.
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
    SaveWriter* writer = WriterFor(name);
    if (!writer)
        return false;
    // An empty inner value is a waiting deletion. Waiting bytes that `accept` rejects give false
    // too, without a try at the older file or its backup.
    if (const auto waiting = writer->Waiting(name))
        return *waiting && accept(**waiting);
    return writer->Read(name, accept);
}

bool Saves::Exists(std::string_view name)
{
    SaveState& state = State();
    if (const auto found = state.pending.find(name); found != state.pending.end())
        return found->second.has_value();
    SaveWriter* writer = WriterFor(name);
    if (!writer)
        return false;
    if (const auto waiting = writer->Waiting(name))
        return waiting->has_value();
    return writer->Exists(name);
}

Status Saves::MakeFolderFor(std::string_view name)
{
    SaveWriter* writer = WriterFor(name);
    if (!writer)
        return Failure(State().writer ? "This is no name for a save: " + std::string(name) : "No data folder is open");
    if (const Status made = writer->MakeFolderFor(name); !made)
        return Failure(made.Message());
    return {};
}

void Saves::AddStep(const Lifetime& owner, Action step)
{
    State().steps.Add(owner, [step = std::move(step)] {
        try {
            step();
        } catch (...) {
            // Caught here so that the steps after this one still run; the flag makes Checkpoint
            // fail afterwards.
            State().stepFailed = true;
            Faults::ReportCurrent();
        }
    });
}

Status Saves::Checkpoint()
{
    SaveState& state = State();
    if (!state.writer)
        return Failure("No data folder is open");
    if (state.inSteps)
        return {};

    state.inSteps = true;
    state.stepFailed = false;
    state.steps();
    // Called with `inSteps` still set, so that what it writes through Saves joins the steps'
    // batch.
    Storage::WritePreferences();
    state.inSteps = false;
    state.checkpointRequested = false;
    if (state.stepFailed) {
        // Nothing is written, and whoever waits for this checkpoint waits no longer.
        state.writer->Queue({}, ++state.made);
        return Failure("A save step did not finish");
    }
    HandOver();
    return {};
}

Saves::Ticket Saves::Current()
{
    const SaveState& state = State();
    const bool isComing = state.inSteps || state.checkpointRequested || !state.pending.empty();
    // With 4 made, this gives 4 when nothing is coming, and 5 when a checkpoint is running or
    // requested, or a failed step left files waiting.
    return state.made + (isComing ? 1 : 0);
}

bool Saves::IsWritten(Ticket checkpoint)
{
    // Ticket 0, given before any checkpoint is made, counts as written.
    return State().written >= checkpoint;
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
