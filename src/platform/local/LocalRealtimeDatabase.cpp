/*
 * Answers reads of dictionary words from a read-only SQLite file. ReadOnce works out the result on
 * the spot and hands it to Answer; on the way, Read checks the network, and ReadMeanings connects
 * if needed and runs one query. A failed step ends the read with an Error, while a path or word
 * with nothing behind it gives an empty Json.
 */
#include "platform/local/LocalRealtimeDatabase.h"

#include "engine/storage/Resources.h"
#include "platform/Platform.h"

#include <sqlite3.h>

namespace quorvel {

LocalRealtimeDatabase::LocalRealtimeDatabase() : LocalRealtimeDatabase(Resources::Find("meanings.sqlite")) {}

LocalRealtimeDatabase::LocalRealtimeDatabase(std::optional<std::filesystem::path> meaningsFile)
    : meaningsFile(std::move(meaningsFile))
{}

void LocalRealtimeDatabase::ReadOnce(const Lifetime& owner, const std::string& path, Reply reply)
{
    Answer(owner, std::move(reply), Read(path));
}

Result<Json> LocalRealtimeDatabase::Read(std::string_view path)
{
    constexpr std::string_view Dictionary = "dict/";
    if (!Platform().reachability->IsReachable())
        return Error{"The database cannot be reached"};
    return path.starts_with(Dictionary) ? ReadMeanings(path.substr(Dictionary.size())) : Json{};
}

Result<Json> LocalRealtimeDatabase::ReadMeanings(std::string_view word)
{
    if (const Status connected = Connect(); !connected)
        return Error{connected.Message()};

    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v2(connection.get(), "SELECT text FROM meanings WHERE word = ? ORDER BY position", -1, &prepared,
                       nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> query(prepared, sqlite3_finalize);
    // SQLITE_STATIC makes SQLite keep the pointer without a copy, so word must outlive the
    // statement, as it does here. The length is passed because a string_view need not end in a
    // zero.
    if (!query || sqlite3_bind_text64(prepared, 1, word.data(), word.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        return LastError();

    Json::Array meanings;
    int status = 0;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
        if (const auto* text = sqlite3_column_text(prepared, 0))
            meanings.emplace_back(reinterpret_cast<const char*>(text));
    }
    if (status != SQLITE_DONE)
        return LastError();
    return meanings.empty() ? Json{} : Json(std::move(meanings));
}

Status LocalRealtimeDatabase::Connect()
{
    if (connection)
        return {};
    if (!meaningsFile)
        return Error{"The file of meanings is missing"};

    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(meaningsFile->c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand out a handle even when opening fails, so it is owned before the status is
    // looked at. LastError needs it for the message; dropping it afterwards lets the next read try
    // again.
    connection.reset(opened, sqlite3_close);
    if (status == SQLITE_OK)
        return {};
    Error error = LastError();
    connection.reset();
    return error;
}

Error LocalRealtimeDatabase::LastError() const
{
    return {std::string("Cannot read the meanings: ") + sqlite3_errmsg(connection.get())};
}

} // namespace quorvel
