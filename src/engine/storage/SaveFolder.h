#pragma once

#include "engine/core/Result.h"
#include "engine/storage/Disk.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

struct CommitPlan;

/// The safe writer: files that change together or not at all, whatever fails and whenever the process dies.
///
/// New content is first staged beside its file as NAME.new. One file then takes its place by renames alone. Several
/// are first listed in a journal, whose appearance is the moment of commitment: before it the staged files mean
/// nothing; after it, whoever opens the folder next finishes the work.
///
/// Read, Exists, MakeFolderFor and TakeWarnings may be called on one thread while Commit runs on another, for names
/// that the commit does not change: they never wait for its writing.
class SaveFolder {
public:
    /// The new content by name; nothing for a file to delete.
    using Changes = std::map<std::string, std::optional<std::string>, std::less<>>;
    using Accept = std::function<bool(std::string_view bytes)>;

    /// Finishes an interrupted commit; throws std::runtime_error when it cannot.
    explicit SaveFolder(std::filesystem::path root, Disk& disk = Disk::Real());

    /// False for a name that could leave the folder or be taken for one of the writer's own files. The other
    /// functions must be given valid names.
    static bool IsValidName(std::string_view name);

    /// Files that already have that content are left alone.
    Status Commit(Changes changes);

    /// See Saves::Read.
    bool Read(std::string_view name, const Accept& accept);
    bool Exists(std::string_view name) const;
    /// Makes the folder that will hold the file, with any folders above it.
    Status MakeFolderFor(std::string_view name);

    /// What was set aside since the last call, one line for the log each.
    std::vector<std::string> TakeWarnings();

private:
    using Path = std::filesystem::path;

    bool IsUnchanged(std::string_view name, const std::optional<std::string>& bytes) const;
    CommitPlan Stage(const Changes& changes);
    void WriteStaged(const Path& file, std::string_view bytes);
    void Apply(const CommitPlan& plan);
    void FinishJournal();

    bool TryFile(const Path& file, const Accept& accept);
    /// With stateMutex held.
    void SetAside(const Path& file);
    void MakeFolders(const Path& folder);

    void MakeFolder(const Path& folder);
    void SyncFolder(const Path& folder);
    void SyncFoldersOf(const CommitPlan& plan);
    void Rename(const Path& from, const Path& to);
    void RemoveIfPresent(const Path& file);

    Path root;
    Disk& disk;
    /// Held over the three fields below, and while a damaged file is set aside; never over a wait for the disk.
    mutable std::mutex stateMutex;
    /// Held while folders are made.
    std::mutex foldersMutex;
    /// What a journal has promised and the files may not show yet.
    Changes promised;
    /// Damaged files that could not be moved out of harm's way yet.
    std::set<Path> toSetAside;
    std::vector<std::string> warnings;
};

} // namespace quorvel
