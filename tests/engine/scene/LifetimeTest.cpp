/*
 * Builds small trees of objects that carry probes and compares the journal of their hooks with the
 * order expected. A test changes the tree or calls Step to run frames, and Hooks() then hands over
 * what was journalled since it was last asked, so a bare call to it just empties the journal.
 * Reactions given to a probe run inside its hooks, which lets tests change the tree in the middle
 * of a frame.
 */
#include "engine/core/Faults.h"
#include "engine/core/Random.h"
#include "engine/scene/Probe.h"

namespace quorvel {
namespace {

using LifetimeTest = ProbeTest;
using ::testing::ElementsAre;

// Two tests loop over these names, so a hook missing here would get no reaction in either.
const std::vector<std::string> AllHooks{"created", "enabled", "start", "update", "disabled", "destroyed", "pause"};

TEST_F(LifetimeTest, HooksRunInsideTheCallThatCausesThemThroughParents)
{
    SceneObject& parent = root.AddChild("p").SetActive(false);
    SceneObject& child = AddProbe(parent, "a");
    Step();
    EXPECT_EQ(Hooks(), "");

    parent.SetActive(true);
    EXPECT_EQ(Hooks(), "a.created a.enabled");
    Step(2);
    EXPECT_EQ(Hooks(), "a.start a.update a.update");

    parent.SetActive(false);
    EXPECT_EQ(Hooks(), "a.disabled");
    Step();
    // Out from under its inactive parent the child is enabled at once, but neither created nor
    // started a second time.
    child.SetParent(nullptr);
    EXPECT_EQ(Hooks(), "a.enabled");
    Step();
    EXPECT_EQ(Hooks(), "a.update");
}

TEST_F(LifetimeTest, ATemplateIsWiredBeforeItsHooksAndADisabledComponentIsOnlyCreated)
{
    const Ref<Probe> probe = root.Instantiate("a", [&](SceneObject& object) -> Probe& {
        Probe& added = object.Add<Probe>(journal);
        added.SetEnabled(false);
        AddProbe(object, "b");
        // The branch comes to life only after this function returns, so nothing is journalled yet.
        EXPECT_EQ(Hooks(), "");
        return added;
    });
    EXPECT_EQ(Hooks(), "a.created b.created b.enabled");
    Step();
    EXPECT_EQ(Hooks(), "b.start b.update");
    probe->SetEnabled(true);
    Step();
    // Starts run before the frame's updates. The late starter is updated after b, although it was
    // created first.
    EXPECT_EQ(Hooks(), "a.enabled a.start b.update a.update");
}

TEST_F(LifetimeTest, ATemplateThatThrowsNeverComesToLife)
{
    const auto broken = [&](SceneObject& object) {
        object.Add<Probe>(journal);
        throw std::runtime_error("broken");
    };
    EXPECT_THROW(root.Instantiate("a", broken), std::runtime_error);
    Step();
    EXPECT_EQ(Hooks(), "");
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST_F(LifetimeTest, DestructionDisablesTheWholeBranchFirstAndThenKillsItsHandles)
{
    Ref<SceneObject> parent;
    parent = AddProbe(root, "a");
    // The parent's handle has to work even here, after its own destroyed hook; handles die once
    // the branch's hooks are through.
    const Ref<SceneObject> child = AddProbe(*parent, "b", {{"destroyed", [&](Probe&) { EXPECT_TRUE(parent); }}});
    // Under an inactive object this probe is never created, so none of its hooks may run at the
    // end either.
    AddProbe(parent->AddChild().SetActive(false), "unborn");
    Hooks();

    parent->Destroy();
    // Destroy takes effect in the next Step, in which the branch still starts and updates once.
    EXPECT_TRUE(child);
    Step();
    EXPECT_EQ(Hooks(), "a.start b.start a.update b.update a.disabled b.disabled a.destroyed b.destroyed");
    EXPECT_FALSE(child);
    EXPECT_THROW(child->Name(), std::logic_error);
}

TEST_F(LifetimeTest, AComponentCanBeRemovedAlone)
{
    SceneObject& object = AddProbe(root, "a");
    Step();
    Hooks();
    object.Get<Probe>()->DestroyComponent();
    object.Get<Probe>()->DestroyComponent();
    Step(2);
    EXPECT_EQ(Hooks(), "a.update a.disabled a.destroyed");
    EXPECT_TRUE(object.IsAlive());
    EXPECT_FALSE(object.Get<Probe>());
}

TEST_F(LifetimeTest, AnObjectMayDestroyItselfOrItsParentInsideAnyHook)
{
    for (const std::string& hook : AllHooks) {
        for (const bool wholeBranch : {false, true}) {
            SCOPED_TRACE(hook + (wholeBranch ? ", the parent" : ", itself"));
            const Ref<SceneObject> parent = root.AddChild().SetActive(false);
            const auto destroy = [&](Probe& probe) { (wholeBranch ? *parent : probe.Object()).DestroyNow(); };
            const Ref<SceneObject> child = AddProbe(*parent, "a", {{hook, destroy}});
            AddProbe(*parent, "b");

            parent->SetActive(true);
            Step();
            engine->SetPaused(true);
            engine->SetPaused(false);
            // The other hooks have all fired by now, so the child is left only if its reaction
            // waits for one of these two. The calls below then set it off.
            EXPECT_EQ(bool(child), hook == "disabled" || hook == "destroyed");
            if (child)
                child->DestroyNow();
            if (parent)
                parent->Destroy();
            Step();

            EXPECT_TRUE(IsWholeLife(journal, "a") && IsWholeLife(journal, "b")) << Hooks();
            EXPECT_EQ(root.ChildCount(), 0);
            journal.clear();
        }
    }
}

TEST_F(LifetimeTest, TheRulesHoldWhateverTheHooksDoToTheTree)
{
    RandomGenerator chance(7);
    std::vector<Ref<SceneObject>> objects;
    Probe::Reactions reactions;
    int budget = 0;

    const auto add = [&](SceneObject& parent) {
        SceneObject& object = parent.AddChild(std::to_string(objects.size()));
        // Recorded before Add, whose hooks may call this again: the name is the length of the
        // list, so with five objects a nested one would otherwise be named 5 as well. It also
        // means that pick never meets an empty list.
        objects.emplace_back(object);
        object.Add<Probe>(journal, reactions);
    };
    // Hands out a copy of the handle, which stays valid when a nested add makes the list grow and
    // move.
    const auto pick = [&] { return objects[chance.Range(0, static_cast<int>(objects.size()))]; };
    const auto meddle = [&](Probe& self) {
        const Ref<SceneObject> target = chance.Range(0, 2) ? pick() : Ref(self.Object());
        // What is done below sets off further hooks and so further calls; the budget puts an end
        // to them.
        if (!target || --budget < 0)
            return;
        switch (chance.Range(0, 12)) {
        case 0: return target->DestroyNow();
        case 1: return target->Destroy();
        case 2: return self.DestroyComponent();
        case 3: return self.SetEnabled(!self.IsEnabled());
        case 4:
        case 5: target->SetActive(!target->IsActiveSelf()); return;
        case 6:
            // A branch must not end up below itself, so the move is left out if the target holds
            // an object of the other's name. Names are unique within a round.
            if (const auto other = pick(); other && other != target && !target->Find(other->Name()))
                target->SetParent(other);
            return;
        default: return add(*target);
        }
    };
    for (const std::string& hook : AllHooks)
        reactions[hook] = meddle;

    for (int round = 0; round < 40; ++round) {
        for (int frame = 0; frame < 6; ++frame) {
            budget = 12;
            add(root);
            Step();
        }
        budget = 12;
        // Hooks still meddle here, within a fresh budget, so the first child is looked up anew
        // each time.
        while (root.ChildCount() > 0)
            root.Child(0).DestroyNow();
        for (std::size_t index = 0; index < objects.size(); ++index) {
            ASSERT_FALSE(objects[index]);
            ASSERT_TRUE(IsWholeLife(journal, std::to_string(index))) << index << " in " << Hooks();
        }
        objects.clear();
        journal.clear();
    }
}

TEST_F(LifetimeTest, NobodyIsUpdatedTwiceOrAfterBeingHiddenInTheSameFrame)
{
    Ref<SceneObject> later;
    AddProbe(root, "a", {{"update", [&](Probe& probe) {
                              probe.Object().SetActive(false).SetActive(true);
                              later->SetActive(false);
                          }}});
    later = AddProbe(root, "b");
    Hooks();
    Step();
    // Starts come before all updates, so b has started but is hidden before its turn. The first
    // probe, back within its own update, gets no second one.
    EXPECT_EQ(Hooks(), "a.start b.start a.update a.disabled a.enabled b.disabled");
}

TEST_F(LifetimeTest, AHookThatThrowsIsReportedAndTheOthersGoOn)
{
    AddProbe(root, "a", {{"update", [](Probe&) { throw std::runtime_error("oops"); }}});
    AddProbe(root, "b");
    Hooks();
    Step();
    EXPECT_EQ(Hooks(), "a.start b.start a.update b.update");
    EXPECT_THAT(Faults::Take(), ElementsAre("oops"));
    EXPECT_THAT(Logged(Log::Channel::Error), ElementsAre("oops"));
}

} // namespace
} // namespace quorvel
