/*
 * Fetches PNG pictures from the web or from cache files, and keeps them compressed until they are
 * drawn. StartMultiDownloadIENumerators starts a walker routine, which starts one routine per
 * name; each of these awaits DownloadOrLoadCache, which tries the cache file first and then falls
 * back to downloadTexture. The outcome travels in a DownloadResultWrapper, from which the picture
 * goes into the shared dictionary, or the name of a refused one into the shared error list. The
 * routines of one list hold their completion count, free slots and abort flag through shared
 * pointers, because they run on after the call that started them has returned.
 */
#include "backend/downloads/ImageDownloader.h"

#include "engine/core/Time.h"
#include "engine/sdl/Decode.h"
#include "platform/Platform.h"
#include "utils/files/FileUtils.h"
#include "utils/graphics/ImageUtils.h"
#include "utils/logging/LogUtils.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace quorvel {

namespace {

/// A downloaded picture kept as its PNG file, decoded only when it is drawn at a new size: an event's pictures are
/// held for as long as it runs, and most of them show only on screens that seldom open.
class PngSource final : public SpriteSource {
public:
    PngSource(std::string png, Vec2 size) : png(std::move(png)), size(size) {}

    // Known from construction, so layout can ask for the size without decoding the picture.
    Vec2 Size() const override { return size; }
    Bitmap Rasterise(int width, int height) const override
    {
        // Decodes anew on each call and keeps nothing, trading time for memory. A file that fails
        // here, after its size could be read, draws as an empty bitmap.
        Result<Bitmap> pixels = DecodePng(png);
        if (!pixels)
            return Bitmap{};
        // The scaling is left to the source of an ordinary bitmap sprite, which lives only for
        // this call.
        return quorvel::Sprite::FromBitmap(*std::move(pixels)).Source()->Rasterise(width, height);
    }
    // Rasterise only reads members set once in the constructor and keeps its decoded pixels local,
    // so calls on several threads share no changing state of this class.
    bool IsThreadSafe() const override { return true; }

private:
    std::string png;
    Vec2 size;
};

/// The picture of that PNG file, checked to be whole; empty when it is not. It is not decoded here: a background
/// decoded only to be checked cost several times its file in memory at once.
quorvel::Sprite PngSprite(std::string png)
{
    const Result<Vec2> size = PngSize(png);
    if (!size)
        return {};
    // The size has been read out of `png` by now, so the text can be moved into the source without
    // a copy.
    return quorvel::Sprite(std::make_shared<PngSource>(std::move(png), *size));
}

} // namespace

// DownloadResultWrapper

DownloadResultWrapper::DownloadResultWrapper(bool changeFormatToRGBA32, std::optional<Insets> spriteBorder)
    : _isChangeFormatToRGBA32(changeFormatToRGBA32), _spriteBorder(spriteBorder)
{}

// Empty while there is no picture. Otherwise the generated sprite is kept, and later calls return
// the same one until setTexture or SetFailed clears it.
quorvel::Sprite DownloadResultWrapper::Sprite()
{
    if (!_generatedSprite && _formatedTexture2D)
        _generatedSprite = CustomUtils::ImageUtils::GenerateSprite(_formatedTexture2D, _spriteBorder);
    return _generatedSprite;
}

void DownloadResultWrapper::setTexture(quorvel::Sprite picture)
{
    _texture2D = std::move(picture);
    // Dropped so that the next Sprite() call builds from the new picture and does not return the
    // one made from the old.
    _generatedSprite = {};
    modifyFormatTexture();
}

void DownloadResultWrapper::modifyFormatTexture()
{
    // Decoded pictures are 8-bit RGBA already, so the copy that conversion asks for is the picture itself.
    _formatedTexture2D = _texture2D;
}

// A missing or broken file changes nothing: RequestResult keeps its value and no failure is
// recorded. Callers therefore look at Texture2D() to learn whether the read worked.
void DownloadResultWrapper::TryLoadFromFile(const std::string& imagePath)
{
    std::optional<std::string> bytes = CustomUtils::FileUtils::Read(imagePath);
    if (!bytes)
        return;
    quorvel::Sprite picture = PngSprite(*std::move(bytes));
    if (!picture)
        return;
    setTexture(std::move(picture));
    RequestResult = WebResult::Success;
}

