/*
 * Runs the tutorial's text box: its building, its content, its place on the screen and its button.
 * SetContentBox sets size and position anew, so KeepClearOf has to come after it to have a lasting
 * effect. KeepClearOf moves the box only up or down, and only if it covers one of the given areas.
 * A tap on the button is passed to TutorialManager, which ends the step that is current.
 */
#include "ui/tutorial/BoxTutorial.h"

#include "engine/canvas/Camera.h"
#include "game/ports/SoundPort.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialWidgets.h"

namespace quorvel {

kit::Piece BoxTutorial::Piece(kit::Out<BoxTutorial> into)
{
    return kit::Custom{"BoxTutorial", [into](SceneObject& object) {
                           auto& box = object.Add<BoxTutorial>();
                           box.TransformBoxBG =
                               TutorialPaper(&box.TxtContent, &box.BtnGotIt, HandleGotItClick).Build(object);
                           // Handed out last, when the box already has its TransformBoxBG.
                           into(box);
                       }};
}

void BoxTutorial::OnEnabled()
{
    Sound().PlaySfxPopupOpen();
}

void BoxTutorial::SetContentBox(float positionY, Vec2 sizeBox, std::string content, bool isHasGotIt,
                                float positionTxtContentY)
{
    TransformBoxBG->SetSizeDelta(sizeBox).SetLocalPosition({0, positionY});
    // A text leaves blanks for its coin to lie over, but our inline sprites take room of their own.
    constexpr std::string_view CoinOverBlanks = "<sprite=0>    ";
    // Replaces the first match only: "for<sprite=0>    25" becomes "for <sprite=0>25". A text
    // without this exact run of blanks is left as it is.
    if (const auto at = content.find(CoinOverBlanks); at != std::string::npos)
        content.replace(at, CoinOverBlanks.size(), " <sprite=0>");
    TxtContent->SetText(std::move(content));
    TxtContent->Object().SetLocalPosition({0, positionTxtContentY});
    BtnGotIt->Object().SetActive(isHasGotIt);
}

void BoxTutorial::KeepClearOf(std::span<const Rect> areas)
{
    constexpr float Gap = 2 * kit::Step;
    // In the units of the box's parent, and without the box's own scale, which springs as it opens.
    SceneObject& box = *TransformBoxBG;
    const Affine toLocal = box.Parent()->LocalToWorld().Inverse();
    const Vec2 at = box.LocalPosition();
    const Rect shape = box.LocalRect();
    std::vector<Rect> obstacles;
    for (const Rect& area : areas) {
        // An empty area hides nothing, and left in, it would still propose places next to itself.
        if (!area.IsEmpty())
            obstacles.push_back(toLocal.Apply(area));
    }
    const auto isClearAt = [&](float y) {
        // The box's rectangle is relative to its own position, so adding a position gives the
        // space it would cover there. Touching no obstacle is enough here; the gap is added only
        // to the places proposed below.
        const Rect placed{shape.min + Vec2{at.x, y}, shape.max + Vec2{at.x, y}};
        return std::ranges::all_of(obstacles, [&](const Rect& area) { return placed.Intersection(area).IsEmpty(); });
    };
    if (isClearAt(at.y))
        return;

    const Rect view = toLocal.Apply(Camera::View());
    // Limits for the box's position, not its edges, hence the subtraction. If the view starts at
    // -500, the banner takes 50 and the box reaches 100 below its position, the lowest place is
    // -350, with its bottom edge at -450.
    const float lowest = view.min.y + kit::BannerHeight - shape.min.y;
    const float highest = view.max.y + 2 * kit::TopBarY - shape.max.y;
    std::optional<float> nearest;
    for (const Rect& area : obstacles) {
        // Proposes the places just above and just below each obstacle. For a box reaching 100
        // either way and an area from 0 to 60, these are 160 + Gap and -100 - Gap. A place must
        // lie within the limits and be clear of all the obstacles, and the one nearest to the
        // present position wins. On a tie, the one found first stays.
        for (const float y : {area.max.y + Gap - shape.min.y, area.min.y - Gap - shape.max.y}) {
            if (y >= lowest && y <= highest && isClearAt(y) &&
                (!nearest || std::abs(y - at.y) < std::abs(*nearest - at.y)))
                nearest = y;
        }
    }
    // If no place fits, the box stays where it was, even though it covers something.
    if (nearest)
        box.SetLocalPosition({at.x, *nearest});
}

void BoxTutorial::HandleGotItClick()
{
    // The box doesn't know which step it is showing, so the manager's current step decides which
    // reset runs. For a step not listed, the tap does nothing.
    TutorialManager& tutorial = *TutorialManager::Instance();
    switch (tutorial.CurrentTutorialStep()) {
    case TutorialStep::STEP2_SHUFFLE_HINT: return tutorial.ResetTutorialStep2();
    case TutorialStep::STEP3_BONUS_WORD: return tutorial.ResetTutorialStep3BonusWord();
    case TutorialStep::STEP4_CHALLENGE_WORD: return tutorial.ResetTutorialStep4();
    case TutorialStep::STEP5_SHOP_REMOVE_ADS: return tutorial.ResetTutorialStep5_Shop();
    case TutorialStep::STEP6_BULLSEYE: return tutorial.ResetTutorialStep6_Bullseye();
    case TutorialStep::STEP7_FIRECRACKER: return tutorial.ResetTutorialStep7_Firecracker();
    case TutorialStep::STEP8_BEE: return tutorial.ResetTutorialStep8_Bee();
    case TutorialStep::STEP11_DAILY3: return tutorial.ResetTutorialDaily3();
    case TutorialStep::STEP12_DAILY4: return tutorial.ResetTutorialDaily4();
    case TutorialStep::STEP13_DAILY5: return tutorial.ResetTutorialDaily5();
    default: return;
    }
}

} // namespace quorvel
