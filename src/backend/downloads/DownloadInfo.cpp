/*
 * Keeps one set of downloadable pictures for a host component: which are needed, where they come
 * from, where they are cached and which have been loaded. The usual path is InitUri, then
 * CheckDownloadedCache or a download, then readiness checks and the getters. A version file in the
 * cache folder decides whether cached pictures may be used, and CheckWriteCache updates it. The
 * loaded pictures sit in a shared map that is replaced when a download starts for another version.
 */
#include "backend/downloads/DownloadInfo.h"

#include "utils/files/FileUtils.h"
#include "utils/graphics/ImageUtils.h"
#include "utils/logging/LogUtils.h"

#include <algorithm>

namespace quorvel {
namespace {

// Stands in for an empty version on both sides of the comparison, so assets without a version
// match a cache without a version file.
constexpr std::string_view NoVersion = "IsNullOrEmpty";

} // namespace

// ForcedAssets is computed from the AllAssets member, the parameter having been moved from.
// Members are initialized in the order the class declares them, so AllAssets has to be declared
// first.
DownloadInfo::DownloadInfo(Ref<Component> host, std::string folderCachePath, AssetNames allAssets,
                           std::optional<AssetNames> optionalAssets)
    : Host(host),
      FolderCachePath(UriUtils::MakeSureFolderLink(folderCachePath)),
      AllAssets(std::move(allAssets)),
      ForcedAssets(forced(AllAssets, optionalAssets))
{}

AssetNames DownloadInfo::forced(const AssetNames& all, const std::optional<AssetNames>& optional)
{
    // From {a, b, c} with {b, x} optional, {a, c} remains: unknown names are ignored, and each
    // optional entry removes one match at most.
    AssetNames names = all;
    if (optional) {
        for (const std::string& name : *optional) {
            if (const auto found = std::ranges::find(names, name); found != names.end())
                names.erase(found);
        }
    }
    return names;
}

DownloadInfo& DownloadInfo::InitUri(std::string_view assetFolderUri, std::string_view assetVersion)
{
    AssetFolderUri = UriUtils::MakeSureFolderLink(assetFolderUri);
    AssetVersion = std::string(assetVersion);
    verifyUri();
    return *this;
}

void DownloadInfo::UpdateAsset(AssetNames allAssets, std::optional<AssetNames> optionalAssets)
{
    // Pictures already loaded stay in the map; just the lists change.
    AllAssets = std::move(allAssets);
    ForcedAssets = forced(AllAssets, optionalAssets);
}

void DownloadInfo::verifyUri() const
{
    if (!AssetFolderUri || AssetFolderUri->empty())
        CustomUtils::LogUtils::LogError(logString("AssetFolderUri is null"));
}

std::string DownloadInfo::logString(std::string_view text) const
{
    const Component* host = Host.Get();
    return "<b>[Download." + (host ? ShortTypeName(typeid(*host)) : std::string("?")) + "]</b> " + std::string(text);
}

bool DownloadInfo::canUseCache()
{
    // A lasting side effect, not a local default: CheckWriteCache and the download start rely on
    // AssetVersion being non-empty after this call.
    if (AssetVersion.empty())
        AssetVersion = std::string(NoVersion);
    std::optional<std::string> cached = CustomUtils::FileUtils::Read(CacheAssetVersionPath());
    if (!cached || cached->empty())
        cached = std::string(NoVersion);
    return *cached == AssetVersion;
}

void DownloadInfo::CheckDownloadedCache(bool checkAssetVersion)
{
    if (!checkAssetVersion || canUseCache())
        ImageDownloader::CheckCaches(AssetFolderUri.value_or(""), FolderCachePath, AllAssets, *TextureGroups);
}

void DownloadInfo::CheckWriteCache()
{
    // Called for its side effect, the result being dropped: an empty AssetVersion must become the
    // marker before it is compared or written.
    canUseCache();
    // The pictures loaded are of the version that their download started with.
    const std::string version = downloadedVersion.value_or(AssetVersion);
    std::optional<std::string> cached = CustomUtils::FileUtils::Read(CacheAssetVersionPath());
    if (!cached || cached->empty())
        cached = std::string(NoVersion);
    if (*cached == version)
        return;
    if (const Status written = CustomUtils::FileUtils::Write(CacheAssetVersionPath(), version); !written)
        CustomUtils::LogUtils::LogError(logString("The cache's version could not be written: " + written.Message()));
}

bool DownloadInfo::IsAssetReadyCheck() const
{
    // True at once when no asset is forced. A name that is in the map without a texture still
    // counts as not ready.
    return std::ranges::all_of(ForcedAssets, [&](const std::string& name) {
        const auto found = TextureGroups->find(name);
        return found != TextureGroups->end() && static_cast<bool>(found->second.Texture2D());
    });
}

std::optional<std::string> DownloadInfo::GetFailedAsset() const
{
    // Reports the first forced name with no entry in the map; an entry without a texture is not
    // reported here.
    for (const std::string& name : ForcedAssets) {
        if (!TextureGroups->contains(name))
            return name;
    }
    return std::nullopt;
}

Routine DownloadInfo::StartMultiDownloadIENumerators(float timeout, bool retryIfConnectionError,
                                                     std::function<void(bool)> uiLoading, DownloadSlots maxCoroutines,
                                                     std::shared_ptr<TimeoutAbortDownload> timeoutAbort)
{
    // Must come before the next line, since it fills in an empty AssetVersion.
    const bool usable = canUseCache();
    // Remembered for CheckWriteCache: if InitUri switches from version 7 to 8 during the download,
    // the file still gets 7.
    downloadedVersion = AssetVersion;
    // Pictures of another version are not these: the download starts from none, and what an earlier download still
    // brings goes to the map it was started with.
    if (!usable)
        TextureGroups = std::make_shared<quorvel::TextureGroups>();
    return ImageDownloader::StartMultiDownloadIENumerators(
        Host, AssetFolderUri.value_or(""), FolderCachePath, AllAssets, TextureGroups, ErrorAssets, usable,
        retryIfConnectionError, timeout, std::move(uiLoading), std::move(maxCoroutines), std::move(timeoutAbort));
}

Sprite DownloadInfo::GetTexture2D(std::string_view name) const
{
    const auto found = TextureGroups->find(name);
    return found == TextureGroups->end() ? Sprite() : found->second.Texture2D();
}

Sprite DownloadInfo::GetSprite(std::string_view name, std::optional<Insets> border)
{
    const auto found = TextureGroups->find(name);
    if (found == TextureGroups->end())
        return {};
    TextureGroup& group = found->second;
    // The sprite is made once and kept in its group, so the border of the first successful call
    // holds for later ones.
    if (group.Sprite)
        return group.Sprite;
    if (!group.Texture2D())
        return {};
    group.Sprite = CustomUtils::ImageUtils::GenerateSprite(group.Texture2D(), border);
    return group.Sprite;
}

} // namespace quorvel
