#pragma once

#include "platform/RealtimeDatabase.h"

#include <filesystem>
#include <memory>
#include <optional>

struct sqlite3;

namespace quorvel {

/// Serves "dict/<word>", an array of the word's numbered meanings, from a file that it opens on the first read. Like
/// the real thing, it fails while the network is unreachable.
class LocalRealtimeDatabase : public RealtimeDatabase {
public:
    /// Reads the resource "meanings.sqlite".
    LocalRealtimeDatabase();
    explicit LocalRealtimeDatabase(std::optional<std::filesystem::path> meaningsFile);

    void ReadOnce(const Lifetime& owner, const std::string& path, Reply reply) override;

private:
    Result<Json> Read(std::string_view path);
    Result<Json> ReadMeanings(std::string_view word);
    Status Connect();
    Error LastError() const;

    std::optional<std::filesystem::path> meaningsFile;
    std::shared_ptr<sqlite3> connection;
};

} // namespace quorvel
