#include "app/views/ViewSample.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/sdl/Screenshot.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameEvents.h"
#include "support/ContactSheet.h"
#include "support/driver/GameTest.h"
#include "theme/Order.h"
#include "theme/Type.h"
#include "ui/framework/UIViewBase.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Frames.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <span>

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

/// A label that a player can see, with where its letters land in the world.
struct ShownText {
    const TextLabel* label;
    Rect inked;
    /// What its panel lets show of the world; a list's rows scroll out of it.
    Rect clip;
    /// Texts of one view, in one drawing order, are laid out together; what is drawn over them hides them.
    const UIViewBase* view;
    int order;
    /// How many veils lie under it: a dialog over its own screen draws one between the two.
    int veils = 0;
};

/// What a player can read: drawn, not faded out, and not shrunk to nothing on its way in or out.
std::optional<ShownText> Shown(const PlacedGraphic& item)
{
    const auto* label = dynamic_cast<const TextLabel*>(item.graphic);
    if (!label || label->PlainText().empty() || item.alpha * label->Tint.a <= 0.5f || CanvasTextSize(*label, item) <= 0)
        return std::nullopt;
    const Rect inked = label->InkedRect();
    if (inked.IsEmpty())
        return std::nullopt;
    return ShownText{label, item.toWorld.Apply(Rect{item.rect.min + inked.min, item.rect.min + inked.max}), item.clip,
                     label->Object().GetInParents<UIViewBase>().Get(), item.order};
}

/// How much of the smaller of two rectangles the other covers.
float SharedFraction(Rect a, Rect b)
{
    const Rect both = a.Intersection(b);
    if (both.IsEmpty())
        return 0;
    const float smaller = std::min(a.Width() * a.Height(), b.Width() * b.Height());
    return smaller > 0 ? both.Width() * both.Height() / smaller : 0;
}

bool Covers(Rect outer, Rect inner)
{
    constexpr float Rounding = 1e-3f;
    return inner.min.x >= outer.min.x - Rounding && inner.min.y >= outer.min.y - Rounding &&
           inner.max.x <= outer.max.x + Rounding && inner.max.y <= outer.max.y + Rounding;
}

/// Whether a picture drawn after the text at `index` hides all of `seen`, as a dialog's panel or its title's pill hides
/// what lies under it. Rounded corners show what is under them, so only the picture's inside counts.
bool HiddenBehind(std::span<const PlacedGraphic> placed, std::size_t index, Rect seen)
{
    constexpr float LargestCorner = 72 * WorldPerCanvasUnit;
    if (seen.IsEmpty())
        return true;
    for (const PlacedGraphic& over : placed.subspan(index + 1)) {
        const auto* image = dynamic_cast<const Image*>(over.graphic);
        if (!image || !image->Picture || over.alpha * image->Tint.a < 0.99f)
            continue;
        const Rect shape = over.toWorld.Apply(over.rect).Intersection(over.clip);
        const float corner = std::min(LargestCorner, std::min(shape.Width(), shape.Height()) / 2);
        if (Covers(shape.Inset(Insets::Symmetric(corner, 0)), seen) ||
            Covers(shape.Inset(Insets::Symmetric(0, corner)), seen))
            return true;
    }
    return false;
}

std::string Describe(const TextLabel& label)
{
    return fmt::format("\"{}\" ({})", label.PlainText(), label.Object().Name());
}

