/*
 * Tests how the pools create, hide, reuse and drop scene objects. PoolObject keeps one list and
 * reuses hidden copies up to a limit, while SimplePoolManager keeps active and inactive items
 * apart and parks returned ones under a separate parent. The fixture supplies an empty template
 * and the two parents, so a test can tell where an object is by looking at the children.
 */
#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "utils/pools/AutoDeactiveWithSimplePool.h"
#include "utils/pools/PoolObject.h"

namespace quorvel::CustomUtils {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PoolTest : public EngineTest {
protected:
    Ref<SceneObject> Take(PoolObject& pool) { return pool.CreateLocalObject({1, 2}, {3, 3}, shown); }

    const Template empty = [](SceneObject&) {};
    SceneObject& idle = Scene::Root().AddChild("Idle");
    SceneObject& shown = Scene::Root().AddChild("Shown");
};

TEST_F(PoolTest, APoolObjectGrowsToItsLimitAndReusesTheFirstHiddenCopy)
{
    PoolObject pool(empty, 1, 3);
    const std::vector copies{Take(pool), Take(pool), Take(pool)};
    EXPECT_EQ(pool.ListObject, copies);
    EXPECT_EQ(shown.Children(), copies);
    EXPECT_EQ(copies[2]->LocalPosition(), (Vec2{1, 2}));
    // The limit of three is reached and no copy is hidden, so the pool returns an empty reference.
    // ResetPool then frees the copies, and the first in the list is handed out again.
    EXPECT_FALSE(Take(pool));
    pool.ResetPool();
    EXPECT_EQ(Take(pool), copies[0]);
}

TEST_F(PoolTest, APoolObjectDropsADestroyedCopyAndGoesOn)
{
    PoolObject pool(empty, 1, 2);
    // The list is copied before the destruction, so copies[1] still names the same object if the
    // pool shortens its own list.
    const auto copies = pool.ListObject;
    copies[0]->DestroyNow();
    pool.ResetPool();
    EXPECT_EQ(Take(pool), copies[1]);
    // The destroyed copy no longer counts against the limit of two, so a second object can still
    // be made.
    EXPECT_TRUE(Take(pool));
}

TEST_F(PoolTest, ASimplePoolHandsOutTheLastLiveItemThatCameBack)
{
    SimplePoolManager<> pool(empty, idle, 1);
    const std::vector items{pool.Instantiate(shown), pool.Instantiate(shown), pool.Instantiate(shown)};
    pool.PoolDisable(items[0]);
    // Returning the same item twice logs an error and must not store it twice, or two later
    // callers would receive the same object.
    pool.PoolDisable(items[0]);
    pool.PoolDisable(items[1]);
    EXPECT_THAT(idle.Children(), ElementsAre(items[0], items[1]));
    items[1]->DestroyNow();
    // items[1] came back last but is destroyed, so the pool passes over it and hands out items[0].
    EXPECT_EQ(pool.Instantiate(shown), items[0]);
    EXPECT_THAT(shown.Children(), ElementsAre(items[2], items[0]));
    pool.Clear();
    EXPECT_THAT(pool.DeactiveItems, ElementsAre(items[2], items[0]));
    EXPECT_THAT(Logged(Log::Channel::Error),
                ElementsAre("SimplePoolManager<SceneObject> error: Deactivating a deactivated element!"));
}

TEST_F(PoolTest, ASimplePoolReportsWhatItLacks)
{
    EXPECT_THROW(SimplePoolManager<>{Template()}, std::runtime_error);
    EXPECT_THROW(SimplePoolManager<Particles>(empty, idle, 1), std::runtime_error);
    // A null parent logs one error and yields an empty reference, while a missing template or a
    // missing component on the template throws.
    EXPECT_FALSE(SimplePoolManager<>(empty, nullptr, 4).Instantiate());
    EXPECT_THAT(Logged(Log::Channel::Error), ElementsAre(HasSubstr("parent is not assigned")));
}

TEST_F(PoolTest, AnEffectGoesBackByItselfInGameTime)
{
    AutoDeactiveWithSimplePool::Pool pool([](SceneObject& copy) { copy.Add<AutoDeactiveWithSimplePool>(1); }, idle);
    pool.Instantiate()->Init(pool);
    Time::SetScale(0.5f);
    // The delay is 1 second of game time. At scale 0.5, 1.9 real seconds are 0.95 and the effect
    // is still active; 0.2 more bring it to 1.05 and it has returned.
    RunFor(1.9f);
    EXPECT_EQ(pool.ActiveItems.size(), 1u);
    RunFor(0.2f);
    EXPECT_EQ(pool.DeactiveItems.size(), 1u);
}

} // namespace
} // namespace quorvel::CustomUtils
