/*
 * Loads the content written with the game into the database, and the word list that names are
 * checked against. LoadAuthored gathers title data and remote values in memory first and writes
 * them in one transaction at the end. LoadNameFilter touches no database and hands back a filter
 * ready for use.
 */
#include "server/world/Authored.h"

#include "server/api/Checks.h"
#include "server/db/PlayerData.h"

#include <fstream>
#include <sstream>

namespace quorvel::server::world {
namespace {

Result<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Fails for a file that did not open; an empty file is no error and gives an empty text.
    if (!in && !in.eof())
        return Error{"Cannot read " + file.string()};
    return text.str();
}

} // namespace

Status LoadAuthored(db::Database& database, const std::filesystem::path& folder, const files::PictureFiles& pictures,
                    std::string_view publicUrl)
{
    std::vector<std::pair<std::string, std::string>> titleData;
    std::error_code error;
    // With the error code passed in, a path that cannot be examined counts as no folder instead of
    // throwing.
    if (std::filesystem::is_directory(folder / "title-data", error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder / "title-data")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json")
                continue;
            const std::string key = entry.path().stem().string();
            if (!IsKey(key))
                return Error{entry.path().string() + " does not name a valid key"};
            Result<std::string> text = ReadFile(entry.path());
            if (!text)
                return Error{text.Message()};
            titleData.emplace_back(key, files::AddressPictureFolders(*text, pictures, publicUrl));
        }
    }
    std::vector<std::pair<std::string, std::string>> remoteValues;
    if (const auto file = folder / "remote-values.json"; std::filesystem::is_regular_file(file, error)) {
        const Result<std::string> text = ReadFile(file);
        if (!text)
            return Error{text.Message()};
        const Result<Json> values = Json::Parse(*text);
        if (!values || !values->AsObject())
            return Error{file.string() + " is not a JSON object"};
        // Text is stored bare and anything else as its JSON: {"A": "x", "B": 3} gives x without
        // quotes, and 3.
        for (const auto& [key, value] : *values->AsObject())
            remoteValues.emplace_back(key, value.AsText() ? *value.AsText() : value.Dump());
    }
    // Everything has been read and checked by now, so a bad key or a broken file returns its error
    // before anything is written.
    return database.Write([&](db::Transaction& transaction) -> Status {
        for (const auto& [key, value] : titleData) {
            if (Status written = db::WriteShared(transaction, db::Shared::TitleData, key, value, false); !written)
                return written;
        }
        for (const auto& [key, value] : remoteValues) {
            if (Status written = db::WriteShared(transaction, db::Shared::RemoteValues, key, value, false); !written)
                return written;
        }
        return {};
    });
}

Result<wire::NameOffensive> LoadNameFilter(const std::optional<std::filesystem::path>& folder)
{
    wire::NameOffensive filter;
    if (!folder) {
        if (Status loaded = filter.LoadFile(); !loaded)
            return Error{loaded.Message()};
        return filter;
    }
    const Result<std::string> list = ReadFile(*folder / "NameOffensive.txt");
    std::error_code error;
    // A directory can open as a stream on some platforms, so the second test turns down a folder
    // of that name.
    if (!list || !std::filesystem::is_regular_file(*folder / "NameOffensive.txt", error))
        return Error{"The list of offensive words is missing from " + folder->string()};
    filter.Load(*list);
    return filter;
}

} // namespace quorvel::server::world
