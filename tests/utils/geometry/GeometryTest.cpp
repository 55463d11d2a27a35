/*
 * Checks vector, angle and coordinate helpers against worked values, with a small tolerance where
 * floats are rounded. A vector too short to have a direction comes back as zero, and so does text
 * without two numbers, which also leaves a warning unless it is empty.
 */
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"
#include "utils/geometry/ConvertPositionUtils.h"
#include "utils/geometry/RotationUtils.h"
#include "utils/geometry/Vector2Utils.h"
#include "utils/geometry/Vector3Utils.h"

namespace quorvel::CustomUtils {
namespace {

using namespace Vector2Utils;
using GeometryTest = EngineTest;

TEST_F(GeometryTest, GivesTheExpectedVectors)
{
    // For LocalToLocal below: (4, 0) turned by 90 is (0, 4), moved by (1, 0) is (1, 4), and halved
    // for the doubled target is (0.5, 2).
    SceneObject& turned = Scene::Root().AddChild().SetLocalPosition({1, 0}).SetLocalRotation(90);
    SceneObject& doubled = Scene::Root().AddChild().SetLocalScale(2);
    const std::pair<Vec2, Vec2> cases[] = {
        {Rotate({1, 2}, 90), {-2, 1}},
        {RotateRight({1, 0}), {0, -1}},
        {ToVector2(2, 180), {-2, 0}},
        {Normalize2({3, 4}), {0.6f, 0.8f}},
        {Normalize2({1e-6f, 0}), {}},
        {FromCustomText("1.5f , 2f,3"), {1.5f, 2}},
        {FromCustomText(ToCustomText({0.1f, -2})), {0.1f, -2}},
        {FromCustomText(""), {}},
        {FromCustomText("3"), {}},
        {ConvertPositionUtils::LocalToLocal({4, 0}, turned, doubled), {0.5f, 2}},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_LT(Distance(actual, expected), 1e-5) << ToCustomText(expected);
    EXPECT_EQ(Vector3Utils::RotateLeft({1, 0, 7}), (Vec3{0, 1, 7}));
    EXPECT_THAT(Logged(Log::Channel::Warning), testing::ElementsAre("Vector2Utils.FromCustomText failed: \"3\""));
}

TEST_F(GeometryTest, MeasuresAnglesTheShorterWay)
{
    // Negative zero must not flip the result: atan2 alone would give -180 for the second vector
    // and 180 for the third.
    for (const auto& [vector, angle] : {std::pair{Vec2{1, -1}, -45}, {{-1, -0.f}, 180}, {{-0.f, 0}, 0}})
        EXPECT_NEAR(ToAngle(vector), angle, 1e-4);
    float last = 350;
    // From 350 to 10 is 20 across the full turn, not -340, and last takes the new angle for the
    // next call.
    EXPECT_EQ(RotationUtils::GetDeltaRotation(last, 10), 20);
    EXPECT_EQ(last, 10);
}

} // namespace
} // namespace quorvel::CustomUtils