void ExpectReadableView()
{
    // Below this, type is too small to read on a phone. A little under it is rounding.
    constexpr float SmallestType = theme::TextSize::Caption - 1;
    constexpr float SmallestTarget = 120 - 1;
    // Letters may reach past their line box by an outline or a shadow: this much of the world is no overlap.
    constexpr float Slack = 12 * WorldPerCanvasUnit;
    const Rect window = Camera::View();
    std::vector<PlacedGraphic> placed;
    PlaceGraphics(placed);
    std::vector<ShownText> texts;
    int veils = 0;
    for (std::size_t index = 0; index < placed.size(); ++index) {
        const PlacedGraphic& item = placed[index];
        if (const auto* image = dynamic_cast<const Image*>(item.graphic);
            image && item.alpha * image->Tint.a >= 0.5f && Covers(item.toWorld.Apply(item.rect), window))
            ++veils;
        // A finger needs this much; what is shrunk to nothing takes no finger.
        if (const float target = CanvasTargetSize(item); item.hittable && target > 0)
            EXPECT_GE(target, SmallestTarget) << item.graphic->Object().Name();
        if (const auto* label = dynamic_cast<const TextLabel*>(item.graphic)) {
            EXPECT_FALSE(label->Overflows()) << label->Text();
            EXPECT_FALSE(label->HasMissingGlyph()) << label->Text();
            const float size = CanvasTextSize(*label, item);
            if (size > 0 && item.alpha * label->Tint.a > 0.5f && !label->PlainText().empty())
                EXPECT_GE(size, SmallestType) << label->Text();
        }
        if (const std::optional<ShownText> text = Shown(item)) {
            // Text in a list may scroll out of its panel, which then hides it; what no panel clips stays whole in
            // the window.
            const Rect room = window.Inset(Insets::All(-Slack));
            if (Covers(text->clip, window))
                EXPECT_TRUE(Covers(room, text->inked)) << Describe(*text->label) << " runs out of the window";
            if (!HiddenBehind(placed, index, text->inked.Intersection(text->clip))) {
                texts.push_back(*text);
                texts.back().veils = veils;
            }
        }
    }
    // Within one layer of one view no text lies over another.
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].view == texts[j].view && texts[i].order == texts[j].order &&
                texts[i].veils == texts[j].veils) {
                const Rect a = texts[i].inked.Intersection(texts[i].clip).Inset(Insets::All(Slack));
                const Rect b = texts[j].inked.Intersection(texts[j].clip).Inset(Insets::All(Slack));
                EXPECT_LT(SharedFraction(a, b), 0.1f)
                    << Describe(*texts[i].label) << " lies over " << Describe(*texts[j].label);
            }

    // The pill buttons of one row, shown side by side, have one type size.
    std::map<const SceneObject*, std::vector<const TextLabel*>> rows;
    for (const ShownText& text : texts) {
        const Ref<kit::PillButton> button = text.label->Object().GetInParents<kit::PillButton>();
        if (button && &*button->Label == text.label && button->Object().Parent())
            if (const Ref<LinearLayout> row = button->Object().Parent()->Get<LinearLayout>();
                row && row->Options().axis == Axis::Horizontal)
                rows[&row->Object()].push_back(text.label);
    }
    for (const auto& [row, labels] : rows)
        for (const TextLabel* label : labels)
            EXPECT_NEAR(label->FittedSize(), labels.front()->FittedSize(), 1)
                << Describe(*label) << " beside " << Describe(*labels.front()) << " in one row";
}

/// Once a player has come to the banner's level, the layouts leave the bottom of the window to it, and nothing that
/// takes a finger lies there. The banner is as high as a share of the window's width, which the kit's strip keeps free
/// at every shape; the banner itself is an advert's, drawn over every layer.
void ExpectNothingUnderTheBanner()
{
    const Rect window = Camera::View();
    const float bannerTop = window.min.y + kit::BannerHeight * WorldPerCanvasUnit;
    // The edge of a button's shadow may reach this far into the strip.
    constexpr float Slack = 12 * WorldPerCanvasUnit;
    std::vector<PlacedGraphic> placed;
    PlaceGraphics(placed);
    for (const PlacedGraphic& item : placed) {
        const Rect button = item.toWorld.Apply(item.rect).Intersection(item.clip);
        // What covers the whole window is a veil that catches stray taps, not a button.
        if (item.hittable && item.alpha > 0.5f && CanvasTargetSize(item) > 0 && !button.IsEmpty() &&
            button.Height() < window.Height() / 2 && item.order != theme::Order::AdBanner &&
            item.order < theme::Order::AdCard)
            EXPECT_GE(button.min.y, bannerTop - Slack)
                << item.graphic->Object().Name() << " lies " << (bannerTop - button.min.y) / WorldPerCanvasUnit
                << " units under the banner";
    }
}

/// The top bar's corner buttons and the coin counter stay in sight over a dialog: no part of its card, its title or
/// its close button lies over them.
void ExpectDialogsClearOfTheTopBar()
{
    // The edge of a button's shadow may reach this far.
    constexpr float Slack = 12 * WorldPerCanvasUnit;
    std::vector<PlacedGraphic> placed;
    PlaceGraphics(placed);
    const auto inCard = [](const SceneObject& object) {
        for (Ref<SceneObject> up = object.Parent(); up; up = up->Parent())
            if (up->Name() == "Card")
                return true;
        return object.Name() == "Card";
    };
    std::vector<std::pair<std::string, Rect>> bar;
    for (const PlacedGraphic& item : placed)
        if (const std::string& name = item.graphic->Object().Name();
            item.alpha > 0.5f && (name == "Coins" || name == "Settings" || name == "Chapters" || name == "Home") &&
            !inCard(item.graphic->Object()))
            bar.emplace_back(name, item.toWorld.Apply(item.rect).Intersection(item.clip).Inset(Insets::All(Slack)));
    for (const PlacedGraphic& item : placed) {
        if (item.alpha <= 0.5f || item.order >= theme::Order::FlyingReward || !inCard(item.graphic->Object()))
            continue;
        const Rect drawn = item.toWorld.Apply(item.rect).Intersection(item.clip);
        for (const auto& [name, button] : bar)
            EXPECT_TRUE(drawn.Intersection(button).IsEmpty())
                << item.graphic->Object().Name() << " of a dialog lies over the top bar's " << name;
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
    ExpectDialogsClearOfTheTopBar();
    Bitmap picture = TakeScreenshot();

    GameE().OnRefreshLayout(true);
    device.Wait(0);
    ExpectNothingUnderTheBanner();
    return picture;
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

INSTANTIATE_TEST_SUITE_P(Screens, ViewSheets,
                         testing::Values(Vec2{360, 640}, Vec2{540, 960}, Vec2{1080, 2340}, Vec2{768, 1024}),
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
