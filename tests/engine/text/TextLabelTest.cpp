/*
 * Checks the layout and look of labels, from measured widths to pixels on the screen. Measurements
 * use labels outside the scene, while tests of the look show one on a canvas with a black
 * background and take the box around the bright pixels of a screenshot. Sizes are mostly 100, so
 * that lengths read as percentages of the text size. The last tests cover the sharing of sprites,
 * the reuse of a layout and arbitrary input.
 */
#include "engine/text/TextLabel.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Random.h"
#include "engine/graphics/Image.h"
#include "engine/render/Allocations.h"
#include "engine/sdl/Screenshot.h"
#include "engine/text/Typesetting.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

// The height of one line at size 100.
constexpr float Line = 120;
constexpr TextStyle Large{.size = 100};

class TextLabelTest : public EngineTest {
protected:
    TextLabelTest()
    {
        canvas.Add<Canvas>(0);
        canvas.Add<CanvasScaler>();
        // Black behind the text, so that any bright pixel in a screenshot belongs to a label.
        canvas.AddChild("Background").Fill().Add<Image>(Sprite::Solid(), Color::FromRgb(0));
    }

    TextLabel& Show(std::string text, TextStyle style = Large, Vec2 size = {})
    {
        // With the default size of zero the label takes its preferred size; any other size is a
        // box to fit into.
        return canvas.AddChild("Label").SetSizeDelta(size).Add<TextLabel>(std::move(text), style);
    }

    static float WidthOf(std::string text) { return TextLabel(std::move(text), Large).PreferredWidth(); }
    static float HeightOf(std::string text, float width = 5000)
    {
        return TextLabel(std::move(text), Large).PreferredHeight(width);
    }

    /// The box around the pixels that have any of those bits, in canvas units from the centre.
    static Rect Ink(std::uint32_t bits = 0x808080)
    {
        // The default bits are the top one of each colour channel, so a pixel counts as ink when
        // any channel is at least 128, which leaves out faint edges.
        const Bitmap shot = TakeScreenshot();
        const float scale = CanvasScaler::DesignSize.x / float(shot.Width);
        // Starts inside out, so the first pixel found sets all four sides.
        Rect ink{{Unbounded, Unbounded}, {-Unbounded, -Unbounded}};
        for (int y = 0; y < shot.Height; ++y) {
            for (int x = 0; x < shot.Width; ++x) {
                if ((shot.At(x, y) & bits) == 0)
                    continue;
                // Rows count down from the top while canvas units go up from the centre. This is
                // the lower left corner of the pixel: in a shot 100 high, row 0 spans 49 to 50 and
                // row 99 spans -50 to -49.
                const Vec2 corner = Vec2{float(x - shot.Width / 2), float(shot.Height / 2 - y - 1)} * scale;
                ink.min = {std::min(ink.min.x, corner.x), std::min(ink.min.y, corner.y)};
                ink.max = {std::max(ink.max.x, corner.x + scale), std::max(ink.max.y, corner.y + scale)};
            }
        }
        return ink;
    }

    SceneObject& canvas = Scene::Root().AddChild("Canvas");
};

TEST_F(TextLabelTest, WidthsAreKernedAndProportionalToTheSize)
{
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 2);
    EXPECT_NEAR(TextLabel("Wavy text", {.size = 1}).PreferredWidth() * 100, WidthOf("Wavy text"), 0.01f);
    // Three letters have two gaps, so spacing of 10 adds 20 and none after the last letter.
    EXPECT_NEAR(TextLabel("abc", {.size = 100, .letterSpacing = 10}).PreferredWidth(), WidthOf("abc") + 20, 0.01f);
}

