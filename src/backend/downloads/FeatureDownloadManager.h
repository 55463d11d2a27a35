/*
 * Gives a feature access to its pictures by event type id, with a separate download manager and
 * cache folder for each id. The interface turns calls that take an event into calls by id, so
 * callers need not know the asset type. The template keeps the managers in a map: starting a
 * download, adding an extra set or checking the cache creates the manager when it is needed, while
 * the queries and picture getters only look it up and have a fixed answer for an unknown id. Ids
 * and set keys become folder names, so they are checked before a manager or set is made from them.
 */
#pragma once

#include "backend/downloads/DownloadManager.h"
#include "utils/logging/LogUtils.h"
#include "utils/routines/CoroutineUtils.h"
#include "utils/timeline/TimelineConfig.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// A feature's pictures through one type, whatever its asset kind.
class IFeatureDownloadManager {
public:
    using IEventType = CustomUtils::TimelineConfigV2::IEventType;

    virtual ~IFeatureDownloadManager() = default;

    // The calls by id are the ones an implementation supplies; the overloads further down that
    // take an event only read its id, and for a download its folder and version, and forward to
    // these.
    virtual bool ContainsEventType(const std::string& id) const = 0;
    virtual bool IsAssetFailed(const std::string& id) const = 0;
    virtual bool IsAssetReady(const std::string& id) const = 0;
    virtual bool IsCheckingDownloadAsset(const std::string& id) const = 0;
    virtual bool IsDoneCheckDownloadAsset(const std::string& id) const = 0;
    virtual std::string GetFailedAsset(const std::string& id) const = 0;
    virtual bool ShouldCheckDownloadAsset(const std::string& id) const = 0;
    virtual Routine StartDownload(const std::string& id, std::string assetFolderUri, std::string assetVersion,
                                  bool canUseLoading, float timeout, std::function<void(bool)> downloadDoneAction,
                                  bool autoRetryInBGWhenFailedToDownload, int maxCoroutinesForDownload) = 0;
    virtual void AddExtraDownload(const std::string& id, const std::string& extraDownloadKey,
                                  std::string assetFolderUri, const std::vector<std::string>& assets) = 0;
    virtual bool CheckDownloadedCache(const std::string& id) = 0;
    virtual void ContinueDownloadAssetInBackground(const std::string& id, std::function<void(bool)> doneAction,
                                                   float delayToRetry) = 0;

    bool ContainsEventType(const IEventType& eventType) const { return ContainsEventType(eventType.EventTypeId()); }
    bool IsAssetFailed(const IEventType& eventType) const { return IsAssetFailed(eventType.EventTypeId()); }
    bool IsAssetReady(const IEventType& eventType) const { return IsAssetReady(eventType.EventTypeId()); }
    bool IsCheckingDownloadAsset(const IEventType& eventType) const
    {
        return IsCheckingDownloadAsset(eventType.EventTypeId());
    }
    bool IsDoneCheckDownloadAsset(const IEventType& eventType) const
    {
        return IsDoneCheckDownloadAsset(eventType.EventTypeId());
    }
    std::string GetFailedAsset(const IEventType& eventType) const { return GetFailedAsset(eventType.EventTypeId()); }
    bool ShouldCheckDownloadAsset(const IEventType& eventType) const
    {
        return ShouldCheckDownloadAsset(eventType.EventTypeId());
    }
    Routine StartDownload(const IEventType& eventType, bool canUseLoading, float timeout,
                          std::function<void(bool)> downloadDoneAction, bool autoRetryInBGWhenFailedToDownload,
                          int maxCoroutinesForDownload)
    {
        // Folder and version are read from the event at this moment; a later change to the event
        // reaches the manager only through another call.
        return StartDownload(eventType.EventTypeId(), eventType.GetAssetFolder(), eventType.GetAssetVersion(),
                             canUseLoading, timeout, std::move(downloadDoneAction), autoRetryInBGWhenFailedToDownload,
                             maxCoroutinesForDownload);
    }
    /// Does nothing until it is run.
    Routine StartDownloadOrCheckCache(const IEventType& eventType, bool useCacheOnly, bool canUseLoading, float timeout,
                                      std::function<void(bool)> downloadDoneAction,
                                      bool autoRetryInBGWhenFailedToDownload, int maxCoroutinesForDownload)
    {
        // The event is read here, before the routine exists, so the routine keeps no reference to
        // it and the event may go away before the routine is run.
        return startDownloadOrCheckCache(this, eventType.EventTypeId(), eventType.GetAssetFolder(),
                                         eventType.GetAssetVersion(), useCacheOnly, canUseLoading, timeout,
                                         std::move(downloadDoneAction), autoRetryInBGWhenFailedToDownload,
                                         maxCoroutinesForDownload);
    }
    bool CheckDownloadedCache(const IEventType& eventType) { return CheckDownloadedCache(eventType.EventTypeId()); }

private:
    // Static, with its strings taken by value, because a coroutine copies its parameters into its
    // own frame while a reference would stay a reference. Only self is a bare pointer, so the
    // manager must outlive the routine.
    static Routine startDownloadOrCheckCache(IFeatureDownloadManager* self, std::string id, std::string folder,
                                             std::string version, bool useCacheOnly, bool canUseLoading, float timeout,
                                             std::function<void(bool)> downloadDoneAction,
                                             bool autoRetryInBGWhenFailedToDownload, int maxCoroutinesForDownload)
    {
        // The cache-only path makes no request and does not call downloadDoneAction; the caller
        // asks IsAssetReady afterwards. It still waits one frame, so the routine does not finish
        // in the step that started it.
        if (useCacheOnly) {
            self->CheckDownloadedCache(id);
            co_await NextFrame{};
            co_return;
        }
        // The id is passed by reference from this routine's frame, which lives until the awaited
        // download routine has ended.
        co_await self->StartDownload(id, std::move(folder), std::move(version), canUseLoading, timeout,
                                     std::move(downloadDoneAction), autoRetryInBGWhenFailedToDownload,
                                     maxCoroutinesForDownload);
    }
};

