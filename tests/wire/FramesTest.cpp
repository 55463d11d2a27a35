/*
 * Checks that an event which cannot be decoded still yields its channel and listener id, with an
 * error text in place of its body, so the right listener can be told.
 */
#include "wire/Frames.h"

#include <gtest/gtest.h>

namespace quorvel::wire {
namespace {

TEST(UnreadEventTest, AnEventTooLargeToReadStillNamesItsListener)
{
    // As the server writes a view's change: its channel, then the listener's id, then what changed.
    const std::string frame =
        R"({"Answer":null,"Event":{"Channel":"realtime","Body":{"ListenerId":42,"Whole":true,"Put":{"a":")" +
        std::string(Limits::FrameBytes, 'x') + R"("}}}})";
    // The filler alone is as long as the limit, so the frame with its wrapping is over it.
    ASSERT_FALSE(DecodeServerFrame(frame));
    const std::optional<Event> unread = UnreadEvent(frame, "too large");
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->Channel, "realtime");
    EXPECT_EQ(unread->Body["ListenerId"], Json(42));
    EXPECT_EQ(unread->Body["Error"], Json("too large"));

    // Each of these lacks something needed for delivery: an event, a listener id, an id other than
    // 0, a channel name, or a readable frame.
    for (const std::string_view other :
         {R"({"Answer":{"Id":3},"Event":null})", R"({"Answer":null,"Event":{"Channel":"realtime","Body":{"Put":1}}})",
          R"({"Answer":null,"Event":{"Channel":"realtime","Body":{"ListenerId":0}}})",
          R"({"Answer":null,"Event":{"Channel":"","Body":{"ListenerId":7}}})", "not a frame", ""})
        EXPECT_FALSE(UnreadEvent(other, "broken")) << other;
}

} // namespace
} // namespace quorvel::wire