TEST_F(TextLabelTest, LinesBreakAtSpacesAndFollowTheirTags)
{
    EXPECT_NEAR(HeightOf("one two one two", WidthOf("one two one two")), Line, 0.01f);
    // The space at which the line breaks takes no width, so a box exactly as wide as "one two" is
    // enough.
    EXPECT_NEAR(HeightOf("one two one two", WidthOf("one two")), 2 * Line, 0.01f);
    EXPECT_NEAR(HeightOf("a<br>\nb"), 3 * Line, 0.01f);
    // The tag holds for the first line only: 60 and 120 make one and a half lines.
    EXPECT_NEAR(HeightOf("<line-height=50%>\n</line-height>a"), 1.5f * Line, 0.01f);
    EXPECT_NEAR(HeightOf("a<size=200%>b"), 2 * Line, 0.01f);
    // Raising b by its size of 100 makes the line taller by as much.
    EXPECT_NEAR(HeightOf("a<voffset=1em>b"), Line + 100, 0.01f);
    EXPECT_NEAR(WidthOf("<indent=30>a"), WidthOf("a") + 30, 0.01f);
    EXPECT_EQ(HeightOf(""), 0);
}

TEST_F(TextLabelTest, ALabelTakesItsPreferredSizeAndFollowsItsText)
{
    TextLabel& label = Show("a");
    const Vec2 before = label.Object().Size();
    label.SetText("<indent=10%>a longer text 🐝");
    EXPECT_GT(label.Object().Size().x, 5 * before.x);
    // Neither the longer text nor the emoji makes the line taller.
    EXPECT_NEAR(label.Object().Size().y, before.y, 0.01f);
    EXPECT_EQ(label.FittedSize(), 100);
}

TEST_F(TextLabelTest, ALongWordShrinksBeforeItIsSplit)
{
    const TextLabel& label = Show("Congratulations", Large, {WidthOf("Congratulations") * 0.8f, 500});
    // A box of 0.8 times the width calls for 0.8 times the size. The word stays whole, as
    // shrinking is tried first.
    EXPECT_NEAR(label.FittedSize(), 80, 1);
    EXPECT_FALSE(label.Overflows());
}

TEST_F(TextLabelTest, TextThatCannotFitIsCutInsideItsBox)
{
    for (const bool wrap : {true, false}) {
        const TextLabel& label =
            Show("Far too many words to ever fit into so small a box", {.size = 100, .wrap = wrap}, {400, 150});
        EXPECT_TRUE(label.Overflows());
        // Shrinking stops at 60, and what still does not fit is cut.
        EXPECT_FLOAT_EQ(label.FittedSize(), 60);
        const Rect ink = Ink();
        // Equal only if the ink lies inside the box, with 2 units to spare on each side for the
        // rounding to pixels.
        EXPECT_EQ(ink.Intersection(Rect::Around({}, {404, 154})), ink);
        EXPECT_GT(ink.Width(), 300);
        // The next round measures the whole screen, so this label has to be gone by then.
        label.Object().DestroyNow();
    }
}

TEST_F(TextLabelTest, CapitalsAreCentredAndAlignmentReachesTheEdges)
{
    TextLabel& label = Show("H", Large, {600, 600});
    EXPECT_LT(Ink().Center().Length(), 3);
    EXPECT_NEAR(Ink().Height(), 70, 3);

    label.SetStyle({.size = 100, .horizontal = Align::Start, .vertical = Align::End});
    // The ink does not touch the corner: the letter has a margin of its own on the left, and the
    // line reaches below the foot of a capital.
    EXPECT_LT(Distance(Ink().min, {-300 + 8, -300 + 25}), 5);
}

TEST_F(TextLabelTest, TheTintColoursOnlyPlainTextAndTheOutlineLiesAroundIt)
{
    constexpr std::uint32_t Red = 0x800000, Green = 0x8000, Blue = 0x80;
    Show("H<color=#00ff00>H",
         {.size = 100, .color = Color::FromRgb(0xFF0000), .outlineWidth = 10, .outlineColor = Color::FromRgb(0xFF)});
    // The first H takes the tint and lies left of the centre. The second keeps the green of its
    // tag, so no red shows on the right.
    EXPECT_LT(Ink(Red).max.x, 0);
    EXPECT_GT(Ink(Green).min.x, 0);
    // The outline adds its width of 10 above and below.
    EXPECT_NEAR(Ink(Blue).Height(), Ink(Red).Height() + 20, 4);
}

