/*
 * Checks the numeric helpers: interpolation, rounding, angles, nearest value lookup, milestone
 * bars and weighted choice. The deterministic functions are compared with tables of inputs and
 * results, while the random choice is judged by its frequencies over many picks. Error and warning
 * texts are read back from the log, so a fallback result and its message are tested together.
 */
#include "support/EngineTest.h"
#include "utils/general/Acknowledgments.h"
#include "utils/math/CalculatingUtils.h"
#include "utils/math/MilestonePercent.h"
#include "utils/math/WeightedChoice.h"

#include <fmt/format.h>

#include <limits>
#include <vector>

namespace quorvel::CustomUtils {
namespace {

using namespace CalculatingUtils;
using namespace CustomCalculatingUtils;
using testing::ElementsAre;
using CalculationTest = EngineTest;

TEST_F(CalculationTest, GivesTheExpectedNumbers)
{
    // The two middle values 0.5 and 0.8 split the input into three parts, and each part is
    // stretched over its own output range. For example 0.9 lies halfway between 0.8 and 1, so it
    // gives the point halfway between 0.6 and 1, which is 0.8.
    const auto bar = [](float value) {
        return MilestonePercentStatic::EvaluateFromMilestones({{0, 0.3f}, {0.3f, 0.6f}, {0.6f, 1}}, {0.5f, 0.8f},
                                                              value);
    };
    // Round sends ties to the even neighbour: 2.5 gives 2, -1.5 gives -2 and 0.125 at two digits
    // gives 0.12. DesAngle180 returns the signed turn, so 270 becomes -90, and a half turn stays
    // +180.
    const std::pair<float, float> cases[] = {
        {LerpTClamp(15, 0, 10), 1},
        {SpecialLerpClamp(1, 3, -5, 10, 0), 3},
        {TablePosition(0, 10, 3), -10},
        {TablePosition(1, 10, 0), 10},
        {Round(2.5f), 2},
        {Round(-1.5f), -2},
        {Round(0.125f, 2), 0.12f},
        {Rounddown(1.239f, 2), 1.23f},
        {Roundup(1.231f, 2), 1.24f},
        {DesAngle180(0, 270), -90},
        {DesAngle180(0, 540), 180},
        {bar(-0.1f), 0},
        {bar(0.25f), 0.15f},
        {bar(0.5f), 0.3f},
        {bar(0.9f), 0.8f},
        {bar(2), 1},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_NEAR(actual, expected, 1e-5);
    // A tie goes to the lower index: 15 is as far from 10 as from 20 and gives 0, and 30 gives 1.
    for (const auto& [value, index] : {std::pair{5, 0}, {14, 0}, {15, 0}, {16, 1}, {30, 1}, {31, 2}, {99, 2}})
        EXPECT_EQ(ChooseNearest({10, 20, 40}, value), index) << value;
}

TEST_F(CalculationTest, TheNearestValueOfAListThatDoesNotAscendAsksBothEndsFirst)
{
    struct Case {
        std::vector<int> list;
        int value;
        int index;
    };
    // Without ascending order the ends decide first. 25 in {30, 10, 20} is below the first entry
    // and gives 0, and 35 in {10, 40, 20} is above the last and gives 2, although 40 is nearer.
    // The last case spans the whole int range, where a plain int difference between the entries
    // would overflow.
    const Case cases[] = {
        {{20, 10}, 20, 1},     {{20, 10, 20}, 20, 2},
        {{30, 10, 20}, 25, 0}, {{10, 40, 20}, 30, 2},
        {{10, 40, 20}, 15, 0}, {{10, 40, 20}, 35, 2},
        {{10, 40, 30}, 28, 1}, {{7}, 7, 0},
        {{7}, 9, 0},           {{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, 1, 1},
    };
    for (const auto& [list, value, index] : cases)
        EXPECT_EQ(ChooseNearest(list, value), index) << fmt::format("{} in {}", value, fmt::join(list, ","));
    EXPECT_THROW(ChooseNearest({}, 1), std::exception);
}

TEST_F(CalculationTest, AMilestoneTableOfTheWrongSizePassesValuesThrough)
{
    // Three output ranges need two middle values, but one is passed. The input comes back
    // unchanged and the mismatch is logged instead of thrown.
    MilestonePercentEvaluator evaluator{.OutputPercent{{}, {}, {}}};
    EXPECT_EQ(evaluator.Evaluate(0.4f, {0.5f}), 0.4f);
    EXPECT_THAT(
        Logged(Log::Channel::Error),
        ElementsAre(
            "<b>[MilestonePercent]</b> Wrong input: outputPercent.Count=3, middle.Count=1, middle.Count must = 2"));
}

TEST_F(CalculationTest, ASlotWinsOnlyWhenTheRunningSumPassesTheRoll)
{
    // The running sums are 40, 70, 90 and 100. A roll equal to a sum belongs to the next slot, so
    // 40 gives index 1 and 39.9 still gives 0.
    for (const auto& [roll, index] : {std::pair{0.f, 0}, {39.9f, 0}, {40.f, 1}, {45.f, 1}, {70.f, 2}, {99.9f, 3}})
        EXPECT_EQ(RateIndexAt({40, 30, 20, 10}, roll), index) << roll;
}

TEST_F(CalculationTest, ARateOfZeroIsNeverPickedWhileAnotherIsPositive)
{
    // A roll of 0 does not pass the leading zero rate, so it lands on index 1. A roll of 1 equals
    // the total and passes no sum, yet it gives index 2, the last positive rate, and not the
    // trailing zero.
    for (const auto& [roll, index] : {std::pair{0.f, 1}, {0.5f, 2}, {1.f, 2}})
        EXPECT_EQ(RateIndexAt({0, 0.5f, 0.5f, 0}, roll), index) << roll;
    EXPECT_EQ(RateIndexAt({0, 0}, 0), 1);

    const std::vector items{0, 3, 0};
    // With std::identity each item is its own rate, so the total is 3 and a warning is logged. The
    // second call totals 100 and adds no line.
    EXPECT_EQ(RatelyRandom(items, std::identity{}), 3);
    EXPECT_EQ(RatelyRandom(items, std::vector{0.f, 100.f, 0.f}), 3);
    EXPECT_THAT(Logged(Log::Channel::Info), ElementsAre("<b>[Error]</b> RatelyGenerate warning: total rate = 3"));
    EXPECT_THAT([&] { RatelyRandom(items, std::vector{1.f}); },
                testing::ThrowsMessage<std::exception>(testing::EndsWith("3 != 1")));
}

TEST_F(CalculationTest, WeightsDecideHowOftenAnItemIsChosen)
{
    const std::vector<Acknowledgments> words{{"never", 0, 0}, {"rare", 0, 1}, {"often", 0, 3}};
    std::map<std::string, int> counts;
    for (int pick = 0; pick < 4000; ++pick)
        ++counts[WeightedRandomization::Choose(words)->Name];
    EXPECT_EQ(counts["never"], 0);
    // Weights 1 and 3 give "rare" a quarter of 4000 picks, so 1000. The standard deviation is
    // about 27, which makes a tolerance of 100 wide enough for random runs.
    EXPECT_NEAR(counts["rare"], 1000, 100);
    EXPECT_EQ(WeightedRandomization::ChooseIndex({0, 0}), 0);
    EXPECT_FALSE(WeightedRandomization::Choose<Acknowledgments>({}));
}

} // namespace
} // namespace quorvel::CustomUtils
