/*
 * Plays tweens and sequences on one box, stepping frames and comparing its position with values
 * worked out by hand, while callbacks leave letters in a trail. A tween belongs to its target and,
 * if set, an id: killing either ends it, and so does destroying either. Completing a tween jumps
 * to its end and runs its OnComplete, while a plain kill does not. The last tests cover Animator,
 * whose states are built from a sequence with a start and an end event.
 */
#include "engine/motion/Tween.h"

#include "engine/core/Faults.h"
#include "engine/core/Time.h"
#include "engine/motion/Animator.h"
#include "engine/render/Allocations.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using ::testing::SizeIs;

class TweenTest : public EngineTest {
protected:
    Action Note(char letter)
    {
        return [this, letter] { trail += letter; };
    }
    // Linear, so that the places in the tests are plain proportions of the time.
    Tween Slide(float to, float seconds) { return Tweens::MoveAnchoredX(*box, to, seconds).SetEase(Ease::Linear); }
    float X() const { return box->AnchoredPosition().x; }

    /// Where the box is after each of some equal spans of time.
    void ExpectPath(float span, std::initializer_list<float> places)
    {
        for (const float place : places) {
            // Counts in whole frames, so the span is rounded to the nearest one.
            Step(RoundToInt(span / FrameSeconds));
            EXPECT_NEAR(X(), place, 0.01f) << "at " << Time::Elapsed();
        }
    }

    Ref<SceneObject> box = Scene::Root().AddChild("Box");
    std::string trail;
};

TEST_F(TweenTest, ItReadsItsStartAfterItsDelayAndEasesOutWhileHidden)
{
    const Tween tween = Tweens::MoveAnchoredX(*box, 20, 1).SetDelay(1).OnComplete(Note('a'));
    ExpectPath(0.5f, {0});
    box->SetAnchoredPosition({10, 3}).SetActive(false);
    // Half a second into the move, which starts from the 10 set during the delay: the ease has
    // done 0.75 of the way to 20, giving 17.5.
    ExpectPath(1, {17.5f});
    Time::SetScale(0);
    ExpectPath(1, {17.5f});
    Time::SetScale(1);
    RunFor(1);
    EXPECT_EQ(box->AnchoredPosition(), (Vec2{20, 3}));
    EXPECT_EQ(trail, "a");
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, LoopsRestartOrComeBack)
{
    Slide(6, 0.6f).SetLoops(2, LoopType::Yoyo).OnComplete(Note('a'));
    // At 0.7 seconds the way back is 0.1 old, so 6 - 1 = 5. The restarting loop below is at 1 by
    // then.
    ExpectPath(0.35f, {3.5f, 5, 1.5f, 0});
    Slide(6, 0.6f).SetLoops(2).OnComplete(Note('b'));
    ExpectPath(0.35f, {3.5f, 1, 4.5f, 6});
    const Tween endless = Slide(0, 0.6f).SetLoops(Tween::Forever, LoopType::Yoyo);
    // 1.3 seconds are two full legs and 0.1 of the next, so the box is 1 away from its start at 6.
    ExpectPath(1.3f, {5, 4});
    endless.Kill(Complete::Yes);
    EXPECT_EQ(X(), 6);
    EXPECT_EQ(trail, "ab");
}

TEST_F(TweenTest, KillingFindsItByTargetOrIdInsideASequenceToo)
{
    Slide(10, 1).OnComplete(Note('!'));
    Tweens::NewSequence(owner).Append(Slide(10, 1).OnComplete(Note('!'))).OnComplete(Note('a'));
    // Takes the free slide and the one inside the sequence, but not the sequence, whose target is
    // owner.
    Tweens::Kill(*box);
    Tweens::Scale(*box, 2, 1).SetDelay(5).SetId(owner).OnComplete(Note('b'));
    // Completes the sequence by its target and the scaling by its id, without waiting for its
    // delay.
    Tweens::Kill(owner, Complete::Yes);
    RunFor(7);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(box->LocalScale(), (Vec2{2, 2}));
    EXPECT_EQ(trail, "ab");
}