bool DownloadResultWrapper::SetTexture2DAndSaveToFile(std::string png, const std::string& path)
{
    // Passed as a copy, since the same bytes are written to the cache file below.
    quorvel::Sprite picture = PngSprite(png);
    if (!picture)
        return false;
    setTexture(std::move(picture));
    RequestResult = WebResult::Success;
    // The file as it came, which is whole: the cache needs no copy decoded and encoded again.
    if (const Status written = CustomUtils::FileUtils::Write(path, std::string_view(png)); !written)
        CustomUtils::LogUtils::LogError("The picture " + path + " could not be cached: " + written.Message());
    // A failed cache write is only logged: the picture is in memory and usable, and merely has to
    // be downloaded again another time.
    return true;
}

// Clears the picture in all its forms, so that Texture2D() is empty after a failure, and keeps the
// reason for IsDownloadError().
void DownloadResultWrapper::SetFailed(WebResult result)
{
    _texture2D = {};
    _formatedTexture2D = {};
    _generatedSprite = {};
    RequestResult = result;
}

// TimeoutAbortDownload

TimeoutAbortDownload::TimeoutAbortDownload(float timeout, Ref<Component> script) : _timeout(timeout), _script(script) {}

// The object must already be owned by a shared_ptr, or shared_from_this() throws. When the script
// is gone no timer starts, and the flag is then set only by ForceAbortDownload.
std::shared_ptr<TimeoutAbortDownload> TimeoutAbortDownload::StartTimeoutCoroutine()
{
    if (Component* script = _script.Get())
        script->StartRoutine(timeoutCoroutine(shared_from_this()));
    return shared_from_this();
}

// Static, with the owner as a parameter: the routine's frame holds that pointer, so the object
// lives until the time has run out even if the downloads have dropped it.
Routine TimeoutAbortDownload::timeoutCoroutine(std::shared_ptr<TimeoutAbortDownload> self)
{
    co_await WaitRealSeconds{self->_timeout};
    self->IsAbortingDownload = true;
}

std::function<bool()> TimeoutAbortDownload::GetIsForceAbortFunc()
{
    // The function owns a share of the object, so the flag can still be read after the caller has
    // let go of its own pointer.
    return [self = shared_from_this()] { return self->IsAbortingDownload; };
}

// UriUtils

namespace UriUtils {

std::string MakeSureFolderLink(std::string_view folderLink)
{
    if (folderLink.empty() || folderLink.back() == '/')
        return std::string(folderLink);
    return std::string(folderLink) + "/";
}

// Compares letter case too: with ".png", "a" becomes "a.png" and "a.png" stays, but "a.PNG"
// becomes "a.PNG.png".
std::string CheckExtension(std::string_view fileName, std::string_view extension)
{
    if (fileName.ends_with(extension))
        return std::string(fileName);
    return std::string(fileName) + std::string(extension);
}

std::string GetNameFromUri(std::string_view uri)
{
    if (uri.empty()) {
        CustomUtils::LogUtils::LogError("GetNameFromUri failed, uri: " + std::string(uri));
        return std::string(uri);
    }
    // One trailing "/" is dropped: "x/y/" becomes "x/y" and gives "y".
    if (uri.back() == '/')
        uri.remove_suffix(1);
    const std::size_t slash = uri.rfind('/');
    return std::string(slash == std::string_view::npos ? uri : uri.substr(slash + 1));
}

// The cut falls at the last dot, not at the length of `extension`, so "a.png" gives "a" for both
// "png" and ".png". A text that does not end with the extension comes back whole.
std::string RemoveSpecificExtension(std::string_view nameOrPath, std::string_view extension)
{
    if (!nameOrPath.ends_with(extension))
        return std::string(nameOrPath);
    return std::string(nameOrPath.substr(0, nameOrPath.rfind('.')));
}

std::string RemoveAnyExtension(std::string_view nameOrPath)
{
    const std::size_t dot = nameOrPath.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(nameOrPath.substr(0, dot));
}

std::string CreateFolder(const std::string& path)
{
    // Taking the error code keeps a failure from throwing; the path is returned either way.
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return path;
}

std::string BackwardFolder(std::string_view folderPath)
{
    const std::string folder = MakeSureFolderLink(folderPath);
    const std::size_t last = folder.rfind('/');
    // Finds the "/" before the closing one. For "a/b" the folder is "a/b/", `last` is 3 and
    // `before` is 1, which gives "a/". The test for 0 keeps `last - 1` from wrapping round when
    // the only "/" comes first.
    const std::size_t before = last == std::string::npos || last == 0 ? std::string::npos : folder.rfind('/', last - 1);
    if (before == std::string::npos)
        throw std::invalid_argument("BackwardFolder needs two \"/\": " + folder);
    return folder.substr(0, before + 1);
}

bool IsSafeName(std::string_view name)
{
    // ".." is refused anywhere in the name, so "a..b" fails as well, while a single dot inside a
    // longer name passes.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    // The character is taken as unsigned: as a signed one, the bytes of UTF-8 letters would be
    // negative, fall below 0x20 and be refused.
    return std::ranges::none_of(name, [](unsigned char c) { return c < 0x20 || c == 0x7f || c == '/' || c == '\\'; });
}

} // namespace UriUtils

