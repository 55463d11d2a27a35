/*
 * Runs one call over a table of starting canvases and compares what the object holds afterwards.
 * Every row gets a fresh child with the part on it and, where the row asks, a canvas, so no row
 * sees what another left.
 */
#include "progression/pass/BattlePassRows.h"

#include "engine/canvas/Canvas.h"
#include "support/EngineTest.h"

namespace quorvel::BattlePasses {
namespace {

using BattlePassRowsTest = EngineTest;

/// Any part of a view.
class Part : public Component {};

TEST_F(BattlePassRowsTest, APartIsLiftedOverTheListOnACanvasOfItsOwnAndPutBack)
{
    struct Case {
        const char* name;
        /// The part's canvas and its order beforehand; none for a part with no canvas.
        std::optional<std::optional<int>> before;
        bool overriding;
        // The outer optional tells whether a canvas exists, the inner one whether it has an order.
        // The third row starts at 162 and ends with a canvas whose order is empty, not without a
        // canvas.
        std::optional<std::optional<int>> after;
    };
    const Case cases[] = {
        {"lifted, with a canvas added", std::nullopt, true, std::optional<int>(162)},
        {"put back, with no canvas to change", std::nullopt, false, std::nullopt},
        {"put back", std::optional<int>(162), false, std::optional<int>()},
        {"lifted from an order of its own", std::optional<int>(40), true, std::optional<int>(162)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SceneObject& object = Scene::Root().AddChild("Bubble");
        const Part& part = object.Add<Part>();
        if (each.before) {
            Canvas& canvas = object.Add<Canvas>(*each.before);
            // False marks a canvas that was there before: one that the call adds is expected to
            // have it true.
            canvas.HitTest = false;
        }
        AAATEMP::SendToFrontUseCanvasOverriding(part, each.overriding, 162);
        const Ref<Canvas> canvas = object.Get<Canvas>();
        ASSERT_EQ(bool(canvas), each.after.has_value());
        if (canvas) {
            EXPECT_EQ(canvas->SortingOrder, *each.after);
            EXPECT_EQ(canvas->HitTest, !each.before) << "the rest of a canvas that it had is kept";
        }
    }
}

} // namespace
} // namespace quorvel::BattlePasses
