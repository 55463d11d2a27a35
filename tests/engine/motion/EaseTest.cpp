/*
 * Samples the easing curves for their end points, their smoothness and a few known values.
 */
#include "engine/motion/Ease.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutAJump)
{
    // Relies on OutBounce having the highest value; a curve placed after it would go unchecked.
    for (int index = 0; index <= static_cast<int>(Ease::OutBounce); ++index) {
        const auto ease = static_cast<Ease>(index);
        EXPECT_EQ(Evaluate(ease, 0), 0);
        EXPECT_EQ(Evaluate(ease, 1), 1);
        for (float step = 0; step < 1000; ++step)
            ASSERT_NEAR(Evaluate(ease, step / 1000), Evaluate(ease, (step + 1) / 1000), 0.02f) << index << " " << step;
    }
}

TEST(Ease, CurvesHaveTheirShapes)
{
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
    // The curve overshoots its goal by a tenth near its peak.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.58f), 1.1f, 0.001f);
    // The lowest point between the first two landings.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 0.001f);
}

} // namespace
} // namespace quorvel
