#include "engine/render/RasterCache.h"

#include "engine/core/Faults.h"
#include "engine/core/PerRun.h"
#include "engine/render/SpriteQuad.h"

#include <chrono>
#include <optional>
#include <system_error>

namespace quorvel {
namespace {

/// Between these a raster can be scaled as it is drawn and still look right.
constexpr float LeastMagnification = 0.6f;
constexpr float MostMagnification = 1.25f;

/// In pixels. Rasterising more takes a good part of a frame.
constexpr float LargeArea = 150'000;

/// A bar that fills goes through a raster a frame, and every search of its shelf would pay for them.
constexpr std::size_t CrowdedShelf = 64;

constexpr std::int64_t FramesKeptUnused = 4096;
constexpr std::int64_t FramesBetweenSweeps = 512;

/// With an allowance for the sprite that it keeps alive.
std::size_t Cost(const CachedRaster& cached)
{
    return cached.raster.Bytes() + 1024;
}

Raster Rasterise(const SpriteSource& source, const RasterShape& shape)
{
    const auto [width, height] = std::pair(shape.across.length, shape.down.length);
    Bitmap bitmap = source.Rasterise(width, height);
    if (bitmap.Width != width || bitmap.Height != height)
        bitmap = bitmap.Resized(width, height);
    // What lies under an opaque sprite is not drawn, so a hairline between two of its shapes must not show through.
    if (source.IsOpaque()) {
        for (std::uint32_t& pixel : bitmap.Pixels)
            pixel |= 0xFF000000;
    }
    return Raster(bitmap, shape.greyscale);
}

/// A picture that fails is reported once and is blank from then on.
template <class Make>
Raster OrBlank(const RasterShape& shape, Make make)
{
    std::optional<Raster> raster;
    Faults::Contain([&] { raster = make(); });
    return raster ? *std::move(raster) : Raster(Bitmap::Transparent(shape.across.length, shape.down.length));
}

struct EarlyRaster {
    Sprite sprite;
    RasterShape shape;
    std::future<Raster> raster;
};

/// Begun before any cache could keep them.
struct EarlyRasters {
    std::vector<EarlyRaster> begun;
};

bool CanBePrepared(const RasterShelf& shelf)
{
    return shelf.Source->IsThreadSafe();
}

} // namespace

RasterWorkers::~RasterWorkers()
{
    {
        const std::lock_guard lock(mutex);
        waiting.clear();
    }
    threads.clear();
}

std::future<Raster> RasterWorkers::Start(std::function<Raster()> work)
{
    const std::lock_guard lock(mutex);
    std::future<Raster> raster = waiting.emplace_back(std::move(work)).get_future();
    if (working < most) {
        ++working;
        std::erase_if(threads, [](const std::future<void>& thread) {
            return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        try {
            threads.push_back(std::async(std::launch::async, [this] { Work(); }));
        } catch (...) {
            // Left waiting with nobody to make it, it would hold the frame that waits for it for ever.
            --working;
            waiting.pop_back();
            throw;
        }
    }
    return raster;
}

void RasterWorkers::Work()
{
    for (;;) {
        std::packaged_task<Raster()> next;
        {
            const std::lock_guard lock(mutex);
            if (waiting.empty()) {
                --working;
                return;
            }
            next = std::move(waiting.front());
            waiting.pop_front();
        }
        next();
    }
}

void RasterCache::BeginFrame(std::size_t budget)
{
    for (auto next = jobs.begin(); next != jobs.end();) {
        const auto& [shelf, job] = *next++;
        if (job.raster.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            FinishJob(*shelf);
    }

    // Making more room than is needed keeps this rare.
    if (bytes > budget)
        DropUnusedSince(FirstFrameToKeep(budget / 4 * 3), true);
    else if (frame % FramesBetweenSweeps == 0)
        DropUnusedSince(frame - FramesKeptUnused, false);
    ++frame;
}

RasterShelf& RasterCache::ShelfOf(const Sprite& sprite)
{
    return shelves.try_emplace(sprite.Source().get(), sprite.Source()).first->second;
}

const CachedRaster& RasterCache::Sharp(RasterShelf& shelf, const RasterShape& shape)
{
    if (CachedRaster* found = shelf.FindSharp(shape))
        return Use(*found);
    const auto awaited = [&]() -> const CachedRaster* {
        const auto job = jobs.find(&shelf);
        if (job == jobs.end() || job->second.shape != shape)
            return nullptr;
        if (gathering) {
            deferred = true;
            return &standIn;
        }
        return &Use(*FinishJob(shelf));
    };
    if (shape != shape.Base()) {
        if (const CachedRaster* made = awaited())
            return *made;
        const CachedRaster& base = Sharp(shelf, shape.Base());
        return &base == &standIn ? standIn : Add(shelf, shape, Raster(base.raster, shape), true);
    }
    if (gathering && !jobs.contains(&shelf))
        Prepare(shelf, shape);
    if (const CachedRaster* made = awaited())
        return *made;
    return Add(shelf, shape, OrBlank(shape, [&] { return Rasterise(*shelf.Source, shape); }), true);
}

const CachedRaster& RasterCache::SharpSoon(RasterShelf& shelf, const RasterShape& shape)
{
    if (shelf.Rasters.empty())
        FinishJob(shelf);
    if (shape.Area() >= LargeArea && CanBePrepared(shelf) && !shelf.FindSharp(shape)) {
        if (CachedRaster* standIn = shelf.FindNearest(shape)) {
            Prepare(shelf, shape);
            return ShrunkIfTooLarge(shelf, *standIn, shape);
        }
    }
    return Sharp(shelf, shape);
}

const CachedRaster& RasterCache::Near(RasterShelf& shelf, const RasterShape& shape)
{
    CachedRaster* nearest = shelf.FindNearest(shape);
    if (!nearest)
        return SharpSoon(shelf, shape);
    const Vec2 magnification = Magnification(nearest->shape, shape);
    // It has outgrown its raster, and will probably go on growing.
    if (std::max(magnification.x, magnification.y) > MostMagnification)
        return SharpSoon(shelf, shape.Scaled(MostMagnification));
    return ShrunkIfTooLarge(shelf, *nearest, shape);
}

const CachedRaster* RasterCache::Entering(RasterShelf& shelf, const RasterShape& shape)
{
    if (shelf.FindSharp(shape))
        return nullptr;
    CachedRaster* nearest = shelf.FindNearest(shape);
    if (!nearest)
        return nullptr;
    const Vec2 magnification = Magnification(nearest->shape, shape);
    if (std::max(magnification.x, magnification.y) > MostMagnification ||
        std::min(magnification.x, magnification.y) < LeastMagnification)
        return nullptr;
    return &Use(*nearest);
}

void RasterCache::Keep(const Sprite& sprite, const RasterShape& shape)
{
    if (const auto shelf = shelves.find(sprite.Source().get()); shelf != shelves.end()) {
        if (CachedRaster* found = shelf->second.FindSharp(shape))
            found->lastUsed = frame;
    }
}

void RasterCache::Prepare(RasterShelf& shelf, const RasterShape& shape)
{
    if (CachedRaster* found = shelf.FindSharp(shape)) {
        // Still not drawn, if it never was.
        found->lastUsed = frame;
    } else if (CanBePrepared(shelf) && !jobs.contains(&shelf)) {
        std::function<Raster()> work = [source = shelf.Source, shape] { return Rasterise(*source, shape); };
        // A sliced or tiled picture, such as a dialog's panel that grows, is pieced together there too, from a copy of
        // its plain raster when there is one.
        if (shape != shape.Base()) {
            const CachedRaster* base = shelf.FindSharp(shape.Base());
            work = [source = shelf.Source, shape, base = base ? std::optional(base->raster) : std::nullopt] {
                return Raster(base ? *base : Rasterise(*source, shape.Base()), shape);
            };
        }
        jobs.emplace(&shelf, Job{shape, workers.Start(std::move(work))});
    }
}

void RasterCache::PrepareEarly(const Sprite& sprite, Vec2 pixels)
{
    if (!sprite || !sprite.Source()->IsThreadSafe())
        return;
    const RasterShape shape = PlainShape(pixels);
    std::future<Raster> raster;
    try {
        raster =
            std::async(std::launch::async, [source = sprite.Source(), shape] { return Rasterise(*source, shape); });
    } catch (const std::system_error&) {
        // With no thread for it, the frame that first draws it makes it, as it would any other.
        return;
    }
    PerRun<EarlyRasters>().begun.push_back({sprite, shape, std::move(raster)});
}

void RasterCache::AdoptEarly()
{
    for (EarlyRaster& early : std::exchange(PerRun<EarlyRasters>().begun, {})) {
        RasterShelf& shelf = ShelfOf(early.sprite);
        if (!shelf.FindSharp(early.shape) && !jobs.contains(&shelf))
            jobs.emplace(&shelf, Job{early.shape, std::move(early.raster)});
    }
}

CachedRaster& RasterCache::Add(RasterShelf& shelf, const RasterShape& shape, Raster raster, bool sharp)
{
    if (shelf.Rasters.size() >= CrowdedShelf) {
        const auto oldest = std::ranges::min_element(shelf.Rasters, {}, &CachedRaster::lastUsed);
        if (oldest->lastUsed < frame - 1) {
            bytes -= Cost(*oldest);
            shelf.Rasters.erase(oldest);
        }
    }
    shelf.Rasters.push_back({shape, std::move(raster), nextId++, sharp, frame, false});
    bytes += Cost(shelf.Rasters.back());
    return shelf.Rasters.back();
}

const CachedRaster& RasterCache::Use(CachedRaster& cached) const
{
    cached.lastUsed = frame;
    cached.awaitsDrawing = false;
    return cached;
}

const CachedRaster& RasterCache::ShrunkIfTooLarge(RasterShelf& shelf, CachedRaster& cached, const RasterShape& shape)
{
    Use(cached);
    const Vec2 magnification = Magnification(cached.shape, shape);
    if (std::min(magnification.x, magnification.y) >= LeastMagnification)
        return cached;
    return Add(shelf, shape, cached.raster.Resized(shape.across.length, shape.down.length), false);
}

CachedRaster* RasterCache::FinishJob(RasterShelf& shelf)
{
    auto finished = jobs.extract(&shelf);
    if (!finished)
        return nullptr;
    Job& job = finished.mapped();
    CachedRaster& made = Add(shelf, job.shape, OrBlank(job.shape, [&] { return job.raster.get(); }), true);
    // A frame that waits for it uses it at once.
    made.awaitsDrawing = true;
    return &made;
}

std::int64_t RasterCache::FirstFrameToKeep(std::size_t room) const
{
    std::map<std::int64_t, std::size_t, std::greater<>> costByLastUse;
    for (const auto& [source, shelf] : shelves) {
        for (const CachedRaster& cached : shelf.Rasters) {
            if (!cached.awaitsDrawing)
                costByLastUse[cached.lastUsed] += Cost(cached);
        }
    }

    std::int64_t first = frame;
    for (const auto& [lastUsed, cost] : costByLastUse) {
        if (cost > room)
            break;
        room -= cost;
        first = lastUsed;
    }
    return first;
}

void RasterCache::DropUnusedSince(std::int64_t firstKept, bool keepAwaited)
{
    for (auto next = shelves.begin(); next != shelves.end();) {
        RasterShelf& shelf = next->second;
        shelf.Rasters.remove_if([&](const CachedRaster& cached) {
            const bool unused = cached.lastUsed < firstKept && !(keepAwaited && cached.awaitsDrawing);
            bytes -= unused ? Cost(cached) : 0;
            return unused;
        });
        next = shelf.Rasters.empty() && !jobs.contains(&shelf) ? shelves.erase(next) : std::next(next);
    }
}

} // namespace quorvel
