/*
 * Changes a scene step by step and checks that the renderer, which redraws only what changed,
 * still shows the pixels of a full redraw. The reference is a twin renderer or a screenshot.
 * Stripes count their rasterisations by thread, so tests can also tell how often a picture was
 * made, and where. A screenshot may rasterise a sprite itself, so counts meant for the renderer
 * alone are read before TakeScreenshot is called. Where a test waits for work in other threads, it
 * renders again and again and gives up after 2000 attempts.
 */
#include "engine/render/Renderer.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Faults.h"
#include "engine/core/Random.h"
#include "engine/graphics/Particles.h"
#include "engine/graphics/Polyline.h"
#include "engine/render/Allocations.h"
#include "engine/render/Compositor.h"
#include "engine/render/PixelTest.h"
#include "engine/text/TextLabel.h"

#include <atomic>
#include <functional>
#include <thread>

namespace quorvel {
namespace {

/// Black and white columns one pixel wide at any size, which turn to coarse stripes when they are shrunk carelessly.
struct Stripes : SpriteSource {
    Vec2 Size() const override { return {540, 960}; }
    bool IsOpaque() const override { return true; }
    bool IsThreadSafe() const override { return true; }

    Bitmap Rasterise(int width, int height) const override
    {
        ++(std::this_thread::get_id() == mainThread ? OnMainThread : OffMainThread);
        Bitmap bitmap = Bitmap::Transparent(width, height);
        // Taking the column first keeps the stripes upright at odd widths: with a width of 3,
        // pixel 3 begins the second row and is column 0, so it is black although its index is odd.
        for (std::size_t at = 0; at < bitmap.Pixels.size(); ++at)
            bitmap.Pixels[at] = at % width % 2 ? 0xFFFFFFFF : 0xFF000000;
        return bitmap;
    }

