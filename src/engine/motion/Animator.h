#pragma once

#include "engine/motion/Tween.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quorvel {

struct AnimationState {
    /// Sets the first pose and fills the timeline, anew at every play.
    std::function<void(const Sequence& timeline)> build;
    Action onStart;
    Action onEnd;
};

/// Plays named animation states, one at a time. Every play fires the state's start event and, sooner or later, its
/// end event: a state that is replayed or replaced is completed first, and one on a hidden object plays on.
class Animator : public Component {
public:
    void Define(std::string name, AnimationState state);
    /// Throws for a name that was not defined.
    void Play(std::string_view name);
    /// The one way to end a state without its end event. What it moved stays as it is.
    void Stop() { timeline.Kill(); }
    bool IsPlaying() const { return bool(timeline); }

private:
    void CompleteCurrent();

    std::map<std::string, AnimationState, std::less<>> states;
    Sequence timeline;
    /// While a state is being completed: the states that end events have played since.
    std::optional<std::set<std::string>> chained;
};

} // namespace quorvel
