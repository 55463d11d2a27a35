#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace quorvel {

class BoxGenerator;
class GameCore;

/// Moves a hand over the letter wheel along the letters of a word, as a lesson would. Any touch stops it for good.
class StandaloneAutoPlay : public Component {
public:
    static constexpr float precision = 0.1f;

    Ref<BoxGenerator> CurBoxGenerator;
    Ref<GameCore> CurGameCore;
    Ref<SceneObject> Hand;
    std::vector<Vec2> characterPositions;
    std::string cachedTutorialWord;
    /// World units a second.
    float Speed = 8;
    int state = 0;
    Vec2 deltaPosition;

    bool IsPlaying() const { return playing; }
    void PlayTutorialForWord(const std::string& word);
    /// Traces the given points, as PlayTutorialForWord does with the wheel's letters.
    void PlayTutorialAlong(const std::string& word, std::vector<Vec2> positions);

private:
    void OnStart() override;
    void OnUpdate() override;
    void Stop();

    bool playing = false;
};

} // namespace quorvel