TEST_F(TweenTest, ItDiesWithItsTargetOrIdEvenInsideItsOwnCallbacks)
{
    auto id = std::make_unique<Lifetime>();
    // Destroys its own id while it is being updated, so it must not reach OnComplete.
    Tweens::Value(owner, 0, 1, 0, [&](float) { id.reset(); }).SetId(*id).OnComplete(Note('!'));
    Tweens::NewSequence(*box)
        .AppendCallback([&] { box->DestroyNow(); })
        .AppendCallback(Note('!'))
        .Append(Tweens::After(owner, 0, Note('!')))
        .OnComplete(Note('!'));
    Tweens::PunchScale(*box, {1, 1}, 1).OnComplete(Note('!'));
    RunFor(2);
    EXPECT_FALSE(box || id);
    EXPECT_EQ(trail, "");
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndStartTweens)
{
    // Held by the OnComplete callback, so a count of 1 at the end shows that the callback was
    // freed.
    const auto captured = std::make_shared<int>();
    const Sequence sequence = Tweens::NewSequence(owner);
    // Completes the sequence from inside itself. The slide jumps to 4 instead of taking 9 seconds,
    // and the second call must not start it all over.
    const Action finish = [=] { sequence.Kill(Complete::Yes); };
    sequence.AppendCallback(finish).Append(Slide(4, 9)).AppendCallback(finish).AppendCallback(Note('a'));
    sequence.OnComplete([this, captured] {
        Tweens::Kill(owner, Complete::Yes);
        // Started after the Kill above, so they survive it, and they wait for the next frame even
        // with no delay.
        for (int i = 0; i < 100; ++i)
            Tweens::After(owner, 0, Note('b'));
    });
    Step();
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(trail, "a");
    EXPECT_EQ(captured.use_count(), 1);
    Step();
    EXPECT_EQ(trail, "a" + std::string(100, 'b'));
}

TEST_F(TweenTest, WhatThrowsIsReportedOnceAndTheRestGoesOn)
{
    // Taking any arguments, it fits both the setter, which gets a float, and the callback, which
    // gets none.
    const auto jam = [](auto...) { throw std::runtime_error("jammed"); };
    Tweens::Value(owner, 0, 1, 1, jam);
    Tweens::NewSequence(owner).AppendCallback(jam).AppendCallback(Note('a'));
    Step(5);
    EXPECT_THAT(Faults::Take(), SizeIs(2));
    EXPECT_EQ(trail, "a");
}

TEST_F(TweenTest, ASequenceChainsJoinsAndWaits)
{
    Tweens::NewSequence(owner)
        .Append(Slide(10, 1))
        .Join(Tweens::After(owner, 1.5f, Note('a')))
        .AppendInterval(0.5f)
        .AppendCallback(Note('b'))
        .Append(Tweens::NewSequence(owner).Append(Slide(0, 1)))
        .OnComplete(Note('c'));
    // The joined 'a' comes at 1.5, the interval lasts until 2, and the nested slide runs from
    // there to 3. At 2.4 it has gone 4 of its 10 back.
    ExpectPath(0.8f, {8, 10});
    EXPECT_EQ(trail, "a");
    ExpectPath(0.8f, {6, 0});
    EXPECT_EQ(trail, "abc");
    // An endless tween has no end after which the sequence could go on.
    EXPECT_THROW(Tweens::NewSequence(owner).Append(Slide(1, 1).SetLoops(Tween::Forever)), std::logic_error);
}

TEST_F(TweenTest, ASequenceLoopsAndEasesAsAWhole)
{
    const auto outAndFar = [&] {
        return Tweens::NewSequence(owner).Append(Slide(10, 1)).AppendCallback(Note('a')).Append(Slide(30, 1));
    };
    outAndFar().SetLoops(2, LoopType::Yoyo);
    // At 1.4 the second slide is 0.4 along, 10 + 8 = 18. On the way back the callback stays
    // silent, hence a single 'a'.
    ExpectPath(0.7f, {7, 18, 28, 14, 5, 0});
    EXPECT_EQ(trail, "a");
    outAndFar().SetLoops(2);
    ExpectPath(0.7f, {7, 18, 1, 8, 20, 30});
    EXPECT_EQ(trail, "aaa");
    box->SetAnchoredPosition({});
    outAndFar().SetEase(Ease::InQuad);
    // Halfway through, the ease gives 0.25 of the two seconds, so the first slide is at 0.5 and
    // the box at 5.
    ExpectPath(1, {5, 30});
}

