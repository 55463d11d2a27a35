#include "engine/text/GlyphRun.h"

#include "engine/core/PerRun.h"
#include "engine/text/ShapedText.h"

#include <map>

namespace quorvel {
namespace {

/// In ems: room for smoothing, and for the baseline's move to a whole pixel.
constexpr float Margin = 0.08f;
/// Every run is at least this high, so that runs side by side are rounded to the same pixels.
constexpr float UsualTop = 0.8f;
constexpr float UsualBottom = -0.24f;
/// A sprite has a size in canvas units; a run has none of its own.
constexpr float NominalEm = 52;

Rect BoxOf(const GlyphRun& run)
{
    Rect box{{0, UsualBottom}, {0, UsualTop}};
    for (const GlyphRun::Glyph& glyph : run.glyphs) {
        const Rect ink = Fonts::Get(glyph.face).InkBounds(glyph.id);
        box.min = {std::min(box.min.x, glyph.x + ink.min.x), std::min(box.min.y, glyph.y + ink.min.y)};
        box.max = {std::max(box.max.x, glyph.x + ink.max.x), std::max(box.max.y, glyph.y + ink.max.y)};
    }
    return box.Inset(Insets::All(-Margin - run.spread));
}

class RunSource final : public SpriteSource {
public:
    explicit RunSource(const GlyphRun& run) : run(run), box(BoxOf(run)) {}

    Rect Box() const { return box; }
    Vec2 Size() const override { return box.Size() * NominalEm; }

    Bitmap Rasterise(int width, int height) const override
    {
        Bitmap bitmap{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0x00FFFFFF)};
        Vec2 em{float(width) / box.Width(), float(height) / box.Height()};

        // Whole pixels for the baseline and the capitals' top make the text crisp. Across, fractions keep it even.
        const float baseline = std::round(-box.min.y * em.y);
        em.y = std::max(std::round(em.y * CapHeight), 1.f) / CapHeight;

        for (const GlyphRun::Glyph& glyph : run.glyphs) {
            const Vec2 origin{(glyph.x - box.min.x) * em.x, baseline + glyph.y * em.y};
            Fonts::Get(glyph.face).Draw(glyph.id, {origin, em, run.spread * em.x}, bitmap);
        }
        return bitmap;
    }

private:
    GlyphRun run;
    Rect box;
};

class SharedRuns {
public:
    std::shared_ptr<const RunSource> Get(const GlyphRun& run)
    {
        if (sources.size() >= sweepAt) {
            std::erase_if(sources, [](const auto& entry) { return entry.second.expired(); });
            sweepAt = sources.size() * 2 + FirstSweep;
        }
        std::weak_ptr<const RunSource>& known = sources[run];
        std::shared_ptr<const RunSource> source = known.lock();
        if (!source)
            known = source = std::make_shared<RunSource>(run);
        return source;
    }

private:
    static constexpr std::size_t FirstSweep = 256;

    std::map<GlyphRun, std::weak_ptr<const RunSource>> sources;
    std::size_t sweepAt = FirstSweep;
};

} // namespace

RunPicture PictureOf(const GlyphRun& run)
{
    const std::shared_ptr<const RunSource> source = PerRun<SharedRuns>().Get(run);
    return {Sprite(source), source->Box()};
}

} // namespace quorvel
