#include "utils/files/FileUtils.h"

#include "engine/storage/Saves.h"
#include "utils/files/TextRecord.h"

namespace quorvel::CustomUtils::FileUtils {

std::optional<std::string> Read(std::string_view name)
{
    std::optional<std::string> text;
    Saves::Read(name, [&](std::string_view bytes) {
        text = std::string(bytes);
        return true;
    });
    return text;
}

bool Exists(std::string_view name)
{
    return Saves::Exists(name);
}

bool ExistsTextAndNotNullOrEmpty(std::string_view name, std::optional<std::string>& result)
{
    result = Read(name);
    return result && !result->empty();
}

Status Write(std::string_view name, std::string_view bytes)
{
    return Saves::Write(name, bytes);
}

Status SaveFile_useBinaryFormatter(std::string_view name, std::string_view text)
{
    return Saves::Write(name, EncodeTextRecord(text));
}

std::optional<std::string> LoadFile_useBinaryFormatter(std::string_view name)
{
    std::optional<std::string> text;
    Saves::Read(name, [&](std::string_view bytes) {
        if (Result<std::string> decoded = DecodeTextRecord(bytes))
            text = *std::move(decoded);
        return text.has_value();
    });
    return text;
}

bool TryLoadStringFile_useBinaryFormatter(std::string_view name, std::optional<std::string>& result)
{
    result = LoadFile_useBinaryFormatter(name);
    return result && !result->empty();
}

} // namespace quorvel::CustomUtils::FileUtils