TEST_F(TweenTest, SwingsLeaveTheRestingPoseWhenTheyOverlapOrAreKilled)
{
    // These have no exact float form, so adding an offset and taking it off again could miss the
    // exact comparison below.
    const Vec2 rest{0.1f, 7.3f};
    box->SetAnchoredPosition(rest);
    Tweens::PunchPosition(*box, {5, 0}, 0.3f);
    Tweens::ShakeRotation(*box, 5, 20);
    Step(4);
    EXPECT_GT(X(), 4);
    EXPECT_NE(box->LocalRotation(), 0);
    Tweens::ShakePosition(*box, 2, {.strength = {3, 3}});
    RunFor(0.5f);
    EXPECT_NE(box->AnchoredPosition(), rest);
    Tweens::Kill(*box);
    EXPECT_EQ(box->AnchoredPosition(), rest);
    EXPECT_EQ(box->LocalRotation(), 0);

    Tweens::PunchScale(*box, {1, 1}, 1);
    Tweens::Scale(*box, 3, 0.5f);
    RunFor(1.1f);
    // The punch outlasts the scaling, yet must not pull the box back to the scale it began with.
    EXPECT_EQ(box->LocalScale(), (Vec2{3, 3}));
}

TEST_F(TweenTest, APunchWithoutElasticityNeverGoesBackPastItsRest)
{
    for (const float elasticity : {0.f, 1.f}) {
        box->SetAnchoredPosition({});
        Tweens::PunchPosition(*box, {0.3f, 0}, 0.3f, 30, elasticity);
        float least = 0;
        float most = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            least = std::min(least, X());
            most = std::max(most, X());
        }
        EXPECT_GT(most, 0.1f) << elasticity;
        if (elasticity == 0)
            EXPECT_GE(least, 0) << "it went back past its rest";
        else
            EXPECT_LT(least, -0.1f) << "it swung only one way";
        EXPECT_EQ(X(), 0) << elasticity;
    }
}

TEST_F(TweenTest, FramesAllocateNothingWhileTweensRunAndRoutinesWait)
{
    box->Add<Component>().StartRoutine([]() -> Routine {
        for (;;)
            co_await WaitSeconds{0.05f};
    }());
    Tweens::NewSequence(owner).Append(Slide(1, 0.1f)).AppendCallback([] {}).SetLoops(Tween::Forever);
    // Lets anything set up in the first frame be allocated before counting starts.
    Step();
    const std::size_t before = AllocationCount();
    Step(30);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(TweenTest, AnAnimationStateFiresBothEventsAtEveryPlay)
{
    Animator& animator = box->Add<Animator>();
    animator.Define("Open", {[&](const Sequence& timeline) { timeline.Append(Slide(5, 1)); }, Note('('), Note(')')});
    animator.Define("Blink", {.onStart = Note('['), .onEnd = Note(']')});
    animator.Play("Open");
    // Replaying first finishes the running state: the box jumps to 5 and ')' comes before the new
    // '('. Blink closes the second Open in the same way.
    animator.Play("Open");
    EXPECT_EQ(X(), 5);
    animator.Play("Blink");
    box->SetActive(false);
    EXPECT_TRUE(animator.IsPlaying());
    Step();
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(trail, "()()[]");
    EXPECT_THROW(animator.Play("Close"), std::out_of_range);
}

TEST_F(TweenTest, AStateThatReplaysItselfStillMakesWay)
{
    Animator& animator = box->Add<Animator>();
    animator.Define("Idle", {.onEnd = [&] { animator.Play("Idle"); }});
    animator.Define("Vanish", {.onStart = Note('('), .onEnd = [&] { box->DestroyNow(); }});
    animator.Play("Idle");
    // Ending Idle makes it play itself again, and Vanish must still take over.
    animator.Play("Vanish");
    // Finishing the first Vanish destroys the box, so the second has nothing to start on and
    // leaves no '('.
    animator.Play("Vanish");
    Step();
    EXPECT_FALSE(box);
    EXPECT_EQ(trail, "(");
}

} // namespace
} // namespace quorvel
