/*
 * Stores one text per name as an encoded record and reads it back through Saves. Saving reports
 * failure by throwing, while loading reports it by returning nothing.
 */
#include "utils/files/LiveopsUtils.h"

#include "engine/core/Log.h"
#include "engine/storage/Saves.h"
#include "utils/files/TextRecord.h"

namespace quorvel::LiveopsUtils {
namespace {

std::string FileName(std::string_view name)
{
    return std::string(name) + ".save";
}

} // namespace

void SaveDataToFile(std::string_view dataSave, std::string_view name)
{
    if (const Status written = Saves::Write(FileName(name), CustomUtils::EncodeTextRecord(dataSave)); !written)
        throw std::runtime_error(written.Message());
}

std::optional<std::string> LoadDataFromFile(std::string_view name)
{
    std::optional<std::string> loaded;
    Saves::Read(FileName(name), [&](std::string_view bytes) {
        // An empty file is rejected like a damaged one but without a log line, since it holds
        // nothing to deserialize.
        if (auto text = CustomUtils::DecodeTextRecord(bytes))
            loaded = *std::move(text);
        else if (!bytes.empty())
            Log::Info("Failed to deserialize. Reason: " + text.Message());
        // False tells Saves that this content is not sound, which is what makes it turn to the
        // backup.
        return loaded.has_value();
    });
    return loaded;
}

} // namespace quorvel::LiveopsUtils
