/*
 * Checks that a Ref and a WhileAlive wrapper notice the end of the Lifetime they point to, without
 * ever touching the dead object.
 */
#include "engine/core/Lifetime.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

struct Lamp : Lifetime {};

TEST(Ref, TellsNullFromDestroyedAndThrowsForBoth)
{
    auto lamp = std::make_unique<Lamp>();
    const Ref<Lamp> null;
    const Ref<Lamp> ref = *lamp;
    const Ref<Lifetime> base = ref;
    EXPECT_EQ(base.As<Lamp>().Get(), lamp.get());

    lamp.reset();
    // A destroyed target reads as false and gives a null pointer, just like a null Ref, but the
    // two stay unequal and conversion to the base type keeps the difference, so the error can say
    // which it was.
    EXPECT_FALSE(ref || base || null);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_NE(ref, null);
    EXPECT_FALSE(Ref<Lifetime>(ref).IsNull());
    EXPECT_THAT([&] { *null; }, ThrowsMessage<std::logic_error>(StrEq("Use of a null Lamp")));
    EXPECT_THAT([&] { *ref; }, ThrowsMessage<std::logic_error>(StrEq("Use of a destroyed Lamp")));
}

TEST(Ref, DoesNotComeBackToLifeWhenItsAddressIsReused)
{
    std::optional<Lamp> slot(std::in_place);
    const Ref<Lamp> old = *slot;
    // Emplacing destroys the old lamp and builds the new one in the same storage, so comparing
    // addresses alone would revive the old Ref.
    slot.emplace();
    EXPECT_FALSE(old);
    EXPECT_NE(old, Ref<Lamp>(*slot));
}

TEST(WhileAlive, DropsCallsOnceTheOwnerIsGone)
{
    auto lamp = std::make_unique<Lamp>();
    int sum = 0;
    const auto add = WhileAlive(*lamp, [&](int n) { sum += n; });
    add(1);
    lamp.reset();
    add(2);
    EXPECT_EQ(sum, 1);
}

} // namespace
} // namespace quorvel
