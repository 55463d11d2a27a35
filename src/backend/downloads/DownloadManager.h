#pragma once

#include "backend/downloads/DownloadInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

namespace DownloadManagerStatic {
/// "<b>[Download." + the host's class + "]</b> " + text. The depth is for the log's caller line, which this log does
/// not have.
std::string LogString(const Component* host, std::string_view text, int depth = 0);
} // namespace DownloadManagerStatic

/// The pictures of one event type, or of one catalogue group: a main set and any extra sets, brought in by check runs
/// that load the caches, download what is missing, judge readiness and write the version files.
class DownloadManagerBase {
public:
    static constexpr std::string_view _MainDownload = "MainDownload";

    DownloadManagerBase(Ref<Component> host, std::unique_ptr<DownloadInfo> main, std::function<void(bool)> uiLoading);
    DownloadManagerBase(const DownloadManagerBase&) = delete;
    DownloadManagerBase& operator=(const DownloadManagerBase&) = delete;
    virtual ~DownloadManagerBase() = default;

    /// Stores, or replaces, an extra set.
    void AddDownload(std::string extraKey, std::string_view assetFolderUri, std::string folderCachePath,
                     AssetNames assets, std::string_view assetVersion);
    /// The same for the extra set under `extraKey`; nothing when there is none.
    void UpdateAsset(std::string_view extraKey, AssetNames allAssets, std::optional<AssetNames> optionalAssets);

    Sprite GetTexture2D(std::string_view extraKey, std::string_view assetName) const;
    Sprite GetSprite(std::string_view extraKey, std::string_view assetName, std::optional<Insets> border = {});

    /// Points the main set at the folder and version and starts a check run, unless the pictures are ready or a run is
    /// going. A version other than the main set's makes the pictures not ready: a run starts for it now, or as soon as
    /// the going one ends.
    Routine StartDownload(std::string_view assetFolderUri, std::string_view assetVersion, float timeout,
                          std::function<void(bool)> downloadDoneAction, bool autoRetryInBGWhenFailedToDownload,
                          bool canUseLoading, int maxCoroutinesForDownload);
    Routine ContinueDownloadAssetInBackground(std::function<void(bool)> downloadDoneAction, float delayToRetry,
                                              int maxCoroutinesForDownload);
    bool CheckDownloadedCache(bool checkAssetVersion);

    bool IsCheckingAsset() const { return _isCheckingDownloadInternal; }
    bool IsDoneCheckingAsset() const { return !_isCheckingDownloadInternal; }
    Routine WaitUntilDoneCheckingAssetIEnumerator();
    bool IsAssetReady() const;
    std::optional<std::string> GetFailedAsset() const;
    bool ShouldCheckDownloadAsset() const { return !IsAssetReady() && !IsCheckingAsset(); }

    Ref<Component> Host;

protected:
    DownloadInfo& mainDownload() const { return *_downloadInfos.front().second; }
    void clearFlags();

private:
    Routine downloadAsset(std::function<void(bool)> downloadDoneAction, float delay, float timeout,
                          bool retryIfConnectionError, bool autoRetryInBGWhenFailedToDownload, bool canUseUILoading,
                          int maxCoroutines);
    Routine downloadAssetIEnumerator(float delay, float timeout, bool retryIfConnectionError,
                                     bool autoRetryInBGWhenFailedToDownload, bool canUseUILoading, int maxCoroutines);
    void checkAfterDownloadIEnumeratorDone();
    void DownloadLogString(std::string_view text, int depth = 0) const;
    DownloadInfo* extra(std::string_view key) const;

    std::function<void(bool)> _uiLoading;
    /// In the order they were added; the main set first.
    std::vector<std::pair<std::string, std::shared_ptr<DownloadInfo>>> _downloadInfos;
    bool _isCheckingDownloadInternal = false;
    bool _done = false;
    bool _isReady = false;
    std::function<void(bool)> _downloadDoneAction;
    /// A new version came while a run was going: another run follows it at once.
    bool _restartForNewVersion = false;
};

/// The manager of an asset kind: its main set is named by that kind.
template <AssetKind TAsset>
class DownloadManager : public DownloadManagerBase {
public:
    DownloadManager(Ref<Component> host, std::string folderCachePath, const std::vector<TAsset>& allAssets,
                    const std::optional<std::vector<TAsset>>& optionalAssets, std::function<void(bool)> uiLoading)
        : DownloadManagerBase(
              host, std::make_unique<DownloadInfoOf<TAsset>>(host, folderCachePath, allAssets, optionalAssets),
              std::move(uiLoading))
    {}

    template <AssetKind TItem>
    void AddDownload(std::string extraKey, std::string_view assetFolderUri, std::string folderCachePath,
                     const std::vector<TItem>& assets, std::string_view assetVersion)
    {
        DownloadManagerBase::AddDownload(std::move(extraKey), assetFolderUri, std::move(folderCachePath),
                                         AssetTexts(assets), assetVersion);
    }

    /// Replaces the main set's lists, and the pictures count as not checked.
    void UpdateAsset(const std::vector<TAsset>& allAssets, const std::optional<std::vector<TAsset>>& optionalAssets)
    {
        mainDownload().UpdateAsset(AssetTexts(allAssets),
                                   optionalAssets ? std::optional(AssetTexts(*optionalAssets)) : std::nullopt);
        clearFlags();
    }
    using DownloadManagerBase::UpdateAsset;

    Sprite GetTexture2D(const TAsset& asset) const { return mainDownload().GetTexture2D(AssetText(asset)); }
    Sprite GetSprite(const TAsset& asset, std::optional<Insets> border = {})
    {
        return mainDownload().GetSprite(AssetText(asset), border);
    }
    using DownloadManagerBase::GetSprite;
    using DownloadManagerBase::GetTexture2D;
};

} // namespace quorvel
