#pragma once

#include <filesystem>
#include <string_view>

namespace quorvel {

/// The system calls that saving is made of, with the system's own manners: -1 and `errno` on failure, and a write may
/// take fewer bytes than it was given. They are virtual so that a test can make each of them fail.
class Disk {
public:
    using Path = std::filesystem::path;

    static Disk& Real();
    virtual ~Disk() = default;

    /// What it creates is private to its owner.
    virtual int Open(const Path& path, int flags);
    virtual long Write(int descriptor, std::string_view bytes);
    virtual int Sync(int descriptor);
    virtual int Close(int descriptor);
    virtual int Rename(const Path& from, const Path& to);
    virtual int Remove(const Path& file);
    virtual int MakeFolder(const Path& folder);
};

/// An open file or folder. Whatever fails throws std::system_error, with the path in its message.
class OpenFile {
public:
    OpenFile(Disk& disk, Disk::Path path, int flags);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Descriptor() const { return descriptor; }

    void WriteAll(std::string_view bytes);
    /// Returns once the content has reached the disk.
    void SyncAndClose();

private:
    Disk& disk;
    Disk::Path path;
    int descriptor;
};

/// Throws std::system_error for a system call's -1: "Cannot <verb> <path>: <reason>".
void CheckSystemCall(long result, std::string_view verb, const Disk::Path& path);

} // namespace quorvel