    // The thread that builds the source counts as the main one, so a source has to be made in the
    // test's own thread.
    std::thread::id mainThread = std::this_thread::get_id();
    mutable std::atomic<int> OnMainThread;
    mutable std::atomic<int> OffMainThread;
};

class RendererTest : public PixelTest {
protected:
    // Renders until the frame equals a screenshot of the scene as it is now. A frame may first be
    // drawn from a raster of another size while the right one is made on a worker, so one Render
    // may not be enough, and the pause gives the worker time. The scene must rest meanwhile, as
    // the screenshot is taken only once.
    bool BecomesSharp()
    {
        const Bitmap sharp = TakeScreenshot();
        for (int attempt = 0; attempt < 2000 && renderer.Frame() != sharp; ++attempt) {
            renderer.Render();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return renderer.Frame() == sharp;
    }

    Renderer renderer{540, 960, Footage::Moving};
    std::shared_ptr<Stripes> stripes = std::make_shared<Stripes>();
};

TEST_F(RendererTest, RedrawingTheDamageGivesWhatAFullRedrawGives)
{
    Renderer twin(540, 960, Footage::Moving);
    const Sprite sprites[] = {Sprite::Solid(), Disc(), Flag(), Disc().WithBorder(Insets::All(20))};
    std::vector<Ref<Image>> images;
    // Each picture starts 20 to the right of the last and 37 below it and is 150 by 90, so it
    // overlaps the next two. The last four, from x = 400 on, run past the right edge at 540.
    for (int index = 0; index < 24; ++index)
        images.emplace_back(Show(sprites[index % 4], Vec2{20, 37} * float(index), {150, 90}));
    Polyline& line = canvas.AddChild<Polyline>("Line");
    TextLabel& label = canvas.AddChild<TextLabel>("Label", "Calm");

    RandomGenerator random(1);
    for (int frame = 0; frame < 300; ++frame) {
        Image& image = *images[random.Range(0, 24)];
        SceneObject& object = image.Object();
        const Vec2 point{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
        // Every other frame changes nothing, so that the scene settles between the changes.
        switch (frame % 2 ? -1 : frame / 2 % 12) {
        // Odd frames end up here. In the even ones frame / 2 goes through 0 to 11 over and over,
        // so each change gets 12 or 13 turns: frame 30 gives 15 % 12 = 3, which toggles an object.
        case -1: break;
        case 7: object.GetOrAdd<CanvasGroup>().Alpha = std::abs(point.x); break;
        case 8: image.SortingOrder = random.Range(-1, 2); break;
        case 9: image.Picture = sprites[random.Range(0, 4)]; break;
        case 10: label.SetText(std::to_string(frame)); break;
        case 11: canvas.GetOrAdd<CanvasGroup>().Alpha = frame % 4 ? 1.f : 0.5f; break;
        case 0: object.SetLocalPosition(point * 400); break;
        // Factors may be negative, which mirrors the picture, and may do so along one axis alone.
        case 1: object.SetLocalScale(point * 2); break;
        case 2: object.SetLocalRotation(point.x * 180); break;
        case 3: object.SetActive(!object.IsActive()); break;
        case 4: object.SendToFront(); break;
        // Red and blue may fall below 0 and alpha may exceed 1, so both ways of drawing have to
        // treat such values alike.
        case 5: image.Tint = {point.x, 1, point.y, random.Range(0.5f, 1.5f)}; break;
        case 6: image.FillAmount = std::abs(point.x); break;
        default: line.Points.push_back(point * 9);
        }

        renderer.Render();
        Bitmap full = Bitmap::Transparent(540, 960);
        // The twin never renders in this test. Its list is composited into an empty bitmap, so an
        // area that the renderer failed to redraw shows up as a difference.
        Composite(twin.BuildDrawList(), {{0, 0, 540, 960}, 0}, full.View());
        ASSERT_TRUE(renderer.Frame() == full) << "frame " << frame;
    }
    EXPECT_TRUE(BecomesSharp());
}

TEST_F(RendererTest, AVeilFadingOverTurningPicturesComesOutAsAFullRedrawWouldDrawIt)
{
    // Rays that turn every other frame over a landscape, a veil that fades over them and a dialog that grows in: the
    // landscape and the rays, when they rest, are drawn from the picture of them that a renderer of a large frame
    // keeps.
    Renderer tall(1080, 1920, Footage::Moving);
    Renderer twin(1080, 1920, Footage::Moving);
    Show(Sprite(stripes), {0, 0}, {540, 960});
    std::vector<Ref<Image>> rays;
    for (int index = 0; index < 6; ++index)
        rays.emplace_back(Show(Flag(), {170, 380}, {200, 40}));
    Image& veil = Show(Sprite::Solid(), {0, 0}, {540, 960}, 0x101820);
    Image& dialog = Show(Disc().WithBorder(Insets::All(20)), {70, 280}, {400, 400});

    for (int frame = 0; frame < 60; ++frame) {
        // The whole-number division holds each angle for two frames: frames 4 and 5 both turn the
        // first ray to 6 degrees. In odd frames the rays rest while the veil and the dialog go on
        // changing.
        for (int index = 0; index < 6; ++index)
            rays[index]->Object().SetLocalRotation(float(index * 30 + frame / 2 * 3));
        // The veil ends at 59 / 80, about 0.74, so it never hides what lies below it.
        veil.Tint.a = float(frame) / 80;
        dialog.Object().SetLocalScale(0.5f + float(frame) / 120);
        tall.Render();
        Bitmap full = Bitmap::Transparent(1080, 1920);
        Composite(twin.BuildDrawList(), {{0, 0, 1080, 1920}, 0}, full.View());
        ASSERT_TRUE(tall.Frame() == full) << "frame " << frame;
    }
}

TEST_F(RendererTest, DrawnIntoAWindowsPixelsAFrameComesOutAsInItsOwnAndNothingAroundItIsTouched)
{
    // A picture between bars, in a window one row of which is wider than the picture.
    constexpr int Width = 550;
    constexpr std::uint32_t Untouched = 0x12345678;
    std::vector<std::uint32_t> window(std::size_t(Width) * 964, Untouched);
    // Skips two rows of 550 and five columns, so the picture takes x from 5 to 544 and y from 2 to
    // 961. The last number is the length of a window's row, which is the step from one row of the
    // picture to the next.
    renderer.DrawInto({window.data() + 2 * Width + 5, 540, 960, Width});
    Renderer twin(540, 960, Footage::Moving);

    Image& disc = Show(Disc(), {30, 40}, {150, 90});
    Show(Flag(), {300, 500}, {200, 120});
    for (int frame = 0; frame < 4; ++frame) {
        disc.Object().SetLocalPosition(Vec2{60, 25} * float(frame));
        EXPECT_EQ(renderer.Render().empty(), false);
        twin.Render();
        for (int y = 0; y < 964; ++y) {
            for (int x = 0; x < Width; ++x) {
                const bool inside = x >= 5 && x < 545 && y >= 2 && y < 962;
                const std::uint32_t wanted = inside ? twin.Frame().At(x - 5, y - 2) : Untouched;
                ASSERT_EQ(window[std::size_t(y) * Width + x], wanted) << x << "," << y << " in frame " << frame;
            }
        }
    }
    // The renderer's own bitmap stays empty when it draws into a window, which is why the loop
    // above reads the window's pixels.
    EXPECT_TRUE(renderer.Frame().Pixels.empty());
}

TEST_F(RendererTest, AnUnchangedFrameDrawsAndAllocatesNothingAndASmallChangeDrawsLittle)
{
    Show(Sprite(stripes), {0, 0}, {540, 960});
    Show(Disc().WithBorder(Insets::All(20)), {100, 300}, {300, 200});
    canvas.AddChild<TextLabel>("Label", "Calm ⭐");
    canvas.AddChild<Polyline>("Line").Points = {{0, 0}, {1, 1}};
    Image& disc = Show(Disc(), {40, 40}, {16, 16});
    Step();
    const std::size_t atStart = AllocationCount();
    EXPECT_FALSE(renderer.Render().empty());
    const std::size_t afterFirstFrame = AllocationCount();
    EXPECT_GT(afterFirstFrame, atStart);

    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_TRUE(renderer.Render().empty());
    }
    // The count covers this thread alone, but both Step and Render, so neither may take memory
    // here in a frame at rest.
    EXPECT_EQ(AllocationCount(), afterFirstFrame);

    disc.Tint.r = 0;
    // The disc covers 40 to 56 on both axes, and the damage comes back as 32 to 64, widened to the
    // edges of the grid.
    EXPECT_THAT(renderer.Render(), testing::ElementsAre(testing::Field(&Damage::area, PixelRect{32, 32, 64, 64})));
}

/// Counts how often it is drawn.
struct CountedImage : Image {
    using Image::Image;
    void Draw(Painter& painter, Rect rect) const override
    {
        ++Drawn;
        Image::Draw(painter, rect);
    }
    mutable int Drawn = 0;
};

TEST_F(RendererTest, ASceneAtRestIsNotDrawnAgainUntilALookOrAPlaceChanges)
{
    CountedImage& image = canvas.AddChild<CountedImage>("Counted", Disc());
    image.Object().SetSizeDelta({100, 100}).Place(Anchor::TopLeft, {100, -100});
    Show(Flag(), {300, 500}, {200, 120});
    Step();
    // Drawn, then drawn the same once more, which shows that it has settled; from then on, no frame draws.
    EXPECT_FALSE(renderer.Render().empty());
    renderer.Render();
    renderer.Render();
    const int settled = image.Drawn;
    // Each of the three renders may draw the image once at most; after them the count has to stand
    // still.
    ASSERT_LE(settled, 3);
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        EXPECT_TRUE(renderer.Render().empty());
    }
    EXPECT_EQ(image.Drawn, settled);

