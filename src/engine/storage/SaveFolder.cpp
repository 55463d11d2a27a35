/*
 * Commit stages new bytes beside their targets, and Apply moves them into place by renames. With
 * two or more changes, a journal is written between those steps and FinishJournal carries it out,
 * either at once, at the next Commit or when the folder is next opened. From just after the
 * journal appears until its removal is synced, `promised` holds the changes in memory, and Read
 * and Exists answer from it before they look at the files.
 */
#include "engine/storage/SaveFolder.h"

#include "engine/core/Log.h"
#include "engine/data/Record.h"
#include "engine/storage/Files.h"
#include "engine/text/Utf8.h"

#include <fcntl.h>
#include <fmt/format.h>

#include <algorithm>

namespace quorvel {

/// The content of the journal.
struct CommitPlan {
    std::vector<std::string> Replace;
    std::vector<std::string> Delete;
};
QUORVEL_RECORD(CommitPlan, Replace, Delete)

namespace {

using Path = std::filesystem::path;

constexpr std::string_view JournalName = ".journal";
constexpr std::string_view StagedSuffix = ".new";
constexpr std::string_view BackupSuffix = ".bak";
constexpr std::string_view DamagedMark = ".damaged-";

Path Staged(Path file)
{
    return file += StagedSuffix;
}

Path Backup(Path file)
{
    return file += BackupSuffix;
}

/// What cannot be looked at counts as present, so that the call that needs it fails instead of being skipped.
bool IsPresent(const Path& file)
{
    // An error other than absence gives file_type::none and so counts as present, as does a link
    // whose target is gone.
    std::error_code ignored;
    return symlink_status(file, ignored).type() != std::filesystem::file_type::not_found;
}

std::optional<CommitPlan> ParsePlan(std::string_view text)
{
    // A journal read from disk decides what is renamed and deleted, so one bad name rejects the
    // whole plan.
    const auto plan = FromJson<CommitPlan>(text);
    const auto areValid = [](const auto& names) { return std::ranges::all_of(names, SaveFolder::IsValidName); };
    return plan && areValid(plan->Replace) && areValid(plan->Delete) ? std::optional(*plan) : std::nullopt;
}

} // namespace

SaveFolder::SaveFolder(Path root, Disk& disk) : root(std::move(root)), disk(disk)
{
    if (IsPresent(this->root / JournalName))
        FinishJournal();
}

bool SaveFolder::IsValidName(std::string_view name)
{
    // "a.json.new" is refused because "a.json" is staged there, and the leading dot keeps
    // ".journal" out.
    const bool isOurs = name.starts_with('.') || name.ends_with(StagedSuffix) || name.ends_with(BackupSuffix) ||
                        name.find(DamagedMark) != std::string_view::npos;
    // The journal is JSON, which can only name a file in UTF-8.
    return StaysInsideFolder(name) && !isOurs && EncodeUtf8(DecodeUtf8(name)) == name;
}

Status SaveFolder::Commit(Changes changes)
{
    try {
        bool isPromising = false;
        {
            const std::scoped_lock lock(stateMutex);
            isPromising = !promised.empty();
            // An entry is erased only after its move has succeeded. If one throws, the commit ends
            // here, since Apply could otherwise rename a damaged file over a good backup.
            for (; !toSetAside.empty(); toSetAside.erase(toSetAside.begin()))
                SetAside(*toSetAside.begin());
        }
        // An earlier commit failed after its journal appeared. It is finished before anything is
        // staged, or its plan would move the new staged files as if they were its own.
        if (isPromising)
            FinishJournal();

        // Dropping equal content also keeps the backup one state behind: writing the same bytes
        // twice would make both copies alike.
        std::erase_if(changes, [&](const auto& change) { return IsUnchanged(change.first, change.second); });
        const CommitPlan plan = Stage(changes);
        if (changes.size() <= 1) {
            Apply(plan);
            return {};
        }
        // The staged names must be durable before the journal is. Apply takes a missing staged
        // file for one already moved, so a name lost in a power cut would be skipped.
        SyncFoldersOf(plan);
        WriteStaged(root / JournalName, ToJson(plan));
        Rename(Staged(root / JournalName), root / JournalName);
        {
            const std::scoped_lock lock(stateMutex);
            // From here reads get the new content, though no file has moved yet. If FinishJournal
            // throws, this stays set for the next Commit.
            promised = std::move(changes);
        }
        FinishJournal();
        return {};
    } catch (const std::runtime_error& error) {
        return Error{error.what()};
    }
}

bool SaveFolder::IsUnchanged(std::string_view name, const std::optional<std::string>& bytes) const
{
    // Exists also counts a lone backup, so deleting a name of which only that remains is still a
    // change.
    if (!bytes)
        return !Exists(name);
    const auto current = ReadFile(root / name);
    return current && *current == *bytes;
}

CommitPlan SaveFolder::Stage(const Changes& changes)
{
    CommitPlan plan;
    for (const auto& [name, bytes] : changes) {
        if (bytes)
            WriteStaged(root / name, *bytes);
        (bytes ? plan.Replace : plan.Delete).push_back(name);
    }
    return plan;
}

void SaveFolder::WriteStaged(const Path& file, std::string_view bytes)
{
    MakeFolders(file.parent_path());
    // O_TRUNC clears what an interrupted commit left under this name.
    OpenFile staged(disk, Staged(file), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    staged.WriteAll(bytes);
    staged.SyncAndClose();
}

// Safe to repeat from any point. Between the two renames only the backup exists, and a read falls back on it.
void SaveFolder::Apply(const CommitPlan& plan)
{
    for (const std::string& name : plan.Replace) {
        const Path file = root / name;
        if (!IsPresent(Staged(file)))
            continue;
        // On a repeat after the first rename the file is gone, so the backup, which then holds the
        // old state, is not replaced.
        if (IsPresent(file))
            Rename(file, Backup(file));
        Rename(Staged(file), file);
    }
    for (const std::string& name : plan.Delete) {
        // The backup first: left behind alone, it would bring an older state back.
        RemoveIfPresent(Backup(root / name));
        RemoveIfPresent(root / name);
    }
    SyncFoldersOf(plan);
}

void SaveFolder::FinishJournal()
{
    const Path journal = root / JournalName;
    if (IsPresent(journal)) {
        // The journal's own name must be durable before the first file moves, or a power cut could
        // keep some renames and lose the list of the rest.
        SyncFolder(root);
        if (const auto plan = ParsePlan(*ReadFile(journal)))
            Apply(*plan);
        else {
            const std::scoped_lock lock(stateMutex);
            SetAside(journal);
        }
        RemoveIfPresent(journal);
    }
    // A journal that came back after a power cut would commit whatever had been staged since.
    SyncFolder(root);
    const std::scoped_lock lock(stateMutex);
    promised.clear();
}

bool SaveFolder::Read(std::string_view name, const Accept& accept)
{
    // The outer optional says whether the name is promised; the inner one is empty for a deletion.
    // The bytes are copied so that `accept` runs without the mutex.
    std::optional<std::optional<std::string>> promisedBytes;
    if (const std::scoped_lock lock(stateMutex); promised.contains(name))
        promisedBytes = promised.find(name)->second;
    if (promisedBytes)
        return *promisedBytes && accept(**promisedBytes);
    return TryFile(root / name, accept) || TryFile(Backup(root / name), accept);
}

bool SaveFolder::Exists(std::string_view name) const
{
    if (const std::scoped_lock lock(stateMutex); promised.contains(name))
        return promised.find(name)->second.has_value();
    return IsPresent(root / name) || IsPresent(Backup(root / name));
}

std::vector<std::string> SaveFolder::TakeWarnings()
{
    const std::scoped_lock lock(stateMutex);
    return std::exchange(warnings, {});
}

Status SaveFolder::MakeFolderFor(std::string_view name)
{
    try {
        MakeFolders((root / name).parent_path());
        return {};
    } catch (const std::runtime_error& error) {
        return Error{error.what()};
    }
}

bool SaveFolder::TryFile(const Path& file, const Accept& accept)
{
    if (!IsPresent(file))
        return false;
    if (const auto bytes = ReadFile(file); bytes && accept(*bytes))
        return true;
    const std::scoped_lock lock(stateMutex);
    try {
        SetAside(file);
    } catch (const std::system_error& error) {
        Log::Error(error.what());
        toSetAside.insert(file);
    }
    return false;
}

void SaveFolder::SetAside(const Path& file)
{
    if (!IsPresent(file))
        return;
    const auto numbered = [&](int number) { return fmt::format("{}{}{}", file.string(), DamagedMark, number); };
    // With a.json.damaged-1 there, the next becomes a.json.damaged-2, so the earlier one is kept.
    int number = 1;
    for (std::error_code ignored; std::filesystem::exists(numbered(number), ignored);)
        ++number;
    Rename(file, numbered(number));
    warnings.push_back("A damaged file was set aside as " + numbered(number));
}

void SaveFolder::MakeFolders(const Path& folder)
{
    if (folder.empty() || IsPresent(folder))
        return;
    // Both threads may want the same folder. MakeFolder looks again under the lock, so the second
    // one finds it made.
    const std::scoped_lock lock(foldersMutex);
    MakeFolder(folder);
}

void SaveFolder::MakeFolder(const Path& folder)
{
    if (folder.empty() || IsPresent(folder))
        return;
    MakeFolder(folder.parent_path());
    CheckSystemCall(disk.MakeFolder(folder), "make", folder);
    // Syncing the parent makes the new entry durable. ".." also works for a relative path such as
    // "saves", whose parent_path() is empty.
    SyncFolder(folder / "..");
}

void SaveFolder::SyncFolder(const Path& folder)
{
    OpenFile(disk, folder, O_RDONLY | O_DIRECTORY).SyncAndClose();
}

void SaveFolder::SyncFoldersOf(const CommitPlan& plan)
{
    std::set<Path> folders;
    for (const auto* names : {&plan.Replace, &plan.Delete}) {
        for (const std::string& name : *names)
            folders.insert((root / name).parent_path());
    }
    for (const Path& folder : folders) {
        if (IsPresent(folder))
            SyncFolder(folder);
    }
}

void SaveFolder::Rename(const Path& from, const Path& to)
{
    CheckSystemCall(disk.Rename(from, to), "rename", from);
}

void SaveFolder::RemoveIfPresent(const Path& file)
{
    if (IsPresent(file))
        CheckSystemCall(disk.Remove(file), "delete", file);
}

} // namespace quorvel
