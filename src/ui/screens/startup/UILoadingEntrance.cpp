/*
 * Puts up the start-up screen, loads the gameplay scene behind it and takes the screen away once
 * the game is ready. OnStart blocks input and opens a flow in the popup queue, then a routine
 * loads the scene and starts the bar. The bar follows time estimates, which SetLoading can replace
 * until it fills. Close then waits for GameCore, hides the screen and, after a pause, gives back
 * the input and the flow.
 */
#include "ui/screens/startup/UILoadingEntrance.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Scene.h"
#include "game/play/GameCore.h"
#include "theme/Landscapes.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/kit/Kit.h"
#include "ui/screens/home/GameLogo.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/startup/LoadingUserID.h"
#include "ui/widgets/TipsAndTricks.h"
#include "utils/timing/CustomStopwatch.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace quorvel {

namespace {

/// What the login is expected to take.
constexpr float InitLoadingBackendTime = 2;
constexpr float FinishSeconds = 0.5f;
/// A new estimate leaves the bar at least a little way to go.
constexpr float NearlyFull = 0.95f;
/// For home to come in before any popup does.
constexpr float ReleaseSeconds = 1.3f;

void ReleaseTheGame(InputHold& hold)
{
    hold.Release();
    // Ends the flow that OnStart opened.
    SequenceFunctionMgr::Instance()->CloseFunction();
}

} // namespace

UILoadingEntrance& UILoadingEntrance::Build(SceneObject& object)
{
    auto& entrance = object.Add<UILoadingEntrance>();
    // The visible part is a child, so Close can hide it while this component stays active and its
    // routine goes on.
    entrance.screen = object.AddChild("StartUpScreen");
    entrance.screen->Add<Canvas>(theme::Order::StartUp);
    entrance.screen->Add<CanvasScaler>();
    kit::Compose(*entrance.screen, kit::Screen{.backdrop = Backdrop()}, GameLogo{},
                 kit::ProgressBar{.into = &entrance.ProgressBar, .text = "Loading…", .size = {732, 84}} |
                     kit::At(Anchor::Bottom, {0, 372}),
                 kit::Text{.style = theme::OnScenery(theme::TextSize::Small, theme::Sand)} | kit::Size({1020, 168}) |
                     kit::At(Anchor::Bottom, {0, 216}) | kit::With<TipsAndTricks>(),
                 LoadingUserID::Piece() | kit::At(Anchor::Bottom, {0, 84}));
    return entrance;
}

Sprite UILoadingEntrance::Backdrop()
{
    return theme::HomeLandscape();
}

void UILoadingEntrance::OnStart()
{
    MakeStopwatches(*CustomUtils::CustomStopwatchManagerSingleton::Instance());
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::UILoadingEntrance);
    IsOpening = true;
    holdWhileShown = InputHold(*this, "start-up screen");
    StartRoutine(LoadGameplayScene());
}

Routine UILoadingEntrance::LoadGameplayScene()
{
    // Each wait takes at least a frame, so this screen is on display before the long one that builds the game.
    co_await WaitSeconds{0.01f};
    StartConfigStopwatches();
    co_await WaitSeconds{0.001f};
    Scene::Load(GameplayScene);
    SetLoading(InitLoadingBackendTime, false, UILoadingType::END_UILOADING_ENTRANCE);
}

void UILoadingEntrance::SetLoading(float timeout, bool forceTimeout, UILoadingType forceTimeoutType)
{
    // Once Close has begun, late estimates are ignored, so the bar cannot restart and Close cannot
    // be started again.
    if (!IsOpening)
        return;
    const DateTime deadline = Time::Now() + TimeSpan::FromSeconds(timeout);
    // This type drops all the forced deadlines, so the check below finds none and lets it through.
    if (forceTimeoutType == UILoadingType::END_UILOADING_ENTRANCE)
        _estimatedTimeouts.clear();
    // With a forced deadline 10 s away for one type, a call of 3 s for another changes nothing. A
    // type is not held back by its own entry, so it can shorten its own estimate.
    if (IsOutlasted(forceTimeoutType, deadline))
        return;
    // Only a forced estimate is remembered and can hold off shorter ones. An unforced one moves
    // the bar but may be replaced by any later call that passes the check.
    if (forceTimeout)
        _estimatedTimeouts[forceTimeoutType] = deadline;
    else
        _estimatedTimeouts.erase(forceTimeoutType);

    ProgressBar->SetFraction(std::min(ProgressBar->Fraction(), NearlyFull));
    LogEntrance(fmt::format("SetLoading {}, {}s", EnumName(forceTimeoutType), timeout));
    // The old countdown must go first, or two would move the bar and each would start Close.
    countdown.Kill();
    // Runs from where the bar stands: at 0.4 with 2 s to go, it advances 0.3 a second.
    countdown = Tweens::Value(*this, ProgressBar->Fraction(), 1, timeout,
                              [this](float part) { ProgressBar->SetFraction(part); })
                    .SetEase(Ease::Linear)
                    .OnComplete([this] { StartRoutine(Close()); });
}

bool UILoadingEntrance::IsOutlasted(UILoadingType type, DateTime deadline) const
{
    return std::ranges::any_of(_estimatedTimeouts,
                               [&](const auto& other) { return other.first != type && other.second > deadline; });
}

void UILoadingEntrance::EndUILoadingEntrance()
{
    // Half a second fills what is left of the bar, whatever was estimated before.
    SetLoading(FinishSeconds, false, UILoadingType::END_UILOADING_ENTRANCE);
}

Routine UILoadingEntrance::Close()
{
    IsOpening = false;
    LogEntrance("IsOpening = false, StartWaiting GameCore");
    co_await WaitRealSeconds{FinishSeconds};
    // The instance is tested first, as it may not exist yet.
    co_await WaitUntil{[] { return GameCore::Instance() && GameCore::Instance()->Inited(); }};

    LogEntrance("Waiting Done");
    screen->SetActive(false);
    // The reports still held back run now, without another look at whether tracking is ready.
    RunTrackLaterActions();
    UIWrapper::GetMainMenuBtnHelper()->AnimatorMainMenu->Play(MainMenuBtnHelper::BackToHomeState);
    UIWrapper::GetUILoading()->ClearLoading();
    // Carried by the controller, as this screen may go first; a callback that is dropped gives the hold back too.
    Tweens::After(*GameCore::Instance(), ReleaseSeconds,
                  [hold = std::make_shared<InputHold>(std::move(holdWhileShown))] { ReleaseTheGame(*hold); });
}

} // namespace quorvel