TEST_F(TextLabelTest, FallbacksEmojiAndSpritesAreFound)
{
    EXPECT_FALSE(TextLabel("Привет ✓ ★ ⭐ 🐝\t\r\n").HasMissingGlyph());
    EXPECT_TRUE(TextLabel("漢").HasMissingGlyph());
    // Several code points that form one picture: joined people, a skin tone, a flag, a keycap and
    // a heart in its emoji form. Being as wide as one emoji shows that they were not drawn apart.
    for (const char* sequence : {"👩‍👩‍👧", "👍🏽", "🇫🇷", "1️⃣", "❤️"})
        EXPECT_EQ(WidthOf(sequence), WidthOf("🐝")) << sequence;

    TextLabel label("<sprite=1>");
    EXPECT_TRUE(label.HasMissingGlyph());
    // Sprites count from 0, so index 1 needs the second entry; the empty first one does not
    // matter.
    label.SetInlineSprites({Sprite(), Sprite::Solid()});
    EXPECT_FALSE(label.HasMissingGlyph());
    EXPECT_GT(label.PreferredWidth(), 0);
}

TEST_F(TextLabelTest, EqualTextsShareTheirSprite)
{
    const auto spriteOf = [](std::string_view text, float size) {
        const ShapedText shaped = ShapeText(ParseMarkup(text, size), Fonts::Face::Bold, 0, {});
        const TextBlock block = FitText(shaped, {Unbounded, Unbounded}, true, 1);
        return Typeset(shaped, block, {.size = size}, {}).at(0).sprite;
    };
    const Sprite held = spriteOf("Play", 50);
    // The sprite does not depend on the size of the text, so one serves both.
    EXPECT_EQ(spriteOf("Play", 1), held);
    EXPECT_NE(spriteOf("Plat", 50), held);
}

TEST_F(TextLabelTest, TheSameTextAndStyleAreNotLaidOutAgain)
{
    TextLabel& label = Show("Level <b>57");
    // Asks for the layout before counting, so that the first one does not fall into the measured
    // part.
    label.FittedSize();
    const std::size_t before = AllocationCount();

    label.SetText("Level <b>57");
    label.SetStyle(Large);
    label.FittedSize();
    EXPECT_EQ(AllocationCount(), before);

    label.SetText("Level <b>58");
    label.FittedSize();
    // Shows that a new layout does allocate; otherwise the equal counts above would prove nothing.
    EXPECT_GT(AllocationCount(), before);
}

TEST_F(TextLabelTest, AnyBytesInAnyBoxAreSafe)
{
    // Huge, zero and negative values, closing tags without an opening, and characters that only
    // make sense beside others.
    const std::vector<std::string> scraps{"<",
                                          ">",
                                          "<size=1e30>",
                                          "<size=0>",
                                          "<voffset=-1e9em>",
                                          "<indent=500%>",
                                          "\n",
                                          "  ",
                                          "<sprite=0>",
                                          "</size>",
                                          "<line-height=0>",
                                          "<indent=1e9>",
                                          "🐝",
                                          "‍",
                                          "́",
                                          "word",
                                          "سلام"};
    TextLabel& label = Show("", {.outlineWidth = 3, .shadowOffset = {0, -4}});
    // A fixed seed, so a failing round comes back in the next run.
    RandomGenerator random(7);
    for (int round = 0; round < 100; ++round) {
        std::string text;
        for (int count = random.Range(0, 30); count > 0; --count) {
            // Every third piece is a single random byte, which often breaks the UTF-8 or a tag
            // around it.
            text += count % 3 == 0 ? std::string(1, char(random.Range(0, 256)))
                                   : scraps[random.Range(0, int(scraps.size()))];
        }
        label.SetText(text);
        // Boxes may come out slightly negative, which layout has to bear as well.
        label.Object().SetSizeDelta({random.Range(-5.f, 500.f), random.Range(-5.f, 300.f)});
        TakeScreenshot();
        // One value that is infinite or not a number makes the whole sum so, and a single check
        // covers all three.
        ASSERT_TRUE(std::isfinite(label.PreferredWidth() + label.PreferredHeight(1) + label.FittedSize())) << text;
    }
}

} // namespace
} // namespace quorvel
