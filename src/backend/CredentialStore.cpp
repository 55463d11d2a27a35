/*
 * Keeps named texts as one JSON object in a single file. Nothing is cached between calls: Get
 * searches a fresh copy from Load, while Set and Delete change such a copy and hand the whole
 * object to Store, which writes it back.
 */
#include "backend/CredentialStore.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/storage/Saves.h"

namespace quorvel::CredentialStore {

namespace {

Json::Object Load()
{
    Json::Object entries;
    Saves::Read(FileName, [&](std::string_view bytes) {
        Result<Json> json = Json::Parse(bytes);
        // Bytes that are not a JSON object leave `entries` empty, so Get then answers the empty
        // text.
        if (!json || !json->AsObject())
            return false;
        entries = *json->AsObject();
        return true;
    });
    return entries;
}

void Store(const Json::Object& entries)
{
    // The data folder's files are made readable by their owner alone.
    if (const Status written = Saves::Write(FileName, Json(entries).Dump()); !written)
        Log::Error("The sign-in could not be kept: " + written.Message());
}

} // namespace

std::string Get(std::string_view name)
{
    for (const auto& [key, value] : Load())
        if (key == name)
            if (const std::string* text = value.AsText())
                return *text;
    return {};
}

void Set(std::string_view name, std::string_view value)
{
    Json::Object entries = Load();
    // The entries are a list of pairs: without this a second one of the same name would follow,
    // and Get would still return the older.
    std::erase_if(entries, [&](const auto& entry) { return entry.first == name; });
    entries.emplace_back(std::string(name), std::string(value));
    Store(entries);
}

void Delete(std::string_view name)
{
    Json::Object entries = Load();
    if (std::erase_if(entries, [&](const auto& entry) { return entry.first == name; }) > 0)
        Store(entries);
}

} // namespace quorvel::CredentialStore
