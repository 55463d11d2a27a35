#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel::server {

/// What one player may keep on the server, so that no player can fill its disk or make everyone's writes slow. Each is
/// a setting of `quorvel-server serve`; the defaults hold a real game with room to spare (docs/backend.md lists them).
/// A write beyond a bound is refused with what was exceeded, and changes nothing.
struct Bounds {
    /// A record of the realtime tree, as JSON text: `users/<id>`, `groups/<gid>`, a message of `messages/<gid>`.
    std::size_t userRecordBytes = 32 * 1024;
    std::size_t teamRecordBytes = 64 * 1024;
    std::size_t messageBytes = 1024;
    /// The children of a node inside a record that a push adds to.
    std::size_t pushListChildren = 50;
    /// A player's user data: its keys, and their keys and values together, in bytes.
    std::size_t userDataKeys = 64;
    std::size_t userDataBytes = 256 * 1024;
    /// The backend groups that one player makes in a day of the server's calendar.
    std::int64_t groupsMadePerDay = 5;
    /// The bytes of the realtime tree's records that one player's writes may write, in KiB: as many at once, then so
    /// many a second. A write writes its records whole, so that one player writing into a large record as fast as they
    /// may would otherwise take the writer's time from everyone else.
    std::size_t treeWriteKiB = 4096;
    std::size_t treeWriteKiBPerSecond = 250;
};

} // namespace quorvel::server