    // The changes are not undone. Each works on what the earlier ones left, and the twin below has
    // to arrive at the same picture with all seven in place.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"tint", [&] { image.Tint.g = 0.5f; }},
        {"fill", [&] { image.FillAmount = 0.5f; }},
        {"turn", [&] { image.Object().SetLocalRotation(30); }},
        {"scale", [&] { image.Object().SetLocalScale(0.5f); }},
        {"move",
         [&] {
             image.Object().SetAnchoredPosition({150, -150});
         }},
        {"group", [&] { image.Object().GetOrAdd<CanvasGroup>().Alpha = 0.5f; }},
        {"canvas", [&] { canvas.GetOrAdd<CanvasGroup>().Alpha = 0.5f; }},
    };
    for (const auto& [name, change] : changes) {
        const int before = image.Drawn;
        change();
        EXPECT_FALSE(renderer.Render().empty()) << name;
        // A new size is sharpened in the frames after it.
        for (int frame = 0; frame < 3; ++frame)
            renderer.Render();
        const int after = image.Drawn;
        EXPECT_GT(after, before) << name;
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_TRUE(renderer.Render().empty()) << name;
        EXPECT_EQ(image.Drawn, after) << name;
    }
    Renderer twin(540, 960, Footage::Moving);
    twin.Render();
    EXPECT_TRUE(renderer.Frame() == twin.Frame());

