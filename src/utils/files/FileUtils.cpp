/*
 * Reads and writes whole files through Saves, either as raw bytes or wrapped as a text record.
 * Reads pass Saves a callback that judges the bytes by its return value: the raw read accepts
 * whatever it is given, while the record read accepts only what decodes. The two bool loaders
 * build on these reads and also treat an empty text as a failure.
 */
#include "utils/files/FileUtils.h"

#include "engine/sdl/Decode.h"
#include "engine/storage/Saves.h"
#include "utils/files/TextRecord.h"
#include "utils/logging/LogUtils.h"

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

std::optional<std::string> ReadAllBytes(std::string_view name)
{
    return Read(name);
}

bool Exists(std::string_view name)
{
    return Saves::Exists(name);
}

bool ExistsTextAndNotNullOrEmpty(std::string_view name, std::optional<std::string>& result)
{
    // An existing empty file leaves an empty string in the result and still returns false, so the
    // result alone does not tell whether there is a usable text.
    result = Read(name);
    return result && !result->empty();
}

Status CreateDirectoryForFile(std::string_view name)
{
    return Saves::MakeFolderFor(name);
}

Status Write(std::string_view name, std::string_view bytes)
{
    return Saves::Write(name, bytes);
}

Status Write(std::string_view name, const Bitmap* texture2D)
{
    // The pointer is checked before it is dereferenced for encoding; both this exit and a failed
    // encoding come before the write, so a file already there is left as it was.
    if (!texture2D) {
        LogUtils::LogError("Writing a null texture 2d");
        return Error{"Writing a null texture 2d"};
    }
    const Result<std::string> png = EncodePng(*texture2D);
    if (!png)
        return Error{"The picture " + std::string(name) + " could not be encoded: " + png.Message()};
    return Write(name, *png);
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
        // Returning false rejects these bytes as damaged. The text is set only by a successful
        // decode, so it stays empty if nothing decodes.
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
