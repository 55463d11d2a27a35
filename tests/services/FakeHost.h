/*
 * Stands in for the app host and the remote configuration in service tests. The host forwards
 * routines and posted work to the engine and answers the other questions from public fields, while
 * the configuration takes its fetch answers from a queue. Tests set fields, answers and values
 * before a call and read the counters after it. Fetch and Activate call back through
 * PostToNextFrame, so a test has to advance a frame before it sees their result.
 */
#pragma once

#include "engine/core/MainThread.h"
#include "engine/scene/Component.h"
#include "platform/RemoteConfig.h"
#include "services/sdk/IMainAppService.h"

#include <deque>
#include <string>

namespace quorvel::Zentrel {

/// A host that only steps routines, posts, and counts how often it applied remote values.
class FakeHost : public Component, public IMainAppService {
public:
    void RunOnMainThread(std::function<void()> action) override { PostFromAnyThread(std::move(action)); }
    // The base class must be named: an unqualified call would find this override again and recurse
    // without end.
    RoutineHandle StartRoutine(Routine routine) override { return Component::StartRoutine(std::move(routine)); }
    void StopRoutine(RoutineHandle& handle) override { handle.Stop(); }
    bool IsAppPaused() const override { return false; }
    bool ShouldMuteVideoAd() const override { return muteVideoAds; }
    bool IsCloudReady() const override { return cloudReady; }
    bool IsAttributionReady() const override { return attributionReady; }
    const std::string& SocialAppId() const override { return socialAppId; }
    void SetAppInputActive(bool) override {}
    // The id returned here is the one UnSubscribeAppPause takes back; the quit, performance and
    // date pairs below work alike.
    HandlerId SubscribeAppPause(const Lifetime& owner, std::function<void(bool)> listener) override
    {
        return paused.Add(owner, std::move(listener));
    }
    void UnSubscribeAppPause(HandlerId listener) override { paused.Remove(listener); }
    HandlerId SubscribeAppQuit(const Lifetime& owner, std::function<void()> listener) override
    {
        return quit.Add(owner, std::move(listener));
    }
    void UnSubscribeAppQuit(HandlerId listener) override { quit.Remove(listener); }
    HandlerId SubscribeAppPerfChanged(const Lifetime& owner, std::function<void(bool)> listener) override
    {
        return perf.Add(owner, std::move(listener));
    }
    void UnSubscribeAppPerfChanged(HandlerId listener) override { perf.Remove(listener); }
    HandlerId SubscribeAppDateChanged(const Lifetime& owner, std::function<void()> listener) override
    {
        return date.Add(owner, std::move(listener));
    }
    void UnSubscribeAppDateChanged(HandlerId listener) override { date.Remove(listener); }
    void ShouldApplyFetchedConfigs() override { ++applied; }

    // The defaults describe a host that is ready, so a test changes just the field it is about.
    bool muteVideoAds = false;
    bool cloudReady = true;
    bool attributionReady = true;
    int applied = 0;
    std::string socialAppId = "social";
    // These are public so that a test can raise them itself.
    Event<bool> paused;
    Event<> quit;
    Event<bool> perf;
    Event<> date;
};

/// Remote values whose fetches answer as the test says, in the next frame; with no answer queued a fetch succeeds.
class ScriptedRemoteConfig : public RemoteConfig {
public:
    // The interval is ignored, so repeated fetches are not held back. The answer is taken from the
    // queue during the call, so two fetches in one frame get the first and second answers in call
    // order.
    void Fetch(const Lifetime& owner, std::chrono::seconds, std::function<void(Fetched)> done) override
    {
        ++fetches;
        Fetched answer{.status = FetchStatus::Success, .reason = FailureReason::None};
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        PostToNextFrame(owner, [done = std::move(done), answer] { done(answer); });
    }
    // Activation reports true whatever the last fetch answered.
    void Activate(const Lifetime& owner, std::function<void(bool)> done) override
    {
        ++activations;
        PostToNextFrame(owner, [done = std::move(done)] { done(true); });
    }

    // An entry in values wins over the base class, which is asked for keys not found there.
    quorvel::ConfigValue GetValue(std::string_view key) const override
    {
        const auto value = values.find(std::string(key));
        return value == values.end() ? RemoteConfig::GetValue(key) : value->second;
    }

    std::deque<Fetched> answers;
    /// What the service holds beyond the defaults.
    std::map<std::string, quorvel::ConfigValue> values;
    int fetches = 0;
    int activations = 0;
};

} // namespace quorvel::Zentrel
