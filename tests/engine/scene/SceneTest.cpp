/*
 * Checks when hooks run as scenes are loaded and torn down, and how the object tree orders, finds
 * and moves its members. Probes write their hooks to one journal, which Hooks() empties as it
 * reads, so a check sees only what came after the one before.
 */
#include "engine/scene/Probe.h"

namespace quorvel {
namespace {

using SceneTest = ProbeTest;

TEST_F(SceneTest, ALoadWaitsForTheNextFrameAndCreatesEverythingBeforeAnyStart)
{
    Scene::Define("Main", [&](SceneObject& top) {
        AddProbe(top, "b");
        top.Instantiate("template", [&](SceneObject& object) { AddProbe(object, "c"); });
        // Child(0) is b, so a sits below it. Hooks follow the tree and not the order of these
        // calls: b, its child a, then the c of the template.
        AddProbe(top.Child(0), "a");
        EXPECT_EQ(Hooks(), "");
    });
    Scene::Load("Main");
    EXPECT_EQ(Scene::LoadedName(), "");
    Step();
    EXPECT_EQ(Scene::LoadedName(), "Main");
    EXPECT_EQ(Hooks(), "b.created b.enabled a.created a.enabled c.created c.enabled b.start a.start c.start "
                       "b.update a.update c.update");
    EXPECT_THROW(Scene::Load("Missing"), std::invalid_argument);
}

TEST_F(SceneTest, ALoadDestroysAllThatWasNotKeptAsOne)
{
    AddProbe(root.AddChild("keeper"), "kept").KeepAcrossScenes();
    Ref<SceneObject> first = AddProbe(root, "a");
    // The reference to a must still hold here, although a got its own last hook just before.
    AddProbe(root, "b", {{"destroyed", [&](Probe&) { EXPECT_TRUE(first); }}});
    Step();
    Hooks();

    Scene::Define("Empty", [](SceneObject&) {});
    Scene::Load("Empty");
    Step();
    EXPECT_EQ(Hooks(), "a.disabled b.disabled a.destroyed b.destroyed kept.update");
    ASSERT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.Child(0).Name(), "keeper");
}

TEST_F(SceneTest, ChildrenCanBeOrderedAndFoundButNotPutInACircle)
{
    SceneObject& a = root.AddChild("a");
    SceneObject& b = root.AddChild("b");
    SceneObject& c = root.AddChild("c");
    SceneObject& deep = a.AddChild("c");
    EXPECT_EQ(root.Find("c").Get(), &deep);
    EXPECT_TRUE(a.Parent().IsNull());

    a.SendToFront();
    // An index below the range counts as 0, and SendToFront put a last, which gives c, b, a.
    c.SetSiblingIndex(-5);
    EXPECT_THAT((std::array{c.SiblingIndex(), b.SiblingIndex(), a.SiblingIndex()}), ::testing::ElementsAre(0, 1, 2));
    EXPECT_THROW(a.SetParent(deep), std::invalid_argument);
}

TEST_F(SceneTest, AnObjectCanChangeParentsWithoutMovingInTheWorld)
{
    SceneObject& turned = root.AddChild().SetLocalPosition({1, 0}).SetLocalRotation(90).SetLocalScale(2);
    SceneObject& object = root.AddChild().SetLocalPosition({1, 4});
    // The offset (0, 4) from the new parent, turned back by 90 degrees, is (4, 0), and divided by
    // its scale of 2 it is (2, 0).
    object.SetParent(turned, KeepWorld::Yes);
    EXPECT_LT(Distance(object.LocalPosition(), {2, 0}), 1e-5);
    EXPECT_LT(Distance(object.Position(), {1, 4}), 1e-5);
    EXPECT_EQ(object.WorldScale(), (Vec2{1, 1}));
    EXPECT_EQ(object.WorldRotation(), 0);
}

} // namespace
} // namespace quorvel