    // What moves by itself is drawn every frame.
    Particles& sparks = canvas.AddChild<Particles>("Sparks", ParticleOptions{.sprite = Disc(), .rate = 100});
    sparks.Object().SetSizeDelta({50, 50});
    sparks.Play();
    const int before = image.Drawn;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        renderer.Render();
    }
    // The image itself rests, yet it is counted in each frame: one moving component has the whole
    // scene drawn again.
    EXPECT_GE(image.Drawn, before + 3);
}

TEST_F(RendererTest, WhatLiesUnderAnOpaqueCoverIsNeitherRasterisedNorRedrawn)
{
    Image& hidden = Show(Sprite(stripes), {100, 100}, {50, 50});
    Image& cover = Show(Sprite::Solid(), {0, 0}, {540, 960}, Red);
    renderer.Render();
    EXPECT_EQ(stripes->OnMainThread, 0);

    // The place is that of the centre, so the cover shrinks to the rows from 30 to 930. It no
    // longer fills the screen but still hides the picture at 100 to 150, whose new tint must then
    // cause no damage.
    cover.Object().SetSizeDelta({540, 900});
    renderer.Render();
    hidden.Tint.r = 0;
    EXPECT_TRUE(renderer.Render().empty());
}

TEST_F(RendererTest, WhatAnOpaqueCoverHidesWhileTheCacheIsFullIsNotMadeAgainWhenItGoes)
{
    // Three pictures of nearly a screen each, past the cache's budget, under an advert with its countdown.
    std::vector<std::shared_ptr<Stripes>> pictures(3);
    for (std::shared_ptr<Stripes>& picture : pictures) {
        picture = std::make_shared<Stripes>();
        Show(Sprite(picture), {0, 0}, {540, 950});
    }
    renderer.Render();
    Image& advert = Show(Sprite::Solid(), {0, 0}, {540, 960}, Red);
    Image& countdown = Show(Sprite(stripes), {0, 0}, {50, 50});
    for (int frame = 0; frame < 10; ++frame) {
        // Moving the countdown by a pixel gives each frame something to draw, so there are ten
        // frames in which the cache could drop the hidden pictures.
        countdown.Object().SetAnchoredPosition({0, float(frame % 2)});
        renderer.Render();
    }

    advert.Object().SetActive(false);
    countdown.Object().SetActive(false);
    renderer.Render();
    // Only the raster of the first frame may be counted. A picture dropped under the advert would
    // have been made a second time once the advert went.
    for (const std::shared_ptr<Stripes>& picture : pictures)
        EXPECT_EQ(picture->OnMainThread + picture->OffMainThread, 1) << "made again";
    EXPECT_EQ(renderer.Frame(), TakeScreenshot());
}

