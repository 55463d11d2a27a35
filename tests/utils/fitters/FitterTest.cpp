/*
 * Checks how fitters and sizers measure the children of an object, place them and resize it. The
 * tests share a row of three boxes, each 100 by 50, inside a frame 600 wide. ExpectRow refreshes
 * the row and then compares its width and the centres of its shown children; where a test calls
 * Refresh, ScaleToFit or SetText itself, it reads the result directly.
 */
#include "engine/widgets/ScrollView.h"
#include "support/PointerTest.h"
#include "utils/fitters/ContentSizeFitter.h"
#include "utils/fitters/Scalers.h"
#include "utils/fitters/Sizers.h"

namespace quorvel::CustomUtils {
namespace {

using ::testing::FloatNear;
using ::testing::Pointwise;

class FitterTest : public PointerTest {
protected:
    // Adds just the boxes that are lacking, so a second call with a higher count extends the same
    // list.
    static SceneObject& WithBoxes(SceneObject& parent, int count)
    {
        while (parent.ChildCount() < count)
            parent.AddChild().SetSizeDelta({100, 50});
        return parent;
    }

    /// The row's width, and its shown children's centres from its left edge.
    void ExpectRow(float width, const std::vector<float>& centers)
    {
        ChangableRectContent::TryRefreshChangableRectContent(row);
        std::vector<float> found;
        for (const auto& child : row.Children()) {
            if (child->IsActiveSelf())
                found.push_back(child->LocalPosition().x - row.LocalRect().min.x);
        }
        EXPECT_FLOAT_EQ(row.Size().x, width);
        EXPECT_THAT(found, Pointwise(FloatNear(0.01f), centers));
    }

    SceneObject& row = WithBoxes(canvas->AddChild("Frame").SetSizeDelta({600, 50}).AddChild("Row"), 3);
    const FitterOptions padded{.spacing = 5, .padStart = 10, .padEnd = 10};
};

TEST_F(FitterTest, ARowTakesTheWidthOfItsShownChildren)
{
    auto& fitter = row.Add<HorizontalContentSizeFitter>(padded);
    ExpectRow(330, {60, 165, 270});
    row.Child(1).SetActive(false);
    // Before the next refresh the size still comes out as 330, which is 10 + 3 * 100 + 2 * 5 + 10.
    // After it the row is 10 + 2 * 100 + 5 + 10 = 225.
    EXPECT_EQ(fitter.calculateRectSize(), 330);
    ExpectRow(225, {60, 165});
    fitter.SetPadding(0);
    fitter.SetSpacing(0, 5);
    ExpectRow(410, {50, 150});
    fitter.CustomChilds = {row.Child(0), nullptr};
    ExpectRow(410, {50, 150});
}

TEST_F(FitterTest, NestedFittersRefreshFirstAndBringTheirOuterMargins)
{
    row.Add<HorizontalContentSizeFitter>();
    WithBoxes(row.Child(0), 2)
        .Add<HorizontalContentSizeFitter>(FitterOptions{.outPadStart = 4, .outPadEnd = 6, .maximumSize = 80});
    WithBoxes(row.Child(1), 2).Add<VerticalContentSizeFitter>(FitterOptions{.padStart = 20, .outPadStart = 9});
    // The first inner row is capped from 200 to 80 and brings its margins: 4 + 80 + 6 + 100 + 100
    // = 290. The column's margin of 9 runs along its height, so it counts in the total below: 9 +
    // 20 + 2 * 50 = 129.
    ExpectRow(290, {44, 140, 240});
    EXPECT_EQ(row.Child(1).Child(0).AnchoredPosition().y, -45);
    EXPECT_EQ(VerticalContentSizeFitter::GetTotalHeight(row.Child(1)), 129);
}

TEST_F(FitterTest, AStretchedRowSpacesItsShownChildrenOutWithinItself)
{
    auto& fitter = row.Fill().Add<HorizontalContentSizeFitter>(padded);
    // In a stretched row the paddings bound the centres, not the edges: (600 - 10 - 10) / 2 = 290
    // from one to the next.
    ExpectRow(600, {10, 300, 590});
    row.Child(0).SetActive(false);
    ExpectRow(600, {10, 590});
    row.Child(0).SetActive(true);
    fitter.SetPadding(0, 0);
    fitter.SetAutoSpacing();
    // The 300 left free is shared out as 100 before each box, so the first centre is at 100 + 50.
    ExpectRow(600, {150, 350, 550});
}

TEST_F(FitterTest, AListThatFitsDoesNotScroll)
{
    auto& view = canvas->AddChild().SetSizeDelta({400, 50}).Add<ScrollView>(Axis::Horizontal);
    auto& fitter = view.Content().Add<HorizontalContentSizeFitter>(padded);
    for (const int count : {3, 4}) {
        // Three boxes need 330 of the 400; four need 10 + 4 * 100 + 3 * 5 + 10 = 435, so that list
        // scrolls.
        WithBoxes(view.Content(), count);
        fitter.Refresh();
        EXPECT_EQ(view.IsEnabled(), count == 4);
    }
}

TEST_F(FitterTest, AlignedChildrenTouchTheEdgeOfTheWidest)
{
    row.Add<HorizontalAlignChilds>(HorizontalAligns::Type::RIGHT);
    row.Child(1).SetSizeDelta({120, 50});
    ExpectRow(120, {70, 60, 70});
}

TEST_F(FitterTest, ARowFollowsItsLabelsText)
{
    auto& fitter = row.Add<HorizontalContentSizeFitter>();
    auto& label = row.AddChild<TextLabel>("Amount");
    label.Object().Add<StyledTextHorizontalSizer>(label, 8);
    row.Add<TextAndFitter>(label, fitter).SetText(1200);
    EXPECT_EQ(label.Text(), "1200");
    EXPECT_FLOAT_EQ(row.Size().x, 308 + label.PreferredWidth());
}

TEST_F(FitterTest, AFittingScalerResizesAndKeepsTheShape)
{
    const RectTransformFittingScaler::Options options{.target = canvas->AddChild().SetSizeDelta({300, 100})};
    row.Child(0).Add<RectTransformFittingScaler>(options).ScaleToFit();
    // The smaller of 300 / 100 and 100 / 50 wins, so both sides double.
    EXPECT_EQ(row.Child(0).SizeDelta(), (Vec2{200, 100}));
    row.Add<RectTransformFittingScaler>(options).ScaleToFit();
    EXPECT_EQ(row.SizeDelta(), Vec2{});
}

} // namespace
} // namespace quorvel::CustomUtils
