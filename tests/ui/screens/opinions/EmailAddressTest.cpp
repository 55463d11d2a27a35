/*
 * Checks which addresses the validator takes and refuses, with pairs that sit on either side of
 * its limits.
 */
#include "ui/screens/opinions/EmailAddress.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(EmailAddress, TakesDottedRunsAtADottedDomainOrFourNumbers)
{
    for (const char* address : {"a@b.co", "first.last+tag@mail.my-host.example", "{x}`!@a_b.abcdefgh", "zoë@café.fr",
                                "a@10.0.0.1", "a@1.2.3.123456"})
        EXPECT_TRUE(IsValidEmail(address)) << address;
}

TEST(EmailAddress, RefusesAnythingElse)
{
    // A domain must end in two to eight letters, so "c" and "abcdefghi" fail. In a numeric one the
    // last number may have six digits but not seven.
    for (const char* address :
         {"", "a.co", "@b.co", "a@host", "a@b.c", "a@b.abcdefghi", "a@b.c0m", "a..b@c.co", ".a@b.co", "a@.co",
          "a@b@c.co", " a@b.co", "a@b.co\n", "🙂@b.co", "a@1.2.3", "a@1234.2.3.4", "a@1.2.3.1234567"})
        EXPECT_FALSE(IsValidEmail(address)) << address;
}

} // namespace
} // namespace quorvel
