#include "app/views/ViewSample.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/play/GameCore.h"
#include "game/ports/TutorialPort.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Device.h"
#include "support/driver/Monkey.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "utils/collections/EnumUtils.h"
#include "utils/logging/LogStrings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

namespace quorvel {
namespace {

constexpr float LaunchSeconds = 5;
constexpr float SettleSeconds = 0.6f;
/// Of game time: long enough for the monkey to hit what closes or answers a popup, among all that it presses.
constexpr float MonkeySeconds = 60;
constexpr std::uint64_t MonkeySeed = 1;

struct Launched {
    explicit Launched(const ViewSample* sample = nullptr)
    {
        if (sample && sample->BeforeStart)
            sample->BeforeStart();
        device.Wait(LaunchSeconds);
    }

    TempFolder folder;
    Device device{
        {.engine = {
             .dataDir = folder.Path(), .screenSize = {540, 960}, .virtualNow = DateTime(2027, 1, 5, 10), .seed = 1}}};
    Player player{device};
};

/// The layers of whatever comes up over the screen in front: popups, lessons, and what covers them all.
bool IsOver(UILayer layer)
{
    return layer == UILayer::Popup || layer == UILayer::Tutorial || layer == UILayer::AlwaysOnTop;
}

/// Every view that the game registers on those layers.
std::set<UIType> RegisteredPopups()
{
    const Launched game;
    std::set<UIType> popups;
    for (const auto& [type, asset] : RegisteredViews()) {
        if (IsOver(asset.Layer))
            popups.insert(type);
    }
    return popups;
}

/// The kind of the popup queue's flow that runs, none while none does.
std::optional<SeqFuncType> RunningKind()
{
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    if (!queue || queue->IsRunningFunc(SeqFuncType::NONE))
        return std::nullopt;
    for (const SeqFuncType kind : CustomUtils::EnumUtils::ToEnumArray<SeqFuncType>()) {
        if (queue->IsRunningFunc(kind))
            return kind;
    }
    return std::nullopt;
}

/// Over another popup while the popup queue runs no flow: nothing that comes by itself is showing, so the popup was
/// opened from the one under it, by the player's press. What comes by itself comes through the queue, and the queue
/// never brings a popup over another that the player opened.
bool IsOpenedByThePlayer(UIType type)
{
    if (RunningKind())
        return false;
    return std::ranges::any_of(RegisteredViews(), [type](const auto& view) {
        return view.first != type && IsOver(view.second.Layer) && UIWrapper::IsUIOpening(view.first);
    });
}

enum class Driver { Settle, Play, Monkey };

const char* NameOf(Driver driver)
{
    switch (driver) {
    case Driver::Settle: return "settle";
    case Driver::Play: return "play";
    case Driver::Monkey: return "monkey";
    }
    return "";
}

/// What a sample brought up by itself, and whether the driver was set to answer it.
struct Came {
    bool answered = false;
    bool inPlay = false;
    /// Whether the driver's answer left the player in a level.
    bool leadsIntoLevel = false;
    std::optional<SeqFuncType> kind;
};

/// Shows the sample on a new launch. When what it brings up came by itself, over the screen or through the popup
/// queue, lets the driver answer it (`settle`, or `play` in a level, unless one is given), and checks that it went:
/// the view closed and the queue's flow ended, or, in a level, the lesson moved on. With `answerOutside`, what came
/// outside a level has to go before the player is in one. A seeded `monkey` is checked on each as well; it may well
/// bring the same feature up again, so it is held only to getting past it once, in that launch, within its time.
Came DriveThrough(const ViewSample& sample, const std::set<UIType>& popups, std::optional<Driver> driver,
                  bool answerOutside)
{
    Came came;
    const bool isPopup = popups.contains(sample.Type);
    const std::string name = sample.Type == UIType::None ? sample.Name : std::string(InfoOf(sample.Type).Name);
    Launched game(&sample);
    sample.Show(game.player);
    game.device.Wait(SettleSeconds);
    came.kind = RunningKind();
    if (isPopup && !UIWrapper::IsUIOpening(sample.Type)) {
        ADD_FAILURE() << "the sample does not open " << name;
        return came;
    }
    if ((!isPopup && !came.kind) || (isPopup && IsOpenedByThePlayer(sample.Type)))
        return came;
    came.inPlay = GameCore::Instance() && GameCore::IsInAP;
    const TutorialStep lesson = Port<TutorialPort>().CurrentTutorialStep();
    // What covers nothing, a banner, needs no answer; what shows nothing to press, a tap block, is lifted by the game.
    // A lesson of a level that asks for a word shows nothing to press, and `play` answers it with the word.
    if (IsScreenFree() || (Sight().Pressables().empty() && !(came.inPlay && lesson != TutorialStep::NONE)))
        return came;
    const Driver by = driver.value_or(came.inPlay ? Driver::Play : Driver::Settle);
    const char* const byName = NameOf(by);
    // A level brings flows of its own, of any kind, by its end: the flow that was answered is the one that ended.
    bool flowEnded = !came.kind;
    bool viewClosed = !isPopup;
    // What a relaunch closes, the player did not get past. The queue goes with its launch.
    const Ref<SequenceFunctionMgr> launch = SequenceFunctionMgr::Instance();
    game.device.WatchFrames([&] {
        if (answerOutside && !came.inPlay && GameCore::Instance() && GameCore::IsInAP)
            return false;
        if (!launch)
            return false;
        const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
        flowEnded = flowEnded || !queue || !queue->IsRunningFunc(*came.kind);
        viewClosed = viewClosed || !UIWrapper::IsUIOpening(sample.Type);
        return false;
    });
    try {
        if (by == Driver::Monkey) {
            RandomGenerator chance(MonkeySeed);
            RunMonkey(game.player, chance, MonkeySeconds);
        } else if (by == Driver::Play) {
            PlayLevels(game.player, 1);
        } else {
            Settle(game.player);
        }
    } catch (const DriverFailure& failure) {
        ADD_FAILURE() << "`" << byName << "` stops at " << name << ": " << failure.what();
    }
    game.device.WatchFrames({});
    came.leadsIntoLevel = GameCore::Instance() && GameCore::IsInAP;
    const bool gone =
        viewClosed && flowEnded && (by == Driver::Monkey || !isPopup || !UIWrapper::IsUIOpening(sample.Type));
    EXPECT_TRUE(gone || (came.inPlay && Port<TutorialPort>().CurrentTutorialStep() != lesson))
        << name << (came.kind ? " of the queue's kind " + EnumName(*came.kind) : "") << " stays past `" << byName
        << "`; the player sees:\n"
        << Sight().Describe();
    came.answered = true;
    return came;
}

/// The kinds of flow that the popup queue ran and ended within one frame, from the lines that it logs as it starts and
/// ends each: such a flow holds the queue for no time and shows nothing, so there is nothing to get past and no frame
/// in which the running kind could be seen.
class FlowsEndedAtOnce {
public:
    FlowsEndedAtOnce()
    {
        Log::OnLine().Add(listener, [this](Log::Channel, std::string_view line) {
            for (const char* start : {"Run new Type: ", "Dequeue and Run: "}) {
                if (const auto kind = KindAfter(line, start))
                    started = {*kind, Time::FrameCount()};
            }
            if (const auto kind = KindAfter(line, "Closing ");
                kind && started && started->first == *kind && started->second == Time::FrameCount())
                ended.insert(*kind);
        });
    }