/// The one object through which a timed feature fetches, caches and hands out its pictures: one DownloadManager per
/// event type, each caching in a folder of its own under the feature's root.
template <AssetKind TAsset>
class FeatureDownloadManager : public IFeatureDownloadManager {
public:
    // The root is brought into folder form once, here, so that FolderCachePath can append an id
    // directly.
    FeatureDownloadManager(Ref<Component> host, std::string_view bigFolderCachePath,
                           std::vector<TAsset> allAssetsToDownload,
                           std::optional<std::vector<TAsset>> optionalAssets = std::nullopt,
                           std::function<void(bool)> uiLoading = nullptr)
        : BigFolderCachePath(UriUtils::MakeSureFolderLink(bigFolderCachePath)),
          AllAssets(std::move(allAssetsToDownload)),
          OptionalAssets(std::move(optionalAssets)),
          Host(host),
          UILoading(std::move(uiLoading))
    {}

    std::string BigFolderCachePath;
    // Handed over when a manager is first made. Changing these lists later affects only the ids
    // that have no manager yet; an existing manager keeps its own until its UpdateAsset is called.
    std::vector<TAsset> AllAssets;
    std::optional<std::vector<TAsset>> OptionalAssets;
    Ref<Component> Host;
    // Passed on to the managers, which use it only for a run that may show loading and whose
    // caches are not complete. It may be null.
    std::function<void(bool)> UILoading;

    /// The cache folder of an event type.
    std::string FolderCachePath(const std::string& id) const
    {
        // With a root of "pics/" and the id "spring", the path handed to MakeSureFolderLink is
        // "pics/spring".
        return UriUtils::MakeSureFolderLink(BigFolderCachePath + id);
    }

    std::shared_ptr<DownloadManager<TAsset>> operator[](const std::string& id) const
    {
        // Uses find rather than the map's own operator[], which would leave a null entry behind
        // for an unknown id.
        const auto found = _eventTypeDownloadManagers.find(id);
        return found == _eventTypeDownloadManagers.end() ? nullptr : found->second;
    }
    // Replaces the id's present manager, if there is one. The manager must not be null:
    // ContainsEventType looks only at the key, and managerOf then dereferences the pointer.
    void Set(const std::string& id, std::shared_ptr<DownloadManager<TAsset>> manager)
    {
        _eventTypeDownloadManagers[id] = std::move(manager);
    }

