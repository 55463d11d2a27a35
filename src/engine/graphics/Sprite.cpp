/*
 * Turns named resources, SVG drawings and bitmaps into sprites, which are thin handles on a shared
 * source. Load and FromSvg look in per-run maps first, so that an equal name or key yields the
 * same source, and sprites count as equal by that pointer and their border. An SVG source
 * rasterises its text for each size that is asked for, while a bitmap source resizes the pixels it
 * holds.
 */
#include "engine/graphics/Sprite.h"

#include "engine/core/PerRun.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/Decode.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"

#include <fmt/format.h>

#include <map>

namespace quorvel {
namespace {

template <class T>
T PictureOrThrow(Result<T> result, std::string_view name)
{
    if (!result)
        throw std::runtime_error(fmt::format("The picture {} cannot be read: {}", name, result.Message()));
    return *std::move(result);
}

class SvgSource final : public SpriteSource {
public:
    explicit SvgSource(Sprite::Drawing drawing) : drawing(std::move(drawing)) {}

    Vec2 Size() const override { return drawing.size; }
    Bitmap Rasterise(int width, int height) const override
    {
        return PictureOrThrow(RasteriseSvg(drawing.svg(), width, height), drawing.key);
    }
    bool IsOpaque() const override { return drawing.opaque; }
    bool IsThreadSafe() const override { return true; }

private:
    Sprite::Drawing drawing;
};

class BitmapSource final : public SpriteSource {
public:
    // Members are initialised in the order of their declaration, so `bitmap` must stay declared
    // before `opaque`, which reads the pixels after the move. The top eight bits decide:
    // 0xFFFFFFFF gives 255 and passes, 0x80FFFFFF gives 128 and makes the whole picture count as
    // not opaque.
    explicit BitmapSource(Bitmap pixels)
        : bitmap(std::move(pixels)),
          opaque(std::ranges::all_of(bitmap.Pixels, [](std::uint32_t pixel) { return pixel >> 24 == 255; }))
    {}

    Vec2 Size() const override { return {float(bitmap.Width), float(bitmap.Height)}; }
    Bitmap Rasterise(int width, int height) const override { return bitmap.Resized(width, height); }
    bool IsOpaque() const override { return opaque; }
    bool IsThreadSafe() const override { return true; }

private:
    Bitmap bitmap;
    bool opaque;
};

struct KnownSprites {
    using ByName = std::map<std::string, Sprite, std::less<>>;

    ByName loaded;
    ByName drawn;
    Sprite solid{std::make_shared<BitmapSource>(Bitmap{1, 1, {0xFFFFFFFF}})};
};

std::shared_ptr<const SpriteSource> ReadSource(const std::string& name)
{
    // An SVG wins over a PNG of the same name.
    if (const auto file = Resources::Find(name + ".svg")) {
        std::string svg = PictureOrThrow(ReadFile(*file), name);
        // Reading the size now makes an SVG without a readable one fail at loading.
        const Vec2 size = PictureOrThrow(SvgSize(svg), name);
        return std::make_shared<SvgSource>(
            Sprite::Drawing{.key = name, .size = size, .svg = [svg = std::move(svg)] { return svg; }});
    }
    if (const auto file = Resources::Find(name + ".png"))
        return std::make_shared<BitmapSource>(PictureOrThrow(LoadPng(*file), name));
    throw std::runtime_error(fmt::format("The picture {} is missing.", name));
}

} // namespace

Sprite::Sprite(std::shared_ptr<const SpriteSource> source) : source(std::move(source)) {}

Sprite Sprite::Load(std::string_view name)
{
    auto& loaded = PerRun<KnownSprites>().loaded;
    if (const auto found = loaded.find(name); found != loaded.end())
        return found->second;
    // ReadSource throws before anything is inserted, so a failed name is tried again next time.
    return loaded.emplace(name, ReadSource(std::string(name))).first->second;
}

Sprite Sprite::FromSvg(Drawing drawing)
{
    // A new key gets an empty sprite here, which is filled below. For a known key the given
    // drawing is ignored, even if its size or text differs.
    Sprite& sprite = PerRun<KnownSprites>().drawn[drawing.key];
    if (!sprite)
        sprite = Sprite(std::make_shared<SvgSource>(std::move(drawing)));
    return sprite;
}

Sprite Sprite::FromBitmap(Bitmap pixels)
{
    if (pixels.Width <= 0 || pixels.Height <= 0)
        return {};
    return Sprite(std::make_shared<BitmapSource>(std::move(pixels)));
}

Sprite Sprite::Solid()
{
    return PerRun<KnownSprites>().solid;
}

bool Sprite::IsSolid() const
{
    // Only the source is compared, so a solid sprite with a border is still solid.
    return source == PerRun<KnownSprites>().solid.source;
}

Sprite Sprite::WithBorder(Insets edges) const
{
    Sprite sliced = *this;
    sliced.border = edges;
    return sliced;
}

void Sprite::Prepare(Vec2 worldSize) const
{
    if (const Ref<Renderer> renderer = Renderer::Current(); renderer && source)
        renderer->Prepare(*this, worldSize);
}

} // namespace quorvel
