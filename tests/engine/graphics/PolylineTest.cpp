/*
 * Draws a translucent bent line and samples its ends, edges and joint.
 */
#include "engine/graphics/Polyline.h"

#include "engine/canvas/Camera.h"
#include "engine/render/PixelTest.h"

namespace quorvel {
namespace {

using PolylineTest = PixelTest;

TEST_F(PolylineTest, ItLiesInTheWorldWithRoundEndsAndIsNoDarkerAtAJoint)
{
    const auto at = [](float x, float y) { return Camera::ScreenToWorld({x, Screen::Size().y - y}); };
    Polyline& line = canvas.AddChild<Polyline>("Line");
    // Moving the object must not move the line, as its points are in world space.
    line.Object().SetLocalPosition({70, 70});
    line.Points = {at(50, 50), at(400, 50), at(100, 300)};
    line.Width = Distance(at(0, 0), at(20, 0));
    line.Tint.a = 0.4f;

    // White at 0.4 over black is 102, or 66 in hex. At the joint (400, 50) two strokes overlap,
    // and blending both would give a lighter A3.
    const Bitmap shot = TakeScreenshot();
    for (const auto& [x, y] : {std::pair{41, 50}, {306, 40}, {306, 59}, {400, 50}, {250, 175}})
        EXPECT_EQ(shot.At(x, y), 0xFF666666) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{41, 41}, {200, 39}, {200, 60}, {409, 41}})
        EXPECT_EQ(shot.At(x, y), Black) << x << ", " << y;
}

} // namespace
} // namespace quorvel
