/*
 * Builds the world objects of a level and hands back a PlayField that refers to them. Objects
 * placed through AddMovable are also listed in Movable, so that a later layout pass can shift
 * them. The order in BuildPlayField matters: the guess text comes before the input and the board,
 * and the firework before the board, because the later steps take references to the earlier ones.
 */
#include "game/PlayField.h"

#include "game/WorldLayout.h"
#include "game/board/ResultDisplay.h"
#include "game/board/effects/BullseyeEffect.h"
#include "game/board/effects/FirecrackerEffect.h"
#include "game/board/effects/FlyingLetters.h"
#include "game/board/effects/HintEffect.h"
#include "game/board/praise/InGameTextPopup.h"
#include "game/wheel/BoxGenerator.h"
#include "game/wheel/SwipeInput.h"

namespace quorvel {
namespace {

constexpr Vec2 PraiseAboveGuess{0, 1.7f};

// The result refers to the scene object and not to the vector's element, so it stays valid when
// Movable grows.
SceneObject& AddMovable(PlayField& field, SceneObject& root, std::string name, Vec2 position)
{
    return *field.Movable.emplace_back(root.AddChild(std::move(name)).SetLocalPosition(position));
}

void AddFirework(PlayField& field, SceneObject& root)
{
    using namespace WorldLayout;
    field.Rocket = AddMovable(field, root, "RocketPad", RocketStart).Instantiate("Rocket", BuildRocket);
    // The difference is the direction from the pad to the burst, so the rocket faces the way it
    // will fly.
    PointAlong(*field.Rocket, FireworkBurst - RocketStart);
    field.TransformFireworkExplore = AddMovable(field, root, "FireworkBurst", FireworkBurst);
    field.ParticleFirework = field.TransformFireworkExplore->Instantiate("Firework", BuildFirework);
}

void AddBoard(PlayField& field, SceneObject& root, SceneObject& guess)
{
    using namespace WorldLayout;
    SceneObject& board = root.AddChild("Board");
    // A child of the guess text, as the flying letters are, so both follow when the guess is
    // moved.
    SceneObject& praise = guess.AddChild("Praise").SetLocalPosition(PraiseAboveGuess);
    // The braces are evaluated before ResultDisplay is created, so LoadData is already on the
    // board by then.
    field.Board = board.Add<ResultDisplay>(BoardParts{
        .loadData = board.Add<LoadData>(),
        .topLeftGO = AddMovable(field, root, "BoardTopLeft", BoardArea.At(Anchor::TopLeft)),
        .bottomRightGO = AddMovable(field, root, "BoardBottomRight", BoardArea.At(Anchor::BottomRight)),
        .ParentTrans = board.AddChild("Tiles"),
        .flyingLetters = guess.AddChild<FlyingLetters>("FlyingLetters"),
        .praise = praise.Add<InGameTextPopup>(),
        .EffectBoosterHint = board.Instantiate("HintEffect", HintEffect::Build),
        .firecracker = board.AddChild<FirecrackerEffect>("FirecrackerEffect", field.TransformFireworkExplore),
        .bullseye = BullseyeEffect::Build(AddMovable(field, root, "BullseyeEffect", DartStart)),
    });
}

} // namespace

PlayField BuildPlayField(SceneObject& root)
{
    PlayField field;
    SceneObject& guess = AddMovable(field, root, "Guess", WorldLayout::GuessText);
    field.GuessText = guess.Instantiate("GuessText", TextDisplayUI::Build);

    field.BoxParent = AddMovable(field, root, "BoxParent", WorldLayout::WheelCenter);
    field.Wheel = field.BoxParent->Instantiate("Wheel", BoxGenerator::Build);
    // The lambda is there to pass the guess text along with the new object; GuessText must be set
    // by now, since it is dereferenced.
    field.Input = root.Instantiate(
        "SwipeInput", [&](SceneObject& object) -> SwipeInput& { return SwipeInput::Build(object, *field.GuessText); });

    field.BeesParent = AddMovable(field, root, "Bees", WorldLayout::BeeStart);
    AddFirework(field, root);
    AddBoard(field, root, guess);
    return field;
}

} // namespace quorvel
