#pragma once

#include "backend/downloads/AssetNames.h"
#include "backend/downloads/ImageDownloader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// One set of remote pictures with its local cache: where they come from, where they are kept, which are needed,
/// which version the cache holds, what is loaded and what the server refused.
class DownloadInfo {
public:
    DownloadInfo(Ref<Component> host, std::string folderCachePath, AssetNames allAssets,
                 std::optional<AssetNames> optionalAssets = std::nullopt);
    virtual ~DownloadInfo() = default;

    Ref<Component> Host;
    std::optional<std::string> AssetFolderUri;
    std::string FolderCachePath;
    AssetNames AllAssets;
    AssetNames ForcedAssets;
    std::string AssetVersion;
    std::shared_ptr<quorvel::TextureGroups> TextureGroups = std::make_shared<quorvel::TextureGroups>();
    std::shared_ptr<quorvel::ErrorAssets> ErrorAssets = std::make_shared<quorvel::ErrorAssets>();

    /// Sets the remote folder and the version.
    DownloadInfo& InitUri(std::string_view assetFolderUri, std::string_view assetVersion);
    void UpdateAsset(AssetNames allAssets, std::optional<AssetNames> optionalAssets = std::nullopt);

    std::string CacheAssetVersionPath() const { return FolderCachePath + "AssetVersion.txt"; }

    void CheckDownloadedCache(bool checkAssetVersion);
    /// Writes the version that the last download started with, when the file holds another: a version given while it
    /// ran is not the one its pictures are of.
    void CheckWriteCache();
    bool IsAssetReadyCheck() const;
    std::optional<std::string> GetFailedAsset() const;

    Routine StartMultiDownloadIENumerators(float timeout, bool retryIfConnectionError,
                                           std::function<void(bool)> uiLoading, DownloadSlots maxCoroutines,
                                           std::shared_ptr<TimeoutAbortDownload> timeoutAbort);

    Sprite GetTexture2D(std::string_view name) const;
    Sprite GetSprite(std::string_view name, std::optional<Insets> border = std::nullopt);

protected:
    bool canUseCache();
    void verifyUri() const;
    std::string logString(std::string_view text) const;

private:
    static AssetNames forced(const AssetNames& all, const std::optional<AssetNames>& optional);

    /// The version that the last download was asked for, which is the one its pictures are of.
    std::optional<std::string> downloadedVersion;
};

/// A set made from the lists of an asset kind.
template <class TAsset>
class DownloadInfoOf : public DownloadInfo {
public:
    DownloadInfoOf(Ref<Component> host, std::string folderCachePath, const std::vector<TAsset>& allAssets,
                   const std::optional<std::vector<TAsset>>& optionalAssets = std::nullopt)
        : DownloadInfo(host, std::move(folderCachePath), AssetTexts(allAssets),
                       optionalAssets ? std::optional(AssetTexts(*optionalAssets)) : std::nullopt)
    {}

    DownloadInfoOf& InitUri(std::string_view assetFolderUri, std::string_view assetVersion)
    {
        DownloadInfo::InitUri(assetFolderUri, assetVersion);
        return *this;
    }

    template <class TItem>
    void UpdateAsset(const std::vector<TItem>& allAssets,
                     const std::optional<std::vector<TItem>>& optionalAssets = std::nullopt)
    {
        DownloadInfo::UpdateAsset(AssetTexts(allAssets),
                                  optionalAssets ? std::optional(AssetTexts(*optionalAssets)) : std::nullopt);
    }
};

} // namespace quorvel
