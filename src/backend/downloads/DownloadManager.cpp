/*
 * Runs the check of a main picture set and its extras as one unit. StartDownload and the
 * background variant both go through downloadAsset, which answers at once when the pictures are
 * ready, joins a run in progress, or starts a routine on the host. That routine loads the caches,
 * awaits the downloads of the sets, stores one verdict for them together and then calls the stored
 * callback. The checking flag admits one run at a time and is what waiting callers poll, so the
 * order in which the flags change matters throughout.
 */
#include "backend/downloads/DownloadManager.h"

#include "utils/logging/LogUtils.h"
#include "utils/routines/CoroutineUtils.h"

#include <algorithm>

namespace quorvel {

namespace DownloadManagerStatic {

std::string LogString(const Component* host, std::string_view text, int depth)
{
    (void)depth;
    // A null host is written as "?", because typeid on a dereferenced null pointer throws.
    return "<b>[Download." + (host ? ShortTypeName(typeid(*host)) : std::string("?")) + "]</b> " + std::string(text);
}

} // namespace DownloadManagerStatic

namespace {

std::string Normalised(std::string_view version)
{
    // Gives an empty version a fixed text for comparison: "" against "" counts as unchanged, ""
    // against "3" as changed.
    return version.empty() ? std::string("IsNullOrEmpty") : std::string(version);
}

} // namespace

DownloadManagerBase::DownloadManagerBase(Ref<Component> host, std::unique_ptr<DownloadInfo> main,
                                         std::function<void(bool)> uiLoading)
    : Host(host), _uiLoading(std::move(uiLoading))
{
    // The main set has to go in first and must not be null: mainDownload() dereferences the front
    // entry without a check.
    _downloadInfos.emplace_back(std::string(_MainDownload), std::move(main));
}

DownloadInfo* DownloadManagerBase::extra(std::string_view key) const
{
    // The main set is in this list too, so _MainDownload as the key finds it.
    for (const auto& [name, info] : _downloadInfos) {
        if (name == key)
            return info.get();
    }
    return nullptr;
}

void DownloadManagerBase::AddDownload(std::string extraKey, std::string_view assetFolderUri,
                                      std::string folderCachePath, AssetNames assets, std::string_view assetVersion)
{
    auto info = std::make_shared<DownloadInfo>(Host, std::move(folderCachePath), std::move(assets));
    info->InitUri(assetFolderUri, assetVersion);
    for (auto& [name, set] : _downloadInfos) {
        if (name == extraKey) {
            // A replaced set keeps its place in the list, and so its turn in GetFailedAsset.
            set = std::move(info);
            return;
        }
    }
    _downloadInfos.emplace_back(std::move(extraKey), std::move(info));
}

void DownloadManagerBase::UpdateAsset(std::string_view extraKey, AssetNames allAssets,
                                      std::optional<AssetNames> optionalAssets)
{
    DownloadInfo* info = extra(extraKey);
    if (!info)
        return;
    info->UpdateAsset(std::move(allAssets), std::move(optionalAssets));
    // Without this, IsAssetReady would go on giving the verdict reached for the old lists.
    clearFlags();
}

void DownloadManagerBase::clearFlags()
{
    _done = false;
    _isReady = false;
}

Sprite DownloadManagerBase::GetTexture2D(std::string_view extraKey, std::string_view assetName) const
{
    const DownloadInfo* info = extra(extraKey);
    return info ? info->GetTexture2D(assetName) : Sprite();
}

Sprite DownloadManagerBase::GetSprite(std::string_view extraKey, std::string_view assetName,
                                      std::optional<Insets> border)
{
    DownloadInfo* info = extra(extraKey);
    return info ? info->GetSprite(assetName, border) : Sprite();
}

Routine DownloadManagerBase::StartDownload(std::string_view assetFolderUri, std::string_view assetVersion,
                                           float timeout, std::function<void(bool)> downloadDoneAction,
                                           bool autoRetryInBGWhenFailedToDownload, bool canUseLoading,
                                           int maxCoroutinesForDownload)
{
    DownloadInfo& main = mainDownload();
    // Has to be worked out before InitUri overwrites the old values. On the first call no folder
    // is set, so nothing counts as changed; later, going from version "1" to "2" does, and so does
    // another folder under the same version.
    const bool changed = main.AssetFolderUri && (Normalised(main.AssetVersion) != Normalised(assetVersion) ||
                                                 *main.AssetFolderUri != UriUtils::MakeSureFolderLink(assetFolderUri));
    main.InitUri(assetFolderUri, assetVersion);
    // A run in progress is left to finish and only marked for a restart; otherwise clearing the
    // flags stops downloadAsset from taking its "already done" exit.
    if (changed) {
        DownloadLogString("New pictures: " + std::string(assetVersion));
        if (_isCheckingDownloadInternal)
            _restartForNewVersion = true;
        else
            clearFlags();
    }
    return downloadAsset(std::move(downloadDoneAction), 0, timeout, false, autoRetryInBGWhenFailedToDownload,
                         canUseLoading, maxCoroutinesForDownload);
}

Routine DownloadManagerBase::ContinueDownloadAssetInBackground(std::function<void(bool)> downloadDoneAction,
                                                               float delayToRetry, int maxCoroutinesForDownload)
{
    return downloadAsset(std::move(downloadDoneAction), delayToRetry, 0, true, false, false, maxCoroutinesForDownload);
}

Routine DownloadManagerBase::downloadAsset(std::function<void(bool)> downloadDoneAction, float delay, float timeout,
                                           bool retryIfConnectionError, bool autoRetryInBGWhenFailedToDownload,
                                           bool canUseUILoading, int maxCoroutines)
{
    // Here the callback is called before the function returns, not in a later frame.
    if (_isReady) {
        if (downloadDoneAction)
            downloadDoneAction(true);
        DownloadLogString("Already done: ");
        return CustomUtils::CoroutineUtils::Null();
    }
    if (_isCheckingDownloadInternal) {
        DownloadLogString("Download checking is already in process..");
        // The newest caller's callback takes the place of the stored one; the returned routine
        // ends when the checking flag drops.
        _downloadDoneAction = std::move(downloadDoneAction);
        return WaitUntilDoneCheckingAssetIEnumerator();
    }
    DownloadLogString("Start checking downloads: ");
    _downloadDoneAction = std::move(downloadDoneAction);
    // Raised before the routine starts, so a second call joins this run even while it is still
    // sitting out its delay.
    _isCheckingDownloadInternal = true;
    if (Component* host = Host.Get())
        host->StartRoutine(downloadAssetIEnumerator(delay, timeout, retryIfConnectionError,
                                                    autoRetryInBGWhenFailedToDownload, canUseUILoading, maxCoroutines));
    return WaitUntilDoneCheckingAssetIEnumerator();
}

Routine DownloadManagerBase::downloadAssetIEnumerator(float delay, float timeout, bool retryIfConnectionError,
                                                      bool autoRetryInBGWhenFailedToDownload, bool canUseUILoading,
                                                      int maxCoroutines)
{
    if (delay > 0)
        co_await WaitRealSeconds{delay};
    // One counter is handed to the sets together: with a maximum of 3, the main set and the extras
    // share 3 rather than getting 3 apiece. Zero or less passes no counter.
    const DownloadSlots slots = maxCoroutines >= 1 ? std::make_shared<int>(maxCoroutines) : nullptr;
    const std::shared_ptr<TimeoutAbortDownload> abort =
        timeout > 0 ? std::make_shared<TimeoutAbortDownload>(timeout, Host)->StartTimeoutCoroutine() : nullptr;
    // Everything in a valid cache: no loading screen, and no request.
    const bool cached = CheckDownloadedCache(true);
    const bool loading = canUseUILoading && !cached;
    std::vector<Routine> waits;
    // There is no suspension inside this loop, so a set added while the downloads are awaited
    // cannot invalidate its iterators.
    for (const auto& [key, info] : _downloadInfos) {
        waits.push_back(info->StartMultiDownloadIENumerators(timeout, retryIfConnectionError,
                                                             loading ? _uiLoading : nullptr, slots, abort));
    }
    for (Routine& wait : waits)
        co_await std::move(wait);

    checkAfterDownloadIEnumeratorDone();
    DownloadLogString(std::string("Downloads Done, IsAssetReady: ") + (_isReady ? "True" : "False"));
    if (!_isReady)
        DownloadLogString("Failed: " + GetFailedAsset().value_or(""));

    if (_restartForNewVersion) {
        // These pictures were of the version that came before: the new one is checked at once, and the callback
        // hears of that run.
        _restartForNewVersion = false;
        // Both the checking flag and the ready flag must be down before downloadAsset is called,
        // or it would join the finished run or report the old pictures as ready. It raises the
        // checking flag again without a suspension in between, so waiting callers stay waiting
        // through the new run.
        _isCheckingDownloadInternal = false;
        clearFlags();
        static_cast<void>(downloadAsset(_downloadDoneAction, 0, timeout, retryIfConnectionError,
                                        autoRetryInBGWhenFailedToDownload, canUseUILoading, maxCoroutines));
        co_return;
    }
    _isCheckingDownloadInternal = false;
    if (_downloadDoneAction)
        _downloadDoneAction(_isReady);
    // One more run after 5 seconds, with no timeout, no loading screen and connection retries on.
    // It passes false for the automatic retry, so it does not schedule another. The callback can
    // thus hear false first and the second result later.
    if (autoRetryInBGWhenFailedToDownload && !_isReady)
        static_cast<void>(downloadAsset(_downloadDoneAction, 5, 0, true, false, false, maxCoroutines));
}

void DownloadManagerBase::checkAfterDownloadIEnumeratorDone()
{
    _isReady = std::ranges::all_of(_downloadInfos, [](const auto& set) { return set.second->IsAssetReadyCheck(); });
    // Version files are written only when all sets are ready: one missing picture in an extra set
    // also holds back the main set's file.
    if (_isReady) {
        for (const auto& [key, info] : _downloadInfos)
            info->CheckWriteCache();
    }
    _done = true;
}

bool DownloadManagerBase::CheckDownloadedCache(bool checkAssetVersion)
{
    // With checkAssetVersion false, a ready verdict is enough and the caches are not looked at
    // again. The result below is returned but not stored in the flags.
    if (_isReady && !checkAssetVersion)
        return true;
    for (const auto& [key, info] : _downloadInfos)
        info->CheckDownloadedCache(checkAssetVersion);
    return std::ranges::all_of(_downloadInfos, [](const auto& set) { return set.second->IsAssetReadyCheck(); });
}

Routine DownloadManagerBase::WaitUntilDoneCheckingAssetIEnumerator()
{
    co_await WaitUntil{[this] { return !_isCheckingDownloadInternal; }};
}

bool DownloadManagerBase::IsAssetReady() const
{
    // After a run the stored verdict answers; before one, or after clearFlags, the sets are asked
    // directly.
    if (_done)
        return _isReady;
    return std::ranges::all_of(_downloadInfos, [](const auto& set) { return set.second->IsAssetReadyCheck(); });
}

std::optional<std::string> DownloadManagerBase::GetFailedAsset() const
{
    if (_done && _isReady)
        return std::nullopt;
    // Goes through the sets in list order, so a failure in the main set is reported before one in
    // an extra.
    for (const auto& [key, info] : _downloadInfos) {
        if (std::optional<std::string> failed = info->GetFailedAsset())
            return failed;
    }
    return std::nullopt;
}

void DownloadManagerBase::DownloadLogString(std::string_view text, int depth) const
{
    CustomUtils::LogUtils::Log(DownloadManagerStatic::LogString(Host.Get(), text, depth));
}

} // namespace quorvel