    const std::set<SeqFuncType>& Kinds() const { return ended; }

private:
    static std::optional<SeqFuncType> KindAfter(std::string_view line, const char* words)
    {
        const std::string prefix = LogStrings::SequenceFunctionMgr(words);
        return line.starts_with(prefix) ? ParseEnum<SeqFuncType>(line.substr(prefix.size())) : std::nullopt;
    }

    Lifetime listener;
    std::optional<std::pair<SeqFuncType, std::int64_t>> started;
    std::set<SeqFuncType> ended;
};

/// Every kind of the popup queue's flow, as the queue declares them, is one that some sample brought up: one whose flow
/// the driver was held to getting past, or one that ended as it started.
void ExpectEveryQueueKindCame(const std::set<SeqFuncType>& came)
{
    for (const SeqFuncType kind : CustomUtils::EnumUtils::ToEnumArray<SeqFuncType>()) {
        if (kind != SeqFuncType::NONE)
            EXPECT_TRUE(came.contains(kind)) << EnumName(kind) << " has no sample that brings it up";
    }
}

// Whatever comes up by itself over the screen, or through the popup queue, the driver gets past it: by one of the
// answers it knows, by the button that a pointer shows, or by its close. `play` is checked wherever it may meet it;
// outside a level, `settle` is too. Every kind of the popup queue is held to it by some sample. With QUORVEL_SAMPLE
// set, only the samples whose names begin with it are taken.
TEST(PopupAnswers, TheDriverGetsPastEveryRegisteredPopup)
{
    const char* only = std::getenv("QUORVEL_SAMPLE");
    const std::set<UIType> popups = RegisteredPopups();
    ASSERT_FALSE(popups.empty());
    std::set<UIType> sampled;
    std::set<SeqFuncType> kinds;
    int total = 0;
    for (const ViewSample& sample : ViewSample::All()) {
        if (only && !sample.Name.starts_with(only))
            continue;
        SCOPED_TRACE(sample.Name);
        sampled.insert(sample.Type);
        const FlowsEndedAtOnce endedAtOnce;
        const Came came = DriveThrough(sample, popups, std::nullopt, false);
        kinds.insert(endedAtOnce.Kinds().begin(), endedAtOnce.Kinds().end());
        // A kind counts once the driver was held to getting past it.
        if (came.kind && came.answered)
            kinds.insert(*came.kind);
        if (!came.answered)
            continue;
        ++total;
        // Outside a level, `play` answers it as `settle` does, before it goes on to play, unless that answer is what
        // leads into a level.
        if (!came.inPlay)
            DriveThrough(sample, popups, Driver::Play, !came.leadsIntoLevel);
    }
    EXPECT_GT(total, 0);
    if (only)
        return;
    for (const UIType type : popups)
        EXPECT_TRUE(sampled.contains(type)) << InfoOf(type).Name << " has no sample";
    ExpectEveryQueueKindCame(kinds);
}

// A seeded monkey gets past the same: whatever a sample brings up by itself goes, at some moment of its run.
TEST(PopupAnswers, TheMonkeyGetsPastEveryPopupThatComesByItself)
{
    const char* only = std::getenv("QUORVEL_SAMPLE");
    const std::set<UIType> popups = RegisteredPopups();
    ASSERT_FALSE(popups.empty());
    int total = 0;
    for (const ViewSample& sample : ViewSample::All()) {
        if (only && !sample.Name.starts_with(only))
            continue;
        SCOPED_TRACE(sample.Name);
        total += DriveThrough(sample, popups, Driver::Monkey, false).answered;
    }
    EXPECT_GT(total, 0);
}

} // namespace
} // namespace quorvel
