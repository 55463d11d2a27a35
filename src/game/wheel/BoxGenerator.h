#pragma once

#include "game/wheel/BoxConnectComponent.h"

#include <span>
#include <string_view>
#include <vector>

namespace quorvel {

/// The letter wheel.
class BoxGenerator : public Component {
public:
    static constexpr int maxCharacters = 12;

    /// The template of the wheel, centred on the object.
    static BoxGenerator& Build(SceneObject& object);

    /// The first letter stands at the top and the others follow counter-clockwise. With no letter, or with too many
    /// (which is logged), it answers false and changes nothing.
    bool CreateSelectBox(std::string_view characters, int eleet);
    /// Moves at least one letter, unless there is only one. A moving letter cannot be touched.
    void ShuffleCharacter();
    void ShakeAllBoxes();

    /// The letters on show, in the order they were given.
    std::span<const Ref<BoxConnectComponent>> Letters() const;
    /// The world points of a swipe that spells `s`; the origin for a letter that the wheel lacks.
    std::vector<Vec2> GetPositionToMakeString(std::string_view s) const;

    void SetLayerTutorial();
    void ResetLayerTutorial();

private:
    /// Ends the letter's move, at its point of the circle.
    void Settle(std::size_t index);
    void MoveAlongArc(std::size_t index);

    Ref<Image> SpriteBG;
    std::vector<Ref<BoxConnectComponent>> selectBoxesPool;
    /// For each letter on show, its point of the unit circle.
    std::vector<Vec2> selectBoxPositions;
};

} // namespace quorvel
