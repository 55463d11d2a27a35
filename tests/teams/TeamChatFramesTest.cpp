#include "support/driver/GameTest.h"
#include "teams/TeamShortcuts.h"
#include "teams/chat/UITeamChat.h"
#include "teams/support/TeamSeeds.h"
#include "ui/framework/UIWrapper.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>

namespace quorvel {
namespace {

/// Has the game draw every frame and time it, from before the game starts.
struct TimedFrames {
    TimedFrames() { setenv("QUORVEL_FRAME_TIMES", file.c_str(), 1); }
    ~TimedFrames() { unsetenv("QUORVEL_FRAME_TIMES"); }

    /// The work of each frame since `from`, in microseconds of the main thread's processor time, which a busy machine
    /// taking the processor away mid-frame does not lengthen.
    std::vector<long long> WorkSince(std::size_t from) const
    {
        std::ifstream lines(file);
        std::vector<long long> work;
        std::size_t index = 0;
        for (std::array<long long, 5> frame{}; lines >> frame[0] >> frame[1] >> frame[2] >> frame[3] >> frame[4];)
            if (index++ >= from)
                work.push_back(frame[4]);
        return work;
    }
    std::size_t Count() const { return WorkSince(0).size(); }

    std::string file =
        (std::filesystem::temp_directory_path() / ("team-chat-frames-" + std::to_string(::getpid()) + ".txt")).string();
};

class TeamChatFramesTest : private TimedFrames, public GameTest {
protected:
    TeamChatFramesTest() { UseTree(); }
    using TimedFrames::Count;
    using TimedFrames::WorkSince;
};

TEST_F(TeamChatFramesTest, FiveHundredMessagesScrollWithinTheFrameBudget)
{
    ReachTeams(player, true, true);
    MemoryTree& tree = *Tree();
    const std::string me = Team().GetUserId();
    const std::array<std::string, 4> texts{
        "Morning!", "Who has the word for level 300? I keep finding the short ones only.",
        "Thanks for the help, team, that hint was just what I needed to finish the chapter.",
        "Tournament starts tonight, let us all play a few levels before it ends on Sunday evening."};
    for (int i = 0; i < 500; ++i) {
        const std::string sender = i % 3 == 0 ? me : "u" + std::to_string(2 + i % 4);
        tree.Put(fmt::format("messages/G1/p{:03}", i),
                 fmt::format(R"({{"senderNickname":"{}","senderUserId":"{}","text":"{}","time":"",)"
                             R"("timestamp":{},"messageType":0}})",
                             sender, sender, texts[std::size_t(i) % texts.size()], tree.nowMs - (600 - i) * 60'000));
    }
    UIWrapper::OpenUITeamChat(false);
    WaitReally(
        player,
        [] {
            const Ref<UITeamChat> chat = UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat);
            return chat && chat->ChatBubbleDataIns.size() >= 500;
        },
        "the 500 messages arrive");
    player.GetDevice().Wait(1);

    const std::size_t from = Count();
    // Up through the whole chat in drags and flings, then back down.
    for (int stroke = 0; stroke < 40; ++stroke) {
        const float direction = stroke < 30 ? -1.f : 1.f;
        const std::array<Vec2, 2> drag{Vec2{0, 2.f * direction}, Vec2{0, -4.f * direction}};
        player.Stroke(drag, 4);
        player.GetDevice().Wait(0.2f);
    }
    std::vector<long long> work = WorkSince(from);
    ASSERT_GT(work.size(), 200u);
    std::ranges::sort(work);
    const long long median = work[work.size() / 2];
    const long long nearlyWorst = work[work.size() * 99 / 100];
    const long long worst = work.back();
    RecordProperty("median_us", std::to_string(median));
    RecordProperty("worst_us", std::to_string(worst));
    std::printf("chat scroll frames: %zu, median %lld us, 99th %lld us, worst %lld us\n", work.size(), median,
                nearlyWorst, worst);
    // The budget is a figure of the optimised build: under the sanitizers the scroll is run for their checks alone.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "frame times are not measured under the address sanitizer";
#endif
#endif
    // Beside the rest of a busy suite, a frame now and then runs slow on a processor whose caches others have taken:
    // the budget holds for all but the slowest one in a hundred, and a scroll that lays out too much at once fails it
    // on every stroke.
    EXPECT_LT(nearlyWorst, 8000) << "a frame's work while scrolling the chat";
    EXPECT_LT(median, 4000);
}

} // namespace
} // namespace quorvel
