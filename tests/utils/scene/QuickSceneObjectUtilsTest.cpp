/*
 * Tests the helpers that create, place, activate and destroy scene objects. They accept a plain
 * reference or a Ref, to an object or to a component, and return the target so that calls can be
 * nested. The first test covers missing targets and their exact messages; the others check
 * returned identity, angles and walks over children, all on a box placed under the root.
 */
#include "engine/graphics/Image.h"
#include "support/EngineTest.h"
#include "utils/scene/Creation.h"
#include "utils/scene/Placing.h"
#include "utils/scene/Tree.h"

namespace quorvel::CustomUtils {
namespace {

using namespace QuickSceneObjectUtils;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

class QuickSceneObjectUtilsTest : public EngineTest {
protected:
    SceneObject& box = Scene::Root().AddChild("Box");
};

TEST_F(QuickSceneObjectUtilsTest, AMissingTargetRaisesAnErrorThatNamesTheCall)
{
    const Ref<SceneObject> none;
    const Ref<Image> noImage;
    const Ref<Image> dead = box.AddChild<Image>("Dead");
    // Two kinds of missing target are needed: noImage was not set at all, while dead refers to an
    // image that has been destroyed.
    DestroySceneObjectImmediate(dead);
    Ref<Image> found;
    // The message names the static type of the target and the arguments, including defaults such
    // as the True of SetParent. A destroyed image gets its own message from SetActive, but
    // GetComponent reports it as null. SetPosition with a missing source names GetPosition, the
    // call that fails.
    const std::pair<Action, const char*> cases[] = {
        {[&] { SetLocalScale(none, 2); }, "Calling SceneObject.SetLocalScale(2) but SceneObject is null."},
        {[&] { SetActive(noImage, true); }, "Calling Image.SetActive(True) but Image is null."},
        {[&] { SetLocalPosition(none, 1.5f, 2); },
         "Calling SceneObject.SetLocalPosition(1.5, 2) but SceneObject is null."},
        {[&] { SetLocalY(none, 5); }, "Calling SceneObject.SetLocalY(5) but SceneObject is null."},
        {[&] { SetParent(noImage, box); }, "Calling Image.SetParent(Box, True) but Image is null."},
        {[&] { SetPosition(box, noImage); }, "Calling Image.GetPosition() but Image is null."},
        {[&] { SetActive(dead, true); }, "Use of a destroyed Image"},
        {[&] { GetComponent(dead, found); }, "Calling component.GetComponent<Image>() but component is null."},
        {[&] { TryAddComponent<Image>(none); }, "Calling gameObject.TryAddComponent<Image>() but gameObject is null."},
        {[&] { Instantiate(none, Template()); }, "prefab is null."},
        {[&] { Instantiate(noImage, Template()); }, "Parent to instantiate gameObject is null."},
        {[&] { InstantiateNewSceneObject(none, "A"); }, "Parent to instantiate gameObject is null."},
    };
    for (const auto& [call, message] : cases)
        EXPECT_THAT(call, ThrowsMessage<std::exception>(StrEq(message)));
    EXPECT_FALSE(IsActiveSelfAndEnable(noImage) || IsActiveSelfAndEnable(dead));
}

TEST_F(QuickSceneObjectUtilsTest, SettersHandTheirTargetBackAsItCame)
{
    Image& image = InstantiateNewSceneObject<Image>(box);
    // Comparing addresses shows that a reference passes through as the same object and not as a
    // copy. The next line does the same with a Ref, which comes back as a Ref.
    EXPECT_EQ(&SetActive(SetLocalScaleX(image, 2), false), &image);
    EXPECT_EQ(SetLocalY(SetLocalX(Ref(image), 3), 4).Get(), &image);
    EXPECT_EQ(box.Find("Image")->LocalScale(), (Vec2{2, 1}));
    EXPECT_EQ(GetLocalPosition(image), (Vec2{3, 4}));
    EXPECT_EQ(&TryAddComponent<Image>(image), &image);

    const std::vector<Ref<SceneObject>> pages{box.AddChild(), box.AddChild()};
    // The image was switched off above and is not one of the pages, yet it ends up active, because
    // the extra arguments are switched on along with the chosen page.
    SetActiveOnly(pages, pages[1], image);
    EXPECT_TRUE(!IsActiveSelf(pages[0]) && IsActiveSelf(pages[1]) && IsActiveSelf(image));
}

TEST_F(QuickSceneObjectUtilsTest, RotationsAreReadInTheWorldAndStepTheLongWayRound)
{
    SceneObject& child = SetRotation(box, -30).AddChild();
    SetWorldRotation(child, -90);
    // The box stands at -30, so a world angle of -90 needs a local one of -60. GetRotation gives
    // the same world angle as 270, and GetRotation180 as -90.
    EXPECT_FLOAT_EQ(child.LocalRotation(), -60);
    EXPECT_FLOAT_EQ(GetRotation(child), 270);
    EXPECT_FLOAT_EQ(GetRotation180(child), -90);
    // From 170 to -170 the short way is 20 degrees upward. The step goes downward instead and is
    // capped at 30, so it ends at 140.
    EXPECT_FLOAT_EQ(GetRotation(SetRotationWithMaxDegree(SetRotation(box, 170), -170, 30)), 140);
}

TEST_F(QuickSceneObjectUtilsTest, ChildrenAreWalkedOnceAndDestroyedNowOrLater)
{
    // The template adds no Image, so the result is empty, but the copy named A stays in the box
    // and is met in the walk below.
    EXPECT_FALSE(Instantiate<Image>(box, [](SceneObject& copy) { copy.SetName("A"); }));
    box.AddChild("B");
    auto walk = ChildsIterable(box);
    std::string names;
    // The second round adds no names, because the walk can be used once and does not start over.
    for (int round = 0; round < 2; ++round) {
        for (const SceneObject& child : walk)
            names += child.Name();
    }
    EXPECT_EQ(names, "AB");
    // Destruction without the immediate flag leaves both children in the list for now; with it
    // they are gone on return.
    EXPECT_EQ(ChildsList(DestroyChilds(box, false)).size(), 2u);
    EXPECT_EQ(ChildsList(DestroyChilds(box, true)).size(), 0u);
}

} // namespace
} // namespace quorvel::CustomUtils
