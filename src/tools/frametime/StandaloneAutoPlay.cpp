/*
 * Steps a hand object through a list of points, a little each frame. Starting a tutorial stores
 * the points and rewinds `state`, the index of the next target. Each update moves the hand toward
 * that target and advances the index on arrival, until a press or the end of the list hides the
 * hand.
 */
#include "tools/frametime/StandaloneAutoPlay.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/wheel/BoxGenerator.h"

#include <algorithm>

namespace quorvel {

void StandaloneAutoPlay::OnStart()
{
    Hand->SetActive(false);
}

void StandaloneAutoPlay::PlayTutorialForWord(const std::string& word)
{
    PlayTutorialAlong(word, CurBoxGenerator->GetPositionToMakeString(word));
}

void StandaloneAutoPlay::PlayTutorialAlong(const std::string& word, std::vector<Vec2> positions)
{
    characterPositions = std::move(positions);
    cachedTutorialWord = word;
    playing = true;
    state = 0;
    Hand->SetActive(true);
    // The hand begins on the first point, so the first update only advances `state`. An empty list
    // is left for the next update to stop.
    if (!characterPositions.empty())
        Hand->SetPosition(characterPositions.front());
}

void StandaloneAutoPlay::Stop()
{
    playing = false;
    Hand->SetActive(false);
}

void StandaloneAutoPlay::OnUpdate()
{
    if (playing && Pointer::IsPressed())
        Stop();
    if (!playing)
        return;
    if (state >= std::ssize(characterPositions))
        return Stop();

    const Vec2 target = characterPositions[state];
    const Vec2 hand = Hand->Position();
    deltaPosition = target - hand;
    const float distance = deltaPosition.Length();
    if (distance >= precision) {
        // Never past the target, or a fast hand would swing round it for ever.
        if (distance > 0.00001f)
            Hand->SetPosition(hand + deltaPosition * (std::min(Speed * Time::Delta(), distance) / distance));
        return;
    }
    Hand->SetPosition(target);
    ++state;
}

} // namespace quorvel
