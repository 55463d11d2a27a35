#include "app/views/ViewSample.h"
#include "game/play/GameCore.h"
#include "game/ports/TutorialPort.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Device.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvel {
namespace {

constexpr float LaunchSeconds = 5;
constexpr float SettleSeconds = 0.6f;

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
std::vector<UIType> RegisteredPopups()
{
    const Launched game;
    std::vector<UIType> popups;
    for (const auto& [type, asset] : RegisteredViews()) {
        if (IsOver(asset.Layer))
            popups.push_back(type);
    }
    return popups;
}

/// Over another popup while the popup queue runs no flow: nothing that comes by itself is showing, so the popup was
/// opened from the one under it, by the player's press. What comes by itself comes through the queue, and the queue
/// never brings a popup over another that the player opened.
bool IsOpenedByThePlayer(UIType type)
{
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    if (queue && !queue->IsRunningFunc(SeqFuncType::NONE))
        return false;
    return std::ranges::any_of(RegisteredViews(), [type](const auto& view) {
        return view.first != type && IsOver(view.second.Layer) && UIWrapper::IsUIOpening(view.first);
    });
}

// Whatever comes up by itself over the screen, the driver gets past it: by one of the answers it knows, by the
// button that a pointer shows, or by its close. With QUORVEL_SAMPLE set, only the samples whose names begin with it
// are taken.
TEST(PopupAnswers, TheDriverGetsPastEveryRegisteredPopup)
{
    const char* only = std::getenv("QUORVEL_SAMPLE");
    const std::vector<UIType> popups = RegisteredPopups();
    ASSERT_FALSE(popups.empty());
    int total = 0;
    for (const UIType type : popups) {
        const std::string name(InfoOf(type).Name);
        int tried = 0;
        int checked = 0;
        for (const ViewSample& sample : ViewSample::All()) {
            if (sample.Type != type || (only && !sample.Name.starts_with(only)))
                continue;
            SCOPED_TRACE(sample.Name);
            ++tried;
            Launched game(&sample);
            sample.Show(game.player);
            game.device.Wait(SettleSeconds);
            ASSERT_TRUE(UIWrapper::IsUIOpening(type)) << "the sample does not open " << name;
            if (IsOpenedByThePlayer(type))
                continue;
            // What covers nothing, a banner, needs no answer; what shows nothing to press, a tap block, is lifted
            // by the game.
            if (IsScreenFree() || Sight().Pressables().empty())
                continue;
            // In a level, `play` gets past it, the lessons that ask for a word included; elsewhere `settle` does.
            const bool inPlay = GameCore::Instance() && GameCore::IsInAP;
            const TutorialStep lesson = Port<TutorialPort>().CurrentTutorialStep();
            try {
                if (inPlay)
                    PlayLevels(game.player, 1);
                else
                    Settle(game.player);
            } catch (const DriverFailure& failure) {
                ADD_FAILURE() << "the driver stops at " << name << ": " << failure.what();
            }
            EXPECT_TRUE(!UIWrapper::IsUIOpening(type) ||
                        (inPlay && Port<TutorialPort>().CurrentTutorialStep() != lesson))
                << name << " stays";
            ++checked;
        }
        if (!only)
            EXPECT_GT(tried, 0) << name << " has no sample";
        total += checked;
    }
    EXPECT_GT(total, 0);
}

} // namespace
} // namespace quorvel