TEST_F(RendererTest, APreparedLandscapeZoomsOnOneRasterAndSharpensOffTheMainThread)
{
    Sprite(stripes).Prepare(Camera::View().Size());
    SceneObject& landscape = Show(Sprite(stripes), {0, 0}, {540, 960}).Object();
    for (int frame = 0; frame <= 20; ++frame) {
        // The scale runs from 1 to 1.2 in 21 frames, all drawn from the raster prepared for scale
        // 1.
        landscape.SetLocalScale(1 + float(frame) / 100);
        renderer.Render();
    }
    EXPECT_EQ(stripes->OnMainThread, 0);
    EXPECT_EQ(stripes->OffMainThread, 1);

    // At rest at 1.2 the landscape gets a sharp raster. With the prepared one and the
    // screenshot's, that makes the three counted below.
    EXPECT_TRUE(BecomesSharp());
    // The screenshot's own raster included.
    EXPECT_EQ(stripes->OnMainThread + stripes->OffMainThread, 3);
}

TEST_F(RendererTest, ALandscapeBegunBeforeTheWindowsRendererIsTheRasterOfItsFirstFrame)
{
    // As the program starts: begun with no renderer to keep it, the next one for moving pictures takes it.
    const auto landscape = std::make_shared<Stripes>();
    Renderer::PrepareEarly(Sprite(landscape), {540, 960});
    // Built before the window's renderer, so it has the chance to claim the early raster and must
    // leave it alone; otherwise the window would need a second one.
    const Renderer still{540, 960, Footage::Still};
    Renderer window{540, 960, Footage::Moving};

    Show(Sprite(landscape), {0, 0}, {540, 960});
    window.Render();
    EXPECT_EQ(landscape->OnMainThread, 0);
    EXPECT_EQ(landscape->OffMainThread, 1) << "made again";
    EXPECT_EQ(window.Frame(), TakeScreenshot());
}

TEST_F(RendererTest, AShrinkingPictureIsAveragedAndNotRasterisedAgain)
{
    SceneObject& landscape = Show(Sprite(stripes), {0, 0}, {540, 960}).Object();
    // 25 steps lead from 1 down to 0.112, and one raster has to serve them all.
    for (float scale = 1; scale > 0.1f; scale -= 0.037f) {
        landscape.SetLocalScale(scale);
        renderer.Render();
    }
    EXPECT_EQ(stripes->OnMainThread + stripes->OffMainThread, 1);
    // At the last scale the picture is about 60 pixels wide around the middle at 270, so the
    // columns checked lie well inside it. Black and white averaged give about 128, and 96 to 160
    // is allowed; picking single columns would give 0 or 255.
    for (int x = 250; x < 290; ++x)
        EXPECT_NEAR(renderer.Frame().At(x, 480) & 255, 128, 32);
}

TEST_F(RendererTest, ALargeSlicedPictureThatGrowsIsPiecedTogetherOffTheMainThreadAndComesOutWhole)
{
    SceneObject& panel = Show(Sprite(stripes).WithBorder(Insets::All(30)), {20, 20}, {500, 900}).Object();
    // Seven steps, from 0.2 to about 0.97; the next would be about 1.26 and ends the loop.
    for (float scale = 0.2f; scale < 1; scale *= 1.3f) {
        panel.SetLocalScale(scale);
        renderer.Render();
    }
    panel.SetLocalScale(1);
    EXPECT_TRUE(BecomesSharp());
    // Read after BecomesSharp, so the raster of its screenshot is held to this as well.
    EXPECT_EQ(stripes->OnMainThread, 0);
}

TEST_F(RendererTest, TheCacheStaysBoundedAndKeepsWhatIsOnScreen)
{
    Image& landscape = Show({}, {0, 0}, {540, 960});
    Show(Sprite(stripes), {0, 0}, {50, 50});
    for (int frame = 0; frame < 30; ++frame) {
        // Each landscape is new, so keeping them all would take about 62 MB after 30 frames. The
        // limit below leaves room for two of 542 by 963 pixels and 64 KB more, some 4.2 MB.
        landscape.Picture = Sprite(std::make_shared<Stripes>());
        renderer.Render();
        // The landscape shown, the one before it and the stripes.
        ASSERT_LT(renderer.CachedBytes(), 2 * 542 * 963 * 4 + (64 << 10));
    }
    // The stripes are on screen in each frame, so making room for landscapes must not drop them.
    EXPECT_EQ(stripes->OnMainThread + stripes->OffMainThread, 1);
}

