#pragma once

#include "engine/render/RasterShelf.h"

#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvel {

/// Makes rasters off the main thread, a few at once, in the order they were asked for: the rest wait their turn. Its
/// threads end once nothing waits, so an idle game keeps none.
class RasterWorkers {
public:
    explicit RasterWorkers(std::size_t most) : most(most) {}
    /// What has not begun is dropped, and what has is finished.
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    std::future<Raster> Start(std::function<Raster()> work);

private:
    void Work();

    const std::size_t most;
    std::mutex mutex;
    std::deque<std::packaged_task<Raster()>> waiting;
    std::size_t working = 0;
    std::vector<std::future<void>> threads;
};

/// Rasterises sprites for the pixel sizes they are drawn at, and keeps the lately used rasters up to a budget of bytes.
/// A raster that it hands out is good until the next frame begins.
class RasterCache {
public:
    /// What the last frame drew is kept even if it exceeds the budget, and so is what was prepared and not yet drawn.
    void BeginFrame(std::size_t budget);

    RasterShelf& ShelfOf(const Sprite& sprite);
    std::int64_t Frame() const { return frame; }

    /// Exactly that shape, however long it takes; a raster already being worked on is waited for, not made again.
    /// While the cache gathers, a new picture that can be rasterised off the main thread is started there instead,
    /// however many the frame brings, and a blank raster stands in for it: the frame is then drawn again, once each
    /// picture has been waited for.
    const CachedRaster& Sharp(RasterShelf& shelf, const RasterShape& shape);
    /// The same, except that another raster stands in for a large picture while that is rasterised off the main thread.
    const CachedRaster& SharpSoon(RasterShelf& shelf, const RasterShape& shape);
    /// For a size that is changing: any raster that scales to that shape with neither blur nor aliasing.
    const CachedRaster& Near(RasterShelf& shelf, const RasterShape& shape);

    /// For a picture that has just come into sight at a size it has no raster of: a raster at hand that scales to that
    /// shape as one of a changing size would, such as one prepared for the size that it comes to rest at; null when
    /// there is none.
    const CachedRaster* Entering(RasterShelf& shelf, const RasterShape& shape);

    /// For a picture that the frame does not draw, as something opaque lies over it, and that shows again once that
    /// goes: its raster of that shape, if there is one, stays as if this frame drew it.
    void Keep(const Sprite& sprite, const RasterShape& shape);

    /// Starts on a raster off the main thread, if the sprite allows it and is not already being worked on; when as many
    /// are being made as there are workers, it waits its turn there.
    void Prepare(RasterShelf& shelf, const RasterShape& shape);

    /// Starts on a raster of that sprite at that size in pixels before there is a cache to keep it, on a thread of its
    /// own that ends with it: the next cache that adopts what was begun so takes it as a raster being prepared.
    static void PrepareEarly(const Sprite& sprite, Vec2 pixels);
    /// Takes the rasters begun early as its own.
    void AdoptEarly();

    /// Starts gathering for the first drawing of a frame.
    void Gather() { gathering = true; }
    /// Ends it, and tells whether a raster stood in for one started meanwhile: the frame is then to be drawn again.
    bool StopGathering() { return std::exchange(gathering, false) && std::exchange(deferred, false); }

    std::size_t Bytes() const { return bytes; }
    /// No raster is being made off the main thread, so none is waiting to take the place of one that stands in.
    bool IsIdle() const { return jobs.empty(); }

private:
    struct Job {
        RasterShape shape;
        std::future<Raster> raster;
    };

    CachedRaster& Add(RasterShelf& shelf, const RasterShape& shape, Raster raster, bool sharp);
    const CachedRaster& Use(CachedRaster& cached) const;
    const CachedRaster& ShrunkIfTooLarge(RasterShelf& shelf, CachedRaster& cached, const RasterShape& shape);
    CachedRaster* FinishJob(RasterShelf& shelf);
    std::int64_t FirstFrameToKeep(std::size_t room) const;
    void DropUnusedSince(std::int64_t firstKept, bool keepAwaited);

    std::unordered_map<const SpriteSource*, RasterShelf> shelves;
    std::map<RasterShelf*, Job> jobs;
    std::int64_t frame = 0;
    std::uint64_t nextId = 0;
    std::size_t bytes = 0;
    bool gathering = false;
    bool deferred = false;
    CachedRaster standIn{{}, Raster(Bitmap::Transparent(1, 1)), ~std::uint64_t(0), true, 0, false};
    /// Rasters made off the main thread at once: a frame's new pictures share them with the pictures prepared ahead.
    static constexpr std::size_t MostJobs = 8;
    RasterWorkers workers{MostJobs};
};

} // namespace quorvel