    bool ContainsEventType(const std::string& id) const override
    {
        // True only once a manager has been made or set for the id. The other queries ask this
        // first, which is what makes managerOf valid for them.
        return !id.empty() && _eventTypeDownloadManagers.contains(id);
    }
    bool IsAssetReady(const std::string& id) const override
    {
        // An unknown id is not ready, and therefore IsAssetFailed is true for it as well.
        return ContainsEventType(id) && managerOf(id).IsAssetReady();
    }
    /// There is no failed state of its own: not ready is failed, also while a check runs.
    bool IsAssetFailed(const std::string& id) const override { return !IsAssetReady(id); }
    bool IsCheckingDownloadAsset(const std::string& id) const override
    {
        return ContainsEventType(id) && managerOf(id).IsCheckingAsset();
    }
    // Not the plain opposite of IsCheckingDownloadAsset: for an id without a manager both are
    // false. For an id whose manager has not run yet this is already true, as it only means that
    // no run is going.
    bool IsDoneCheckDownloadAsset(const std::string& id) const override
    {
        return ContainsEventType(id) && managerOf(id).IsDoneCheckingAsset();
    }
    std::string GetFailedAsset(const std::string& id) const override
    {
        // An unknown id gets a fixed text in place of a picture name; an empty result means that
        // no set names a failed picture.
        if (!ContainsEventType(id))
            return "eventTypeId null";
        return managerOf(id).GetFailedAsset().value_or("");
    }
    bool ShouldCheckDownloadAsset(const std::string& id) const override
    {
        // An id without a manager has never been checked, so the answer is yes; StartDownload then
        // makes the manager.
        return !ContainsEventType(id) || managerOf(id).ShouldCheckDownloadAsset();
    }

    Routine StartDownload(const std::string& id, std::string assetFolderUri, std::string assetVersion,
                          bool canUseLoading, float timeout, std::function<void(bool)> downloadDoneAction,
                          bool autoRetryInBGWhenFailedToDownload, int maxCoroutinesForDownload) override
    {
        DownloadManager<TAsset>* manager = managerFor(id);
        // An id that is empty or cannot name a folder gives a routine with nothing to do, and
        // downloadDoneAction is not called.
        if (!manager)
            return CustomUtils::CoroutineUtils::Null();
        return manager->StartDownload(assetFolderUri, assetVersion, timeout, std::move(downloadDoneAction),
                                      autoRetryInBGWhenFailedToDownload, canUseLoading, maxCoroutinesForDownload);
    }
    using IFeatureDownloadManager::StartDownload;

    void AddExtraDownload(const std::string& id, const std::string& extraDownloadKey, std::string assetFolderUri,
                          const std::vector<std::string>& assets) override
    {
        // Checked before managerFor, so a refused key does not leave a new manager behind.
        if (!UriUtils::IsSafeName(extraDownloadKey)) {
            CustomUtils::LogUtils::LogError("The picture set \"" + extraDownloadKey + "\" cannot name a folder");
            return;
        }
        DownloadManager<TAsset>* manager = managerFor(id);
        if (!manager)
            return;
        std::vector<std::string> names;
        // A bad name costs only itself: of three names with one refused, the other two still form
        // the set.
        for (const std::string& name : assets) {
            if (UriUtils::IsSafeName(name))
                names.push_back(name);
            else
                CustomUtils::LogUtils::LogError("The picture \"" + name + "\" cannot name a file");
        }
        // The set is cached in a subfolder of the event type's own: for the key "bonus" that is
        // FolderCachePath(id) followed by "bonus/". It gets an empty version, and a set already
        // stored under the key is replaced. Nothing is fetched here; that is left to a check run.
        manager->AddDownload(extraDownloadKey, assetFolderUri, FolderCachePath(id) + extraDownloadKey + "/",
                             std::move(names), "");
    }

    bool CheckDownloadedCache(const std::string& id) override
    {
        // Makes the manager if need be, so that pictures cached earlier can be found before any
        // download was asked for in this session.
        DownloadManager<TAsset>* manager = managerFor(id);
        // False lets a manager that is already ready answer without going through its caches
        // again.
        return manager && manager->CheckDownloadedCache(false);
    }
    using IFeatureDownloadManager::CheckDownloadedCache;

