/*
 * Tests what the singleton bases do when a second instance appears, when none exists and when the
 * first is destroyed, and how MultiMono walks many instances. The small types below derive from
 * one base each, and objects are added to the scene to trigger registration. The bases differ in
 * how they treat a duplicate: Singleton removes it quietly, SingletonMono removes it with an
 * error, and SingletonSingle lets it live.
 */
#include "utils/singletons/Singleton.h"

#include "support/EngineTest.h"
#include "utils/singletons/MultiMono.h"

namespace quorvel::CustomUtils {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using SingletonTest = EngineTest;

struct Quiet : Singleton<Quiet> {
    explicit Quiet(int& setUps) : setUps(setUps) {}
    void OnRegistered() override { ++setUps; }
    // Refers to a counter in the test, so set-ups are summed over instances and can be read after
    // one is destroyed.
    int& setUps;
};
struct Loud : SingletonMono<Loud> {};
struct Local : SingletonSingle<Local> {};
struct Many : MultiMono<Many> {};

TEST_F(SingletonTest, TheFirstSurvivesALoadWhoseDuplicateGoesWithoutItsSetUp)
{
    int setUps = 0;
    Scene::Define("Main", [&](SceneObject& root) { root.AddChild<Quiet>("Manager", setUps); });
    Scene::Load("Main");
    Step();
    const Ref<Quiet> first = Quiet::Instance();
    // The second load builds another Manager. The first one outlives the load, the new one is
    // removed, and the counter stays at 1 because OnRegistered is not called for the duplicate.
    Scene::Load("Main");
    Step();
    ASSERT_TRUE(first);
    EXPECT_EQ(Quiet::Instance(), first);
    EXPECT_EQ(Scene::Root().ChildCount(), 1);
    EXPECT_EQ(setUps, 1);
    EXPECT_THAT(Logged(Log::Channel::Error), IsEmpty());

    // Destroying the holder clears Instance, so a later object can register instead of being taken
    // for a duplicate.
    first->Object().DestroyNow();
    EXPECT_FALSE(Quiet::Instance());
    Scene::Root().AddChild<Quiet>("Successor", setUps);
    EXPECT_EQ(Quiet::Instance()->Object().Name(), "Successor");
}

TEST_F(SingletonTest, SingletonMonoReportsAMissingInstanceAndADuplicate)
{
    // Reading a missing instance returns an empty reference and also logs the first of the two
    // errors below.
    EXPECT_FALSE(Loud::Instance());
    Scene::Root().AddChild<Loud>("A");
    EXPECT_FALSE(Scene::Root().AddChild<Loud>("B").IsAlive());
    EXPECT_THAT(Logged(Log::Channel::Error),
                ElementsAre("[SingletonMono] Instance of Loud is null.",
                            "[SingletonMono<Loud>] Creating new Instance but A existed, destroying: B"));
}

TEST_F(SingletonTest, SingletonSingleLeavesADuplicateAlive)
{
    const Ref<Local> first = Scene::Root().AddChild<Local>("A");
    EXPECT_TRUE(Scene::Root().AddChild<Local>("B").IsAlive());
    EXPECT_EQ(Local::Instance(), first);
}

TEST_F(SingletonTest, MultiMonoWalksTheLiveObjectsOfTheMoment)
{
    for (const char* name : {"A", "B", "C"})
        Scene::Root().AddChild<Many>(name);
    std::string visited;
    Many::ForEachInstances([&](Many& many) {
        visited += many.Object().Name();
        if (const auto doomed = Scene::Root().Find("B"))
            doomed->DestroyNow();
        // Each visit adds an object. The walk must not pick these up, or it would not end. The
        // visit to A destroys B, which is then skipped, so A and C are visited; with the two new
        // objects, four remain.
        Scene::Root().AddChild<Many>("New");
    });
    EXPECT_EQ(visited, "AC");
    EXPECT_EQ(Many::MultiInstances().size(), 4u);
}

} // namespace
} // namespace quorvel::CustomUtils
