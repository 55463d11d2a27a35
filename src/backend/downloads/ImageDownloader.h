#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "platform/WebFiles.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The remote pictures of the timed events: one PNG at a time, or a list of them, read from the local cache when it
// may be used and written to it after a download. Cache paths are names in the data folder. Everything here runs on
// the main thread, in routines of a host component.

namespace quorvel {

enum class CacheState : std::int32_t {
    NONE = 0,
    /// Loaded from its cache file by a cache check.
    CHECKED_CACHE = 1,
    /// Obtained by a list download: downloaded, or read from its cache file by that download.
    CHECKED_CLOUD = 2,
};

/// One loaded picture of a set, with where it came from.
class TextureGroup {
public:
    quorvel::Sprite texture2D;
    quorvel::CacheState cacheState = quorvel::CacheState::NONE;
    /// Made on demand, by the set.
    quorvel::Sprite Sprite;

    const quorvel::Sprite& Texture2D() const { return texture2D; }
    quorvel::CacheState CacheState() const { return cacheState; }
    void SetTexture2D(quorvel::Sprite texture, quorvel::CacheState state)
    {
        texture2D = std::move(texture);
        cacheState = state;
    }
};

/// The picture names of a set, each with its loaded picture.
using TextureGroups = std::map<std::string, TextureGroup, std::less<>>;

/// The outcome of loading one picture.
class DownloadResultWrapper {
public:
    DownloadResultWrapper(bool changeFormatToRGBA32, std::optional<Insets> spriteBorder);

    WebResult RequestResult = WebResult::InProgress;

    /// The picture handed out; empty while there is none.
    const quorvel::Sprite& Texture2D() const { return _formatedTexture2D; }
    /// Made on first request, from the whole picture with the border.
    quorvel::Sprite Sprite();
    /// A refusal by the server or an answer that is no picture; a connection error or a time-out is none.
    bool IsDownloadError() const
    {
        return RequestResult == WebResult::ProtocolError || RequestResult == WebResult::DataProcessingError;
    }

    /// Reads the cache file at that name, when there is one and it is a whole PNG file.
    void TryLoadFromFile(const std::string& imagePath);
    /// Keeps the picture as its PNG file `png`, and writes that file to the cache file at that name. False, and
    /// nothing kept, when the file is not a whole PNG file.
    bool SetTexture2DAndSaveToFile(std::string png, const std::string& path);
    void SetFailed(WebResult result);

private:
    void setTexture(quorvel::Sprite picture);
    void modifyFormatTexture();

    bool _isChangeFormatToRGBA32;
    quorvel::Sprite _texture2D;
    std::optional<Insets> _spriteBorder;
    quorvel::Sprite _formatedTexture2D;
    quorvel::Sprite _generatedSprite;
};

/// A time-out shared by many downloads: once it runs out, those that still wait give up.
class TimeoutAbortDownload : public std::enable_shared_from_this<TimeoutAbortDownload> {
public:
    TimeoutAbortDownload(float timeout, Ref<Component> script);

    bool IsAbortingDownload = false;

    /// Starts counting, in real seconds.
    std::shared_ptr<TimeoutAbortDownload> StartTimeoutCoroutine();
    void ForceAbortDownload() { IsAbortingDownload = true; }
    std::function<bool()> GetIsForceAbortFunc();

private:
    static Routine timeoutCoroutine(std::shared_ptr<TimeoutAbortDownload> self);

    float _timeout;
    Ref<Component> _script;
};

/// Folder and file-name texts.
namespace UriUtils {

/// With "/" at its end; an empty text stays empty.
std::string MakeSureFolderLink(std::string_view folderLink);
std::string CheckExtension(std::string_view fileName, std::string_view extension);
/// The part after the last "/", a trailing one dropped first.
std::string GetNameFromUri(std::string_view uri);
std::string RemoveSpecificExtension(std::string_view nameOrPath, std::string_view extension);
/// The text before its last "."; empty when it has none.
std::string RemoveAnyExtension(std::string_view nameOrPath);
/// Makes the folder and its parents on the disk.
std::string CreateFolder(const std::string& path);
/// The parent folder, with its "/". Throws for a text with fewer than two "/".
std::string BackwardFolder(std::string_view folderPath);
/// A name that may become one part of a cache path: not empty, no separator, no "..", no control character.
bool IsSafeName(std::string_view name);

} // namespace UriUtils

/// Free download slots shared by the lists of one run; none means no cap.
using DownloadSlots = std::shared_ptr<int>;
using AssetNames = std::vector<std::string>;
using ErrorAssets = std::vector<std::string>;

namespace ImageDownloader {

/// One picture: from its cache file when allowed and readable, else downloaded and cached.
Routine DownloadOrLoadCache(std::string imageUri, std::string imageFileCachePath,
                            std::shared_ptr<DownloadResultWrapper> downloadResultWrapper, bool canUseCache,
                            std::function<void()> openUiLoadingAction, bool retryIfConnectionError, float timeout,
                            std::function<bool()> isForceAbort);

/// One picture from its cache file only; `imageUri` is not used.
bool TryLoadCache(const std::string& imageUri, const std::string& imageFileCachePath,
                  DownloadResultWrapper& downloadResultWrapper);

/// Loads the cache files of the names that have no picture yet.
void CheckCaches(std::string_view folderUri, std::string_view folderCachePath, const AssetNames& assets,
                 TextureGroups& resultDictionary);

/// Starts the download of a list on `script` and returns the wait for its end: every picture done, or the abort flag
/// set.
Routine StartMultiDownloadIENumerators(Ref<Component> script, std::string folderUri, std::string folderCachePath,
                                       AssetNames assets, std::shared_ptr<TextureGroups> resultDictionary,
                                       std::shared_ptr<ErrorAssets> errorAssets, bool canUseCache,
                                       bool retryIfConnectionError, float timeout,
                                       std::function<void(bool)> uiLoadingAction, DownloadSlots maxCoroutines,
                                       std::shared_ptr<TimeoutAbortDownload> timeoutAbort);

} // namespace ImageDownloader
} // namespace quorvel