TEST_F(RendererTest, APreparedLandscapeOutlastsAFullCacheUntilItIsShown)
{
    // Two screens of pictures on show fill the cache past its budget on every frame.
    Show(Sprite(std::make_shared<Stripes>()), {0, 0}, {540, 950});
    SceneObject& moving = Show(Sprite(std::make_shared<Stripes>()), {0, 0}, {540, 950}).Object();
    renderer.Render();
    const std::size_t shown = renderer.CachedBytes();

    // The next level's landscape, made while the player is still looking at this screen.
    Sprite(stripes).Prepare(Camera::View().Size());
    // Shifts the picture by a pixel and back, so that no frame is at rest. The counter lives in
    // the lambda, which is mutable for that reason, and goes on counting through both loops.
    auto nextFrame = [&, frame = 0]() mutable {
        moving.SetAnchoredPosition({0, float(++frame % 2)});
        renderer.Render();
    };
    for (int attempt = 0; attempt < 2000 && renderer.CachedBytes() == shown; ++attempt) {
        nextFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(renderer.CachedBytes(), shown);
    // In any of these frames the landscape, which nothing shows yet, could be dropped from the
    // full cache; it would then be made a second time below.
    for (int frame = 0; frame < 10; ++frame)
        nextFrame();

    Show(Sprite(stripes), {0, 0}, {540, 960});
    renderer.Render();
    EXPECT_EQ(stripes->OnMainThread, 0);
    EXPECT_EQ(stripes->OffMainThread, 1) << "made again";
    EXPECT_EQ(renderer.Frame(), TakeScreenshot());
}

TEST_F(RendererTest, NewPicturesOfAFrameAreRasterisedSideBySideOffTheMainThreadAndShownWhole)
{
    // One that is already being made is waited for rather than made again.
    Sprite(stripes).Prepare(Camera::View().Size() / 4);
    // A quarter of the view is 135 by 240 pixels, just this size, so the raster already begun
    // fits.
    Show(Sprite(stripes), {0, 0}, {135, 240});
    std::vector<std::shared_ptr<Stripes>> pictures;
    for (int index = 0; index < 6; ++index) {
        pictures.push_back(std::make_shared<Stripes>());
        Show(Sprite(pictures.back()), Vec2{150, 0} + Vec2{60, 140} * float(index), {60, 100});
    }
    renderer.Render();

    EXPECT_EQ(stripes->OnMainThread + stripes->OffMainThread, 1);
    for (const auto& picture : pictures) {
        EXPECT_EQ(picture->OnMainThread, 0);
        EXPECT_EQ(picture->OffMainThread, 1);
    }
    // A second frame has to find the rasters of the first still there.
    renderer.Render();
    for (const auto& picture : pictures)
        EXPECT_EQ(picture->OffMainThread, 1);
    EXPECT_EQ(renderer.Frame(), TakeScreenshot());
}

TEST_F(RendererTest, APictureThatGrowsInToWhereItWasPreparedForIsDrawnFromThatRasterAlone)
{
    // In the world's units: 200 by 300 pixels.
    Sprite(stripes).Prepare(Camera::View().Size() * Vec2{200.f / 540, 300.f / 960});
    // Nothing is on show yet, so the first bytes in the cache can only be the prepared raster.
    for (int attempt = 0; attempt < 2000 && renderer.CachedBytes() == 0; ++attempt) {
        renderer.Render();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(stripes->OffMainThread, 1);

    // As a popup grows in: from four fifths, past its size and back.
    SceneObject& popup = Show(Sprite(stripes), {170, 330}, {200, 300}).Object();
    // The popup goes from 160 by 240 pixels up to 208 by 312 and back to 200 by 300. Being 4
    // percent larger than its raster for a moment must not call for a new one. The last scale
    // comes twice, so that the popup is at rest.
    for (const float scale : {0.8f, 0.9f, 1.04f, 1.02f, 1.f, 1.f}) {
        popup.SetLocalScale(scale);
        renderer.Render();
    }
    EXPECT_EQ(stripes->OnMainThread, 0);
    EXPECT_EQ(stripes->OffMainThread, 1);
    EXPECT_TRUE(renderer.Render().empty()) << "sharp at rest";
    EXPECT_EQ(renderer.Frame(), TakeScreenshot());
}

/// Stripes that take a while, and count how many of their kind are rasterised at once.
struct SlowStripes : Stripes {
    explicit SlowStripes(std::shared_ptr<std::atomic<int>> atOnce, std::shared_ptr<std::atomic<int>> most)
        : atOnce(std::move(atOnce)), most(std::move(most))
    {}

    Bitmap Rasterise(int width, int height) const override
    {
        // The count goes up before the pause and down after it, so it tells how many threads are
        // pausing now. Without the pause, rasters could be over too soon to overlap.
        const int now = ++*atOnce;
        // Raises the highest count without a lock. If another worker gets in first, the exchange
        // fails and loads the newer value into seen: with now at 3 and seen at 2, a 4 written
        // meanwhile ends the loop and stays.
        for (int seen = *most; now > seen && !most->compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        --*atOnce;
        return Stripes::Rasterise(width, height);
    }

    std::shared_ptr<std::atomic<int>> atOnce;
    std::shared_ptr<std::atomic<int>> most;
};

TEST_F(RendererTest, AFrameOfMoreNewPicturesThanWorkersRasterisesNoneOnTheMainThreadAndAFewAtOnce)
{
    // Shared by the forty pictures and the landscape, so the highest count is taken over all 41.
    const auto atOnce = std::make_shared<std::atomic<int>>(0);
    const auto most = std::make_shared<std::atomic<int>>(0);
    // A landscape prepared ahead takes its turn with the frame's pictures.
    const auto landscape = std::make_shared<SlowStripes>(atOnce, most);
    Sprite(landscape).Prepare(Camera::View().Size());
    std::vector<std::shared_ptr<SlowStripes>> pictures;
    for (int index = 0; index < 40; ++index) {
        pictures.push_back(std::make_shared<SlowStripes>(atOnce, most));
        Show(Sprite(pictures.back()), Vec2{float(index % 8) * 64, float(index / 8) * 120}, {60, 100});
    }
    renderer.Render();

    for (const auto& picture : pictures) {
        EXPECT_EQ(picture->OnMainThread, 0);
        EXPECT_EQ(picture->OffMainThread, 1);
    }
    EXPECT_GT(*most, 1);
    EXPECT_LE(*most, 8);
    // No second Render came in between, so the first must have waited for all forty rasters.
    EXPECT_EQ(renderer.Frame(), TakeScreenshot());
    EXPECT_TRUE(renderer.Render().empty());
}

TEST_F(RendererTest, BrokenPicturesAndAbsurdPlacesSpoilNothingElse)
{
    Show(Sprite::FromSvg({.key = "broken", .size{1, 1}, .svg = [] { return "<html>"; }}), {0, 0}, {50, 50});
    // Each value serves as a scale, as a place and as a point of a line.
    for (const float absurd : {0.f, 1e-9f, 1e12f, INFINITY, NAN}) {
        Show(Disc(), {0, 0}, {50, 50}).Object().SetLocalScale({absurd, 1}).SetLocalRotation(10);
        Show(Disc(), {absurd, 0}, {50, 50});
        canvas.AddChild<Polyline>("Line").Points = {{0, 0}, {absurd, 1}};
    }
    // Added after all the absurd items, it shows that drawing still reaches the end of the list.
    Show(Sprite::Solid(), {500, 900}, {1, 1}, Red);

    renderer.Render();
    EXPECT_EQ(renderer.Frame().At(500, 900), Red);
    // NaN is not even equal to itself, so comparing frames by such a value would find a change
    // each time; the scene has to settle all the same.
    EXPECT_TRUE(renderer.Render().empty());
    // Just one fault after two renders: the broken picture is not reported again, and the absurd
    // places report nothing.
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr("broken")));
}

} // namespace
} // namespace quorvel