// ImageDownloader

namespace ImageDownloader {
namespace {

/// One web request, retried after connection errors when asked.
Routine downloadTexture(std::string imageUri, std::shared_ptr<DownloadResultWrapper> wrapper,
                        std::string imageFileCachePath, bool retryIfConnectionError, float timeout,
                        std::function<void()> openUiLoadingAction, std::function<bool()> isForceAbort)
{
    // Called once, ahead of the first try and not again for retries. A picture found in the cache
    // never gets here, so it opens no loading screen.
    if (openUiLoadingAction)
        openUiLoadingAction();
    // Only a connection error with retries allowed goes round again; the other outcomes end the
    // routine. The number of tries has no cap.
    for (;;) {
        // Only the web's own schemes: a local path or any other scheme is refused without a request.
        if (!WebFiles::IsWebAddress(imageUri)) {
            wrapper->SetFailed(WebResult::ProtocolError);
            co_return;
        }
        const std::shared_ptr<WebFetch> fetch = Platform().webFiles->Get(imageUri);
        // Taken anew for each try, so `timeout` limits one request and not the sum of them. The
        // abort flag, in contrast, holds across tries.
        const double start = Time::RealElapsed();
        // A `timeout` of 0 or less sets no limit of its own; the wait then ends with the answer or
        // the abort flag.
        co_await WaitUntil{[fetch, isForceAbort, timeout, start] {
            return fetch->IsDone() || (isForceAbort && isForceAbort()) ||
                   (timeout > 0 && Time::RealElapsed() - start >= timeout);
        }};
        const WebResult result = fetch->Result();
        if (result == WebResult::InProgress) {
            // Cut by its time-out or the abort flag: no picture, and no retry.
            fetch->Abort();
            // InProgress as the final result marks a cut download. IsDownloadError() is false for
            // it, so the name stays off the error list and a later run may try it again.
            wrapper->SetFailed(WebResult::InProgress);
            co_return;
        }
        if (result == WebResult::Success) {
            // An answer can succeed on the web and still be no picture, such as a text page; it
            // then counts as a download error.
            if (!wrapper->SetTexture2DAndSaveToFile(fetch->Body(), imageFileCachePath))
                wrapper->SetFailed(WebResult::DataProcessingError);
            co_return;
        }
        if (result == WebResult::ConnectionError && retryIfConnectionError) {
            co_await WaitRealSeconds{5};
            continue;
        }
        wrapper->SetFailed(result);
        co_return;
    }
}

// Counts the pictures of one list that have ended, with or without success. The list is complete
// when this reaches the number of names started with.
struct ListProgress {
    std::size_t completed = 0;
};

/// One picture of a list.
Routine downloadSingleTextureIEnumerator(std::string folderUri, std::string folderCachePath, std::string asset,
                                         std::shared_ptr<TextureGroups> resultDictionary,
                                         std::shared_ptr<ErrorAssets> errorAssets,
                                         std::shared_ptr<ListProgress> progress, bool canUseCache,
                                         bool retryIfConnectionError, float timeout, std::function<void()> openAction,
                                         DownloadSlots maxCoroutines, std::function<bool()> isForceAbort)
{
    // The extension goes only into the address and the file name. The dictionary and the error
    // list use the name as the caller gave it.
    const std::string name = UriUtils::CheckExtension(asset, ".png");
    auto wrapper = std::make_shared<DownloadResultWrapper>(true, std::nullopt);
    co_await DownloadOrLoadCache(folderUri + name, folderCachePath + name, wrapper, canUseCache, openAction,
                                 retryIfConnectionError, timeout, isForceAbort);
    // The entry is made only when there is a picture, so a failed name adds no empty entry.
    if (wrapper->Texture2D())
        (*resultDictionary)[asset].SetTexture2D(wrapper->Texture2D(), CacheState::CHECKED_CLOUD);
    // The search keeps a name from being listed twice when several runs share the error list.
    if (errorAssets && wrapper->IsDownloadError() && std::ranges::find(*errorAssets, asset) == errorAssets->end())
        errorAssets->push_back(asset);
    // Counted after a failure too; otherwise one bad picture would keep the list from ever being
    // complete.
    ++progress->completed;
    if (maxCoroutines)
        ++*maxCoroutines;
}

/// Walks the list: each picture starts 0.03 s after the one before, within the free slots.
Routine downloadMultiTextureIEnumerator(Ref<Component> script, std::string folderUri, std::string folderCachePath,
                                        AssetNames assets, std::shared_ptr<TextureGroups> resultDictionary,
                                        std::shared_ptr<ErrorAssets> errorAssets,
                                        std::shared_ptr<ListProgress> progress, bool canUseCache,
                                        bool retryIfConnectionError, float timeout, std::function<void()> openAction,
                                        DownloadSlots maxCoroutines, std::function<bool()> isForceAbort)
{
    for (const std::string& asset : assets) {
        if (maxCoroutines) {
            // The picture's own routine gives the slot back at its end. With 2 slots and 5 names,
            // the third picture waits until one of the first two has ended.
            co_await WaitUntil{[maxCoroutines] { return *maxCoroutines > 0; }};
            --*maxCoroutines;
        }
        co_await WaitRealSeconds{0.03f};
        // Looked up again for each picture, because the host may have been destroyed during the
        // waits above.
        Component* host = script.Get();
        if (!host)
            co_return;
        host->StartRoutine(downloadSingleTextureIEnumerator(folderUri, folderCachePath, asset, resultDictionary,
                                                            errorAssets, progress, canUseCache, retryIfConnectionError,
                                                            timeout, openAction, maxCoroutines, isForceAbort));
    }
}

Routine waitFor(std::function<bool()> condition)
{
    co_await WaitUntil{std::move(condition)};
}

// Runs apart from the routine handed to the caller, so the loading screen is closed even if the
// caller never awaits that one. The call with false also comes when no download opened the screen,
// so the action must accept it without a true before it.
Routine reportEnd(std::function<bool()> condition, std::function<void(bool)> uiLoadingAction)
{
    co_await WaitUntil{std::move(condition)};
    uiLoadingAction(false);
}

} // namespace

Routine DownloadOrLoadCache(std::string imageUri, std::string imageFileCachePath,
                            std::shared_ptr<DownloadResultWrapper> downloadResultWrapper, bool canUseCache,
                            std::function<void()> openUiLoadingAction, bool retryIfConnectionError, float timeout,
                            std::function<bool()> isForceAbort)
{
    if (canUseCache && CustomUtils::FileUtils::Exists(imageFileCachePath)) {
        downloadResultWrapper->TryLoadFromFile(imageFileCachePath);
        // A cache file that exists but cannot be used falls through to the download, which writes
        // a new file in its place.
        if (downloadResultWrapper->Texture2D())
            co_return;
    }
    co_await downloadTexture(std::move(imageUri), downloadResultWrapper, std::move(imageFileCachePath),
                             retryIfConnectionError, timeout, std::move(openUiLoadingAction), std::move(isForceAbort));
}

bool TryLoadCache(const std::string& imageUri, const std::string& imageFileCachePath,
                  DownloadResultWrapper& downloadResultWrapper)
{
    (void)imageUri;
    if (!CustomUtils::FileUtils::Exists(imageFileCachePath))
        return false;
    downloadResultWrapper.TryLoadFromFile(imageFileCachePath);
    // Tells whether the wrapper holds a picture, so it should be passed in without one.
    // CheckCaches makes a new wrapper for each name.
    return static_cast<bool>(downloadResultWrapper.Texture2D());
}

void CheckCaches(std::string_view folderUri, std::string_view folderCachePath, const AssetNames& assets,
                 TextureGroups& resultDictionary)
{
    const std::string remote = UriUtils::MakeSureFolderLink(folderUri);
    const std::string local = UriUtils::MakeSureFolderLink(folderCachePath);
    for (const std::string& asset : assets) {
        // A name that already has a picture, from the cache or a download, is kept as it is and
        // its file is not read again.
        if (const auto found = resultDictionary.find(asset);
            found != resultDictionary.end() && found->second.CacheState() != CacheState::NONE)
            continue;
        const std::string name = UriUtils::CheckExtension(asset, ".png");
        DownloadResultWrapper wrapper(true, std::nullopt);
        if (TryLoadCache(remote + name, local + name, wrapper))
            resultDictionary[asset].SetTexture2D(wrapper.Texture2D(), CacheState::CHECKED_CACHE);
    }
}

// A plain function, not a coroutine: the downloads start with the call itself, and the routine
// returned only waits for their end.
Routine StartMultiDownloadIENumerators(Ref<Component> script, std::string folderUri, std::string folderCachePath,
                                       AssetNames assets, std::shared_ptr<TextureGroups> resultDictionary,
                                       std::shared_ptr<ErrorAssets> errorAssets, bool canUseCache,
                                       bool retryIfConnectionError, float timeout,
                                       std::function<void(bool)> uiLoadingAction, DownloadSlots maxCoroutines,
                                       std::shared_ptr<TimeoutAbortDownload> timeoutAbort)
{
    folderUri = UriUtils::MakeSureFolderLink(folderUri);
    folderCachePath = UriUtils::MakeSureFolderLink(folderCachePath);
    AssetNames work = assets;
    if (canUseCache) {
        // Drops names that a cache check has loaded and names already known to fail. Of five names
        // with one of each kind, three remain. Without the cache the whole list is downloaded
        // again, known failures included.
        std::erase_if(work, [&](const std::string& asset) {
            const auto found = resultDictionary->find(asset);
            return (found != resultDictionary->end() && found->second.CacheState() == CacheState::CHECKED_CACHE) ||
                   (errorAssets && std::ranges::find(*errorAssets, asset) != errorAssets->end());
        });
    }
    auto progress = std::make_shared<ListProgress>();
    std::function<void()> openAction;
    if (uiLoadingAction) {
        // Each picture's routine holds a copy of this action. The copies share one `opened` flag,
        // so only the first download opens the loading screen.
        openAction = [uiLoadingAction, opened = std::make_shared<bool>(false)] {
            if (!*opened) {
                *opened = true;
                uiLoadingAction(true);
            }
        };
    }
    // Without a time-out from the caller, the list gets its own, counted from now. With a
    // `timeout` of 10, a request started at second 8 is cut at second 10 by the flag, not at 18.
    if (!timeoutAbort && timeout > 0)
        timeoutAbort = std::make_shared<TimeoutAbortDownload>(timeout, script)->StartTimeoutCoroutine();
    const std::function<bool()> isForceAbort = timeoutAbort ? timeoutAbort->GetIsForceAbortFunc() : nullptr;
    // Taken before `work` is moved into the walker below. With 0 names the wait is over at its
    // first check.
    const std::size_t count = work.size();
    std::function<bool()> isComplete = [progress, count, isForceAbort] {
        return progress->completed >= count || (isForceAbort && isForceAbort());
    };
    if (Component* host = script.Get()) {
        host->StartRoutine(downloadMultiTextureIEnumerator(
            script, folderUri, folderCachePath, std::move(work), resultDictionary, errorAssets, progress, canUseCache,
            retryIfConnectionError, timeout, openAction, maxCoroutines, isForceAbort));
        if (uiLoadingAction)
            host->StartRoutine(reportEnd(isComplete, uiLoadingAction));
    }
    return waitFor(isComplete);
}

} // namespace ImageDownloader
} // namespace quorvel
