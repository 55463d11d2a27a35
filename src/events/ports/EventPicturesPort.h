#pragma once

#include "engine/graphics/Sprite.h"
#include "game/ports/Port.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvel {

/// The downloaded pictures of the live events' types: one cache folder per type, filled from the type's "AssetFolder"
/// and renewed when its "AssetVersion" changes. Off, no type has pictures and every type counts as ready, so that the
/// events run on their own built-in art.
struct EventPicturesPort {
    virtual ~EventPicturesPort() = default;

    /// `folder` is the feature's cache folder in the data folder ("WeeklyEvents/"), `names` the pictures that the
    /// type cannot do without. Loads what the cache holds; true when every one of `names` is there.
    virtual bool CheckAssetCache(const std::string& folder, const std::string& typeId,
                                 const std::vector<std::string>& names)
    {
        return true;
    }
    /// Starts the download; `done` runs once, in a later frame or at once, whether or not it succeeded.
    virtual void DownloadAsset(const std::string& folder, const std::string& typeId, const std::string& assetFolder,
                               const std::string& assetVersion, const std::vector<std::string>& names,
                               std::function<void()> done)
    {
        done();
    }
    virtual bool IsAssetReady(const std::string& folder, const std::string& typeId,
                              const std::vector<std::string>& names) const
    {
        return true;
    }
    /// None when the picture is not loaded.
    virtual Sprite GetSprite(const std::string& folder, const std::string& typeId, const std::string& name) const
    {
        return {};
    }
};

} // namespace quorvel
