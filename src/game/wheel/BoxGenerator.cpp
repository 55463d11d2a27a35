/*
 * Lays letters out in a circle, shuffles them and finds them again for a given word. Build fills a
 * pool once, and CreateSelectBox shows as many of its letters as there are characters, storing a
 * unit-circle point for each in selectBoxPositions. The size of that list, not of the pool, tells
 * how many letters are on show. A shuffle permutes only the points, moves each letter to its new
 * one and ends in Settle, the step that also places a fresh letter.
 */
#include "game/wheel/BoxGenerator.h"

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "game/WorldLayout.h"
#include "game/hubs/GameEvents.h"
#include "game/play/rules/LeetTrans.h"
#include "game/ports/QuestPort.h"
#include "game/ports/SoundPort.h"
#include "game/ports/TutorialPort.h"
#include "game/profile/UserProfile.h"
#include "game/wheel/WheelGeometry.h"
#include "theme/Sprites.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

constexpr float ShuffleSeconds = 0.3f;

} // namespace

BoxGenerator& BoxGenerator::Build(SceneObject& object)
{
    // The drawing leaves a margin around the paper for its shadow.
    constexpr float side = 2 * WorldLayout::WheelRadius * 720 / 704;

    BoxGenerator& wheel = object.Add<BoxGenerator>();
    wheel.SpriteBG = object.AddChild("Disc").SetSizeDelta({side, side}).Add<Image>(theme::Art::WheelDisc());
    SceneObject& TargetTrans = object.AddChild("Letters");
    // Scales the children so that WheelGeometry::distance comes out as LetterRadius in the wheel's
    // own units.
    TargetTrans.SetLocalScale(WorldLayout::LetterRadius / WheelGeometry::distance);
    while (std::ssize(wheel.selectBoxesPool) < maxCharacters)
        wheel.selectBoxesPool.emplace_back(TargetTrans.Instantiate("WheelLetter", BoxConnectComponent::Build));
    wheel.ResetLayerTutorial();
    return wheel;
}

bool BoxGenerator::CreateSelectBox(std::string_view characters, int eleet)
{
    const auto count = static_cast<int>(characters.size());
    if (count > maxCharacters)
        Log::Error(fmt::format("The level needs {} letters, and the wheel holds {}", count, maxCharacters));
    if (count == 0 || count > maxCharacters)
        return false;

    Tweens::Kill(*this);
    // Letters() still goes by the old positions here, so hiding has to come before
    // selectBoxPositions is replaced; otherwise letters of a longer set would stay visible.
    for (const auto& letter : Letters())
        letter->Object().SetActive(false);
    selectBoxPositions = generatePositions(WheelGeometry::Top, count);
    for (int index = 0; index < count; ++index) {
        const std::string character(1, characters[index]);
        BoxConnectComponent& letter = *selectBoxesPool[index];
        // The scale comes before Settle, because SetTouchArea divides by it.
        letter.Object().SetLocalScale(WheelGeometry::LetterScale(count)).SetActive(true);
        letter.Init(eleet == 1 ? LeetTrans::TransWord(character) : character);
        Settle(index);
    }
    return true;
}

void BoxGenerator::Settle(std::size_t index)
{
    const auto area = WheelGeometry::TouchAreaFor(static_cast<int>(selectBoxPositions.size()));
    BoxConnectComponent& letter = *selectBoxesPool[index];
    // The position is a unit vector, so multiplying it by outward pushes the touch area straight
    // away from the wheel's centre.
    letter.SetTouchArea(area.radius, selectBoxPositions[index] * area.outward);
    letter.Object().SetLocalPosition(selectBoxPositions[index] * WheelGeometry::distance);
    letter.SetActiveBoxCollider(true);
    letter.SetOnTop(false);
}

void BoxGenerator::ShuffleCharacter()
{
    // Leaves before the sound and the booster report, so a wheel with nothing to shuffle counts as
    // no use of the booster.
    if (selectBoxPositions.size() < 2)
        return;
    Sound().PlaySfxShuffle();
    Port<QuestPort>().UserBooster(UserProfile::Instance()->CurrentLevel());

    // Stops a shuffle that is still running. The new moves start from wherever the letters are at
    // this moment, as MoveAlongArc reads their current positions.
    Tweens::Kill(*this);
    selectBoxPositions = WheelGeometry::Shuffled(selectBoxPositions);
    // The last letter is drawn over the others on its way, until Settle puts it back.
    Letters().back()->SetOnTop(true);
    for (std::size_t index = 0; index < selectBoxPositions.size(); ++index)
        MoveAlongArc(index);
    GameE().ButtonTap("btn_help_shuffer");
}

void BoxGenerator::MoveAlongArc(std::size_t index)
{
    SceneObject& object = selectBoxesPool[index]->Object();
    const Vec2 start = object.LocalPosition();
    const Vec2 end = selectBoxPositions[index] * WheelGeometry::distance;
    // Stays off until Settle turns it on again, so a swipe cannot pick up a letter in motion.
    selectBoxesPool[index]->SetActiveBoxCollider(false);
    // The ends of the path are captured by value, since they are locals. The letter can be
    // captured by reference because it belongs to the pool, which does not shrink.
    Tweens::Value(*this, 0, 1, ShuffleSeconds, [=, &object](float t) {
        object.SetLocalPosition(WheelGeometry::PointOnArc(start, end, t));
    }).OnComplete([this, index] { Settle(index); });
}

void BoxGenerator::ShakeAllBoxes()
{
    for (const auto& letter : Letters())
        Tweens::ShakeRotation(letter->Object(), 0.2f, 100);
}

std::span<const Ref<BoxConnectComponent>> BoxGenerator::Letters() const
{
    return std::span(selectBoxesPool).first(selectBoxPositions.size());
}

std::vector<Vec2> BoxGenerator::GetPositionToMakeString(std::string_view s) const
{
    // A working copy from which each match is removed, so a repeated character takes a different
    // letter each time. For "EVE" on a wheel with a single E, the third point stays at the origin.
    // The comparison is with GetText, so case matters.
    std::vector unused(Letters().begin(), Letters().end());
    std::vector<Vec2> positions(s.size());
    for (std::size_t index = 0; index < s.size(); ++index) {
        const auto found = std::ranges::find(unused, s.substr(index, 1), &BoxConnectComponent::GetText);
        if (found == unused.end())
            continue;
        positions[index] = (*found)->Object().Position();
        unused.erase(found);
    }
    return positions;
}

void BoxGenerator::SetLayerTutorial()
{
    // Covers the whole pool, so that letters shown later are on the right layer too.
    std::ranges::for_each(selectBoxesPool, &BoxConnectComponent::SetLayerTutorial);
    SpriteBG->SortingOrder = GameSettingsTutorial::LAYER_TUTORIAL + 1;
}

void BoxGenerator::ResetLayerTutorial()
{
    std::ranges::for_each(selectBoxesPool, &BoxConnectComponent::ResetLayerTutorial);
    SpriteBG->SortingOrder = theme::Order::Wheel;
}

} // namespace quorvel
