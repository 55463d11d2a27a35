/*
 * Picks a configuration text through one routine, checkConfig, which tries the fresh text first
 * and the cache file second. The public variants differ only in the pair of save and load
 * functions they pass, in whether a fresh text is considered, and in whether it can be refused.
 */
#include "utils/files/LoadConfigUtils.h"

namespace quorvel::CustomUtils::LoadConfigUtils {

SaveFileFunc saveTextFunc()
{
    return [](std::string_view path, std::string_view text) { return FileUtils::Write(path, text); };
}

LoadFileFunc loadTextFunc()
{
    return [](std::string_view path, std::optional<std::string>& text) {
        return FileUtils::ExistsTextAndNotNullOrEmpty(path, text);
    };
}

SaveFileFunc saveBinaryFunc()
{
    // Pair this with loadBinaryFunc on the same path: the record loader finds nothing in a plain
    // text file, and the plain loader would return the encoded bytes as if they were the
    // configuration.
    return
        [](std::string_view path, std::string_view text) { return FileUtils::SaveFile_useBinaryFormatter(path, text); };
}

LoadFileFunc loadBinaryFunc()
{
    return [](std::string_view path, std::optional<std::string>& text) {
        return FileUtils::TryLoadStringFile_useBinaryFormatter(path, text);
    };
}

bool checkConfig(bool isCloud, const SaveFileFunc& saveFileFunc, const LoadFileFunc& loadFileFunc,
                 const std::optional<std::string>& cloudJson, std::string_view cachePath,
                 std::optional<std::string>& resultJson, const AcceptFunc& accept)
{
    // The order matters: accept is optional and runs last, so it sees only a present, non-empty
    // text. If it refuses, control falls through to the cache: with "B" refused and "A" cached,
    // the result is "A" and the cache file still holds "A".
    if (isCloud && cloudJson && !cloudJson->empty() && (!accept || accept(*cloudJson))) {
        if (const Status saved = saveFileFunc(cachePath, *cloudJson); !saved)
            LogUtils::LogError("The configuration could not be cached in " + std::string(cachePath) + ": " +
                               saved.Message());
        resultJson = cloudJson;
        return true;
    }
    // The loader can fill its output and still return false, as it does for an empty file, so it
    // writes to a local and the caller's result receives only a usable text.
    std::optional<std::string> cached;
    if (loadFileFunc(cachePath, cached)) {
        resultJson = std::move(cached);
        return true;
    }
    // Clears whatever the caller passed in, so a false return always comes with no text.
    resultJson.reset();
    return false;
}

bool checkCacheConfig(const LoadFileFunc& loadFileFunc, std::string_view cachePath,
                      std::optional<std::string>& resultJson)
{
    // The empty save function is never called, because isCloud is false and the fresh branch is
    // skipped; calling an empty std::function would throw.
    return checkConfig(false, {}, loadFileFunc, {}, cachePath, resultJson);
}

bool CheckCloudConfig(const std::optional<std::string>& cloudJson, std::string_view cachePath,
                      std::optional<std::string>& resultJson, const AcceptFunc& accept)
{
    return checkConfig(true, saveTextFunc(), loadTextFunc(), cloudJson, cachePath, resultJson, accept);
}

bool CheckCloudConfig_useBinaryFormatter(const std::optional<std::string>& cloudJson, std::string_view cachePath,
                                         std::optional<std::string>& resultJson)
{
    // No accept function is passed here, so every non-empty fresh text replaces the cached one.
    return checkConfig(true, saveBinaryFunc(), loadBinaryFunc(), cloudJson, cachePath, resultJson);
}

bool CheckCacheConfig(std::string_view cachePath, std::optional<std::string>& resultJson)
{
    return checkCacheConfig(loadTextFunc(), cachePath, resultJson);
}

} // namespace quorvel::CustomUtils::LoadConfigUtils
