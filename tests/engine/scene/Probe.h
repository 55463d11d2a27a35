#pragma once

#include "support/EngineTest.h"

#include <map>

namespace quorvel {

using Journal = std::vector<std::string>;

/// Writes "name.hook" for each of its hooks, and then does what the test asked for that hook.
class Probe : public Component {
public:
    using Reactions = std::map<std::string, std::function<void(Probe&)>>;

    explicit Probe(Journal& journal, Reactions reactions = {}) : journal(journal), reactions(std::move(reactions)) {}

private:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }

    void Note(const std::string& hook)
    {
        journal.push_back(Object().Name() + "." + hook);
        if (const auto reaction = reactions.find(hook); reaction != reactions.end())
            reaction->second(*this);
    }

    Journal& journal;
    Reactions reactions;
};

/// Whether the hooks of the object with that name came in an order that the rules allow, ending with its destruction.
bool IsWholeLife(const Journal& journal, const std::string& name);

class ProbeTest : public EngineTest {
protected:
    SceneObject& AddProbe(SceneObject& parent, std::string name, Probe::Reactions reactions = {})
    {
        return parent.AddChild<Probe>(std::move(name), journal, std::move(reactions)).Object();
    }

    /// What was written since the last call, with spaces between.
    std::string Hooks()
    {
        std::string line;
        for (const std::string& entry : std::exchange(journal, {}))
            line += (line.empty() ? "" : " ") + entry;
        return line;
    }

    Journal journal;
    SceneObject& root = Scene::Root();
};

} // namespace quorvel
