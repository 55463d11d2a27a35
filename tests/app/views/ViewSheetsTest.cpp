#include "app/views/ViewSample.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/sdl/Screenshot.h"
#include "engine/text/TextLabel.h"
#include "support/ContactSheet.h"
#include "support/driver/GameTest.h"
#include "theme/Type.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"

#include <fmt/format.h>

#include <cstdlib>

namespace quorvel {
namespace {

/// Past the loading screen and the tap block that follows it.
constexpr float LaunchSeconds = 5;
/// For a view to spring in.
constexpr float SettleSeconds = 0.6f;

// Sizes are in units of the 1242-wide design canvas, in which the theme sets its type and its buttons.
constexpr float WorldPerCanvasUnit = 2 * Camera::DesignHalfSize.y / CanvasScaler::DesignSize.y;

float CanvasTextSize(const TextLabel& label, const PlacedGraphic& item)
{
    return label.FittedSize() * item.toWorld.yAxis.Length() / WorldPerCanvasUnit;
}

/// The narrower side of what takes the pointer.
float CanvasTargetSize(const PlacedGraphic& item)
{
    return std::min(item.rect.Width() * item.toWorld.xAxis.Length(), item.rect.Height() * item.toWorld.yAxis.Length()) /
           WorldPerCanvasUnit;
}

void ExpectReadableView()
{
    // Below this, type is too small to read on a phone. A little under it is rounding.
    constexpr float SmallestType = theme::TextSize::Caption - 1;
    constexpr float SmallestTarget = 120 - 1;
    std::vector<PlacedGraphic> placed;
    PlaceGraphics(placed);
    for (const PlacedGraphic& item : placed) {
        // A finger needs this much; what is shrunk to nothing takes no finger.
        if (const float target = CanvasTargetSize(item); item.hittable && target > 0)
            EXPECT_GE(target, SmallestTarget) << item.graphic->Object().Name();
        if (const auto* label = dynamic_cast<const TextLabel*>(item.graphic)) {
            EXPECT_FALSE(label->Overflows()) << label->Text();
            EXPECT_FALSE(label->HasMissingGlyph()) << label->Text();
            // What is shrunk to nothing, on its way in or out, is not seen.
            const float size = CanvasTextSize(*label, item);
            if (size > 0 && item.alpha * label->Tint.a > 0.5f && !label->PlainText().empty())
                EXPECT_GE(size, SmallestType) << label->Text();
        }
    }
}

Bitmap Photograph(const ViewSample& sample, Vec2 size)
{
    const TempFolder folder;
    Device device(
        {.engine = {.dataDir = folder.Path(), .screenSize = size, .virtualNow = DateTime(2027, 1, 5, 10), .seed = 1}});
    Player player(device);
    if (sample.BeforeStart)
        sample.BeforeStart();
    device.Wait(LaunchSeconds);
    sample.Show(player);
    device.Wait(SettleSeconds);

    EXPECT_TRUE(sample.Type == UIType::None || UIWrapper::IsUIOpening(sample.Type));
    ExpectReadableView();
    return TakeScreenshot();
}

using ViewSheets = testing::TestWithParam<Vec2>;

// With QUORVEL_SAMPLE set, only the samples whose names begin with it are taken.
TEST_P(ViewSheets, EverySampleIsReadable)
{
    constexpr std::size_t PerSheet = 10;
    const char* only = std::getenv("QUORVEL_SAMPLE");
    std::vector<Bitmap> pictures;
    for (const ViewSample& sample : ViewSample::All()) {
        SCOPED_TRACE(sample.Name);
        if (!only || sample.Name.starts_with(only)) {
            const Bitmap picture = Photograph(sample, GetParam());
            pictures.push_back(picture.Resized(picture.Width * 960 / picture.Height, 960));
        }
    }

    for (std::size_t first = 0; first < pictures.size(); first += PerSheet) {
        const auto page = std::span(pictures).subspan(first, std::min(PerSheet, pictures.size() - first));
        const auto name =
            fmt::format("{}-{}x{}-{}.png", only ? only : "views", GetParam().x, GetParam().y, first / PerSheet + 1);
        EXPECT_TRUE(SavePng(ContactSheet(page, 960, 5), ViewsFolder() / name));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewSheets, testing::Values(Vec2{540, 960}, Vec2{1080, 2340}, Vec2{768, 1024}),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.x, size.param.y); });

TEST_F(GameTest, EveryRegisteredViewHasASample)
{
    device.Wait(LaunchSeconds);
    ASSERT_FALSE(RegisteredViews().empty());
    for (const auto& [type, asset] : RegisteredViews())
        EXPECT_GT(std::ranges::count(ViewSample::All(), type, &ViewSample::Type), 0) << InfoOf(type).Name;
}

} // namespace
} // namespace quorvel
