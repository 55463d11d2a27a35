#pragma once

#include "engine/data/Record.h"
#include "utils/files/FileUtils.h"
#include "utils/logging/LogUtils.h"

#include <boost/core/demangle.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

/// Which configuration text a feature uses: a fresh one from the server, kept in its cache file; else the one cached
/// by an earlier start; else none, and the feature keeps its built-in configuration.
namespace quorvel::CustomUtils::LoadConfigUtils {

using SaveFileFunc = std::function<Status(std::string_view cachePath, std::string_view text)>;
using LoadFileFunc = std::function<bool(std::string_view cachePath, std::optional<std::string>& text)>;
/// Whether a fresh text is sound enough to keep; one that is not is used as no text at all.
using AcceptFunc = std::function<bool(std::string_view text)>;

SaveFileFunc saveTextFunc();
LoadFileFunc loadTextFunc();
SaveFileFunc saveBinaryFunc();
LoadFileFunc loadBinaryFunc();

bool checkConfig(bool isCloud, const SaveFileFunc& saveFileFunc, const LoadFileFunc& loadFileFunc,
                 const std::optional<std::string>& cloudJson, std::string_view cachePath,
                 std::optional<std::string>& resultJson, const AcceptFunc& accept = {});
bool checkCacheConfig(const LoadFileFunc& loadFileFunc, std::string_view cachePath,
                      std::optional<std::string>& resultJson);

/// A fresh, non-empty text is cached, then used; a cache write that fails is logged, and the text is used all the
/// same. With `accept`, a fresh text that it refuses is neither cached nor used, and the cache is read instead.
bool CheckCloudConfig(const std::optional<std::string>& cloudJson, std::string_view cachePath,
                      std::optional<std::string>& resultJson, const AcceptFunc& accept = {});
bool CheckCloudConfig_useBinaryFormatter(const std::optional<std::string>& cloudJson, std::string_view cachePath,
                                         std::optional<std::string>& resultJson);
bool CheckCacheConfig(std::string_view cachePath, std::optional<std::string>& resultJson);

template <class T>
bool checkParseConfig(bool isCloud, const SaveFileFunc& saveFileFunc, const LoadFileFunc& loadFileFunc,
                      const std::optional<std::string>& cloudJson, std::string_view cachePath, std::optional<T>& result)
{
    result.reset();
    std::optional<std::string> text;
    if (!checkConfig(isCloud, saveFileFunc, loadFileFunc, cloudJson, cachePath, text))
        return false;
    if (Result<T> read = FromJson<T>(*text)) {
        result = *std::move(read);
        return true;
    }
    LogUtils::Log("checkParseCloudConfig failed: " + boost::core::demangle(typeid(T).name()) + ": " + *text);
    return false;
}

template <class T>
bool CheckParseCloudConfig(const std::optional<std::string>& cloudJson, std::string_view cachePath,
                           std::optional<T>& result)
{
    return checkParseConfig<T>(true, saveTextFunc(), loadTextFunc(), cloudJson, cachePath, result);
}
template <class T>
bool CheckParseCloudConfig_BinaryFormatter(const std::optional<std::string>& cloudJson, std::string_view cachePath,
                                           std::optional<T>& result)
{
    return checkParseConfig<T>(true, saveBinaryFunc(), loadBinaryFunc(), cloudJson, cachePath, result);
}
template <class T>
bool CheckParseCacheConfig(std::string_view cachePath, std::optional<T>& result)
{
    return checkParseConfig<T>(false, saveTextFunc(), loadTextFunc(), {}, cachePath, result);
}
template <class T>
bool CheckParseCacheConfig_BinaryFormatter(std::string_view cachePath, std::optional<T>& result)
{
    return checkParseConfig<T>(false, saveBinaryFunc(), loadBinaryFunc(), {}, cachePath, result);
}

} // namespace quorvel::CustomUtils::LoadConfigUtils