    void ContinueDownloadAssetInBackground(const std::string& id, std::function<void(bool)> doneAction,
                                           float delayToRetry) override
    {
        // Does not create a manager: with no earlier StartDownload the main set would have no
        // remote folder to fetch from.
        if (!ContainsEventType(id))
            return;
        // The final 0 means no limit counter for the downloads. The returned routine only waits,
        // so dropping it does not stop the run, which was started on the host.
        static_cast<void>(managerOf(id).ContinueDownloadAssetInBackground(std::move(doneAction), delayToRetry, 0));
    }

    Sprite GetTexture2D(const std::string& id, const TAsset& asset) const
    {
        // An unknown id gives an empty Sprite and no manager is made, so drawing code can ask
        // before any download has begun.
        return ContainsEventType(id) ? managerOf(id).GetTexture2D(asset) : Sprite();
    }
    Sprite GetTexture2D(const std::string& id, const std::string& downloadKey, const std::string& assetName) const
    {
        // The key picks the set inside the manager: an extra set's key, or "MainDownload" for the
        // main one. An unknown key gives an empty Sprite too.
        return ContainsEventType(id) ? managerOf(id).GetTexture2D(downloadKey, assetName) : Sprite();
    }
    Sprite GetSprite(const std::string& id, const TAsset& asset, std::optional<Insets> border = {}) const
    {
        // Can be const although the manager's GetSprite is not, since managerOf returns a
        // non-const reference.
        return ContainsEventType(id) ? managerOf(id).GetSprite(asset, border) : Sprite();
    }
    Sprite GetSprite(const std::string& id, const std::string& downloadKey, const std::string& assetName,
                     std::optional<Insets> border = {}) const
    {
        return ContainsEventType(id) ? managerOf(id).GetSprite(downloadKey, assetName, border) : Sprite();
    }
    Sprite GetTexture2D(const IEventType& eventType, const TAsset& asset) const
    {
        return GetTexture2D(eventType.EventTypeId(), asset);
    }
    Sprite GetSprite(const IEventType& eventType, const TAsset& asset, std::optional<Insets> border = {}) const
    {
        return GetSprite(eventType.EventTypeId(), asset, border);
    }
    Sprite GetTexture2D(const IEventType& eventType, const std::string& downloadKey, const std::string& assetName) const
    {
        return GetTexture2D(eventType.EventTypeId(), downloadKey, assetName);
    }
    Sprite GetSprite(const IEventType& eventType, const std::string& downloadKey, const std::string& assetName,
                     std::optional<Insets> border = {}) const
    {
        return GetSprite(eventType.EventTypeId(), downloadKey, assetName, border);
    }

    // Reaches the overloads that take an event, such as IsAssetReady(eventType). The overrides by
    // id hide those names in this class, apart from StartDownload and CheckDownloadedCache, which
    // are brought back by using declarations.
    IFeatureDownloadManager& AsInterface() { return *this; }

private:
    // The id must be in the map, as at() throws std::out_of_range otherwise; callers test
    // ContainsEventType first. The map's constness covers the pointer, not the manager it points
    // to.
    DownloadManager<TAsset>& managerOf(const std::string& id) const { return *_eventTypeDownloadManagers.at(id); }

    /// The id's manager, made on first use; none for an id that cannot name a cache folder.
    DownloadManager<TAsset>* managerFor(const std::string& id)
    {
        // An empty id is turned away without a log entry, while one that cannot name a folder is
        // logged.
        if (id.empty())
            return nullptr;
        if (!UriUtils::IsSafeName(id)) {
            CustomUtils::LogUtils::LogError("The event type \"" + id + "\" cannot name a folder: its pictures are off");
            return nullptr;
        }
        // operator[] inserts a null pointer for a new id and the reference lets it be filled in
        // place. The checks above must therefore come first, or a refused id would leave a null
        // entry that ContainsEventType reports as present.
        std::shared_ptr<DownloadManager<TAsset>>& manager = _eventTypeDownloadManagers[id];
        if (!manager)
            manager = std::make_shared<DownloadManager<TAsset>>(Host, FolderCachePath(id), AllAssets, OptionalAssets,
                                                                UILoading);
        // The bare pointer stays valid while the map holds this manager, that is, until Set puts
        // another in its place.
        return manager.get();
    }

    // Entries are added or replaced but not removed in this class, so an id that has a manager
    // keeps having one.
    std::map<std::string, std::shared_ptr<DownloadManager<TAsset>>, std::less<>> _eventTypeDownloadManagers;
};

} // namespace quorvel
